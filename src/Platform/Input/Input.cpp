/*
 * Turns mouse, touch and injected input into pointer events on objects. The SDL and Inject entry
 * points only append to a queue; ProcessFrame replays it in arrival order with one PointerState
 * per pointer id. Down, move and up all pass through ProcessMove, which raycasts and updates
 * hovering, so Enter and Exit come before a press or click at the same spot. Positions are in
 * screen pixels with y pointing up. Targets are remembered as handles, because a handler may
 * destroy objects between two events.
 */
#include "Platform/Input/Input.h"

#include <algorithm>
#include <map>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Clipboard.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Render/DrawList.h"
#include "Platform/UI/Canvas.h"

namespace Platform::Input {

namespace {

struct RawEvent {
    enum class Kind { Down, Move, Up, Scroll };
    Kind kind = Kind::Move;
    int pointerId = 0;
    Vec2 position;
    bool touch = false;  // a real touch: the pointer goes away on release
    Vec2 scroll;         // wheel notches (Scroll)
};

// The press, click and drag targets are chosen at Down and kept until Up, while hovered follows
// each raycast. A target destroyed in between reads as null.
struct PointerState {
    int id = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool touch = false;
    Handle<GameObject> press;        // got Down; gets Up
    Handle<GameObject> clickTarget;  // click handler under the press
    Handle<GameObject> dragTarget;   // drag handler under the press
    Handle<GameObject> hovered;      // raycast hit now
    std::vector<Handle<GameObject>> hoverChain;  // objects that got Enter, deepest first
};

struct State {
    std::vector<RawEvent> queue;
    std::map<int, PointerState> pointers;
    float dragThreshold = 10.0f;
    // Shared by all pointers: the one processed last sets it. Scroll events leave it alone.
    Vec2 lastPosition;
    DrawList raycastList;  // built again for every raycast; its storage is kept
};

State& S() {
    static State state;
    return state;
}

// Collects the handlers into a list of its own, so a handler that adds or removes components does
// not disturb the loop in Dispatch.
std::vector<PointerHandler*> HandlersOn(GameObject& iObject, PointerEventType iType) {
    std::vector<PointerHandler*> found;
    for (const auto& component : iObject.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(component.get()); handler != nullptr && handler->Handles(iType)) {
            found.push_back(handler);
        }
    }
    return found;
}

// The first object from iFrom upwards that handles the kind of event.
GameObject* HandlerAbove(GameObject* iFrom, PointerEventType iType) {
    for (GameObject* node = iFrom; node != nullptr; node = node->Parent()) {
        if (!HandlersOn(*node, iType).empty()) return node;
    }
    return nullptr;
}

// Copies the state at the moment of sending, so callers set or reset fields before or after Send
// depending on what the handler should see.
PointerEvent MakeEvent(const PointerState& iState, PointerEventType iType) {
    PointerEvent e;
    e.type = iType;
    e.pointerId = iState.id;
    e.position = iState.position;
    e.pressPosition = iState.pressPosition;
    e.delta = iState.delta;
    e.dragging = iState.dragging;
    e.hovered = iState.hovered.Get();
    e.pressed = iState.press.Get();
    e.dragTarget = iState.dragTarget.Get();
    return e;
}

void Dispatch(GameObject* iTarget, const PointerEvent& iEvent) {
    if (iTarget == nullptr || !iTarget->IsAlive()) return;
    const Handle<GameObject> target(iTarget);
    for (PointerHandler* handler : HandlersOn(*iTarget, iEvent.type)) {
        // An earlier handler may have destroyed the object or, as checked below, switched off this
        // component. An exception is logged by Guarded and the remaining handlers still run.
        if (!target) return;
        auto* component = dynamic_cast<Component*>(handler);
        if (component == nullptr || !component->IsActiveAndEnabled()) continue;
        Detail::World::Guarded("Pointer event", iTarget, [&] { handler->Deliver(iEvent); });
    }
}

void Send(GameObject* iTarget, const PointerState& iState, PointerEventType iType) {
    if (iTarget == nullptr) return;
    Dispatch(iTarget, MakeEvent(iState, iType));
}

GameObject* RaycastNow(Vec2 iAt) {
    DrawList& list = S().raycastList;
    // Built again each time because handlers may have changed the tree since the last event.
    list.Build();
    return list.Raycast(iAt);
}

// Compares the path from the hit object up to its root with the path that got Enter before. Moving
// from C in A > B > C to D in A > D compares C, B, A with D, A: C and B get Exit, D gets Enter,
// and A, on both paths, gets nothing.
void UpdateHover(PointerState& ioState, GameObject* iNow) {
    GameObject* before = ioState.hovered.Get();
    // If an object on the path was destroyed, the chain is rebuilt even when the hit is the same.
    const bool chainIntact = std::all_of(ioState.hoverChain.begin(), ioState.hoverChain.end(),
                                         [](const Handle<GameObject>& h) { return static_cast<bool>(h); });
    if (iNow == before && before != nullptr && chainIntact) return;
    // Nothing is hit and nothing is left to exit. If the hovered object was destroyed but its
    // parents remain in the chain, the code goes on so that they get their Exit.
    if (iNow == nullptr && ioState.hoverChain.empty()) {
        ioState.hovered.Reset();
        return;
    }
    std::vector<GameObject*> newChain;
    for (GameObject* node = iNow; node != nullptr; node = node->Parent()) newChain.push_back(node);
    // Set before sending, so Exit and Enter events already carry the new hit.
    ioState.hovered = iNow;
    // Exit the objects that are no longer on the path, deepest first.
    std::vector<Handle<GameObject>> oldChain = std::move(ioState.hoverChain);
    ioState.hoverChain.clear();
    for (const auto& handle : oldChain) {
        GameObject* node = handle.Get();
        if (node == nullptr) continue;
        if (std::find(newChain.begin(), newChain.end(), node) != newChain.end()) continue;
        Send(node, ioState, PointerEventType::Exit);
    }
    // Enter the new ones, deepest first; keep the chain in that order.
    for (GameObject* node : newChain) {
        const bool had = std::any_of(oldChain.begin(), oldChain.end(), [&](const Handle<GameObject>& h) { return h.Get() == node; });
        const Handle<GameObject> keep(node);
        if (!had) Send(node, ioState, PointerEventType::Enter);
        // An object that its own Enter handler destroyed is left out of the chain.
        if (keep) ioState.hoverChain.push_back(keep);
    }
}

void ProcessMove(PointerState& ioState, Vec2 iAt) {
    // Must come before position is overwritten, as it is the distance from the previous one.
    ioState.delta = iAt - ioState.position;
    ioState.position = iAt;
    S().lastPosition = iAt;
    if (ioState.pressed && ioState.dragTarget) {
        const float threshold = S().dragThreshold;
        // Squared lengths avoid a root. With a threshold of 10, a move of (6, 8) from the press
        // gives 36 + 64 = 100 and starts the drag. The distance counts from the press point, so
        // many small moves add up.
        if (!ioState.dragging && (iAt - ioState.pressPosition).SqrLength() >= threshold * threshold) {
            ioState.dragging = true;
            Send(ioState.dragTarget.Get(), ioState, PointerEventType::BeginDrag);
        }
        if (ioState.dragging) {
            // press is empty after the first pass, so later moves enter this branch again but send
            // no second Up. When one object is both pressed and dragged, the press stays and a
            // click can still follow.
            if (!(ioState.press == ioState.dragTarget)) {
                // A drag on another object takes the press over: the pressed object is released
                // now and gets no click.
                if (GameObject* pressed = ioState.press.Get()) Send(pressed, ioState, PointerEventType::Up);
                ioState.press.Reset();
                ioState.eligibleForClick = false;
            }
            // BeginDrag can be followed by the first Drag within the same move, so the distance
            // that crossed the threshold is not lost.
            if (ioState.delta.x != 0.0f || ioState.delta.y != 0.0f) {
                Send(ioState.dragTarget.Get(), ioState, PointerEventType::Drag);
            }
        }
    }
    // Raycast after the drag events, since their handlers may have moved what lies under the
    // pointer.
    UpdateHover(ioState, RaycastNow(iAt));
}

void ProcessUp(PointerState& ioState, Vec2 iAt);

void ProcessDown(PointerState& ioState, Vec2 iAt) {
    // A second Down without an Up first ends the old press where the pointer was, so the pressed
    // object still gets its Up.
    if (ioState.pressed) ProcessUp(ioState, ioState.position);
    // Runs before pressed is set, so the jump to the press point cannot count as a drag; it also
    // refreshes hovered, which the targets below start from.
    ProcessMove(ioState, iAt);
    ioState.delta = {};
    ioState.pressPosition = iAt;
    ioState.pressed = true;
    ioState.dragging = false;
    ioState.eligibleForClick = true;
    GameObject* hit = ioState.hovered.Get();
    // The three targets may be different ancestors of the hit. For a button inside a draggable
    // list, Down and Click can find the button while Drag finds the list.
    GameObject* downTarget = HandlerAbove(hit, PointerEventType::Down);
    GameObject* clickTarget = HandlerAbove(hit, PointerEventType::Click);
    // Without a Down handler the click handler counts as the pressed object; it gets no Down but
    // can get the Up.
    ioState.press = downTarget != nullptr ? downTarget : clickTarget;
    ioState.clickTarget = clickTarget;
    ioState.dragTarget = HandlerAbove(hit, PointerEventType::Drag);
    if (downTarget != nullptr) Send(downTarget, ioState, PointerEventType::Down);
}

void ProcessUp(PointerState& ioState, Vec2 iAt) {
    if (!ioState.pressed) {
        ProcessMove(ioState, iAt);
        return;
    }
    // pressed is still true here, so the last stretch before release can start or continue a drag.
    ProcessMove(ioState, iAt);
    ioState.pressed = false;
    if (GameObject* pressed = ioState.press.Get()) Send(pressed, ioState, PointerEventType::Up);
    // Raycast again because the Up handler may have changed the tree. A click needs the same click
    // handler under the pointer at press and at release, though the exact object hit may differ.
    GameObject* clickNow = HandlerAbove(RaycastNow(iAt), PointerEventType::Click);
    if (ioState.eligibleForClick && ioState.clickTarget && ioState.clickTarget.Get() == clickNow) {
        Send(clickNow, ioState, PointerEventType::Click);
    }
    // Sent after Up and Click. The flags and targets are reset only afterwards, so the EndDrag
    // event still reports dragging and its target.
    if (ioState.dragging) Send(ioState.dragTarget.Get(), ioState, PointerEventType::EndDrag);
    ioState.dragging = false;
    ioState.eligibleForClick = false;
    ioState.press.Reset();
    ioState.clickTarget.Reset();
    ioState.dragTarget.Reset();
}

// Needs no PointerState: a scroll goes to the nearest handler above the hit and changes neither
// hovering nor a running press.
void ProcessScroll(const RawEvent& iEvent) {
    GameObject* hit = RaycastNow(iEvent.position);
    GameObject* target = HandlerAbove(hit, PointerEventType::Scroll);
    if (target == nullptr) return;
    PointerEvent event;
    event.type = PointerEventType::Scroll;
    event.pointerId = iEvent.pointerId;
    event.position = iEvent.position;
    event.pressPosition = iEvent.position;
    event.scrollDelta = iEvent.scroll;
    event.hovered = hit;
    Dispatch(target, event);
}

PointerState& PointerFor(int iId, Vec2 iAt) {
    auto [it, inserted] = S().pointers.try_emplace(iId);
    if (inserted) {
        it->second.id = iId;
        // A new pointer starts at its first event, so its first delta is zero instead of a jump
        // from the origin.
        it->second.position = iAt;
    }
    return it->second;
}

void Queue(RawEvent::Kind iKind, Vec2 iAt, int iId, bool iTouch) {
    S().queue.push_back({iKind, iId, iAt, iTouch, {}});
}

}  // namespace

