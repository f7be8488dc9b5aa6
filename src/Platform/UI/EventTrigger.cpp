/*
 * Keeps the handled-event mask in step with the stored callbacks, so a kind is claimed from the
 * parents once something listens to it.
 */
#include "Platform/UI/EventTrigger.h"

namespace Platform {

void EventTrigger::On(PointerEventType iType, Callback iCallback) {
    if (!iCallback) return;
    callbacks_[iType].push_back(std::move(iCallback));
    SetHandledEvents(HandledEvents() | iType);
}

void EventTrigger::Clear(PointerEventType iType) {
    callbacks_.erase(iType);
    SetHandledEvents(HandledEvents() & ~MaskOf(iType));
}

void EventTrigger::Clear() {
    callbacks_.clear();
    SetHandledEvents(PointerEvents::kNone);
}

void EventTrigger::Fire(const PointerEvent& iEvent) {
    const auto it = callbacks_.find(iEvent.type);
    if (it == callbacks_.end()) return;
    // Iterates over a copy, so a callback may call On or Clear for this kind without invalidating
    // the loop.
    const std::vector<Callback> snapshot = it->second;
    for (const Callback& c : snapshot) c(iEvent);
}

}  // namespace Platform
