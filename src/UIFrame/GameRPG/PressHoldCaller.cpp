/*
 * Tracks a press with two flags: down starts a timed call, while up and disable both end in
 * Release, which cancels that call.
 */
#include "UIFrame/GameRPG/PressHoldCaller.h"

#include "Platform/Core/GameObject.h"

void PressHoldCaller::Send(const std::string& iMethod) {
    if (iMethod.empty()) return;
    Platform::GameObject* target = Target ? Target.Get() : GetGameObject();
    if (target != nullptr) target->SendMessage(iMethod);
}

void PressHoldCaller::OnPointerDown(const Platform::PointerEvent&) {
    pressed_ = true;
    reached_ = false;
    Invoke(kHoldCall, HoldTime, [this] {
        if (!pressed_) return;
        reached_ = true;
        Send(HoldMethod);
    });
}

void PressHoldCaller::OnPointerUp(const Platform::PointerEvent&) { Release(); }

void PressHoldCaller::OnDisable() { Release(); }

void PressHoldCaller::Release() {
    if (!pressed_) return;
    // Cleared before the message goes out, so if the receiver disables this object, the nested
    // Release returns at once.
    pressed_ = false;
    CancelInvoke(kHoldCall);
    if (!reached_) return;
    reached_ = false;
    Send(ReleaseMethod);
}
