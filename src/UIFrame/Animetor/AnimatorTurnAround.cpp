#include "UIFrame/Animetor/AnimatorTurnAround.h"

#include "Platform/Core/GameObject.h"

void AnimatorTurnAround::InitAnimator(float iLastTime, const Extras& iExtras) {
    BaseAnimator::InitAnimator(iLastTime, iExtras);
    // A spin that cannot move would never end.
    if (!(AnimeSpeed > 0.0f)) activeFlag = false;
}

void AnimatorTurnAround::Update() {
    if (!activeFlag) return;
    Platform::Rect& rect = GetRect();
    rect.RotateZ(-AnimeSpeed * FrameTime());
    // Turning clockwise from rest, the quaternion's z turns positive once past a full turn.
    if (rect.QuatZ() > 0.0f) {
        rect.SetRotationZ(0.0f);
        activeFlag = false;
    }
}
