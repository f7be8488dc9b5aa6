#include "Platform/UI/Image.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Render/RenderContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Platform {
namespace {

constexpr double kPi = 3.14159265358979323846;

float NonNegative(float iValue) { return std::isfinite(iValue) && iValue > 0.0f ? iValue : 0.0f; }

// Two borders that do not fit a length are scaled down together until they just do.
void FitPair(float& ioFirst, float& ioSecond, float iLength) {
    const float sum = ioFirst + ioSecond;
    if (sum > iLength && sum > 0.0f) {
        const float k = std::max(iLength, 0.0f) / sum;
        ioFirst *= k;
        ioSecond *= k;
    }
}

// Makes a span of texture coordinates at least one texel wide around its middle.
void WidenToOneTexel(float& ioLow, float& ioHigh, float iTexel) {
    if (ioHigh - ioLow >= iTexel) return;
    const float middle = std::clamp((ioLow + ioHigh) * 0.5f, iTexel * 0.5f, 1.0f - iTexel * 0.5f);
    ioLow = middle - iTexel * 0.5f;
    ioHigh = middle + iTexel * 0.5f;
}

// A rectangle of the image's own space with the matching region of the picture, or filled with
// the colour when there is no picture.
void DrawPart(RenderContext& ioContext, const std::shared_ptr<SDL_Surface>* iPicture, const Affine2& iToWorld,
              const RectF& iLocal, const PictureRegion& iRegion, Color iColor) {
    const Quad quad{{iToWorld.Apply({iLocal.x, iLocal.y}), iToWorld.Apply({iLocal.XMax(), iLocal.y}),
                     iToWorld.Apply({iLocal.XMax(), iLocal.YMax()}), iToWorld.Apply({iLocal.x, iLocal.YMax()})}};
    if (iPicture != nullptr) {
        ioContext.DrawPictureRegion(*iPicture, quad, iColor, iRegion);
    } else {
        ioContext.FillQuad(quad, iColor);
    }
}

// A radial sweep in the unit square of the rectangle (x right, y up): the point it turns
// around, the direction it starts in and how far it can turn (degrees, counter-clockwise
// positive), and the way it turns.
struct Sweep {
    Vec2 pivot;
    double start = 0.0;
    double span = 360.0;
    double turn = -1.0;  // -1 clockwise, +1 counter-clockwise
};

Sweep RadialSweep(ImageFillMethod iMethod, int iOrigin, bool iClockwise) {
    const size_t origin = iOrigin >= 0 && iOrigin < 4 ? static_cast<size_t>(iOrigin) : 0;
    // A sweep around a corner or an edge starts on the side of the inward direction it turns
    // away from: counter-clockwise of it for a clockwise sweep.
    const double side = iClockwise ? 1.0 : -1.0;
    Sweep sweep;
    sweep.turn = -side;
    switch (iMethod) {
        case ImageFillMethod::Radial90: {
            // Corners bottom-left, top-left, top-right, bottom-right; the sweep covers the
            // quarter turn that looks into the rectangle, from one edge to the other.
            static constexpr std::array<Vec2, 4> kCorners{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
            static constexpr std::array<double, 4> kInward{45.0, -45.0, -135.0, 135.0};
            sweep.pivot = kCorners[origin];
            sweep.start = kInward[origin] + 45.0 * side;
            sweep.span = 90.0;
            break;
        }
        case ImageFillMethod::Radial180: {
            static constexpr std::array<Vec2, 4> kMiddles{Vec2{0.5f, 0}, Vec2{0, 0.5f}, Vec2{0.5f, 1}, Vec2{1, 0.5f}};
            static constexpr std::array<double, 4> kInward{90.0, 0.0, -90.0, 180.0};
            sweep.pivot = kMiddles[origin];
            sweep.start = kInward[origin] + 90.0 * side;
            sweep.span = 180.0;
            break;
        }
        default: {
            static constexpr std::array<double, 4> kStart{-90.0, 0.0, 90.0, 180.0};
            sweep.pivot = {0.5f, 0.5f};
            sweep.start = kStart[origin];
            sweep.span = 360.0;
            break;
        }
    }
    return sweep;
}

// Where a ray from a point of the unit square leaves it.
Vec2 LeaveUnitSquare(Vec2 iFrom, double iDegrees) {
    const double rad = iDegrees * (kPi / 180.0);
    const double dx = std::cos(rad);
    const double dy = std::sin(rad);
    // Components this small are rounding of a ray along an edge.
    constexpr double kFlat = 1e-9;
    double t = std::numeric_limits<double>::infinity();
    if (dx > kFlat) t = std::min(t, (1.0 - iFrom.x) / dx);
    if (dx < -kFlat) t = std::min(t, -static_cast<double>(iFrom.x) / dx);
    if (dy > kFlat) t = std::min(t, (1.0 - iFrom.y) / dy);
    if (dy < -kFlat) t = std::min(t, -static_cast<double>(iFrom.y) / dy);
    const double x = std::clamp(iFrom.x + dx * t, 0.0, 1.0);
    const double y = std::clamp(iFrom.y + dy * t, 0.0, 1.0);
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

void Image::SetSpritePath(std::string_view iPath) {
    SpritePtr sprite = Resources::Load<Sprite>(iPath);
    sprite_ = sprite ? std::move(sprite) : Sprite::Placeholder(iPath);
}

void Image::SetNativeSize() {
    if (sprite_) {
        GetRect().SetSize(sprite_->Size());
    }
}

void Image::SetBorder(Borders iBorder) {
    border_ = {NonNegative(iBorder.left), NonNegative(iBorder.bottom), NonNegative(iBorder.right),
               NonNegative(iBorder.top)};
}

void Image::SetPixelsPerUnitMultiplier(float iMultiplier) {
    pixelsPerUnitMultiplier_ = std::isfinite(iMultiplier) && iMultiplier > 0.0f ? iMultiplier : 1.0f;
}

void Image::SetFillAmount(float iAmount) { fillAmount_ = iAmount > 0.0f ? std::min(iAmount, 1.0f) : 0.0f; }

void Image::Draw(RenderContext& ioContext, const DrawArgs& iArgs) {
    static const std::shared_ptr<SDL_Surface> kNoPicture;
    const Color color = DrawColor(iArgs);
    if (color.a <= 0.0f) {
        return;
    }
    if (type_ == ImageType::Sliced && sprite_) {
        DrawSliced(ioContext, color);
        return;
    }
    if (type_ == ImageType::Filled && fillAmount_ < 1.0f) {
        DrawFilled(ioContext, color);
        return;
    }
    DrawPicture(ioContext, iArgs, sprite_ ? sprite_->SharedSurface() : kNoPicture);
}

void Image::DrawSliced(RenderContext& ioContext, Color iColor) {
    const RectF box = GetRect().LocalRect();
    if (!(box.width > 0.0f) || !(box.height > 0.0f)) {
        return;
    }
    const float w = static_cast<float>(sprite_->Width());
    const float h = static_cast<float>(sprite_->Height());
    // The frame in sprite pixels, then in the rectangle's units.
    Borders px = border_;
    FitPair(px.left, px.right, w);
    FitPair(px.bottom, px.top, h);
    Borders units{px.left / pixelsPerUnitMultiplier_, px.bottom / pixelsPerUnitMultiplier_,
                  px.right / pixelsPerUnitMultiplier_, px.top / pixelsPerUnitMultiplier_};
    FitPair(units.left, units.right, box.width);
    FitPair(units.bottom, units.top, box.height);
    // Column and row edges, left to right and bottom to top; rows of the picture run downwards.
    const float xs[4] = {box.x, box.x + units.left, box.XMax() - units.right, box.XMax()};
    const float ys[4] = {box.y, box.y + units.bottom, box.YMax() - units.top, box.YMax()};
    float us[4] = {0.0f, px.left / w, 1.0f - px.right / w, 1.0f};
    float vs[4] = {1.0f, 1.0f - px.bottom / h, px.top / h, 0.0f};
    // Borders that take the whole sprite (a round-ended bar) leave the middle no texel of its
    // own: it stretches the texel at the seam.
    WidenToOneTexel(us[1], us[2], 1.0f / w);
    WidenToOneTexel(vs[2], vs[1], 1.0f / h);
    const Affine2 toWorld = GetRect().LocalToWorld();
    const std::shared_ptr<SDL_Surface>& picture = sprite_->SharedSurface();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter_) continue;
            const RectF cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (!(cell.width > 0.0f) || !(cell.height > 0.0f)) continue;
            DrawPart(ioContext, &picture, toWorld, cell, {us[column], vs[row + 1], us[column + 1], vs[row]}, iColor);
        }
    }
}

