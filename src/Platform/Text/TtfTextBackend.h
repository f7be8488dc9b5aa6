#pragma once

#include "Platform/Text/TextBackend.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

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
    // Every face seen gets a small number; the caches are keyed by numbers packed into 64 bits,
    // so that looking up a known glyph copies no strings and allocates nothing.
    int FaceId(const Font::Face& iFace);
    TTF_Font* Open(int iFace, int iSize, int iOutline);
    // The face that draws iCodepoint, falling back to the first face that opens; -1 for none.
    int Choose(const Font& iFont, char32_t iCodepoint, int iSize);
    int Primary(const Font& iFont, int iSize);

    bool initedTtf = false;
    std::vector<Font::Face> faces;                                  // by id
    std::map<std::string, std::map<long, int>, std::less<>> faceIds;  // file, index -> id
    // Two open fonts per face, one plain and one outlined, each set to the size (and outline)
    // last asked for: opening a large face (the CJK collection) costs milliseconds, changing the
    // size or outline of an open one microseconds.
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: could not be opened
        int size = 0;
        int outline = 0;
    };
    std::unordered_map<uint64_t, OpenFont> fonts;
    std::unordered_map<uint64_t, bool> provided;
    std::unordered_map<uint64_t, float> advances;
    std::unordered_map<uint64_t, GlyphImage> glyphs;
    std::set<int> reported;
};

}  // namespace Platform
