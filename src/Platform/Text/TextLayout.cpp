/*
 * Places the characters of styled runs into lines inside a box. LayoutInto cuts the runs into
 * paragraphs at '\n' and hands each to a Builder, which picks the wrap points and appends lines
 * and glyphs to the result. Alignment comes last, because it needs the finished line widths and
 * the total height. The preferred sizes are read from the same layout, run into a shared scratch
 * result. The working vectors are static, so layouts must neither overlap nor nest.
 */
#include "Platform/Text/TextLayout.h"

#include "Platform/Text/TextBackend.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

size_t gLayoutCount = 0;

// Slack that keeps rounding errors in summed advances from wrapping a line that just fits.
constexpr float kFitTolerance = 0.01f;

struct StyledChar {
    char32_t codepoint;
    int size;
    std::optional<TextRgba> color;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that never start a line.
bool IsClosing(char32_t c) {
    switch (c) {
        case U',': case U'.': case U'!': case U'?': case U';': case U':': case U')': case U']': case U'}':
        case U'%':
        case U'，': case U'。': case U'、': case U'！': case U'？': case U'；': case U'：': case U'）':
        case U'」': case U'』': case U'】': case U'》': case U'〉': case U'〕': case U'”': case U'’':
        case U'…': case U'ー': case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ':
        case U'ゃ': case U'ゅ': case U'ょ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ':
        case U'ッ': case U'ャ': case U'ュ': case U'ョ': case U'～':
            return true;
        default:
            return false;
    }
}

// Characters that never end a line.
bool IsOpening(char32_t c) {
    switch (c) {
        case U'(': case U'[': case U'{':
        case U'（': case U'「': case U'『': case U'【': case U'《': case U'〈': case U'〔': case U'“': case U'‘':
            return true;
        default:
            return false;
    }
}

// The punctuation rules come first and override the others. Within a row of spaces a break is
// allowed only after the last one, so the spaces stay with the line before. Two Latin letters
// never separate, but a Latin letter and a CJK character do.
bool CanBreakBetween(char32_t iBefore, char32_t iAfter) {
    if (IsClosing(iAfter) || IsOpening(iBefore)) {
        return false;
    }
    if (IsSpace(iBefore)) {
        return !IsSpace(iAfter);
    }
    return IsWide(iBefore) || IsWide(iAfter);
}

// Serves a single LayoutInto call. It holds only references, so everything it is built from has to
// outlive it.
struct Builder {
    const Font& font;
    const TextLayoutSettings& settings;
    TextBackend& backend;
    TextLayoutResult& result;
    // Kept from line to line and from layout to layout (layouts run on the main thread only).
    std::vector<float>& ascents;

    // The minimum of 1 keeps AdvanceAt from dividing by zero when a space has no width.
    float TabStop() { return std::max(1.0f, 4.0f * backend.Advance(font, U' ', settings.fontSize)); }

    // How far a character moves the pen that stands at iX: a tab goes on to the next stop.
    float AdvanceAt(const StyledChar& iChar, float iX) {
        if (iChar.codepoint == U'\t') {
            const float stop = TabStop();
            // With stops every 80, a pen at 50 moves 30, and a pen at 80 moves a full 80. The
            // tolerance treats a pen a rounding error short of a stop as standing on it; otherwise
            // the tab would move it by almost nothing.
            return (std::floor(iX / stop + kFitTolerance) + 1.0f) * stop - iX;
        }
        return backend.Advance(font, iChar.codepoint, iChar.size);
    }

    // Appends the characters from iBegin up to, but not including, iEnd as a line below those
    // already placed. Glyphs go in with y at 0 first, because the baseline is known only once the
    // largest ascent in the line has been found; a second pass then sets y.
    void FinishLine(const std::vector<StyledChar>& iChars, size_t iBegin, size_t iEnd, bool iWrapped) {
        TextLine line;
        line.firstGlyph = result.glyphs.size();
        line.top = result.height;
        float ascent = 0;
        float height = 0;
        size_t begin = iBegin;
        if (iWrapped) {
            while (begin < iEnd && IsSpace(iChars[begin].codepoint)) {
                ++begin;
            }
        }
        float x = 0;
        float inkWidth = 0;
        ascents.clear();
        for (size_t i = begin; i < iEnd; ++i) {
            const StyledChar& c = iChars[i];
            const FontMetrics metrics = backend.Metrics(font, c.size);
            ascent = std::max(ascent, metrics.ascent);
            height = std::max(height, metrics.lineHeight);
            const float advance = AdvanceAt(c, x);
            result.glyphs.push_back(PlacedGlyph{c.codepoint, x, 0, advance, c.size, c.color});
            ascents.push_back(metrics.ascent);
            x += advance;
            // Spaces move the pen but count towards the width only when something printing
            // follows, so trailing ones do not disturb centred or right-aligned text.
            if (!IsSpace(c.codepoint)) {
                inkWidth = x;
            }
        }
        // A line without characters takes its height from the text's own font size, which is how a
        // blank line gets room.
        if (begin == iEnd) {
            const FontMetrics metrics = backend.Metrics(font, settings.fontSize);
            ascent = metrics.ascent;
            height = metrics.lineHeight;
        }
        const float baseline = line.top + ascent;
        for (size_t i = 0; i < ascents.size(); ++i) {
            // Mixed sizes share a baseline: with ascents of 32 and 16 in a line at top 0, the
            // larger glyph gets y 0 and the smaller one y 16.
            result.glyphs[line.firstGlyph + i].y = baseline - ascents[i];
        }
        line.glyphCount = result.glyphs.size() - line.firstGlyph;
        line.width = inkWidth;
        line.height = height * settings.lineSpacing;
        result.height += line.height;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(line);
    }

