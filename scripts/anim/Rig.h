#pragma once

// Builds one skeleton's parts and keyframed tracks: the looks of scripts/anim compose effects
// from a few moving elements (glows, rings, bursts, rays, slashes, motes, bolts, beams, orbits,
// digit strokes) over the animation names and durations the game plays.

#include "Platform/Anim/SkeletonData.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace Anim {

using Platform::Color;
using Platform::SkeletonData;
using Platform::Vec2;

// What an animation does, from its name: "stand" loops, "start" appears, "dead" plays the
// effect once and ends faded, "dead_up" and its kin fall away, "level1".."level3" burst.
enum class Role { Idle, Appear, Play, Fall, Level };

struct Clip {
    int index = 0;  // in the data's animations
    Role role = Role::Play;
    float duration = 1;
    Vec2 direction;  // Fall: where to
    int level = 1;   // Level: 1..3
};

Clip ClipFor(int iIndex, const SkeletonData::Animation& iAnimation);

struct Palette {
    Color main;
    Color light;
    Color dark;
};

class Rig {
public:
    Rig(Vec2 iSize, std::vector<SkeletonData::Animation> iAnimations);

    Vec2 Size() const { return size_; }
    float Unit() const { return 0.5f * std::min(size_.x, size_.y); }  // half the smaller side
    const std::vector<Clip>& Clips() const { return clips_; }

    int AddPart(SkeletonData::Shape iShape, Vec2 iSize, Vec2 iAt, Color iColor, float iAlpha = 1.0f,
                float iRotation = 0.0f, Vec2 iPivot = {0.5f, 0.5f});
    // Keys as (fraction of the clip's duration, value...). Values per property as in the format.
    struct K {
        float f;
        float a;
        float b = 0;
        float c = 0;
        SkeletonData::Ease ease = SkeletonData::Ease::InOut;
    };
    void Track(const Clip& iClip, int iPart, SkeletonData::Property iProperty, std::initializer_list<K> iKeys);
    void Track(const Clip& iClip, int iPart, SkeletonData::Property iProperty, const std::vector<K>& iKeys);
    void Tint(const Clip& iClip, int iPart, std::initializer_list<std::pair<float, Color>> iKeys);

    // Where a played effect has faded out, as a fraction of its clip: effects on a piece are
    // removed before their clip ends, so they finish early.
    void SetPlayEnd(float iFraction) { playEnd_ = std::clamp(iFraction, 0.2f, 1.0f); }
    // The envelope every part gets for a clip's role (appear, fade at the end, fall, burst).
    void Envelope(const Clip& iClip, int iPart);

    SkeletonData Finish(std::string iName, Color iBase);

private:
    Vec2 size_;
    std::vector<SkeletonData::Animation> animations_;
    std::vector<Clip> clips_;
    float playEnd_ = 1.0f;
    std::vector<SkeletonData::Part> parts_;
};

// Builds the look for a skeleton path (its name decides the effect).
void BuildLook(Rig& ioRig, const std::string& iPath);

}  // namespace Anim
