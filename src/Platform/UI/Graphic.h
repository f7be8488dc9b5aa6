#pragma once

// Base of drawable components (images, texts, the solid rectangles of tests).
//
// A Graphic is drawn when it is enabled, its object is active in the hierarchy and it sits under
// a Canvas; objects draw before their children and children in sibling order, canvases with a
// sorting override on top of lower sorting orders (see Render/DrawList.h). The pointer raycast
// uses the same order, topmost first, and considers only graphics whose RaycastTarget is on,
// whose canvas groups all block raycasts and whose masks (RectMask, scroll views) hold the point.

#include <memory>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

struct SDL_Surface;

namespace Platform {

class RenderContext;

struct DrawArgs {
    // Product of the alphas of the canvas groups above the graphic (0..1).
    float alpha = 1.0f;
};

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color iColor) { color_ = iColor; }

    // Whether the graphic catches the pointer. On by default.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool iTarget) { raycastTarget_ = iTarget; }

    virtual void Draw(RenderContext& ioContext, const DrawArgs& iArgs) = 0;
    // Whether a world point hits the graphic; by default: inside its rectangle.
    virtual bool HitTest(Vec2 iWorldPoint) const;

protected:
    // The rectangle's corners in world pixels.
    Quad WorldQuad() const;
    // The colour with the inherited alpha applied.
    Color DrawColor(const DrawArgs& iArgs) const { return color_.WithAlpha(color_.a * iArgs.alpha); }
    // The picture stretched over the rectangle and tinted by the colour, or the colour alone
    // without a picture.
    void DrawPicture(RenderContext& ioContext, const DrawArgs& iArgs, const std::shared_ptr<SDL_Surface>& iPicture) const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

// ILayoutElement lives beside the layout code: Platform/UI/RectLayout.h.

}  // namespace Platform
