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

struct Stamp {
    const SDL_Surface* glyph;
    int x;
    int y;
    TextRgba color;
};

int Round(float iValue) {
    if (!std::isfinite(iValue)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(iValue, -1.0e6f, 1.0e6f)));
}

// Source-over with straight alpha, the glyph's alpha scaled by the tint's.
void Compose(SDL_Surface& ioTarget, const Stamp& iStamp) {
    const SDL_Surface& glyph = *iStamp.glyph;
    const int x0 = std::max(0, iStamp.x);
    const int y0 = std::max(0, iStamp.y);
    const int x1 = std::min(ioTarget.w, iStamp.x + glyph.w);
    const int y1 = std::min(ioTarget.h, iStamp.y + glyph.h);
    for (int y = y0; y < y1; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyph.pixels) +
                                                          static_cast<ptrdiff_t>(y - iStamp.y) * glyph.pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ioTarget.pixels) +
                                              static_cast<ptrdiff_t>(y) * ioTarget.pitch);
        for (int x = x0; x < x1; ++x) {
            const Uint32 coverage = src[x - iStamp.x] >> 24;
            if (coverage == 0) {
                continue;
            }
            const float sa = static_cast<float>(coverage) / 255.0f * static_cast<float>(iStamp.color.a) / 255.0f;
            const Uint32 d = dst[x];
            const float da = static_cast<float>(d >> 24) / 255.0f;
            const float oa = sa + da * (1.0f - sa);
            if (oa <= 0.0f) {
                continue;
            }
            auto channel = [&](int iShift, uint8_t iSource) {
                const float dc = static_cast<float>((d >> iShift) & 0xFF);
                const float value = (static_cast<float>(iSource) * sa + dc * da * (1.0f - sa)) / oa;
                return static_cast<Uint32>(std::clamp(std::lround(value), 0L, 255L));
            };
            const Uint32 a = static_cast<Uint32>(std::clamp(std::lround(oa * 255.0f), 0L, 255L));
            dst[x] = (a << 24) | (channel(16, iStamp.color.r) << 16) | (channel(8, iStamp.color.g) << 8) |
                     channel(0, iStamp.color.b);
        }
    }
}

TextRgba Tint(const std::optional<TextRgba>& iTag, const TextRgba& iBase) {
    if (!iTag) {
        return iBase;
    }
    TextRgba color = *iTag;
    color.a = static_cast<uint8_t>((static_cast<unsigned>(iTag->a) * iBase.a + 127) / 255);
    return color;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* iSurface) const { SDL_FreeSurface(iSurface); }

RenderedText TextRenderer::Render(const TextLayoutResult& iLayout, const Font& iFont, const TextRenderStyle& iStyle,
                                  TextBackend& iBackend) {
    ++gRenderCount;
    iBackend.Trim();
    const float scale = (std::isfinite(iStyle.scale) && iStyle.scale > 0.0f) ? iStyle.scale : 1.0f;
    const int outline = iStyle.outline ? std::max(1, Round(iStyle.outlineWidth * scale)) : 0;

    std::vector<Stamp> outlines;
    std::vector<Stamp> fills;
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    auto add = [&](std::vector<Stamp>& ioList, const GlyphImage& iImage, int iX, int iY, TextRgba iColor) {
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
        const int size = std::max(1, Round(static_cast<float>(glyph.size) * scale));
        const int x = Round(glyph.x * scale);
        const int y = Round(glyph.y * scale);
        const TextRgba fill = Tint(glyph.color, iStyle.color);
        add(fills, iBackend.Glyph(iFont, glyph.codepoint, size, 0), x, y, fill);
        if (outline > 0) {
            TextRgba color = iStyle.outlineColor;
            color.a = static_cast<uint8_t>((static_cast<unsigned>(color.a) * fill.a + 127) / 255);
            add(outlines, iBackend.Glyph(iFont, glyph.codepoint, size, outline), x, y, color);
        }
    }
    RenderedText rendered;
    if (fills.empty() && outlines.empty()) {
        return rendered;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return rendered;
    }
    SDL_FillRect(surface, nullptr, 0);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    if (SDL_LockSurface(surface) == 0) {
        for (const auto* list : {&outlines, &fills}) {
            for (Stamp stamp : *list) {
                stamp.x -= left;
                stamp.y -= top;
                Compose(*surface, stamp);
            }
        }
        SDL_UnlockSurface(surface);
    }
    rendered.surface.reset(surface);
    rendered.left = left;
    rendered.top = top;
    return rendered;
}

size_t TextRenderer::RenderCount() { return gRenderCount; }

}  // namespace Platform
