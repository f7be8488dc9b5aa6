/*
 * Shakes the object vertically as a small state machine over upward and back, one phase per frame.
 * InitAnimator stores the settings and resets the phases, and Update runs them until shakeCount
 * reaches maxCount and clears activeFlag.
 */
#include "UIFrame/Animetor/CanvasShaker.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"

void CanvasShaker::InitAnimator(float iLastTime, const Extras& iExtras) {
    // Extras are read before any field changes, so a bad one throws and leaves a running shake as
    // it was.
    const int32_t cycles = ExtraAt<int32_t>(iExtras, 0);
    const float delay = ExtraAt<float>(iExtras, 1);
    const float range = ExtraAt<float>(iExtras, 2);
    const float moveSpeed = ExtraAt<float>(iExtras, 3);
    BaseAnimator::InitAnimator(iLastTime, iExtras);
    startTime = Platform::Time::GameTime();
    maxCount = cycles;
    shakeDelay = delay;
    shakeRange = range;
    shakeSpeed = moveSpeed;
    upward = true;
    back = false;
    shakeCount = 0;
}

void CanvasShaker::SimpleShake() { InitAnimator(0.0f, {int32_t{1}, 0.0f, 30.0f, 1800.0f}); }

void CanvasShaker::Update() {
    if (!activeFlag) return;
    // Strictly greater, so even a delay of 0 moves nothing while the game time still equals
    // startTime.
    if (!(Platform::Time::GameTime() - startTime > shakeDelay)) return;
    Platform::Rect& rect = GetRect();
    Platform::Vec3 position = rect.LocalPosition();
    const float step = shakeSpeed * FrameTime();
    // One phase acts per frame; the frame that turns a phase moves nothing.
    if (upward) {
        // With range 30 and steps of 30, y goes 0, 30, 60, then down to -30, then back to 0.
        if (position.y < 2.0f * shakeRange) {
            position.y += step;
            rect.SetLocalPosition(position);
        } else {
            upward = false;
        }
    } else if (!back) {
        if (position.y > -shakeRange) {
            position.y -= step;
            rect.SetLocalPosition(position);
        } else {
            back = true;
        }
    } else if (position.y < 0.0f) {
        position.y += step;
        rect.SetLocalPosition(position);
    } else {
        // Snapping to rest removes any overshoot, so it cannot add up over cycles. upward stays
        // false, so a further cycle begins with the way down.
        rect.SetLocalPosition({0.0f, 0.0f, 0.0f});
        back = false;
        ++shakeCount;
        if (shakeCount >= maxCount) activeFlag = false;
    }
}
