/*
 * Renders text with real fonts and judges the pictures by counting red, white and visible pixels,
 * since exact pixels depend on the fonts installed. A helper lays markup out and draws it with the
 * same backend, and the tests compare the resulting surface's size, offset and colour counts,
 * often against a plain rendering. Effects are coloured red over the white default text so that
 * the two can be told apart.
 */
#include "Platform/Resources/Resources.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/RichText.h"
#include "Platform/Text/TextLayout.h"
#include "Platform/Text/TextRenderer.h"
#include "Platform/Text/TtfTextBackend.h"
#include "Platform/Text/Utf8.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace Platform {
namespace {

// Counts pixels of a rendered text by what they look like.
struct PixelCounts {
    // The two colour counts are subsets of the visible one; a blended pixel that passes neither
    // test adds to visible alone.
    int reddish = 0;
    int whitish = 0;
    int visible = 0;
};

// Looks at columns from iX0 up to but not including iX1, over the full height; a negative iX1
// means the right edge. Pixels must be 32 bits with alpha in the top byte, then red, green and
// blue.
PixelCounts Count(const SDL_Surface& iSurface, int iX0 = 0, int iX1 = -1) {
    PixelCounts counts;
    const int x1 = iX1 < 0 ? iSurface.w : iX1;
    for (int y = 0; y < iSurface.h; ++y) {
        // The pitch is in bytes and may include padding, so the row is found through a byte
        // pointer before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(iSurface.pixels) + y * iSurface.pitch);
        for (int x = iX0; x < x1; ++x) {
            const Uint32 p = row[x];
            const int a = static_cast<int>(p >> 24);
            const int r = static_cast<int>((p >> 16) & 0xFF);
            const int g = static_cast<int>((p >> 8) & 0xFF);
            const int b = static_cast<int>(p & 0xFF);
            // Faint edge pixels, less than about half opaque, are left out so that soft edges do
            // not blur the colour counts.
            if (a < 128) {
                continue;
            }
            ++counts.visible;
            if (r > 200 && g < 80 && b < 80) {
                ++counts.reddish;
            }
            if (r > 200 && g > 200 && b > 200) {
                ++counts.whitish;
            }
        }
    }
    return counts;
}

class TextRenderTest : public ::testing::Test {
protected:
    // Wrapping is off, so no width has to be set and each sample stays on one line.
    RenderedText Render(const std::string& iMarkup, const Font& iFont, const TextRenderStyle& iStyle,
                        int iSize = 32) {
        TextLayoutSettings settings;
        settings.fontSize = iSize;
        settings.wrap = false;
        const TextLayoutResult layout = TextLayout::Layout(RichText::Parse(iMarkup), iFont, settings, backend);
        return TextRenderer::Render(layout, iFont, iStyle, backend);
    }

