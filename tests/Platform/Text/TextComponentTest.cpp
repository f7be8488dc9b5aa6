#include "Core/HeadlessFixture.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/Text/FixedTextBackend.h"
#include "Platform/Text/TextBackend.h"
#include "Platform/Text/TextLayout.h"
#include "Platform/Text/TextRenderer.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/RectLayout.h"
#include "Platform/UI/Text.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;

// Text components under a root canvas, measured by the fixed backend (20 x 40 per character).
class TextComponentTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        TextBackend::SetCurrent(std::make_unique<FixedTextBackend>());
        canvas = MakeCanvas();
    }
    void TearDown() override {
        TextBackend::SetCurrent(nullptr);
        HeadlessFixture::TearDown();
    }
    Text* MakeText(const std::string& iContent, Vec2 iSize) {
        GameObject* object = GameObject::Create("Label", canvas);
        object->GetRect().SetSizeDelta(iSize);
        Text* text = object->AddComponent<Text>();
        text->SetFontSize(20);
        text->SetText(iContent);
        return text;
    }
    GameObject* canvas = nullptr;
};

TEST_F(TextComponentTest, PreferredSizeFollowsTextWidthAndWrapping) {
    Text* text = MakeText("one two three", {150, 40});
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 260.0f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 80.0f);  // "one two" / "three"
    text->SetText("a\tb\nc");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 100.0f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 80.0f);
    text->SetText("");
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 0.0f);
    // Markup takes no room; an unknown tag does.
    text->SetText("<color=#FF0000>ab</color>");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 40.0f);
    text->SetText("<Unnamed>");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 180.0f);
    text->SetRichText(false);
    text->SetText("<size=30>x</size>");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 340.0f);
}

TEST_F(TextComponentTest, ContentSizeFitterTakesThePreferredHeight) {
    Text* text = MakeText("line\nline\nline", {300, 10});
    auto* fitter = text->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectLayout::Rebuild(*canvas);
    EXPECT_FLOAT_EQ(text->GetRect().Height(), 120.0f);
}

TEST_F(TextComponentTest, AnUnchangedTextIsLaidOutAndDrawnOnce) {
    Text* text = MakeText("Lv 12", {300, 60});
    SoftwareTarget target(1080, 2160, 1.0f);
    const size_t renders = TextRenderer::RenderCount();
    const size_t layouts = TextLayout::LayoutCount();
    for (int frame = 0; frame < 5; ++frame) {
        target.RenderScene();
        text->PreferredWidth();
        text->PreferredHeight();
    }
    EXPECT_EQ(TextRenderer::RenderCount() - renders, 1u);
    EXPECT_EQ(TextLayout::LayoutCount() - layouts, 3u) << "one layout for drawing, one per preferred size";

    // A new colour redraws without a new layout; new words need both; the same words need none.
    text->SetColor(Color(1, 0, 0));
    target.RenderScene();
    EXPECT_EQ(TextRenderer::RenderCount() - renders, 2u);
    EXPECT_EQ(TextLayout::LayoutCount() - layouts, 3u);
    text->SetText("Lv 13");
    target.RenderScene();
    EXPECT_EQ(TextRenderer::RenderCount() - renders, 3u);
    EXPECT_EQ(TextLayout::LayoutCount() - layouts, 4u);
    text->SetText("Lv 13");
    target.RenderScene();
    EXPECT_EQ(TextRenderer::RenderCount() - renders, 3u);
    // A shadow is part of the picture.
    text->SetShadowColor(Color(0, 0, 0, 0.5f));
    target.RenderScene();
    text->SetShadowDistance({2, -2});
    target.RenderScene();
    EXPECT_EQ(TextRenderer::RenderCount() - renders, 5u);
    EXPECT_EQ(TextLayout::LayoutCount() - layouts, 4u);
    // The rectangle's size is part of the layout.
    text->GetRect().SetSizeDelta({200, 60});
    target.RenderScene();
    EXPECT_EQ(TextLayout::LayoutCount() - layouts, 5u);
}

