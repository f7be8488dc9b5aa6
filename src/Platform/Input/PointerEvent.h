#pragma once

// Pointer events and the interface of the components that receive them.
//
// Dispatch (Platform/Input/Input.h) raycasts through the drawn tree and then, for each event,
// looks for the receiving object the way a UI event system does:
//   Down, Click, BeginDrag/Drag/EndDrag: the first object from the hit object upwards that has an
//     active and enabled PointerHandler handling that kind of event (Drag decides the drag
//     target, which then also gets BeginDrag and EndDrag if it handles them);
//   Up: always the object that received Down (or, with no Down handler, the click target);
//   Click: on release over the same click target that was pressed, unless a drag on another
//     object took the press over;
//   Enter/Exit: every object on the path between the old and the new hovered object;
//   Scroll (the mouse wheel): the first object from the hit object upwards that handles it.
// All handlers on the receiving object get the event. A handler declares the kinds it handles so
// that the others pass through to its parents (a button inside a scroll view lets drags through).

#include <cstdint>

#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"

namespace Platform {

class GameObject;

enum class PointerEventType : uint32_t { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag, Scroll };

using PointerEventMask = uint32_t;

constexpr PointerEventMask MaskOf(PointerEventType iType) { return 1u << static_cast<uint32_t>(iType); }
constexpr PointerEventMask operator|(PointerEventType a, PointerEventType b) { return MaskOf(a) | MaskOf(b); }
constexpr PointerEventMask operator|(PointerEventMask a, PointerEventType b) { return a | MaskOf(b); }

namespace PointerEvents {
constexpr PointerEventMask kNone = 0;
constexpr PointerEventMask kAll = 0x1FFu;
constexpr PointerEventMask kPress = PointerEventType::Down | PointerEventType::Up;
constexpr PointerEventMask kHover = PointerEventType::Enter | PointerEventType::Exit;
constexpr PointerEventMask kDrag = PointerEventType::BeginDrag | PointerEventType::Drag | PointerEventType::EndDrag;
}  // namespace PointerEvents

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    // -1: the mouse; 0 and up: touches and injected pointers.
    int pointerId = 0;
    // Screen pixels, origin bottom-left, y up (the world space of rectangles).
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous event of this pointer.
    Vec2 delta;
    // Scroll only: wheel notches, x to the right and y away from the user (fractions from
    // precise wheels and touchpads).
    Vec2 scrollDelta;
    bool dragging = false;
    // The object under the pointer now (may be null), the object that got Down, the drag target.
    GameObject* hovered = nullptr;
    GameObject* pressed = nullptr;
    GameObject* dragTarget = nullptr;
};

class PointerHandler {
public:
    explicit PointerHandler(PointerEventMask iHandles) : handles_(iHandles) {}
    virtual ~PointerHandler() = default;

    bool Handles(PointerEventType iType) const { return (handles_ & MaskOf(iType)) != 0; }
    PointerEventMask HandledEvents() const { return handles_; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}

    // Calls the method for the event's type.
    void Deliver(const PointerEvent& iEvent);

protected:
    void SetHandledEvents(PointerEventMask iHandles) { handles_ = iHandles; }

private:
    PointerEventMask handles_;
};

}  // namespace Platform
