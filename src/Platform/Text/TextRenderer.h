#pragma once

#include "Platform/Text/RichText.h"
#include "Platform/Text/TextLayout.h"

#include <cstddef>
#include <memory>

struct SDL_Surface;

namespace Platform {

struct SurfaceDeleter {
    void operator()(SDL_Surface* iSurface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct TextRenderStyle {
    TextRgba color;                 // characters without a colour tag
    bool outline = false;
    TextRgba outlineColor{0, 0, 0, 255};
    float outlineWidth = 1.0f;      // design units
    bool shadow = false;
    TextRgba shadowColor{0, 0, 0, 128};
    float shadowDistanceX = 1.0f;   // design units, x right and y up
    float shadowDistanceY = -1.0f;
    float scale = 1.0f;             // pixels per design unit
};

// A text drawn once into its own picture (ARGB8888, straight alpha). (left, top) is the picture's
// top-left corner in pixels from the text box's top-left corner, y downward; glyphs may reach
// outside the box.
struct RenderedText {
    SurfacePtr surface;  // null when nothing is visible
    int left = 0;
    int top = 0;
};

class TextRenderer {
public:
    static RenderedText Render(const TextLayoutResult& iLayout, const Font& iFont, const TextRenderStyle& iStyle,
                               TextBackend& iBackend);
    static size_t RenderCount();  // pictures drawn so far (tests check the caching)
};

}  // namespace Platform
