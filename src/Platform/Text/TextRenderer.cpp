/*
 * Draws a finished layout into one ARGB surface cut to the bounds of what is visible. Render turns
 * each glyph into stamps for fill, outline and shadow and grows the bounds as it goes, then
 * composes all shadows, all outlines and all fills in that order, so no glyph's outline or shadow
 * covers a neighbour's fill. The stamp lists are static, so two renders must not overlap.
 */
#include "Platform/Text/TextRenderer.h"

#include "Platform/Text/TextBackend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace Platform {
namespace {

size_t gRenderCount = 0;

// A glyph picture, where it goes and its tint. The picture is borrowed from the backend.
struct Stamp {
    const SDL_Surface* glyph;
    int x;
    int y;
    TextRgba color;
};

// Non-finite values become 0 and huge ones are held to a million either way, so the result fits an
// int with room for the offsets added later.
int Round(float iValue) {
    if (!std::isfinite(iValue)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(iValue, -1.0e6f, 1.0e6f)));
}

// Source-over with straight alpha, the glyph's alpha scaled by the tint's; integer arithmetic
// in units of 1/255 (a text that changes every frame is composed every frame).
void Compose(SDL_Surface& ioTarget, const Stamp& iStamp) {
    const SDL_Surface& glyph = *iStamp.glyph;
    // Clips the stamp to the target. A stamp at x -3 starts at target column 0 and reads its own
    // column 3, so neither surface is indexed out of range.
    const int x0 = std::max(0, iStamp.x);
    const int y0 = std::max(0, iStamp.y);
    const int x1 = std::min(ioTarget.w, iStamp.x + glyph.w);
    const int y1 = std::min(ioTarget.h, iStamp.y + glyph.h);
    const Uint32 tintA = iStamp.color.a;
    const Uint32 rgb = (Uint32{iStamp.color.r} << 16) | (Uint32{iStamp.color.g} << 8) | Uint32{iStamp.color.b};
    for (int y = y0; y < y1; ++y) {
        // The pitch is in bytes and may be larger than the width times four, so rows are found
        // through byte pointers.
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyph.pixels) +
                                                          static_cast<ptrdiff_t>(y - iStamp.y) * glyph.pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ioTarget.pixels) +
                                              static_cast<ptrdiff_t>(y) * ioTarget.pitch);
        for (int x = x0; x < x1; ++x) {
            // Adding 127 rounds the division to nearest: coverage 128 with a tint alpha of 128
            // gives (16384 + 127) / 255 = 64.
            const Uint32 sa = ((src[x - iStamp.x] >> 24) * tintA + 127) / 255;
            if (sa == 0) {
                continue;
            }
            const Uint32 d = dst[x];
            const Uint32 da = d >> 24;
            // An empty pixel has no colour to mix in and an opaque source hides what lies below,
            // so both cases store the source directly.
            if (da == 0 || sa == 255) {
                dst[x] = (sa << 24) | rgb;
                continue;
            }
            // Alpha and colour weights, scaled by 255 x 255.
            const Uint32 sourceWeight = sa * 255;
            const Uint32 destWeight = da * (255 - sa);
            // Not zero, since sa is at least 1 here, and at most 65025, so the sums below fit in
            // 32 bits. Channel 255 at alpha 128 over an opaque 0 has weights 32640 and 32385,
            // which gives channel 128 and alpha 255.
            const Uint32 total = sourceWeight + destWeight;
            auto channel = [&](int iShift) {
                const Uint32 sc = (rgb >> iShift) & 0xFF;
                const Uint32 dc = (d >> iShift) & 0xFF;
                return ((sc * sourceWeight + dc * destWeight + total / 2) / total) << iShift;
            };
            dst[x] = (((total + 127) / 255) << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

// A colour whose alpha is scaled by the alpha of the characters it goes with.
TextRgba Faded(TextRgba iColor, uint8_t iAlpha) {
    iColor.a = static_cast<uint8_t>((static_cast<unsigned>(iColor.a) * iAlpha + 127) / 255);
    return iColor;
}

// A colour tag keeps the text's own alpha.
TextRgba Tint(const std::optional<TextRgba>& iTag, const TextRgba& iBase) { return iTag ? Faded(*iTag, iBase.a) : iBase; }

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* iSurface) const { SDL_FreeSurface(iSurface); }

RenderedText TextRenderer::Render(const TextLayoutResult& iLayout, const Font& iFont, const TextRenderStyle& iStyle,
                                  TextBackend& iBackend) {
    ++gRenderCount;
    // Trim has to come before the first Glyph call: it may invalidate pictures handed out earlier,
    // and the stamps point at theirs until composing ends.
    iBackend.Trim();
    const float scale = (std::isfinite(iStyle.scale) && iStyle.scale > 0.0f) ? iStyle.scale : 1.0f;
    // A requested outline never rounds away: width 1 at scale 0.3 rounds to 0 and is raised to 1
    // pixel.
    const int outline = iStyle.outline ? std::max(1, Round(iStyle.outlineWidth * scale)) : 0;

    const int shadowX = iStyle.shadow ? Round(iStyle.shadowDistanceX * scale) : 0;
    const int shadowY = iStyle.shadow ? -Round(iStyle.shadowDistanceY * scale) : 0;  // pictures run y down

    // Kept from call to call (texts are drawn on the main thread only), so that drawing a text
    // again allocates only its picture.
    static std::vector<Stamp> shadows;
    static std::vector<Stamp> outlines;
    static std::vector<Stamp> fills;
    shadows.clear();
    outlines.clear();
    fills.clear();
    // The bounds start inside out so that the first stamp sets all four. They are read only after
    // the check that some list has a stamp; before that, right - left would overflow.
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    auto add = [&](std::vector<Stamp>& ioList, const GlyphImage& iImage, int iX, int iY, TextRgba iColor) {
        // Spaces and fully transparent stamps are left out before they can enlarge the picture.
        if (iImage.surface == nullptr || iColor.a == 0) {
            return;
        }
        const Stamp stamp{iImage.surface, iX + iImage.offsetX, iY + iImage.offsetY, iColor};
        left = std::min(left, stamp.x);
        top = std::min(top, stamp.y);
        right = std::max(right, stamp.x + iImage.surface->w);
        bottom = std::max(bottom, stamp.y + iImage.surface->h);
        ioList.push_back(stamp);
    };
    for (const PlacedGlyph& glyph : iLayout.glyphs) {
        // The glyph is requested at its scaled size instead of being stretched afterwards.
        const int size = std::max(1, Round(static_cast<float>(glyph.size) * scale));
        const int x = Round(glyph.x * scale);
        const int y = Round(glyph.y * scale);
        const TextRgba fill = Tint(glyph.color, iStyle.color);
        const GlyphImage face = iBackend.Glyph(iFont, glyph.codepoint, size, 0);
        add(fills, face, x, y, fill);
        const GlyphImage rim = outline > 0 ? iBackend.Glyph(iFont, glyph.codepoint, size, outline) : GlyphImage{};
        if (outline > 0) {
            // Outline and shadow take on the fill's alpha, so fading a text fades all its layers
            // together.
            add(outlines, rim, x, y, Faded(iStyle.outlineColor, fill.a));
        }
        if (iStyle.shadow) {
            const TextRgba color = Faded(iStyle.shadowColor, fill.a);
            add(shadows, face, x + shadowX, y + shadowY, color);
            // The rim casts a shadow as well, so the shadow has the outlined shape.
            if (outline > 0) {
                add(shadows, rim, x + shadowX, y + shadowY, color);
            }
        }
    }
    RenderedText rendered;
    if (fills.empty() && outlines.empty() && shadows.empty()) {
        return rendered;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return rendered;
    }
    // Compose takes alpha 0 to mean an empty pixel, so the surface has to start fully transparent.
    SDL_FillRect(surface, nullptr, 0);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    if (SDL_LockSurface(surface) == 0) {
        for (const auto* list : {&shadows, &outlines, &fills}) {
            // Each stamp is copied so that it can be moved from layout coordinates to the
            // surface's own.
            for (Stamp stamp : *list) {
                stamp.x -= left;
                stamp.y -= top;
                Compose(*surface, stamp);
            }
        }
        SDL_UnlockSurface(surface);
    }
    // The result owns the surface from here on. left and top place its corner relative to the
    // layout's origin and can be negative, for example when an outline reaches past it.
    rendered.surface.reset(surface);
    rendered.left = left;
    rendered.top = top;
    return rendered;
}

size_t TextRenderer::RenderCount() { return gRenderCount; }

}  // namespace Platform