    TtfTextBackend backend;
};

TEST_F(TextRenderTest, DistributionFontsOpen) {
    ASSERT_TRUE(backend.CanOpen(*Font::Default())) << "fonts-noto-cjk / fonts-dejavu-core missing";
}

// The language names the settings show, one per language, each under every game font.
TEST_F(TextRenderTest, EveryLanguageRendersUnderEveryGameFont) {
    // The font paths below are relative to this root, so it has to be set before the first load.
    Resources::SetRoot(VELMONT_ASSETS);
    const char* const samples[] = {"简体中文 设置", "繁體中文 設定", "English", "日本語 せってい", "Русский язык",
                                   "Español ñ", "Português ã", "Deutsch ß", "Français ç"};
    for (const char* fontPath : {"Font/CN", "Font/TCN", "Font/JP", "Font/EN"}) {
        const FontPtr font = Resources::Load<Font>(fontPath);
        ASSERT_NE(font, nullptr) << fontPath;
        for (const char* sample : samples) {
            for (char32_t c : Utf8::Decode(sample)) {
                // A space draws nothing, so it needs no face.
                if (c != U' ') {
                    EXPECT_GE(backend.FaceFor(*font, c), 0)
                        << fontPath << ": no face draws U+" << std::hex << static_cast<uint32_t>(c);
                }
            }
            const RenderedText text = Render(sample, *font, TextRenderStyle{});
            ASSERT_NE(text.surface, nullptr) << fontPath << " " << sample;
            // A surface alone could still be blank; this asks for actual ink in it.
            EXPECT_GT(Count(*text.surface).visible, 50) << fontPath << " " << sample;
        }
    }
}

TEST_F(TextRenderTest, ColourTagsTintTheirCharactersOnly) {
    const RenderedText text = Render("<color=#FF0000>HHH</color>HHH", *Font::Default(), TextRenderStyle{});
    ASSERT_NE(text.surface, nullptr);
    // Both halves hold the same three letters, so the middle falls in the gap between the red and
    // the white ones.
    const int half = text.surface->w / 2;
    const PixelCounts left = Count(*text.surface, 0, half);
    const PixelCounts right = Count(*text.surface, half, text.surface->w);
    EXPECT_GT(left.reddish, 20);
    EXPECT_EQ(left.whitish, 0);
    EXPECT_GT(right.whitish, 20);
    EXPECT_EQ(right.reddish, 0);
}

TEST_F(TextRenderTest, OutlineSurroundsTheGlyphs) {
    TextRenderStyle style;
    style.outline = true;
    style.outlineColor = TextRgba{255, 0, 0, 255};
    style.outlineWidth = 2;
    const RenderedText plain = Render("Lv 5", *Font::Default(), TextRenderStyle{});
    const RenderedText outlined = Render("Lv 5", *Font::Default(), style);
    ASSERT_NE(plain.surface, nullptr);
    ASSERT_NE(outlined.surface, nullptr);
    const PixelCounts counts = Count(*outlined.surface);
    EXPECT_GT(counts.whitish, 20);
    EXPECT_GT(counts.reddish, 20);
    // The plain text is the control: it has no red, so the red above can only come from the
    // outline.
    EXPECT_EQ(Count(*plain.surface).reddish, 0);
    EXPECT_GE(outlined.surface->w, plain.surface->w + 2);
}

TEST_F(TextRenderTest, ShadowLiesBehindTheGlyphsAtItsDistance) {
    const RenderedText plain = Render("H", *Font::Default(), TextRenderStyle{});
    TextRenderStyle style;
    style.shadow = true;
    style.shadowColor = TextRgba{255, 0, 0, 255};
    style.shadowDistanceX = 4;
    // Shadow distances count y upwards, while the picture's top and rows count downwards, so -4
    // here means four pixels lower.
    style.shadowDistanceY = -4;  // below right
    const RenderedText below = Render("H", *Font::Default(), style);
    style.shadowDistanceX = -4;
    style.shadowDistanceY = 4;  // above left
    const RenderedText above = Render("H", *Font::Default(), style);
    // The surfaces are dereferenced from here on, so a missing one has to end the test.
    ASSERT_TRUE(plain.surface && below.surface && above.surface);

    // A shadow to the lower right extends the picture only at its right and bottom, so its origin
    // stays put. One to the upper left moves the origin by 4 both ways, and the glyphs keep their
    // place on screen.
    EXPECT_EQ(below.left, plain.left);
    EXPECT_EQ(below.top, plain.top);
    EXPECT_EQ(above.left, plain.left - 4);
    EXPECT_EQ(above.top, plain.top - 4);
    for (const RenderedText* shadowed : {&below, &above}) {
        // Glyphs and shadow have the same shape 4 pixels apart, so their union is 4 larger on each
        // axis, whichever way the shadow falls.
        EXPECT_EQ(shadowed->surface->w, plain.surface->w + 4);
        EXPECT_EQ(shadowed->surface->h, plain.surface->h + 4);
        const PixelCounts counts = Count(*shadowed->surface);
        EXPECT_GT(counts.reddish, 20) << "the shadow shows beside the strokes";
        // Edge pixels blend with the shadow behind them; the strokes themselves stay white.
        EXPECT_GT(counts.whitish, Count(*plain.surface).whitish * 9 / 10) << "the glyphs stay on top";
    }
    // Below right: the shadow's own columns are the four at the right edge.
    EXPECT_GT(Count(*below.surface, below.surface->w - 4, below.surface->w).reddish, 0);
    // The shadow starts 4 columns to the right of the glyphs, so the first four columns can hold
    // no red.
    EXPECT_EQ(Count(*below.surface, 0, 4).reddish, 0);
}

TEST_F(TextRenderTest, SizeTagAndScaleGrowThePicture) {
    const RenderedText small = Render("Mm", *Font::Default(), TextRenderStyle{}, 20);
    const RenderedText tagged = Render("<size=40>Mm</size>", *Font::Default(), TextRenderStyle{}, 20);
    TextRenderStyle doubled;
    doubled.scale = 2.0f;
    const RenderedText scaled = Render("Mm", *Font::Default(), doubled, 20);
    ASSERT_TRUE(small.surface && tagged.surface && scaled.surface);
    // Size 40 against 20 and a scale of 2 should both double the width; the 4 pixels of slack
    // allow for rounding of glyph sizes and positions.
    EXPECT_NEAR(tagged.surface->w, 2 * small.surface->w, 4);
    EXPECT_NEAR(scaled.surface->w, 2 * small.surface->w, 4);
    EXPECT_GT(tagged.surface->h, small.surface->h * 3 / 2);
}

TEST_F(TextRenderTest, TaggedAlphaFollowsTheTextAlpha) {
    TextRenderStyle faded;
    // The tag gives red without any alpha of its own, yet the text's alpha of 0 still applies to
    // it. Nothing is left to draw, and that shows as a null surface.
    faded.color = TextRgba{255, 255, 255, 0};
    EXPECT_EQ(Render("<color=#FF0000>A</color>", *Font::Default(), faded).surface, nullptr);
}

}  // namespace
}  // namespace Platform
