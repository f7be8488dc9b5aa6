#pragma once

#include "Platform/UI/Graphic.h"
#include "Platform/UI/Sprite.h"

#include <string_view>

namespace Platform {

// How an image covers its rectangle.
enum class ImageType {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // nine slices: corners keep their size, edges stretch along them, the centre both ways
    Filled,  // a part of the sprite, from an edge, a corner or the centre (bars, timers)
};

enum class ImageFillMethod {
    Horizontal,
    Vertical,
    Radial90,   // a sweep around a corner
    Radial180,  // a sweep around the middle of an edge
    Radial360,  // a sweep around the centre
};

// The widths of a sliced sprite's frame, in sprite pixels.
struct Borders {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool operator==(const Borders&) const = default;
};

// A picture in a rectangle, tinted by its colour. Without a sprite it fills the rectangle with
// its colour (blockers, panels and bars are built that way). The pointer hits the whole
// rectangle whatever the type shows of it.
class Image : public Graphic {
public:
    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr iSprite) { sprite_ = std::move(iSprite); }
    // Loads the sprite at a resource path; a path that names nothing shows the placeholder
    // picture (the loader logs the miss), so a gap in the art is seen rather than hidden.
    void SetSpritePath(std::string_view iPath);

    // The rectangle takes the sprite's size in pixels; nothing happens without a sprite.
    void SetNativeSize();

    ImageType Type() const { return type_; }
    void SetType(ImageType iType) { type_ = iType; }

    // Sliced. Borders larger than the sprite are scaled down to fit it; a rectangle smaller
    // than two borders shrinks them in proportion. A sliced image without a sprite is a plain
    // fill.
    Borders Border() const { return border_; }
    // Negative and non-finite widths count as 0.
    void SetBorder(Borders iBorder);
    // Whether the centre slice is drawn (on by default); off, only the frame shows.
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool iFill) { fillCenter_ = iFill; }
    // Sprite pixels per design unit of border: a border of b pixels is b / multiplier units
    // wide. 1 by default; values that are not positive and finite count as 1.
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float iMultiplier);

    // Filled. The shown part keeps its place in the sprite (a bar at 0.3 shows the left 30 % of
    // the picture); without a sprite the same part is filled with the colour. Radial sweeps
    // are even in the rectangle's own proportions: a Radial360 at 0.25 shows a quarter of it,
    // corner to corner.
    ImageFillMethod FillMethod() const { return fillMethod_; }
    void SetFillMethod(ImageFillMethod iMethod) { fillMethod_ = iMethod; }
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90,
    // the corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180, the edge:
    // 0 bottom, 1 left, 2 top, 3 right. Radial360, the direction the sweep starts in: 0 bottom,
    // 1 right, 2 top, 3 left. Values outside the method's range act as 0.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int iOrigin) { fillOrigin_ = iOrigin; }
    // 0..1, clamped (NaN gives 0).
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float iAmount);
    // The direction of radial sweeps on screen; on by default.
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool iClockwise) { fillClockwise_ = iClockwise; }

    void Draw(RenderContext& ioContext, const DrawArgs& iArgs) override;

private:
    void DrawSliced(RenderContext& ioContext, Color iColor);
    void DrawFilled(RenderContext& ioContext, Color iColor);
    void DrawRadial(RenderContext& ioContext, Color iColor);

    SpritePtr sprite_;
    ImageType type_ = ImageType::Simple;
    Borders border_;
    bool fillCenter_ = true;
    float pixelsPerUnitMultiplier_ = 1.0f;
    ImageFillMethod fillMethod_ = ImageFillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
};

}  // namespace Platform
