/*
 * Flies a skeletal projectile in a straight line and destroys it at the end. InitAnimator reads
 * the extras, places and turns the object, loads its effect and derives the velocity that Update
 * hands to FlyStep.
 */
#include "UIFrame/Animetor/MisslieObj.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Resources/Resources.h"

void MisslieObj::InitAnimator(float iLastTime, const Extras& iExtras) {
    const Platform::Vec3 start = ExtraAt<Platform::Vec3>(iExtras, 0);
    const Platform::Vec3 target = ExtraAt<Platform::Vec3>(iExtras, 1);
    // A reference into iExtras, good for this call, where the path is built from it.
    const std::string& name = ExtraAt<std::string>(iExtras, 2);
    BaseAnimator::InitAnimator(iLastTime, iExtras);
    Platform::Rect& rect = GetRect();
    rect.SetLocalScale({kScale, kScale, kScale});
    rect.SetPosition(start);
    destination = target;
    rect.RotateZ(SignedAngleFromX(destination - start));
    if (Platform::SkeletonGraphic* effect = Effect.Get()) {
        const std::string path = "Spine/AttackEffect/" + name + "/AttackEffect_SkeletonData";
        effect->SetData(Platform::Resources::Load<Platform::SkeletonData>(path));
        effect->Initialize(true);
    }
    const float flight = FlightTime(Distance(start, destination), speed, 1e-6f);
    // From (0, 0) to (600, 800) at speed 1000 the flight is 1 s and the velocity (600, 800).
    xSped = (destination.x - start.x) / flight;
    ySped = (destination.y - start.y) / flight;
}

void MisslieObj::Update() {
    if (!activeFlag) return;
    // Arrival and timeout end alike here, as there is no callback to run.
    if (FlyStep({xSped, ySped}, destination, threshold, maxTime) != Flight::Flying) {
        activeFlag = false;
        Platform::Destroy(GetGameObject());
    }
}
