/*
 * Supplies the default hit test and the picture drawing that derived components share, both based
 * on the object's rectangle.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Render/RenderContext.h"

namespace Platform {

bool Graphic::HitTest(Vec2 iWorldPoint) const { return GetRect().ContainsWorldPoint(iWorldPoint); }

Quad Graphic::WorldQuad() const { return GetRect().WorldCorners(); }

void Graphic::DrawPicture(RenderContext& ioContext, const DrawArgs& iArgs,
                          const std::shared_ptr<SDL_Surface>& iPicture) const {
    const Color color = DrawColor(iArgs);
    // Skips the draw call when the colour's own alpha or the canvas groups above leave nothing
    // visible.
    if (color.a <= 0.0f) {
        return;
    }
    if (!iPicture) {
        ioContext.FillQuad(WorldQuad(), color);
        return;
    }
    ioContext.DrawPicture(iPicture, WorldQuad(), color);
}

}  // namespace Platform
