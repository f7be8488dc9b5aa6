#pragma once

// A self-contained skeletal animation: plays "dead" (and its sound) at a world position, now or
// after a wait, and destroys itself after a given time when one is given.

#include <string>

#include "Platform/Anim/SkeletonData.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"

class IndieAnimeCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::SkeletonGraphic> Animator;
    Platform::Handle<Platform::AudioSource> Player;
    bool animeLoop = false;
    bool playAudio = false;

    // The animation Play shows.
    static constexpr const char* kPlayAnimation = "dead";

    // At the world position iPosition with data iAnime: Play runs after iWaiting seconds (now
    // when 0), with iSound (when given) at the player's volumes times iVol, sounding only when
    // iPlayAudio; the object goes after iDestroy seconds when that is above 0. Throws
    // std::invalid_argument without an animator, and Platform::AnimationNotFound when the data
    // has no "dead" (also when Play is to wait).
    void InitPlayer(Platform::Vec3 iPosition, const Platform::SkeletonDataPtr& iAnime,
                    const Platform::AudioClipPtr& iSound, bool iLoop, bool iPlayAudio, float iWaiting, float iDestroy,
                    float iVol);
    // At the local origin with new data: iAnimeName on track 0.
    void InitPlayer(const Platform::SkeletonDataPtr& iAnime, const std::string& iAnimeName, bool iLoop);
    // The setup pose, no tracks, then iAnimeName on track 0.
    void InitPlayer(const std::string& iAnimeName, bool iLoop);
    // "dead" on track 0 (looping when animeLoop), and the sound when there is one and playAudio.
    void Play();

    static void Fields(Platform::Layout::FieldList<IndieAnimeCtrler>& f) {
        f.Bind("Animator", &IndieAnimeCtrler::Animator)
            .Bind("Player", &IndieAnimeCtrler::Player)
            .Method("Play", &IndieAnimeCtrler::Play);
    }

private:
    Platform::SkeletonGraphic& CheckedAnimator() const;
};
