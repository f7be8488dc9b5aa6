#include "Platform/UI/Graphic.h"

#include "Platform/Core/GameObject.h"

namespace Platform {

bool Graphic::HitTest(Vec2 iWorldPoint) const { return GetRect().ContainsWorldPoint(iWorldPoint); }

Quad Graphic::WorldQuad() const { return GetRect().WorldCorners(); }

}  // namespace Platform