void Image::DrawFilled(RenderContext& ioContext, Color iColor) {
    if (!(fillAmount_ > 0.0f)) {
        return;
    }
    if (fillMethod_ != ImageFillMethod::Horizontal && fillMethod_ != ImageFillMethod::Vertical) {
        DrawRadial(ioContext, iColor);
        return;
    }
    const RectF box = GetRect().LocalRect();
    RectF part = box;
    PictureRegion region;
    const float amount = fillAmount_;
    if (fillMethod_ == ImageFillMethod::Horizontal) {
        part.width = box.width * amount;
        if (fillOrigin_ == 1) {
            part.x = box.XMax() - part.width;
            region.u0 = 1.0f - amount;
        } else {
            region.u1 = amount;
        }
    } else {
        part.height = box.height * amount;
        if (fillOrigin_ == 1) {
            part.y = box.YMax() - part.height;
            region.v1 = amount;
        } else {
            region.v0 = 1.0f - amount;
        }
    }
    DrawPart(ioContext, sprite_ ? &sprite_->SharedSurface() : nullptr, GetRect().LocalToWorld(), part, region, iColor);
}

void Image::DrawRadial(RenderContext& ioContext, Color iColor) {
    const Sweep sweep = RadialSweep(fillMethod_, fillOrigin_, fillClockwise_);
    const double turned = sweep.span * static_cast<double>(fillAmount_);
    // The pie in the unit square: the pivot, where the sweep starts on the square's edge, the
    // corners it passes in the order it passes them, and where it stops.
    constexpr double kSame = 1e-6;
    std::array<Vec2, 7> unit{};
    size_t count = 0;
    unit[count++] = sweep.pivot;
    unit[count++] = LeaveUnitSquare(sweep.pivot, sweep.start);
    std::array<std::pair<double, Vec2>, 4> passed{};
    size_t passedCount = 0;
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        const Vec2 d = corner - sweep.pivot;
        if (d.SqrLength() == 0.0f) continue;
        const double angle = std::atan2(static_cast<double>(d.y), static_cast<double>(d.x)) * (180.0 / kPi);
        const double along = std::fmod(sweep.turn * (angle - sweep.start) + 720.0, 360.0);
        if (!(along > kSame && along < turned - kSame)) continue;
        // Kept in the order of the sweep (four at most).
        size_t at = passedCount++;
        for (; at > 0 && passed[at - 1].first > along; --at) passed[at] = passed[at - 1];
        passed[at] = {along, corner};
    }
    for (size_t i = 0; i < passedCount; ++i) unit[count++] = passed[i].second;
    unit[count++] = LeaveUnitSquare(sweep.pivot, sweep.start + sweep.turn * turned);

    const RectF box = GetRect().LocalRect();
    const Affine2 toWorld = GetRect().LocalToWorld();
    std::array<Vec2, 7> world{};
    std::array<Vec2, 7> uv{};
    for (size_t i = 0; i < count; ++i) {
        world[i] = toWorld.Apply({box.x + unit[i].x * box.width, box.y + unit[i].y * box.height});
        uv[i] = {unit[i].x, 1.0f - unit[i].y};
    }
    static const std::shared_ptr<SDL_Surface> kNoPicture;
    ioContext.DrawFan(sprite_ ? sprite_->SharedSurface() : kNoPicture, std::span<const Vec2>(world.data(), count),
                      std::span<const Vec2>(uv.data(), count), iColor);
}

}  // namespace Platform
