/*
 * Builds small scenes on a canvas in the headless fixture, renders them and compares single pixels
 * with colours worked out from the layout. Pixels are read in two ways: a frame saved as PNG is
 * loaded into a Picture and sampled in world units with y upwards, while a SoftwareTarget is
 * sampled in its own pixels. In both cases the tree is built first and then rendered, since a
 * sample shows the last rendered frame only. One test renders the same tree a second time through
 * SDL's software renderer and compares the two images pixel by pixel.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Core/HeadlessFixture.h"
#include "Platform/App/App.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Text.h"
#include "UI/Picture.h"
#include "UI/SolidGraphic.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;
using PlatformTest::MakeBox;
using PlatformTest::Near;
using PlatformTest::Picture;

// Every channel is 0 or 1, so two of these colours, or one of them and the black background,
// differ by a full channel somewhere.
const Color kRed{1, 0, 0};
const Color kGreen{0, 1, 0};
const Color kBlue{0, 0, 1};
const Color kYellow{1, 1, 0};
const Color kMagenta{1, 0, 1};

class RenderTest : public HeadlessFixture {};

TEST_F(RenderTest, SmallSceneSavedAtHalfSize) {
    GameObject* canvas = MakeCanvas();

    // A row of three squares, centred in a 600 x 200 strip at the screen centre.
    GameObject* row = GameObject::Create("Row", canvas);
    row->GetRect().SetSizeDelta({600, 200});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(50);
    layout->SetChildAlignment(ChildAlignment::MiddleCenter);
    // No positions are given because the layout group sets them. The three boxes and two gaps take
    // 3 * 150 + 2 * 50 = 550 of the 600 units, which leaves 25 at each end; creation order runs
    // left to right.
    MakeBox("Red", row, {150, 150}, {}, kRed);
    MakeBox("Green", row, {150, 150}, {}, kGreen);
    MakeBox("Blue", row, {150, 150}, {}, kBlue);

    // A white square at half alpha through a canvas group.
    GameObject* faded = GameObject::Create("Faded", canvas);
    // The alpha sits on the parent while the white box keeps its full colour, so the grey checked
    // below can only come from the group's alpha reaching its child.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeBox("White", faded, {200, 200}, {0, 520});

    // A yellow square lifted by a sorting override above the blue one drawn after it.
    GameObject* lifted = MakeBox("Lifted", canvas, {100, 100}, {-300, -680}, kYellow);
    // Lifted is created before Under, so in plain tree order the larger blue box would cover it
    // completely.
    auto* liftedCanvas = lifted->AddComponent<Canvas>();
    liftedCanvas->SetOverrideSorting(true);
    liftedCanvas->SetSortingOrder(1);
    MakeBox("Under", canvas, {200, 200}, {-300, -680}, kBlue);

    // A tall magenta content clipped by a 200 x 200 scroll view.
    GameObject* view = GameObject::Create("View", canvas);
    view->GetRect().SetSizeDelta({200, 200});
    view->GetRect().SetAnchoredPosition({0, -680});
    view->AddComponent<ScrollView>()->SetContent(MakeBox("Content", view, {200, 600}, {}, kMagenta));

    // A green square turned 45 degrees.
    GameObject* turned = MakeBox("Turned", canvas, {200, 200}, {260, -680}, kGreen);
    turned->GetRect().SetRotationZ(45);

    // The process id keeps two builds' runs apart.
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("platform_render_test-" + std::to_string(::getpid()) + ".png");
    // Saving and loading use the same scale, which lets the samples below be given in world units:
    // the 1080 x 2160 screen becomes 540 x 1080 pixels.
    App::SaveFramePNG(path, 0.5f);
    const Picture picture(path, 0.5f);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 1080);

    // Row: the strip starts at x 240; squares at 265, 465, 665 (150 wide, 50 apart).
    EXPECT_TRUE(Near(picture.At(340, 1080), kRed));
    EXPECT_TRUE(Near(picture.At(540, 1080), kGreen));
    EXPECT_TRUE(Near(picture.At(740, 1080), kBlue));
    EXPECT_TRUE(Near(picture.At(440, 1080), Color::Black())) << "the gap between red and green";
    // The red square ends at y 1080 + 75 = 1155, so this point is 15 units above it yet still
    // inside the 200-unit strip.
    EXPECT_TRUE(Near(picture.At(340, 1170), Color::Black())) << "above the red square";

    EXPECT_TRUE(Near(picture.At(540, 1600), {0.5f, 0.5f, 0.5f}, 0.03f)) << "half-transparent white over black";

    EXPECT_TRUE(Near(picture.At(240, 400), kYellow)) << "the override draws on top";
    // Yellow spans x 190 to 290 and blue 140 to 340, so x 320 lies on blue alone.
    EXPECT_TRUE(Near(picture.At(240 + 80, 400), kBlue)) << "the blue square around it";

    EXPECT_TRUE(Near(picture.At(540, 400), kMagenta));
    // The content spans y 100 to 700 but the view only 300 to 500, so 550 and 250 both lie on
    // content that would show without clipping.
    EXPECT_TRUE(Near(picture.At(540, 400 + 150), Color::Black())) << "content outside the view is clipped";
    EXPECT_TRUE(Near(picture.At(540, 400 - 150), Color::Black()));

    EXPECT_TRUE(Near(picture.At(800, 400), kGreen));
    // Half the diagonal of a 200-unit square is about 141, so 130 above the centre is still green;
    // unturned, the square would end at 100.
    EXPECT_TRUE(Near(picture.At(800, 400 + 130), kGreen)) << "a corner of the turned square points up";
    // An unturned square would cover this point, 90 units off on both axes. The diamond does not,
    // as 90 + 90 = 180 is more than its half diagonal of 141.
    EXPECT_TRUE(Near(picture.At(800 + 90, 400 + 90), Color::Black())) << "outside the diamond";

    std::filesystem::remove(path);
}

// One target renders frame after frame with the same (reused) draw list: what leaves a layer or
// the tree draws no more.
TEST_F(RenderTest, LayersFollowTheTreeFromFrameToFrame) {
    GameObject* canvas = MakeCanvas();
    GameObject* lifted = MakeBox("Lifted", canvas, {200, 200}, {}, kYellow);
    auto* liftedCanvas = lifted->AddComponent<Canvas>();
    liftedCanvas->SetOverrideSorting(true);
    liftedCanvas->SetSortingOrder(2);
    // At scale 0.1 this box covers target columns 79 to 89, while the blue one ends at 74, so
    // column 84 shows green or the background and nothing else.
    GameObject* other = MakeBox("Other", canvas, {100, 100}, {300, 0}, kGreen);
    other->AddComponent<Canvas>()->SetOverrideSorting(true);
    MakeBox("Under", canvas, {400, 400}, {}, kBlue);
    SoftwareTarget target(108, 216, 0.1f);
    const auto centre = [&] { return target.PixelAt(54, 108); };

    target.RenderScene();
    EXPECT_TRUE(Near(centre(), kYellow)) << "the override draws on top";
    EXPECT_TRUE(Near(target.PixelAt(84, 108), kGreen));
    liftedCanvas->SetOverrideSorting(false);
    target.RenderScene();
    EXPECT_TRUE(Near(centre(), kBlue)) << "back in tree order, under the later sibling";
    // Both changes come before one render, so the target must drop one layer and take up another
    // in the same frame.
    other->SetActive(false);
    liftedCanvas->SetOverrideSorting(true);
    target.RenderScene();
    EXPECT_TRUE(Near(centre(), kYellow));
    EXPECT_TRUE(Near(target.PixelAt(84, 108), Color::Black())) << "a layer gone draws nothing";
    // No frame is stepped between the destruction and the render, so a destroyed object has to be
    // gone from the very next draw.
    Destroy(lifted);
    target.RenderScene();
    EXPECT_TRUE(Near(centre(), kBlue));
}

// The software target draws upright fills and pictures itself; it must look like what SDL's
// renderer makes of the same frame (scaled, tinted, faded, clipped and cut by the screen edge).
TEST_F(RenderTest, DirectDrawingLooksLikeTheRenderer) {
    GameObject* canvas = MakeCanvas();
    MakeBox("Panel", canvas, {900, 1900}, {}, Color(0.2f, 0.3f, 0.4f));
    MakeBox("Veil", canvas, {700, 500}, {0, 300}, Color(1, 1, 1, 0.35f));
    // Every texel different, some of them translucent, so that sampling shows.
    SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(texels, nullptr);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Translucent texels form diagonals, such as (0,0), (1,2) and (2,1). Red grows by 36
            // per column and green by 60 per row, up to 216 and 240, so no channel overflows its
            // byte.
            const Uint32 alpha = (x + y) % 3 == 0 ? 0x80u : 0xFFu;
            const Uint32 argb = (alpha << 24) | (static_cast<Uint32>(x * 36) << 16) | (static_cast<Uint32>(y * 60) << 8) | 0x40u;
            SDL_memcpy(static_cast<Uint8*>(texels->pixels) + y * texels->pitch + x * 4, &argb, 4);
        }
    }
    const SpritePtr sprite = std::make_shared<Sprite>("Texels", texels);
    for (int i = 0; i < 4; ++i) {
        GameObject* object = GameObject::Create("Picture" + std::to_string(i), canvas);
        // Sizes run from 130 x 97 to 241 x 130, so each picture is stretched by a different
        // factor. The even ones are untinted, the odd ones tinted and translucent.
        object->GetRect().SetSizeDelta({130.0f + 37.0f * static_cast<float>(i), 97.0f + 11.0f * static_cast<float>(i)});
        object->GetRect().SetAnchoredPosition({-400.0f + 260.0f * static_cast<float>(i), -500.0f});
        Image* image = object->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetColor(i % 2 == 0 ? Color::White() : Color(0.5f, 1, 0.75f, 0.6f));
    }
    GameObject* offEdge = GameObject::Create("OffEdge", canvas);
    offEdge->GetRect().SetSizeDelta({300, 300});
    // The box spans x -710 to -410 from the centre and the screen begins at -540, so the left 170
    // units are cut off.
    offEdge->GetRect().SetAnchoredPosition({-560, 900});
    offEdge->AddComponent<Image>()->SetSprite(sprite);
    GameObject* view = GameObject::Create("View", canvas);
    view->GetRect().SetSizeDelta({333, 211});
    view->GetRect().SetAnchoredPosition({123, -880});
    GameObject* content = GameObject::Create("Content", view);
    content->GetRect().SetSizeDelta({500, 500});
    content->AddComponent<Image>()->SetSprite(sprite);
    view->AddComponent<ScrollView>()->SetContent(content);
    GameObject* label = GameObject::Create("Label", canvas);
    label->GetRect().SetSizeDelta({600, 120});
    label->GetRect().SetAnchoredPosition({0, -200});
    Text* text = label->AddComponent<Text>();
    text->SetFontSize(64);
    text->SetText("Vg 设置");
    text->SetOutlineColor(Color(0.9f, 0.1f, 0.1f));

    const int w = 400;
    const int h = 800;
    // About 0.37 pixels per unit, so most box edges fall between pixels; 2160 units give the
    // height of 800.
    const float scale = static_cast<float>(w) / 1080.0f;
    SoftwareTarget direct(w, h, scale);
    direct.RenderScene();
    // The same frame through SDL's software renderer alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The block ends the context's life before the renderer it was given is destroyed.
        RenderContext context(renderer, w, h, scale);
        RenderScene(context, Color::Black());
        // SDL may queue draw calls; presenting carries them out, so the surface holds the finished
        // frame before it is read.
        SDL_RenderPresent(renderer);
    }
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
            const Color theirs{((pixel >> 16) & 0xFF) / 255.0f, ((pixel >> 8) & 0xFF) / 255.0f, (pixel & 0xFF) / 255.0f};
            // Three steps of 255 per channel are allowed for rounding differences in blending and
            // sampling.
            differing += Near(direct.PixelAt(x, y), theirs, 3.0f / 255.0f) ? 0 : 1;
        }
    }
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    // Edge columns of a clipped, scaled picture may be sampled one texel apart.
    EXPECT_LT(differing, w * h / 2000) << differing << " pixels differ";
}

TEST_F(RenderTest, HeadlessFramesUseTheSoftwareRenderer) {
    SoftwareTarget target(108, 216, 0.1f);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(target.Context().Renderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");

    GameObject* canvas = MakeCanvas();
    auto* box = MakeBox("Box", canvas, {1080, 2160}, {}, kRed)->GetComponent<PlatformTest::SolidGraphic>();
    // Created later and just as large, this box would hide the red one completely if it were
    // drawn.
    GameObject* hidden = MakeBox("Hidden", canvas, {1080, 2160}, {}, kBlue);
    hidden->SetActive(false);
    target.RenderScene();
    EXPECT_TRUE(Near(target.PixelAt(50, 100), kRed));
    EXPECT_EQ(box->drawCount, 1);
    EXPECT_EQ(hidden->GetComponent<PlatformTest::SolidGraphic>()->drawCount, 0);
    // Columns run from 0 to 107, so 108 is the first one outside and must throw instead of reading
    // past the row.
    EXPECT_THROW(target.PixelAt(108, 0), PlatformError);
    EXPECT_THROW(App::SaveFramePNG(std::filesystem::path(::testing::TempDir()) / "x.png", 0.0f), PlatformError);
}

}  // namespace