Vec2 PointerPosition() { return S().lastPosition; }

// Divides by the scale of the first root canvas that is enabled and has a positive scale: (960,
// 540) at scale 1.5 gives (640, 360). Without such a canvas the pixel position is returned as it
// is.
Vec2 PointerDesignPosition() {
    const Scene& scene = SceneManager::Current();
    for (int i = 0; i < scene.RootCount(); ++i) {
        const Canvas* canvas = scene.GetRoot(i)->GetComponentInChildren<Canvas>();
        if (canvas != nullptr && canvas->Enabled() && canvas->IsRoot()) {
            const float scale = canvas->ScaleFactor();
            if (scale > 0.0f) return S().lastPosition / scale;
        }
    }
    return S().lastPosition;
}

bool IsPointerDown() {
    return std::any_of(S().pointers.begin(), S().pointers.end(), [](const auto& kv) { return kv.second.pressed; });
}

// Injected pointers are not touches, so they stay after Up and keep hovering.
void InjectDown(float iX, float iY, int iPointerId) { Queue(RawEvent::Kind::Down, {iX, iY}, iPointerId, false); }
void InjectMove(float iX, float iY, int iPointerId) { Queue(RawEvent::Kind::Move, {iX, iY}, iPointerId, false); }
void InjectUp(float iX, float iY, int iPointerId) { Queue(RawEvent::Kind::Up, {iX, iY}, iPointerId, false); }
void InjectDown(Vec2 iAt, int iPointerId) { InjectDown(iAt.x, iAt.y, iPointerId); }
void InjectMove(Vec2 iAt, int iPointerId) { InjectMove(iAt.x, iAt.y, iPointerId); }
void InjectUp(Vec2 iAt, int iPointerId) { InjectUp(iAt.x, iAt.y, iPointerId); }
void InjectScroll(float iX, float iY, Vec2 iDelta, int iPointerId) {
    S().queue.push_back({RawEvent::Kind::Scroll, iPointerId, {iX, iY}, false, iDelta});
}
void InjectScroll(Vec2 iAt, Vec2 iDelta, int iPointerId) { InjectScroll(iAt.x, iAt.y, iDelta, iPointerId); }

