/*
 * Works out the clip box from the rectangle's current world corners on each call.
 */
#include "Platform/UI/RectMask.h"

#include "Platform/UI/Rect.h"

namespace Platform {

RectF RectMask::ClipRect() const { return GetRect().WorldCorners().Bounds(); }

}  // namespace Platform
