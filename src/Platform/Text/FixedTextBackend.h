#pragma once

#include "Platform/Text/TextBackend.h"

#include <map>
#include <memory>
#include <utility>

namespace Platform {

// Every character as wide as every other, lines of one fixed height, whatever the font and size:
// layout numbers in tests come out exact (the default: 20 wide, 40 high). Glyphs draw as solid
// blocks so that screenshots still show where text is.
class FixedTextBackend : public TextBackend {
public:
    explicit FixedTextBackend(float iAdvance = 20.0f, float iLineHeight = 40.0f);
    ~FixedTextBackend() override;

    float Advance(const Font& iFont, char32_t iCodepoint, int iSize) override;
    FontMetrics Metrics(const Font& iFont, int iSize) override;
    GlyphImage Glyph(const Font& iFont, char32_t iCodepoint, int iSize, int iOutline) override;

private:
    float advance;
    float lineHeight;
    std::map<int, SDL_Surface*> blocks;  // by outline
};

}  // namespace Platform