float DragThreshold() { return S().dragThreshold; }
// Zero, negative and NaN values all give 0, with which a drag starts at the next move or release
// of a pressed pointer, even without movement.
void SetDragThreshold(float iPixels) { S().dragThreshold = iPixels > 0.0f ? iPixels : 0.0f; }

GameObject* Raycast(Vec2 iAt) { return RaycastNow(iAt); }

std::vector<GameObject*> RaycastAll(Vec2 iAt) {
    DrawList& list = S().raycastList;
    list.Build();
    return list.RaycastAll(iAt);
}

GameObject* Hovered(int iPointerId) {
    const auto it = S().pointers.find(iPointerId);
    return it == S().pointers.end() ? nullptr : it->second.hovered.Get();
}

void QueueSdlEvent(const SDL_Event& iEvent) {
    const float h = static_cast<float>(Screen::Height());
    const float w = static_cast<float>(Screen::Width());
    switch (iEvent.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id. The finger cases handle them
            // already, so taking both would press twice.
            if (iEvent.button.which == SDL_TOUCH_MOUSEID || iEvent.button.button != SDL_BUTTON_LEFT) return;
            // SDL counts y down from the top, so it is flipped: in a screen 1080 high, y 100
            // becomes 980.
            Queue(iEvent.type == SDL_MOUSEBUTTONDOWN ? RawEvent::Kind::Down : RawEvent::Kind::Up,
                  {static_cast<float>(iEvent.button.x), h - static_cast<float>(iEvent.button.y)}, kMousePointer, false);
            return;
        case SDL_MOUSEMOTION:
            if (iEvent.motion.which == SDL_TOUCH_MOUSEID) return;
            Queue(RawEvent::Kind::Move, {static_cast<float>(iEvent.motion.x), h - static_cast<float>(iEvent.motion.y)},
                  kMousePointer, false);
            return;
        case SDL_MOUSEWHEEL: {
            if (iEvent.wheel.which == SDL_TOUCH_MOUSEID) return;
            Vec2 notches{iEvent.wheel.preciseX, iEvent.wheel.preciseY};
            // SDL reports flipped scrolling with reversed signs; negating gives the same direction
            // on each setting.
            if (iEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            const Vec2 at{static_cast<float>(iEvent.wheel.mouseX), h - static_cast<float>(iEvent.wheel.mouseY)};
#else
            // Older SDL gives no position with the wheel event, so the last processed pointer
            // position stands in.
            const Vec2 at = S().lastPosition;
#endif
            InjectScroll(at, notches, kMousePointer);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const RawEvent::Kind kind = iEvent.type == SDL_FINGERDOWN ? RawEvent::Kind::Down
                                        : iEvent.type == SDL_FINGERUP ? RawEvent::Kind::Up
                                                                       : RawEvent::Kind::Move;
            // Finger ids are 64-bit; a small positive id keeps them apart from the mouse.
            const int id = static_cast<int>(static_cast<uint64_t>(iEvent.tfinger.fingerId) & 0x3FFFFFFF);
            // Finger coordinates run from 0 to 1 across the window, so 0.5 on a width of 1920
            // becomes 960.
            Queue(kind, {iEvent.tfinger.x * w, h - iEvent.tfinger.y * h}, id, true);
            return;
        }
        default:
            return;
    }
}

void ProcessFrame() {
    std::vector<RawEvent> events;
    // Swapped out, so input injected by a handler waits for the next call instead of growing the
    // list being walked.
    events.swap(S().queue);
    for (const RawEvent& e : events) {
        if (e.kind == RawEvent::Kind::Scroll) {
            ProcessScroll(e);
            continue;
        }
        PointerState& state = PointerFor(e.pointerId, e.position);
        state.touch = e.touch;
        switch (e.kind) {
            case RawEvent::Kind::Down: ProcessDown(state, e.position); break;
            case RawEvent::Kind::Move: ProcessMove(state, e.position); break;
            case RawEvent::Kind::Up: ProcessUp(S().pointers.at(e.pointerId), e.position); break;
            default: break;
        }
        if (e.kind == RawEvent::Kind::Up && e.touch) {
            // A lifted finger hovers nothing.
            PointerState& lifted = S().pointers.at(e.pointerId);
            // Sends Exit to what the finger was over; this has to happen before the state is
            // erased.
            UpdateHover(lifted, nullptr);
            S().pointers.erase(e.pointerId);
        }
    }
    // Hovering follows the tree even when no pointer moved.
    for (auto& [id, state] : S().pointers) {
        // Enter and Exit events caused by the tree changing under a resting pointer should carry
        // no movement.
        state.delta = {};
        UpdateHover(state, RaycastNow(state.position));
    }
}

void Reset() {
    // Drops queued events and pointers without sending Up, Exit or EndDrag, and brings back the
    // default drag threshold.
    S() = State{};
    Clipboard::Reset();
}

}  // namespace Platform::Input
