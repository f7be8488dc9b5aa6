#pragma once

// Pointer callbacks for objects built in code:
//   trigger->On(PointerEventType::Down, [](const PointerEvent& e) { ... });
// Only the kinds that have a callback are handled; the others pass through to the parents.

#include <functional>
#include <map>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Input/PointerEvent.h"

namespace Platform {

class EventTrigger : public Component, public PointerHandler {
public:
    using Callback = std::function<void(const PointerEvent&)>;

    EventTrigger() : PointerHandler(PointerEvents::kNone) {}

    void On(PointerEventType iType, Callback iCallback);
    // Drops every callback of the kind (it then passes through again).
    void Clear(PointerEventType iType);
    void Clear();

    void OnPointerDown(const PointerEvent& iEvent) override { Fire(iEvent); }
    void OnPointerUp(const PointerEvent& iEvent) override { Fire(iEvent); }
    void OnPointerClick(const PointerEvent& iEvent) override { Fire(iEvent); }
    void OnPointerEnter(const PointerEvent& iEvent) override { Fire(iEvent); }
    void OnPointerExit(const PointerEvent& iEvent) override { Fire(iEvent); }
    void OnBeginDrag(const PointerEvent& iEvent) override { Fire(iEvent); }
    void OnDrag(const PointerEvent& iEvent) override { Fire(iEvent); }
    void OnEndDrag(const PointerEvent& iEvent) override { Fire(iEvent); }
    void OnScroll(const PointerEvent& iEvent) override { Fire(iEvent); }

private:
    void Fire(const PointerEvent& iEvent);

    std::map<PointerEventType, std::vector<Callback>> callbacks_;
};

}  // namespace Platform
