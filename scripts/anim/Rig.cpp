/*
 * Gathers one skeleton's parts and keyframed tracks and hands them over as a SkeletonData. The
 * constructor derives one clip per animation, and a clip's index names the animation its tracks
 * are stored in. AddPart comes before Track, Tint and Envelope, because they take the part index
 * it returns. Envelope is a set of Track calls picked by the clip's role.
 */
#include "Rig.h"

#include <algorithm>
#include <cmath>

namespace Anim {

using Ease = SkeletonData::Ease;
using Property = SkeletonData::Property;

// "stand" and "level" match as prefixes, the other names as a whole: "stand2" idles, while
// "start2" ends up as Play, as plain "dead" does.
Clip ClipFor(int iIndex, const SkeletonData::Animation& iAnimation) {
    Clip clip;
    clip.index = iIndex;
    clip.duration = iAnimation.duration;
    const std::string& name = iAnimation.name;
    if (name.rfind("stand", 0) == 0) {
        clip.role = Role::Idle;
    } else if (name == "start") {
        clip.role = Role::Appear;
    } else if (name.rfind("level", 0) == 0) {
        clip.role = Role::Level;
        // Skips the five letters of "level". "level2" gives 2, a bare "level" reads as 0 and is
        // raised to 1, and "level9" is cut to 3.
        clip.level = std::clamp(std::atoi(name.c_str() + 5), 1, 3);
    } else if (name == "dead_up" || name == "dead_down" || name == "dead_left" || name == "dead_right") {
        clip.role = Role::Fall;
        clip.direction = name == "dead_up"     ? Vec2(0, 1)
                         : name == "dead_down" ? Vec2(0, -1)
                         : name == "dead_left" ? Vec2(-1, 0)
                                               : Vec2(1, 0);
    } else {
        clip.role = Role::Play;
    }
    return clip;
}

Rig::Rig(Vec2 iSize, std::vector<SkeletonData::Animation> iAnimations)
    : size_(iSize), animations_(std::move(iAnimations)) {
    for (size_t i = 0; i < animations_.size(); ++i) {
        // Names and durations are kept, but any tracks passed in are dropped.
        animations_[i].tracks.clear();
        clips_.push_back(ClipFor(static_cast<int>(i), animations_[i]));
    }
}

int Rig::AddPart(SkeletonData::Shape iShape, Vec2 iSize, Vec2 iAt, Color iColor, float iAlpha, float iRotation,
                 Vec2 iPivot) {
    SkeletonData::Part part;
    // The name is made before the push, so "p0" is the part with index 0.
    part.name = "p" + std::to_string(parts_.size());
    part.shape = iShape;
    part.size = Vec2(std::clamp(iSize.x, 1.0f, 4096.0f), std::clamp(iSize.y, 1.0f, 4096.0f));
    part.position = iAt;
    part.color = iColor;
    part.alpha = std::clamp(iAlpha, 0.0f, 1.0f);
    part.rotation = iRotation;
    part.pivot = iPivot;
    parts_.push_back(part);
    return static_cast<int>(parts_.size()) - 1;
}

void Rig::Track(const Clip& iClip, int iPart, Property iProperty, std::initializer_list<K> iKeys) {
    Track(iClip, iPart, iProperty, std::vector<K>(iKeys));
}

void Rig::Track(const Clip& iClip, int iPart, Property iProperty, const std::vector<K>& iKeys) {
    SkeletonData::Track track;
    track.part = iPart;
    track.property = iProperty;
    for (const K& k : iKeys) {
        SkeletonData::Key key;
        // Rounded to milliseconds so that the written text reads back to the same times.
        key.time = std::round(std::clamp(k.f, 0.0f, 1.0f) * iClip.duration * 1000.0f) / 1000.0f;
        // Times must rise strictly. In a clip of 0.01, fractions 0.1 and 0.12 both round to 0.001,
        // and the first key wins.
        if (!track.keys.empty() && key.time <= track.keys.back().time) {
            continue;
        }
        // A scale key with b left at 0 scales evenly: {0.7f, 1.08f} gives 1.08 on both axes.
        key.value = {k.a, iProperty == Property::Scale && k.b == 0 ? k.a : k.b, k.c};
        key.ease = k.ease;
        track.keys.push_back(key);
    }
    if (!track.keys.empty()) {
        animations_[static_cast<size_t>(iClip.index)].tracks.push_back(std::move(track));
    }
}

// Follows the same time rules as Track, but keys carry no ease of their own and the colour's alpha
// is not used.
void Rig::Tint(const Clip& iClip, int iPart, std::initializer_list<std::pair<float, Color>> iKeys) {
    SkeletonData::Track track;
    track.part = iPart;
    track.property = Property::Tint;
    for (const auto& [f, color] : iKeys) {
        SkeletonData::Key key;
        key.time = std::round(std::clamp(f, 0.0f, 1.0f) * iClip.duration * 1000.0f) / 1000.0f;
        if (!track.keys.empty() && key.time <= track.keys.back().time) {
            continue;
        }
        key.value = {color.r, color.g, color.b};
        track.keys.push_back(key);
    }
    if (!track.keys.empty()) {
        animations_[static_cast<size_t>(iClip.index)].tracks.push_back(std::move(track));
    }
}

void Rig::Envelope(const Clip& iClip, int iPart) {
    switch (iClip.role) {
        case Role::Appear:
            Track(iClip, iPart, Property::Scale, {{0, 0.2f}, {0.7f, 1.08f, 0, 0, Ease::Out}, {1, 1}});
            Track(iClip, iPart, Property::Alpha, {{0, 0}, {0.4f, 1, 0, 0, Ease::Out}});
            break;
        case Role::Play:
            // The times shrink with playEnd_, so SetPlayEnd must come first. At 0.5 the part is
            // opaque by 0.06, holds until 0.325 and is gone at 0.5.
            Track(iClip, iPart, Property::Alpha,
                  {{0, 0}, {0.12f * playEnd_, 1, 0, 0, Ease::Out}, {0.65f * playEnd_, 1}, {playEnd_, 0, 0, 0, Ease::In}});
            break;
        case Role::Fall: {
            // On a 200x200 rig Unit is 100, so the part moves 90.
            const Vec2 to = iClip.direction * (0.9f * Unit());
            // Falling left turns by 25, right by -25, up and down not at all.
            const float turn = iClip.direction.x * -25.0f;
            Track(iClip, iPart, Property::Translate, {{0, 0, 0}, {1, to.x, to.y, 0, Ease::In}});
            Track(iClip, iPart, Property::Rotate, {{0, 0}, {1, turn, 0, 0, Ease::In}});
            Track(iClip, iPart, Property::Alpha, {{0, 1}, {0.35f, 1}, {1, 0, 0, 0, Ease::In}});
            break;
        }
        case Role::Level: {
            // Levels 1 to 3 peak at 1.15, 1.3 and 1.45, then swell 5% more while fading.
            const float peak = 1.0f + 0.15f * static_cast<float>(iClip.level);
            Track(iClip, iPart, Property::Scale, {{0, 0.4f}, {0.3f, peak, 0, 0, Ease::Out}, {1, peak * 1.05f}});
            Track(iClip, iPart, Property::Alpha, {{0, 0}, {0.15f, 1, 0, 0, Ease::Out}, {0.7f, 1}, {1, 0, 0, 0, Ease::In}});
            break;
        }
        case Role::Idle:
        default: break;
    }
}

SkeletonData Rig::Finish(std::string iName, Color iBase) {
    return SkeletonData(std::move(iName), size_, iBase, animations_, parts_);
}

}  // namespace Anim