    // Lays one paragraph (no '\n') into lines.
    void Paragraph(const std::vector<StyledChar>& iChars) {
        size_t lineBegin = 0;
        bool wrapped = false;
        size_t i = 0;
        float x = 0;
        while (i < iChars.size()) {
            const StyledChar& c = iChars[i];
            // A break can fall before a space when closing punctuation follows it, as in "中 ,".
            // Such a space is skipped, so it neither starts the new line nor counts in x.
            if (wrapped && i == lineBegin && IsSpace(c.codepoint)) {
                ++i;
                ++lineBegin;
                continue;
            }
            const float advance = AdvanceAt(c, x);
            // Spaces never cause a wrap; they may hang over the edge. Requiring i > lineBegin puts
            // at least one character on a line, so a box narrower than a character still makes
            // progress.
            if (settings.wrap && i > lineBegin && !IsSpace(c.codepoint) &&
                x + advance > settings.width + kFitTolerance) {
                // Walks back to the nearest allowed break. With a width of 100 and advances of 20,
                // "abc def" overflows at 'e'; the break is found before 'd', and the first line
                // becomes "abc".
                size_t breakAt = i;
                while (breakAt > lineBegin &&
                       !CanBreakBetween(iChars[breakAt - 1].codepoint, iChars[breakAt].codepoint)) {
                    --breakAt;
                }
                if (breakAt == lineBegin) {
                    breakAt = i;  // one long word: break it where it overflows
                }
                size_t lineEnd = breakAt;
                while (lineEnd > lineBegin && IsSpace(iChars[lineEnd - 1].codepoint)) {
                    --lineEnd;  // the spaces at a wrap belong to neither line
                }
                FinishLine(iChars, lineBegin, lineEnd, wrapped);
                wrapped = true;
                lineBegin = breakAt;
                // The characters carried over are measured again from x 0, since a tab's advance
                // depends on where the pen stands.
                i = breakAt;
                x = 0;
                continue;
            }
            x += advance;
            ++i;
        }
        // This also runs for an empty paragraph, so "a\n" gives two lines, the second one empty.
        FinishLine(iChars, lineBegin, iChars.size(), wrapped);
    }

    void Align() {
        const float fx = AnchorFraction(settings.alignment, 0);
        const float fy = AnchorFraction(settings.alignment, 1);
        // Text taller than its box gives a negative shift instead of being cut: with a fraction of
        // 0.5, a box of 100 and a text of 140, dy is -20.
        const float dy = (settings.height - result.height) * fy;
        for (TextLine& line : result.lines) {
            const float dx = (settings.width - line.width) * fx;
            line.top += dy;
            for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
                PlacedGlyph& glyph = result.glyphs.at(g);
                glyph.x += dx;
                glyph.y += dy;
            }
        }
    }
};

}  // namespace

void TextLayout::LayoutInto(const std::vector<RichTextRun>& iRuns, const Font& iFont,
                            const TextLayoutSettings& iSettings, TextBackend& iBackend, TextLayoutResult& oResult) {
    ++gLayoutCount;
    // clear() keeps the capacity, so a reused result allocates only when it has to grow.
    oResult.glyphs.clear();
    oResult.lines.clear();
    oResult.width = 0;
    oResult.height = 0;
    const bool empty = std::all_of(iRuns.begin(), iRuns.end(), [](const RichTextRun& r) { return r.text.empty(); });
    if (empty) {
        return;  // no line at all: an empty text asks for no room
    }
    static std::vector<float> ascents;
    static std::vector<StyledChar> paragraph;
    paragraph.clear();
    Builder builder{iFont, iSettings, iBackend, oResult, ascents};
    for (const RichTextRun& run : iRuns) {
        const int size = run.size.value_or(iSettings.fontSize);
        for (char32_t c : run.text) {
            // Dropping '\r' makes "\r\n" count as a single line break.
            if (c == U'\r') {
                continue;
            }
            if (c == U'\n') {
                builder.Paragraph(paragraph);
                paragraph.clear();
                continue;
            }
            paragraph.push_back(StyledChar{c, size, run.color});
        }
    }
    builder.Paragraph(paragraph);
    builder.Align();
}

TextLayoutResult TextLayout::Layout(const std::vector<RichTextRun>& iRuns, const Font& iFont,
                                    const TextLayoutSettings& iSettings, TextBackend& iBackend) {
    TextLayoutResult result;
    LayoutInto(iRuns, iFont, iSettings, iBackend, result);
    return result;
}

namespace {

// The layout a preferred size is read from, kept so that measuring allocates nothing once its
// storage has grown.
TextLayoutResult& Measuring() {
    static TextLayoutResult result;
    return result;
}

}  // namespace

float TextLayout::PreferredWidth(const std::vector<RichTextRun>& iRuns, const Font& iFont,
                                 const TextLayoutSettings& iSettings, TextBackend& iBackend) {
    TextLayoutSettings settings = iSettings;
    // With wrapping off, each line runs to its natural length. Alignment still shifts the glyphs
    // but leaves the result's width alone.
    settings.wrap = false;
    LayoutInto(iRuns, iFont, settings, iBackend, Measuring());
    return Measuring().width;
}

float TextLayout::PreferredHeight(const std::vector<RichTextRun>& iRuns, const Font& iFont,
                                  const TextLayoutSettings& iSettings, TextBackend& iBackend) {
    LayoutInto(iRuns, iFont, iSettings, iBackend, Measuring());
    return Measuring().height;
}

size_t TextLayout::LayoutCount() { return gLayoutCount; }

}  // namespace Platform
