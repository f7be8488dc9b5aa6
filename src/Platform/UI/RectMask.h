#pragma once

// Clips what is drawn below its object (the whole subtree, not the object's own graphics) to
// the object's rectangle, and keeps the pointer from hitting the clipped parts. The rectangle is
// the axis-aligned bounds of its world corners, so a turned mask clips to the box around it.
// Masks nest (their rectangles intersect) and work anywhere below a canvas; a scroll view clips
// its viewport the same way. A disabled mask clips nothing.

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

namespace Platform {

class RectMask : public Component {
public:
    // The world rectangle the subtree is limited to.
    RectF ClipRect() const;
};

}  // namespace Platform
