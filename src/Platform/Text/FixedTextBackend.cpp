/*
 * Measures text from two constants and draws a printing character as a solid white block, cached
 * as one surface per outline width. The surfaces belong to the backend, so a GlyphImage it returns
 * holds a borrowed pointer that lasts until the destructor frees them.
 */
#include "Platform/Text/FixedTextBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform {

FixedTextBackend::FixedTextBackend(float iAdvance, float iLineHeight) : advance(iAdvance), lineHeight(iLineHeight) {}

FixedTextBackend::~FixedTextBackend() {
    for (auto& [outline, surface] : blocks) {
        SDL_FreeSurface(surface);
    }
}

float FixedTextBackend::Advance(const Font&, char32_t, int) { return advance; }

FontMetrics FixedTextBackend::Metrics(const Font&, int) { return FontMetrics{lineHeight * 0.8f, lineHeight}; }

GlyphImage FixedTextBackend::Glyph(const Font&, char32_t iCodepoint, int, int iOutline) {
    if (iCodepoint == U' ' || iCodepoint == U'\t' || iCodepoint == 0x3000) {
        return {};
    }
    auto it = blocks.find(iOutline);
    if (it == blocks.end()) {
        // With the default advance of 20 and an outline of 2 the block is 16 + 4 = 20 wide.
        const int w = std::max(1, static_cast<int>(std::lround(advance * 0.8f))) + 2 * iOutline;
        const int h = std::max(1, static_cast<int>(std::lround(lineHeight * 0.6f))) + 2 * iOutline;
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block == nullptr) {
            return {};
        }
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 255));
        it = blocks.emplace(iOutline, block).first;
    }
    const int top = static_cast<int>(std::lround(lineHeight * 0.2f));
    // Stepping back by the outline keeps the grown block centred on the plain one: by default (2,
    // 8) becomes (0, 6) for an outline of 2.
    return GlyphImage{it->second, static_cast<int>(std::lround(advance * 0.1f)) - iOutline, top - iOutline};
}

}  // namespace Platform
