/*
 * Routes an event to the one virtual method that matches its type, so a component overrides only
 * the reactions it needs.
 */
#include "Platform/Input/PointerEvent.h"

namespace Platform {

// The mask is not consulted: an event whose kind is missing from handles_ still reaches its
// method.
void PointerHandler::Deliver(const PointerEvent& iEvent) {
    switch (iEvent.type) {
        case PointerEventType::Down: OnPointerDown(iEvent); break;
        case PointerEventType::Up: OnPointerUp(iEvent); break;
        case PointerEventType::Click: OnPointerClick(iEvent); break;
        case PointerEventType::Enter: OnPointerEnter(iEvent); break;
        case PointerEventType::Exit: OnPointerExit(iEvent); break;
        case PointerEventType::BeginDrag: OnBeginDrag(iEvent); break;
        case PointerEventType::Drag: OnDrag(iEvent); break;
        case PointerEventType::EndDrag: OnEndDrag(iEvent); break;
        case PointerEventType::Scroll: OnScroll(iEvent); break;
        default: break;
    }
}

}  // namespace Platform
