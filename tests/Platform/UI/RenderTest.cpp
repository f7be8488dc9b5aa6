#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "Core/HeadlessFixture.h"
#include "Platform/App/App.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/ScrollView.h"
#include "UI/SolidGraphic.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;
using PlatformTest::MakeBox;

const Color kRed{1, 0, 0};
const Color kGreen{0, 1, 0};
const Color kBlue{0, 0, 1};
const Color kYellow{1, 1, 0};
const Color kMagenta{1, 0, 1};

// Pixels of a loaded PNG, addressed in world pixels of the full-size screen (y up).
class Picture {
public:
    Picture(const std::filesystem::path& iPath, float iScale) : scale_(iScale) {
        SDL_Surface* loaded = IMG_Load(iPath.string().c_str());
        if (loaded != nullptr) {
            surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Color At(float iWorldX, float iWorldY) const {
        const int x = static_cast<int>(iWorldX * scale_);
        const int y = surface_->h - 1 - static_cast<int>(iWorldY * scale_);
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
    float scale_;
};

::testing::AssertionResult Near(Color iActual, Color iExpected, float iTolerance = 0.02f) {
    const bool ok = std::abs(iActual.r - iExpected.r) <= iTolerance && std::abs(iActual.g - iExpected.g) <= iTolerance &&
                    std::abs(iActual.b - iExpected.b) <= iTolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << iActual.r << ", " << iActual.g << ", " << iActual.b << "), want ("
                                         << iExpected.r << ", " << iExpected.g << ", " << iExpected.b << ")";
}

class RenderTest : public HeadlessFixture {};

TEST_F(RenderTest, SmallSceneSavedAtHalfSize) {
    GameObject* canvas = MakeCanvas();

    // A row of three squares, centred in a 600 x 200 strip at the screen centre.
    GameObject* row = GameObject::Create("Row", canvas);
    row->GetRect().SetSizeDelta({600, 200});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(50);
    layout->SetChildAlignment(ChildAlignment::MiddleCenter);
    MakeBox("Red", row, {150, 150}, {}, kRed);
    MakeBox("Green", row, {150, 150}, {}, kGreen);
    MakeBox("Blue", row, {150, 150}, {}, kBlue);

    // A white square at half alpha through a canvas group.
    GameObject* faded = GameObject::Create("Faded", canvas);
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeBox("White", faded, {200, 200}, {0, 520});

    // A yellow square lifted by a sorting override above the blue one drawn after it.
    GameObject* lifted = MakeBox("Lifted", canvas, {100, 100}, {-300, -680}, kYellow);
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

    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "platform_render_test.png";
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
    EXPECT_TRUE(Near(picture.At(340, 1170), Color::Black())) << "above the red square";

    EXPECT_TRUE(Near(picture.At(540, 1600), {0.5f, 0.5f, 0.5f}, 0.03f)) << "half-transparent white over black";

    EXPECT_TRUE(Near(picture.At(240, 400), kYellow)) << "the override draws on top";
    EXPECT_TRUE(Near(picture.At(240 + 80, 400), kBlue)) << "the blue square around it";

    EXPECT_TRUE(Near(picture.At(540, 400), kMagenta));
    EXPECT_TRUE(Near(picture.At(540, 400 + 150), Color::Black())) << "content outside the view is clipped";
    EXPECT_TRUE(Near(picture.At(540, 400 - 150), Color::Black()));

    EXPECT_TRUE(Near(picture.At(800, 400), kGreen));
    EXPECT_TRUE(Near(picture.At(800, 400 + 130), kGreen)) << "a corner of the turned square points up";
    EXPECT_TRUE(Near(picture.At(800 + 90, 400 + 90), Color::Black())) << "outside the diamond";

    std::filesystem::remove(path);
}

TEST_F(RenderTest, HeadlessFramesUseTheSoftwareRenderer) {
    SoftwareTarget target(108, 216, 0.1f);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(target.Context().Renderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");

    GameObject* canvas = MakeCanvas();
    auto* box = MakeBox("Box", canvas, {1080, 2160}, {}, kRed)->GetComponent<PlatformTest::SolidGraphic>();
    GameObject* hidden = MakeBox("Hidden", canvas, {1080, 2160}, {}, kBlue);
    hidden->SetActive(false);
    target.RenderScene();
    EXPECT_TRUE(Near(target.PixelAt(50, 100), kRed));
    EXPECT_EQ(box->drawCount, 1);
    EXPECT_EQ(hidden->GetComponent<PlatformTest::SolidGraphic>()->drawCount, 0);
    EXPECT_THROW(target.PixelAt(108, 0), PlatformError);
    EXPECT_THROW(App::SaveFramePNG(std::filesystem::path(::testing::TempDir()) / "x.png", 0.0f), PlatformError);
}

}  // namespace
