#pragma once

#include "Platform/Core/Anchor.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/RichText.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Platform {

class TextBackend;

struct TextLayoutSettings {
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;     // break lines at the box width
    float width = 0.0f;   // the text's box, design units
    float height = 0.0f;
};

// One character where layout put it: x is the pen position, y the top of its face's line box at its
// size, both from the box's top-left corner, y downward.
struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0;
    float y = 0;
    float advance = 0;
    int size = 0;
    std::optional<TextRgba> color;
};

struct TextLine {
    float top = 0;
    float height = 0;
    float width = 0;  // without trailing spaces
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // printing characters and spaces; never '\n'
    std::vector<TextLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // all lines
};

// Lays out styled runs: explicit line breaks, tab stops every four spaces, word wrap at spaces
// and between CJK characters (never before closing punctuation), a long word broken where it
// overflows, alignment inside the box.
class TextLayout {
public:
    static TextLayoutResult Layout(const std::vector<RichTextRun>& iRuns, const Font& iFont,
                                   const TextLayoutSettings& iSettings, TextBackend& iBackend);
    // The same into an existing result, whose storage is reused.
    static void LayoutInto(const std::vector<RichTextRun>& iRuns, const Font& iFont,
                           const TextLayoutSettings& iSettings, TextBackend& iBackend, TextLayoutResult& oResult);

    // What the text asks for: its widest line without wrapping, and its height when wrapped at
    // the box width.
    static float PreferredWidth(const std::vector<RichTextRun>& iRuns, const Font& iFont,
                                const TextLayoutSettings& iSettings, TextBackend& iBackend);
    static float PreferredHeight(const std::vector<RichTextRun>& iRuns, const Font& iFont,
                                 const TextLayoutSettings& iSettings, TextBackend& iBackend);

    static size_t LayoutCount();  // layouts computed so far (tests check the caching)
};

}  // namespace Platform
