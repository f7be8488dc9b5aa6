#pragma once

#include "Platform/Text/Font.h"

#include <memory>

struct SDL_Surface;

namespace Platform {

// A glyph's picture: white with coverage in alpha (ARGB8888), to be tinted when composed.
// (offsetX, offsetY) is where its top-left corner sits relative to the pen position on the line's
// top edge of its face, at the glyph's own size.
struct GlyphImage {
    const SDL_Surface* surface = nullptr;  // null for a glyph with nothing to draw (space)
    int offsetX = 0;
    int offsetY = 0;
};

struct FontMetrics {
    float ascent = 0;
    float lineHeight = 0;
};

// Measures and draws glyphs for the text engine. The shipped backend uses SDL_ttf over the font's
// chain of faces; tests of screens use the fixed-width one so that layout numbers are exact.
class TextBackend {
public:
    virtual ~TextBackend() = default;

    virtual float Advance(const Font& iFont, char32_t iCodepoint, int iSize) = 0;
    virtual FontMetrics Metrics(const Font& iFont, int iSize) = 0;
    // The glyph at iSize; iOutline > 0 gives the same glyph grown by that many pixels all round.
    // The picture stays owned by the backend until it is destroyed.
    virtual GlyphImage Glyph(const Font& iFont, char32_t iCodepoint, int iSize, int iOutline) = 0;
    // Lets the backend drop cached pictures; pictures handed out earlier are invalid afterwards.
    virtual void Trim() {}

    // The backend every text uses; created on first use (SDL_ttf).
    static TextBackend& Current();
    // Replaces it (null restores the SDL_ttf one). Rendered texts cached by components are
    // redrawn on their next use, since the backend's generation changes.
    static void SetCurrent(std::unique_ptr<TextBackend> iBackend);
    static unsigned Generation();
};

}  // namespace Platform
