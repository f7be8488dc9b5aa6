/*
 * Checks the rich text parser against a table of markup and expected runs, then tag stripping and
 * the UTF-8 helpers under it. Parsed runs are converted to a plain form and both sides are printed
 * to strings, so a failure shows the complete list of runs. Much of the table covers markup that
 * must stay visible as literal text.
 */
#include "Platform/Text/RichText.h"
#include "Platform/Text/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Platform {
namespace {

// One expected run: visible text (UTF-8), colour as 0xRRGGBBAA or none, size or none.
struct Run {
    std::string text;
    std::optional<uint32_t> rgba;
    std::optional<int> size;
};

// The name becomes part of the test's name, so it must be unique and hold just letters and digits,
// as GoogleTest requires.
struct Case {
    const char* name;
    std::string markup;
    std::vector<Run> runs;
};

// Test listings show the markup rather than the bytes of the case.
void PrintTo(const Case& iCase, std::ostream* oOut) { *oOut << '"' << iCase.markup << '"'; }

std::vector<Run> Describe(const std::vector<RichTextRun>& iRuns) {
    std::vector<Run> out;
    for (const RichTextRun& run : iRuns) {
        Run r{Utf8::Encode(run.text), std::nullopt, run.size};
        if (run.color) {
            // Red goes in the top byte, so #FFE290 with full alpha becomes 0xFFE290FF. Widening
            // comes before the shift, since 0xFF << 24 does not fit a signed int.
            r.rgba = (uint32_t{run.color->r} << 24) | (uint32_t{run.color->g} << 16) | (uint32_t{run.color->b} << 8) |
                     run.color->a;
        }
        out.push_back(r);
    }
    return out;
}

// Gives "[(x)|-|30]" for a run of size 30 without a colour. Colours print in decimal.
std::string Show(const std::vector<Run>& iRuns) {
    std::string s;
    for (const Run& r : iRuns) {
        s += "[" + r.text + "|";
        s += r.rgba ? std::to_string(*r.rgba) : "-";
        s += "|";
        s += r.size ? std::to_string(*r.size) : "-";
        s += "]";
    }
    return s;
}

class RichTextParseTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParseTest, ParsesIntoStyledRuns) {
    const Case& c = GetParam();
    EXPECT_EQ(Show(Describe(RichText::Parse(c.markup))), Show(c.runs)) << c.markup;
}

// Empty braces mean no colour or no size. Nested tags combine, and the inner value wins for its
// own kind. A tag without a valid partner stays as text: in the crossed case </color> meets an
// open size and is literal, </size> closes that size, and the colour tag is left unclosed.
// Neighbouring runs of equal style join, as in "ab".
const Case kCases[] = {
    {"Plain", "Lv 12", {{"Lv 12", {}, {}}}},
    {"Empty", "", {}},
    {"Color", "a<color=#FFE290>b</color>c", {{"a", {}, {}}, {"b", 0xFFE290FF, {}}, {"c", {}, {}}}},
    {"ColorWithAlpha", "<color=#11223344>x</color>", {{"x", 0x11223344, {}}}},
    {"LowercaseHex", "<color=#ff5e5e>7</color>", {{"7", 0xFF5E5EFF, {}}}},
    {"Size", "<size=30>(x)</size>", {{"(x)", {}, 30}}},
    {"NestedColorInSize",
     "n\t<size=30>(cost: <color=#FF5E5E>3 / 2</color>)\ndes</size>",
     {{"n\t", {}, {}}, {"(cost: ", {}, 30}, {"3 / 2", 0xFF5E5EFF, 30}, {")\ndes", {}, 30}}},
    {"NestedSizeInColor",
     "<color=#31B9FF><size=35>Name</size></color>\nDes",
     {{"Name", 0x31B9FFFF, 35}, {"\nDes", {}, {}}}},
    {"InnerColorWins", "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
     {{"a", 0xFF0000FF, {}}, {"b", 0x00FF00FF, {}}, {"c", 0xFF0000FF, {}}}},
    {"UnknownTagIsLiteral", "<Unnamed>", {{"<Unnamed>", {}, {}}}},
    {"BoldIsNotOurs", "<b>x</b>", {{"<b>x</b>", {}, {}}}},
    {"UnclosedOpenTagIsLiteral", "<color=#FF0000>red", {{"<color=#FF0000>red", {}, {}}}},
    {"StrayCloseIsLiteral", "a</color>b", {{"a</color>b", {}, {}}}},
    {"CrossedTagsKeepTheMatchedPair",
     "<color=#FF0000>a<size=20>b</color>c</size>",
     {{"<color=#FF0000>a", {}, {}}, {"b</color>c", {}, 20}}},
    {"BadHexIsLiteral", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", {}, {}}}},
    {"ShortHexIsLiteral", "<color=#FFF>x</color>", {{"<color=#FFF>x</color>", {}, {}}}},
    {"NamedColorIsLiteral", "<color=red>x</color>", {{"<color=red>x</color>", {}, {}}}},
    {"SizeZeroIsLiteral", "<size=0>x</size>", {{"<size=0>x</size>", {}, {}}}},
    {"HugeSizeIsLiteral", "<size=999>x</size>", {{"<size=999>x</size>", {}, {}}}},
    {"NegativeSizeIsLiteral", "<size=-3>x</size>", {{"<size=-3>x</size>", {}, {}}}},
    {"LoneAngleBrackets", "1 < 2 > 0", {{"1 < 2 > 0", {}, {}}}},
    {"UnterminatedTag", "a <color=#FF0000", {{"a <color=#FF0000", {}, {}}}},
    {"TagRightAfterLiteralAngle", "<<size=3>x</size>", {{"<", {}, {}}, {"x", {}, 3}}},
    {"CjkInsideColor", "<color=#60FF6B>攻击力</color>+5",
     {{"攻击力", 0x60FF6BFF, {}}, {"+5", {}, {}}}},
    {"EmptyTaggedSpanLeavesNoRun", "a<color=#FF0000></color>b", {{"ab", {}, {}}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichTextParseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(RichTextTest, StripTagsKeepsWhatIsShown) {
    // Stripping follows the parser: the colour pair goes, the unknown tag stays.
    EXPECT_EQ(RichText::StripTags("<color=#FFE290>12</color> <Unnamed>"), "12 <Unnamed>");
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    // The strings are joined at run time because b is a hex digit and would extend the \xB8
    // escape. It must survive as a character after the cut sequence.
    const std::u32string decoded = Utf8::Decode(std::string("a\xE4\xB8") + "b\xFF" + "\xC0\xAF");
    // The cut sequence, the invalid lead byte and the overlong pair each give one U+FFFD.
    EXPECT_EQ(decoded,
              (std::u32string{U'a', Utf8::kReplacement, U'b', Utf8::kReplacement, Utf8::kReplacement}));
}

TEST(Utf8Test, TruncateCutsWholeCodePoints) {
    // Counts code points, not bytes: three characters here are nine bytes.
    EXPECT_EQ(Utf8::Truncate("日本語です", 3), "日本語");
    EXPECT_EQ(Utf8::Truncate("ab", 5), "ab");
    EXPECT_EQ(Utf8::CodepointCount("Русский"), 7u);
}

}  // namespace
}  // namespace Platform
