/*
 * Keeps the pressed and hovered state from pointer events and turns a click into calls: first the
 * onClick_ listeners, then the persistent calls.
 */
#include "Platform/UI/Button.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/CanvasGroup.h"

namespace Platform {

Button::Button()
    : PointerHandler(PointerEventType::Down | PointerEventType::Up | PointerEventType::Click |
                     PointerEventType::Enter | PointerEventType::Exit) {}

bool Button::IsInteractable() const {
    return interactable_ && GetGameObject() != nullptr && CanvasGroup::InheritedInteractable(*GetGameObject());
}

// Interactability is sampled at the press; later changes do not alter pressed_ until the pointer
// goes up or the button is disabled.
void Button::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEvent&) {
    // Checked again at the click, since the state may have changed after the press.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
    // A listener may have destroyed the button; the calls are copied for that reason.
    const std::vector<PersistentCall> calls = persistentCalls_;
    for (const PersistentCall& call : calls) {
        // A target whose handle yields null is skipped.
        if (GameObject* target = call.target.Get()) target->SendMessage(call.method);
    }
}

void Button::OnPointerEnter(const PointerEvent&) { hovered_ = true; }

void Button::OnPointerExit(const PointerEvent&) { hovered_ = false; }

void Button::OnDisable() {
    pressed_ = false;
    hovered_ = false;
}

}  // namespace Platform
