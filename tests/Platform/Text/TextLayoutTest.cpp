/*
 * Checks how marked-up text is split into lines and placed, with metrics simple enough to work out
 * the expected numbers by hand. The layout tests send markup through one helper, which parses it
 * into runs and lays them out, then read line ranges, glyph positions and sizes from the result.
 * The last test skips that helper and asks for preferred sizes from the parsed runs directly.
 */
#include "Platform/Text/FixedTextBackend.h"
#include "Platform/Text/RichText.h"
#include "Platform/Text/TextLayout.h"
#include "Platform/Text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

// Every character 20 wide, every line 40 high: positions come out exact.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutResult Lay(const std::string& iMarkup, float iWidth, float iHeight = 0,
                         TextAnchor iAlign = TextAnchor::UpperLeft, bool iWrap = true) {
        TextLayoutSettings settings;
        settings.fontSize = 20;
        settings.width = iWidth;
        settings.height = iHeight;
        settings.alignment = iAlign;
        settings.wrap = iWrap;
        return TextLayout::Layout(RichText::Parse(iMarkup), *Font::Default(), settings, backend);
    }

    // Rebuilds each line's text from its range of glyphs, so a character that was dropped at a
    // break is missing from the string too.
    static std::vector<std::string> Lines(const TextLayoutResult& iLayout) {
        std::vector<std::string> lines;
        for (const TextLine& line : iLayout.lines) {
            std::u32string text;
            for (size_t i = 0; i < line.glyphCount; ++i) {
                // at() throws on a line range that runs past the glyphs, which fails the test
                // instead of reading stray memory.
                text.push_back(iLayout.glyphs.at(line.firstGlyph + i).codepoint);
            }
            lines.push_back(Utf8::Encode(text));
        }
        return lines;
    }

    FixedTextBackend backend{20.0f, 40.0f};
};

TEST_F(TextLayoutTest, LineBreaksAndSizes) {
    const TextLayoutResult layout = Lay("ab\n\ncdef", 1000);
    // The blank line keeps its full height: three lines of 40 give 120, and the third starts at
    // 80.
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"ab", "", "cdef"}));
    EXPECT_FLOAT_EQ(layout.width, 80.0f);
    EXPECT_FLOAT_EQ(layout.height, 120.0f);
    EXPECT_FLOAT_EQ(layout.lines.at(2).top, 80.0f);
    EXPECT_FLOAT_EQ(layout.glyphs.back().x, 60.0f);
}

TEST_F(TextLayoutTest, EmptyTextTakesNoRoom) {
    const TextLayoutResult layout = Lay("", 100);
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_FLOAT_EQ(layout.height, 0.0f);
}

TEST_F(TextLayoutTest, TabsAdvanceToStopsOfFourSpaces) {
    // Stops every 80: "a" ends at 20, so the tab runs to 80; "bcde" ends on the stop at 80, so the
    // tab runs to the next one.
    const TextLayoutResult layout = Lay("a\tb\nbcde\tx", 1000);
    // The tab is a glyph of its own at index 1, so index 2 is the "b".
    EXPECT_FLOAT_EQ(layout.glyphs.at(2).x, 80.0f);
    EXPECT_FLOAT_EQ(layout.lines.at(0).width, 100.0f);
    EXPECT_FLOAT_EQ(layout.glyphs.back().x, 160.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndDropsTheSpaceAtTheBreak) {
    const TextLayoutResult layout = Lay("one two three", 150);  // 7 characters fit
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"one two", "three"}));
    // The dropped space adds no width: 7 x 20 = 140, not 160.
    EXPECT_FLOAT_EQ(layout.width, 140.0f);
}

TEST_F(TextLayoutTest, BreaksALongWordWhereItOverflows) {
    EXPECT_EQ(Lines(Lay("abcdefgh", 60)), (std::vector<std::string>{"abc", "def", "gh"}));
}

TEST_F(TextLayoutTest, CjkBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
    EXPECT_EQ(Lines(Lay("根据防沉迷规定", 60)), (std::vector<std::string>{"根据防", "沉迷规", "定"}));
    // "，" may not start a line: the break moves one character back.
    EXPECT_EQ(Lines(Lay("请稍后，再试", 60)), (std::vector<std::string>{"请稍", "后，再", "试"}));
}

TEST_F(TextLayoutTest, NoWrapRunsOn) {
    const TextLayoutResult layout = Lay("one two three", 50, 0, TextAnchor::UpperLeft, false);
    EXPECT_EQ(layout.lines.size(), 1u);
    // All 13 characters stay on one line, 13 x 20 = 260, far past the width of 50.
    EXPECT_FLOAT_EQ(layout.width, 260.0f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextAnchor anchor;
        float x;
        float y;
    };
    // "ab" is 40 x 40 in a 100 x 100 box.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},       {TextAnchor::UpperCenter, 30, 0}, {TextAnchor::UpperRight, 60, 0},
        {TextAnchor::MiddleLeft, 0, 30},     {TextAnchor::MiddleCenter, 30, 30}, {TextAnchor::MiddleRight, 60, 30},
        {TextAnchor::LowerLeft, 0, 60},      {TextAnchor::LowerCenter, 30, 60}, {TextAnchor::LowerRight, 60, 60},
    };
    // The free space is 100 - 40 = 60 on both axes, so centred means 30 and right or lower means
    // 60.
    for (const Case& c : cases) {
        const TextLayoutResult layout = Lay("ab", 100, 100, c.anchor);
        EXPECT_FLOAT_EQ(layout.glyphs.at(0).x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.lines.at(0).top, c.y) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotShiftCentredLines) {
    const TextLayoutResult layout = Lay("ab  ", 100, 0, TextAnchor::UpperCenter);
    // Only "ab" counts for centring: (100 - 40) / 2 = 30. With the two spaces the line would be 80
    // wide and start at 10.
    EXPECT_FLOAT_EQ(layout.glyphs.at(0).x, 30.0f);
}

TEST_F(TextLayoutTest, StylesTravelWithTheirCharacters) {
    const TextLayoutResult layout = Lay("a<color=#FF0000>b</color><size=30>c</size>", 1000);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    // Untagged text carries no colour at all, which keeps it distinct from text tagged with one.
    EXPECT_FALSE(layout.glyphs.at(0).color.has_value());
    EXPECT_EQ(layout.glyphs.at(1).color, (TextRgba{255, 0, 0, 255}));
    EXPECT_EQ(layout.glyphs.at(2).size, 30);
    EXPECT_EQ(layout.glyphs.at(0).size, 20);
}

TEST_F(TextLayoutTest, PreferredSizes) {
    const std::vector<RichTextRun> runs = RichText::Parse("one two three\nfour");
    // Wrapping is left at its default here, and the heights below hold only while that default is
    // on.
    TextLayoutSettings settings;
    settings.fontSize = 20;
    settings.width = 150;
    // The width of 150 does not limit this result: the longest unwrapped line has 13 characters,
    // 13 x 20 = 260.
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth(runs, *Font::Default(), settings, backend), 260.0f);
    // Wrapped at 150: "one two" / "three" / "four".
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(runs, *Font::Default(), settings, backend), 120.0f);
    settings.lineSpacing = 1.5f;
    // Spacing scales all three lines, 3 x 40 x 1.5 = 180; stretching only the two gaps would give
    // 160.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(runs, *Font::Default(), settings, backend), 180.0f);
}

}  // namespace
}  // namespace Platform
