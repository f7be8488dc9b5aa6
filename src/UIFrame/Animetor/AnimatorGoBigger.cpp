#include "UIFrame/Animetor/AnimatorGoBigger.h"

#include "Platform/Core/GameObject.h"

void AnimatorGoBigger::InitAnimator(float iLastTime, const Extras& iExtras) {
    BaseAnimator::InitAnimator(iLastTime, iExtras);
    // Growth ends at 2.0: a higher peak would never be reached and the pop would hang there.
    if (!(MaxValue <= kLargestScale)) MaxValue = kLargestScale;
    biggerFlag = true;
    GetRect().SetLocalScale({1.0f, 1.0f, 1.0f});
    // A pop that cannot move would never end.
    if (!(AnimeSpeed > 0.0f)) activeFlag = false;
}

void AnimatorGoBigger::Update() {
    if (!activeFlag) return;
    Platform::Rect& rect = GetRect();
    const float step = AnimeSpeed * FrameTime();
    Platform::Vec3 scale = rect.LocalScale();
    if (biggerFlag) {
        if (scale.x < kLargestScale) {
            scale = {scale.x + step, scale.y + step, scale.z + step};
            rect.SetLocalScale(scale);
            if (scale.x >= MaxValue) biggerFlag = false;
        }
        return;
    }
    if (scale.x > 1.0f) {
        scale = {scale.x - step, scale.y - step, scale.z - step};
        if (scale.x <= 1.0f) {
            scale = {1.0f, 1.0f, 1.0f};
            activeFlag = false;
        }
        rect.SetLocalScale(scale);
    }
}
