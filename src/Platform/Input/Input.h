#pragma once

// Pointer input: mouse and touches from SDL, or synthetic events from tests, both going through
// the same raycast and dispatch (see PointerEvent.h for who receives what).
//
// Events are queued and dispatched in the input phase of the next frame, in order; after them
// the object under every known pointer is found again, so enter/exit follow objects that move
// or appear under a pointer that stands still. Positions are screen pixels, origin bottom-left,
// y up. A drag begins once the pointer has moved DragThreshold() pixels from where it went down.
// On release the pressed object gets Up first, then the click (if any), then the drag target
// EndDrag. A wheel turn goes, in its place in the queue, to the scroll handler under the point
// where it happened; it neither moves nor presses a pointer.

#include <SDL.h>

#include <vector>

#include "Platform/Core/Math.h"

namespace Platform {

class GameObject;

namespace Input {

constexpr int kMousePointer = -1;

// Where the pointer that moved last is.
Vec2 PointerPosition();
// The same point in design units: pixels divided by the scale of the current scene's first
// enabled root canvas (1 without one), origin still at the bottom-left.
Vec2 PointerDesignPosition();
// Whether any pointer is held down.
bool IsPointerDown();

// Synthetic pointer events at pixel positions (tests, scripted demos).
void InjectDown(float iX, float iY, int iPointerId = 0);
void InjectMove(float iX, float iY, int iPointerId = 0);
void InjectUp(float iX, float iY, int iPointerId = 0);
void InjectDown(Vec2 iAt, int iPointerId = 0);
void InjectMove(Vec2 iAt, int iPointerId = 0);
void InjectUp(Vec2 iAt, int iPointerId = 0);
// A wheel turn at a pixel position: iDelta in notches, x to the right, y away from the user.
void InjectScroll(float iX, float iY, Vec2 iDelta, int iPointerId = kMousePointer);
void InjectScroll(Vec2 iAt, Vec2 iDelta, int iPointerId = kMousePointer);

float DragThreshold();
void SetDragThreshold(float iPixels);

// The topmost raycast target under a point, and every one of them topmost first.
GameObject* Raycast(Vec2 iAt);
std::vector<GameObject*> RaycastAll(Vec2 iAt);
// The object the pointer is over now (after the last input phase), or nullptr.
GameObject* Hovered(int iPointerId = 0);

// Frame loop: turns a window event into pointer events (mouse, wheel, touch); other events are
// ignored.
void QueueSdlEvent(const SDL_Event& iEvent);
// Frame loop: dispatches the queue and refreshes hovering.
void ProcessFrame();
// Drops every queued event and pointer state, and puts the clipboard back to its default with
// nothing kept in memory (tests; scene loads keep pointers).
void Reset();

}  // namespace Input
}  // namespace Platform
