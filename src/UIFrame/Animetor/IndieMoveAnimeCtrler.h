#pragma once

// A skeletal animation that flies from one world position to another, turned toward its end,
// playing "stand" and its flight sound on the way; on arrival (or after maxTime) it plays "dead"
// once with its arrival sound, calls its shake callback and goes after destroyTime seconds.

#include <string>

#include "Platform/Anim/SkeletonData.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Handle.h"
#include "UIFrame/Animetor/BaseAnimator.h"

class IndieMoveAnimeCtrler : public BaseAnimator {
public:
    Platform::Handle<Platform::SkeletonGraphic> Animator;
    Platform::Handle<Platform::AudioSource> Player;
    Platform::SkeletonDataPtr moveAnime;
    Platform::AudioClipPtr moveAudio;
    Platform::AudioClipPtr arriveAudio;
    Platform::Vec3 destination;
    // Distance at which it has arrived.
    float threshold = 50.0f;
    // Seconds after which it ends wherever it is.
    float maxTime = 2.5f;
    // World pixels per second.
    float speed = 0.0f;
    float destroyTime = 0.0f;
    float x_spd = 0.0f;
    float y_spd = 0.0f;
    // Runs on arrival; may be empty.
    Velmont::CmnFuncForUI::MethodSimple shakeMethod;

    static constexpr const char* kFlyAnimation = "stand";
    static constexpr const char* kArriveAnimation = "dead";

    // Flies from iBeginPos to iEndPos at iSpeed with the data "Spine/" + iMoveAmimePath, the
    // looping flight sound "AudioClips/" + iMoveAudioPath and the arrival sound "AudioClips/" +
    // iArriveAudioPath ("" for no sound), sounds at the player's volumes times iVol. A path that
    // names nothing (or data without "stand" and "dead") destroys the object; the rest of the
    // set-up still runs on it, silently.
    void InitPlayer(Platform::Vec3 iBeginPos, Platform::Vec3 iEndPos, const std::string& iMoveAmimePath,
                    const std::string& iMoveAudioPath, const std::string& iArriveAudioPath, float iDestroy, float iVol,
                    float iSpeed, Velmont::CmnFuncForUI::MethodSimple iShakeMethod);
    // The arrival: "dead" once from the setup pose, the shake callback, the arrival sound, and
    // the object goes after destroyTime seconds.
    void PlayEnd();

    static void Fields(Platform::Layout::FieldList<IndieMoveAnimeCtrler>& f) {
        f.Bind("Animator", &IndieMoveAnimeCtrler::Animator)
            .Bind("Player", &IndieMoveAnimeCtrler::Player)
            .Bind("threshold", &IndieMoveAnimeCtrler::threshold)
            .Bind("maxTime", &IndieMoveAnimeCtrler::maxTime)
            .Method("PlayEnd", &IndieMoveAnimeCtrler::PlayEnd);
    }

protected:
    void Update() override;

private:
    // Loads the data and the clips; false when a path names nothing or cannot be read.
    bool LoadResources(const std::string& iMoveAmimePath, const std::string& iMoveAudioPath,
                       const std::string& iArriveAudioPath);
};
