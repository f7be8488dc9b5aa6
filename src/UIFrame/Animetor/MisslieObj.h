#pragma once

// A projectile: a skeletal effect at half size that flies from a start to a destination, turned
// toward it, and is destroyed on arrival or after maxTime.

#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/Handle.h"
#include "UIFrame/Animetor/BaseAnimator.h"

class MisslieObj : public BaseAnimator {
public:
    Platform::Handle<Platform::SkeletonGraphic> Effect;
    Platform::Vec3 destination;
    // World pixels per second.
    float speed = 1000.0f;
    // Distance at which it has arrived.
    float threshold = 10.0f;
    // Seconds after which it ends wherever it is.
    float maxTime = 3.0f;
    float xSped = 0.0f;
    float ySped = 0.0f;

    static constexpr float kScale = 0.5f;

    // Extras: [0] the start (point), [1] the destination (point), [2] the effect's name (a text):
    // its data is "Spine/AttackEffect/" + name + "/AttackEffect_SkeletonData".
    void InitAnimator(float iLastTime, const Extras& iExtras) override;

    static void Fields(Platform::Layout::FieldList<MisslieObj>& f) {
        f.Bind("Effect", &MisslieObj::Effect)
            .Bind("speed", &MisslieObj::speed)
            .Bind("threshold", &MisslieObj::threshold)
            .Bind("maxTime", &MisslieObj::maxTime);
    }

protected:
    void Update() override;
};
