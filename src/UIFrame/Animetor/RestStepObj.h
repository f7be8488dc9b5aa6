#pragma once

// The step countdown: the big number of the steps left (1 to 5) plays "dead" once with its voice,
// and the object goes 0.9 s later.

#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Handle.h"
#include "UIFrame/Animetor/BaseAnimator.h"

class RestStepObj : public BaseAnimator {
public:
    Platform::Handle<Platform::SkeletonGraphic> RestStep;
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    // Voices: 4 and 5 steps share one.
    Platform::AudioClipPtr Clip54;
    Platform::AudioClipPtr Clip3;
    Platform::AudioClipPtr Clip2;
    Platform::AudioClipPtr Clip1;

    static constexpr float kLifeTime = 0.9f;

    // Extras: [0] the steps left (int32): the data "Spine/CountDown/daojishi_" + n +
    // "_SkeletonData".
    void InitAnimator(float iLastTime, const Extras& iExtras) override;

    static void Fields(Platform::Layout::FieldList<RestStepObj>& f) {
        f.Bind("RestStep", &RestStepObj::RestStep)
            .Bind("AudioPlayer", &RestStepObj::AudioPlayer)
            .Bind("Clip54", &RestStepObj::Clip54)
            .Bind("Clip3", &RestStepObj::Clip3)
            .Bind("Clip2", &RestStepObj::Clip2)
            .Bind("Clip1", &RestStepObj::Clip1);
    }
};
