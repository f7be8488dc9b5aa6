#pragma once

// An attack light: a picture that flies in a straight line from its start to a destination,
// turned toward it, and is destroyed on arrival (running its explode callback) or after maxTime.

#include "Platform/Core/Handle.h"
#include "Platform/UI/Image.h"
#include "UIFrame/Animetor/EffectAnimator.h"

class EffectAtkCtrler : public EffectAnimator {
public:
    Platform::Handle<Platform::Image> LightImg;
    Platform::Vec3 destination;
    // World pixels per second.
    float speed = 2000.0f;
    // Distance at which the light has arrived.
    float threshold = 50.0f;
    // Seconds after which the light ends wherever it is.
    float maxTime = 2.5f;
    float x_spd = 0.0f;
    float y_spd = 0.0f;
    // Runs when the light arrives; may be empty.
    Velmont::CmnFuncForUI::MethodSimple explode;

    // The sprites of the lights.
    static constexpr const char* kLightPrefix = "UI/Chess/Effect/";
    static constexpr float kLightScale = 0.7f;

    // Extras: [0] the parent, [1] the scale, [2] the start (as EffectAnimator), [3] the
    // destination (point), [4] the light's name (a text or a whole number), [5] the explode
    // callback (empty or left out for none).
    void InitAnimator(float iLastTime, const Extras& iExtras) override;

    // The hit of the effect's own animation: "Hit" on Anime, and the object goes after lastTime
    // seconds. A failure is logged and the object goes at once.
    void Explode();

    static void Fields(Platform::Layout::FieldList<EffectAtkCtrler>& f) {
        f.Bind("Anime", &EffectAnimator::Anime)
            .Bind("LightImg", &EffectAtkCtrler::LightImg)
            .Bind("speed", &EffectAtkCtrler::speed)
            .Bind("threshold", &EffectAtkCtrler::threshold)
            .Bind("maxTime", &EffectAtkCtrler::maxTime)
            .Method("Explode", &EffectAtkCtrler::Explode);
    }

protected:
    void Update() override;
};
