#pragma once

#include "Platform/Text/TextBackend.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace Platform {

// Glyphs from SDL_ttf, each character from the first face of the font's chain that has it.
// Opened faces and rendered glyphs are kept, so a text redrawn with known characters costs no
// font work.
class TtfTextBackend : public TextBackend {
public:
    TtfTextBackend();
    ~TtfTextBackend() override;
    TtfTextBackend(const TtfTextBackend&) = delete;
    TtfTextBackend& operator=(const TtfTextBackend&) = delete;

    float Advance(const Font& iFont, char32_t iCodepoint, int iSize) override;
    FontMetrics Metrics(const Font& iFont, int iSize) override;
    GlyphImage Glyph(const Font& iFont, char32_t iCodepoint, int iSize, int iOutline) override;
    void Trim() override;

    // True when some face of the chain can be opened (tests check the distribution's fonts).
    bool CanOpen(const Font& iFont);
    // The face of the chain that draws iCodepoint (its position in the chain), or -1 when none has it.
    int FaceFor(const Font& iFont, char32_t iCodepoint);

private:
    using FaceKey = std::tuple<std::string, long, int, int>;  // file, index, size, outline
    using GlyphKey = std::tuple<std::string, long, int, int, char32_t>;

    TTF_Font* Open(const Font::Face& iFace, int iSize, int iOutline);
    // The face that draws iCodepoint, falling back to the first face that opens.
    const Font::Face* Choose(const Font& iFont, char32_t iCodepoint, int iSize);
    const Font::Face* Primary(const Font& iFont, int iSize);

    bool initedTtf = false;
    std::map<FaceKey, TTF_Font*> fonts;  // null: the face could not be opened
    std::map<std::tuple<std::string, long, char32_t>, bool> provided;
    std::map<GlyphKey, GlyphImage> glyphs;
    std::set<std::string> reported;
};

}  // namespace Platform
