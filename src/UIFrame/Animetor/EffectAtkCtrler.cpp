/*
 * Flies an attack light to its destination. InitAnimator places it through EffectAnimator, turns
 * it and derives a constant velocity; Update steps it with FlyStep until arrival or timeout, then
 * destroys it. Explode is a separate ending that plays the hit animation first.
 */
#include "UIFrame/Animetor/EffectAtkCtrler.h"

#include <exception>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

void EffectAtkCtrler::InitAnimator(float iLastTime, const Extras& iExtras) {
    const Platform::Vec3 target = ExtraAt<Platform::Vec3>(iExtras, 3);
    const std::string light = ExtraText(iExtras, 4);
    Velmont::CmnFuncForUI::MethodSimple onArrive = ExtraMethod(iExtras, 5);
    EffectAnimator::InitAnimator(iLastTime, iExtras);

    // Read after the base call, which has just put the object at the start given in extra [2].
    const Platform::Vec3 start = GetRect().Position();
    destination = target;
    GetRect().RotateZ(SignedAngleFromX(destination - start));
    if (Platform::Image* image = LightImg.Get()) {
        image->SetSpritePath(kLightPrefix + light);
        image->SetNativeSize();
        Platform::Rect& rect = image->GetRect();
        // Scales the native size set just above, so a restart does not shrink the picture again:
        // 100 x 50 becomes 70 x 35.
        rect.SetSize(rect.Size() * kLightScale);
    }
    explode = std::move(onArrive);

    const float flight = FlightTime(Distance(start, destination), speed, 1e-7f);
    // From (0, 0) to (300, 400) at speed 2000 the flight is 0.25 s and the velocity (1200, 1600).
    x_spd = (destination.x - start.x) / flight;
    y_spd = (destination.y - start.y) / flight;
}

void EffectAtkCtrler::Explode() {
    try {
        Platform::ParamAnimator* anime = Anime.Get();
        if (anime == nullptr) throw std::runtime_error("the effect has no animator");
        anime->SetBool("Hit", true);
        Platform::Destroy(GetGameObject(), lastTime);
    } catch (const std::exception&) {
        Platform::Log::Error("特效动画参数错误！");
        Platform::Destroy(GetGameObject());
    }
}

void EffectAtkCtrler::Update() {
    if (!activeFlag) return;
    const Flight flight = FlyStep({x_spd, y_spd}, destination, threshold, maxTime);
    if (flight == Flight::Flying) return;
    activeFlag = false;
    // A timeout skips the callback, but the object goes either way.
    if (flight == Flight::Arrived && explode) explode();
    Platform::Destroy(GetGameObject());
}
