/*
 * Lets a finger drag the slider by choosing the notch nearest to it. A press marks the grip held
 * and flags the slider as dragging, a move that reaches another notch passes the press on to it,
 * and Release ends the drag, calling the slider's setter by name and then the listener.
 */
#include "UIFrame/MainMenu/Object/VolSliderGrip.h"

#include <cmath>

#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/ShabiObj.h"

void VolSliderGrip::OnPointerDown(const Platform::PointerEvent& iEvent) {
    ShabiCtrler* slider = Slider.Get();
    if (slider == nullptr) return;
    held_ = true;
    slider->SetHanderDraging(true);
    Follow(iEvent);
}

void VolSliderGrip::OnDrag(const Platform::PointerEvent& iEvent) {
    if (held_) Follow(iEvent);
}

void VolSliderGrip::OnPointerUp(const Platform::PointerEvent&) { Release(); }

void VolSliderGrip::OnDisable() {
    // A panel closed under the finger still stores what the handle shows.
    Release();
}

void VolSliderGrip::Follow(const Platform::PointerEvent& iEvent) {
    ShabiCtrler* slider = Slider.Get();
    if (slider == nullptr) return;
    ShabiObj* nearest = nullptr;
    float best = 0.0f;
    for (ShabiObj* notch : slider->GetGameObject()->GetComponentsInChildren<ShabiObj>(true)) {
        // Only the horizontal distance counts; on a tie the notch found first stays.
        const float distance = std::fabs(notch->GetRect().Position().x - iEvent.position.x);
        if (nearest == nullptr || distance < best) {
            nearest = notch;
            best = distance;
        }
    }
    // Staying on the same notch makes no click.
    if (nearest != nullptr && nearest->Value != slider->posNow) nearest->OnPointerDown(iEvent);
}

void VolSliderGrip::Release() {
    if (!held_) return;
    // Cleared at once so that a pointer up followed by a disable stores the value only once.
    held_ = false;
    ShabiCtrler* slider = Slider.Get();
    if (slider == nullptr) return;
    slider->SetHanderDraging(false);
    if (!Setter.empty() && slider->HasMethod(Setter)) slider->CallMethod(Setter);
    if (Platform::GameObject* listener = Listener.Get(); listener != nullptr && !ListenerMethod.empty()) {
        listener->SendMessage(ListenerMethod);
    }
}
