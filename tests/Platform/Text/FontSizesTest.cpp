// One open font per face serves every size and outline: whatever was asked before, a glyph, an
// advance and the metrics must come out as a backend that has done nothing else gives them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Text/Font.h"
#include "Platform/Text/TtfTextBackend.h"

namespace {

using namespace Platform;

struct Ask {
    char32_t codepoint;
    int size;
    int outline;
};

std::string Describe(const Ask& iAsk) {
    return "U+" + std::to_string(static_cast<uint32_t>(iAsk.codepoint)) + " size " + std::to_string(iAsk.size) +
           " outline " + std::to_string(iAsk.outline);
}

void ExpectSameGlyph(const GlyphImage& iSeen, const GlyphImage& iFresh, const std::string& iWhat) {
    EXPECT_EQ(iSeen.offsetX, iFresh.offsetX) << iWhat;
    EXPECT_EQ(iSeen.offsetY, iFresh.offsetY) << iWhat;
    ASSERT_EQ(iSeen.surface == nullptr, iFresh.surface == nullptr) << iWhat;
    if (iSeen.surface == nullptr) return;
    ASSERT_EQ(iSeen.surface->w, iFresh.surface->w) << iWhat;
    ASSERT_EQ(iSeen.surface->h, iFresh.surface->h) << iWhat;
    for (int y = 0; y < iSeen.surface->h; ++y) {
        const auto* a = static_cast<const Uint8*>(iSeen.surface->pixels) + y * iSeen.surface->pitch;
        const auto* b = static_cast<const Uint8*>(iFresh.surface->pixels) + y * iFresh.surface->pitch;
        ASSERT_EQ(std::memcmp(a, b, static_cast<size_t>(iSeen.surface->w) * 4), 0) << iWhat << ", row " << y;
    }
}

TEST(FontSizesTest, EachAskMatchesAFreshBackend) {
    TtfTextBackend shared;
    ASSERT_TRUE(shared.CanOpen(*Font::Default())) << "fonts-noto-cjk / fonts-dejavu-core missing";
    // Sizes and outlines going up, down and back, on the CJK face and on the fallback face (the
    // Cyrillic letter), with a new character each time so that no glyph comes from the cache.
    const std::vector<Ask> asks = {
        {U'1', 40, 0},  {U'2', 80, 0},  {U'3', 40, 0},    {U'4', 40, 3},    {U'5', 40, 2},
        {U'6', 150, 2}, {U'7', 150, 0}, {U'设', 57, 4},  {U'Ж', 57, 4},   {U'8', 57, 0},
        {U'置', 23, 1}, {U'9', 80, 3},  {U'0', 40, 0},    {U'Я', 23, 0},   {U'A', 150, 3},
    };
    for (const Ask& ask : asks) {
        const std::string what = Describe(ask);
        TtfTextBackend fresh;
        ExpectSameGlyph(shared.Glyph(*Font::Default(), ask.codepoint, ask.size, ask.outline),
                        fresh.Glyph(*Font::Default(), ask.codepoint, ask.size, ask.outline), what);
        // Metrics and advances at the size after a glyph at another outline and size.
        TtfTextBackend freshMetrics;
        const FontMetrics seen = shared.Metrics(*Font::Default(), ask.size + 1);
        const FontMetrics expected = freshMetrics.Metrics(*Font::Default(), ask.size + 1);
        EXPECT_EQ(seen.ascent, expected.ascent) << what;
        EXPECT_EQ(seen.lineHeight, expected.lineHeight) << what;
        EXPECT_EQ(shared.Advance(*Font::Default(), U'W', ask.size + 2),
                  freshMetrics.Advance(*Font::Default(), U'W', ask.size + 2))
            << what;
    }
}

}  // namespace