// A popping number: its scale moves every frame, up from under half its size and back. It is
// drawn again only when the picture it has would be enlarged or shrunk past half an octave,
// and once the scale rests it looks exactly as a text drawn at that scale from the start.
TEST_F(TextComponentTest, AMovingScaleRedrawsAFewTimesAndRestsAtItsOwnScale) {
    Text* text = MakeText("1177", {300, 80});
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetOutlineColor(Color(0.3f, 0, 0));
    Rect& rect = text->GetGameObject()->GetRect();
    SoftwareTarget target(540, 1080, 0.5f);
    const auto frame = [&] {
        std::vector<Uint32> pixels;
        for (int y = 500; y < 580; ++y) {
            for (int x = 170; x < 370; ++x) {
                const Color c = target.PixelAt(x, y);
                pixels.push_back(static_cast<Uint32>(c.r * 255.0f + 0.5f) << 16 |
                                 static_cast<Uint32>(c.g * 255.0f + 0.5f) << 8 | static_cast<Uint32>(c.b * 255.0f + 0.5f));
            }
        }
        return pixels;
    };
    const size_t renders = TextRenderer::RenderCount();
    std::vector<float> scales;
    for (int i = 0; i <= 14; ++i) scales.push_back(0.4f + 1.05f * static_cast<float>(i) / 14.0f);
    for (int i = 1; i <= 8; ++i) scales.push_back(1.45f - 0.45f * static_cast<float>(i) / 8.0f);
    for (float scale : scales) {
        rect.SetLocalScale({scale, scale, 1.0f});
        target.RenderScene();
    }
    const size_t moving = TextRenderer::RenderCount() - renders;
    // Drawn at every eighth of an octave it passes, it would be drawn at nearly every frame.
    EXPECT_LT(moving, scales.size() / 2) << "drawn " << moving << " times over " << scales.size() << " scales";
    target.RenderScene();
    target.RenderScene();
    EXPECT_EQ(TextRenderer::RenderCount() - renders, moving + 1) << "drawn once more at rest, then kept";
    const std::vector<Uint32> rested = frame();

    text->GetGameObject()->SetActive(false);
    Text* fresh = MakeText("1177", {300, 80});
    fresh->SetFontSize(40);
    fresh->SetAlignment(TextAnchor::MiddleCenter);
    fresh->SetOutlineColor(Color(0.3f, 0, 0));
    target.RenderScene();
    EXPECT_EQ(frame(), rested);
}

TEST_F(TextComponentTest, DrawsItsColourWhereTheTextIs) {
    // A white block per character in the fixed backend; "HH" centred in a 400 x 100 box at the
    // screen centre.
    Text* text = MakeText("HH", {400, 100});
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color(0, 1, 0));
    SoftwareTarget target(1080, 2160, 1.0f);
    target.RenderScene();
    const Color inside = target.PixelAt(540 - 10, 1080);
    EXPECT_GT(inside.g, 0.9f);
    EXPECT_LT(inside.r, 0.1f);
    const Color outside = target.PixelAt(540 - 150, 1080);
    EXPECT_LT(outside.g, 0.1f);
}

TEST_F(TextComponentTest, RealFontsRenderEveryLanguageInAScreenshot) {
    TextBackend::SetCurrent(nullptr);  // SDL_ttf over the distribution's fonts
    const char* const lines[] = {"简体中文", "繁體中文", "English", "日本語", "Русский язык",
                                 "Español", "Português", "Deutsch", "Français"};
    SoftwareTarget target(540, 1080, 0.5f);
    std::vector<Text*> texts;
    for (int i = 0; i < 9; ++i) {
        Text* text = MakeText(lines[i], {1000, 100});
        text->SetFontSize(60);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetHasOutline(true);
        text->SetOutlineColor(Color(1, 0, 0));
        text->GetRect().SetAnchoredPosition({0, 800.0f - 200.0f * static_cast<float>(i)});
        texts.push_back(text);
    }
    target.RenderScene();
    for (int i = 0; i < 9; ++i) {
        // Some white (fill) and some red (outline) in each line's band.
        const int yTop = static_cast<int>((1080.0f - (800.0f - 200.0f * static_cast<float>(i)) - 50.0f) * 0.5f);
        int white = 0;
        int red = 0;
        for (int y = yTop; y < yTop + 50; ++y) {
            for (int x = 0; x < 540; x += 2) {
                const Color c = target.PixelAt(x, y);
                white += (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ? 1 : 0;
                red += (c.r > 0.8f && c.g < 0.3f && c.b < 0.3f) ? 1 : 0;
            }
        }
        EXPECT_GT(white, 20) << lines[i];
        EXPECT_GT(red, 20) << lines[i];
    }
}

}  // namespace
}  // namespace Platform
