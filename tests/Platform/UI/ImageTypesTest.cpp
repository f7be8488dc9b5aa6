// Sliced and filled images rendered headless at half size and checked by region: which part of
// the rectangle shows which part of the sprite.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Core/HeadlessFixture.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/UI/Image.h"
#include "UI/Picture.h"

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;
using PlatformTest::Near;
using PlatformTest::Picture;
using PlatformTest::SameColor;

const Color kRed{1, 0, 0};
const Color kGreen{0, 1, 0};
const Color kBlue{0, 0, 1};
const Color kYellow{1, 1, 0};
const Color kGrey{0.5f, 0.5f, 0.5f};
const Color kWhite{1, 1, 1};
const Color kBlack{0, 0, 0};

// A sprite painted texel by texel; iPaint gets x right and y up from the bottom-left texel.
SpritePtr Painted(const std::string& iName, int iWidth, int iHeight, const std::function<Color(int, int)>& iPaint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, iWidth, iHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < iHeight; ++y) {
        for (int x = 0; x < iWidth; ++x) {
            const Color c = iPaint(x, iHeight - 1 - y);
            const Uint32 argb = SDL_MapRGBA(surface->format, ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b),
                                            ChannelToByte(c.a));
            SDL_memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, &argb, 4);
        }
    }
    return std::make_shared<Sprite>(iName, surface);
}

// 30 x 30 texels: 10-texel corners red (bottom-left), green (bottom-right), blue (top-right) and
// yellow (top-left), grey edges, a white centre.
SpritePtr FrameSprite() {
    return Painted("Frame", 30, 30, [](int x, int y) {
        const int column = x / 10;
        const int row = y / 10;
        if (column == 1 && row == 1) return kWhite;
        if (column == 1 || row == 1) return kGrey;
        if (row == 0) return column == 0 ? kRed : kGreen;
        return column == 0 ? kYellow : kBlue;
    });
}

// 40 x 40 texels in quadrants: red bottom-left, green bottom-right, blue top-right, yellow top-left.
Color QuadrantColor(float iU, float iV) {
    return iV < 0.5f ? (iU < 0.5f ? kRed : kGreen) : (iU < 0.5f ? kYellow : kBlue);
}
SpritePtr QuadrantSprite() {
    return Painted("Quadrants", 40, 40,
                   [](int x, int y) { return QuadrantColor((x + 0.5f) / 40.0f, (y + 0.5f) / 40.0f); });
}

class ImageTypesTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        canvas = MakeCanvas();
    }
    // An image centred on the screen.
    Image* MakeImage(Vec2 iSize, SpritePtr iSprite) {
        GameObject* object = GameObject::Create("Image", canvas);
        object->GetRect().SetSizeDelta(iSize);
        Image* image = object->AddComponent<Image>();
        image->SetSprite(std::move(iSprite));
        return image;
    }
    // The current scene at half size, over black: drawn by the software target's own direct
    // path, or by SDL's renderer alone (the way a window's renderer gets the same regions).
    static Picture Frame(bool iDirect = true) {
        if (iDirect) {
            SoftwareTarget target(540, 1080, 0.5f);
            target.RenderScene(kBlack);
            return Picture(target.Surface(), 0.5f);
        }
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            RenderContext context(renderer, 540, 1080, 0.5f);
            RenderScene(context, kBlack);
            SDL_RenderPresent(renderer);
        }
        Picture frame(surface, 0.5f);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return frame;
    }
    static RectF Bounds(const Image& iImage) { return iImage.GetRect().WorldCorners().Bounds(); }
    // A point of an image's world bounds by fractions of their width and height.
    static Vec2 At(const RectF& iBox, float iX, float iY) {
        return {iBox.x + iBox.width * iX, iBox.y + iBox.height * iY};
    }

    GameObject* canvas = nullptr;
};

TEST_F(ImageTypesTest, SlicedCornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    Image* image = MakeImage({300, 200}, FrameSprite());
    image->SetType(ImageType::Sliced);
    image->SetBorder({10, 10, 10, 10});
    // 10 texels at 0.25 texels per unit: corners 40 units wide.
    image->SetPixelsPerUnitMultiplier(0.25f);
    const std::pair<Vec2, bool> runs[] = {{{300, 200}, true}, {{700, 500}, true}, {{700, 500}, false}};
    for (const auto& [size, direct] : runs) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y) + (direct ? "" : " through the renderer"));
        image->GetRect().SetSizeDelta(size);
        const Picture frame = Frame(direct);
        const RectF box = Bounds(*image);
        for (const float in : {6.0f, 34.0f}) {
            EXPECT_TRUE(Near(frame.At(box.x + in, box.y + in), kRed));
            EXPECT_TRUE(Near(frame.At(box.XMax() - in, box.y + in), kGreen));
            EXPECT_TRUE(Near(frame.At(box.XMax() - in, box.YMax() - in), kBlue));
            EXPECT_TRUE(Near(frame.At(box.x + in, box.YMax() - in), kYellow));
        }
        // Just past a corner, along each edge, and the middle of every edge.
        EXPECT_TRUE(Near(frame.At(box.x + 46, box.y + 20), kGrey));
        EXPECT_TRUE(Near(frame.At(box.x + 20, box.y + 46), kGrey));
        EXPECT_TRUE(Near(frame.At(box.XMax() - 46, box.YMax() - 20), kGrey));
        EXPECT_TRUE(Near(frame.At(box.Center().x, box.y + 20), kGrey));
        EXPECT_TRUE(Near(frame.At(box.Center().x, box.YMax() - 20), kGrey));
        EXPECT_TRUE(Near(frame.At(box.x + 20, box.Center().y), kGrey));
        EXPECT_TRUE(Near(frame.At(box.XMax() - 20, box.Center().y), kGrey));
        EXPECT_TRUE(Near(frame.At(box.x + 46, box.y + 46), kWhite));
        EXPECT_TRUE(Near(frame.At(box.Center().x, box.Center().y), kWhite));
        EXPECT_TRUE(Near(frame.At(box.x - 4, box.Center().y), kBlack)) << "nothing outside the rectangle";
        EXPECT_TRUE(Near(frame.At(box.Center().x, box.YMax() + 4), kBlack));
    }

    image->SetFillCenter(false);
    const Picture frame = Frame();
    const RectF box = Bounds(*image);
    EXPECT_TRUE(Near(frame.At(box.Center().x, box.Center().y), kBlack)) << "no centre";
    EXPECT_TRUE(Near(frame.At(box.x + 46, box.y + 46), kBlack));
    EXPECT_TRUE(Near(frame.At(box.Center().x, box.y + 20), kGrey)) << "the frame stays";
    EXPECT_TRUE(Near(frame.At(box.x + 20, box.y + 20), kRed));
}

// A rectangle narrower than its two borders: both shrink in proportion and never overlap.
TEST_F(ImageTypesTest, SlicedBordersShrinkInARectangleSmallerThanThem) {
    Image* image = MakeImage({60, 300}, FrameSprite());
    image->SetType(ImageType::Sliced);
    image->SetBorder({10, 10, 10, 10});
    image->SetPixelsPerUnitMultiplier(0.25f);
    const Picture frame = Frame();
    const RectF box = Bounds(*image);
    // Columns 30 units each; the rows keep 40 units.
    EXPECT_TRUE(Near(frame.At(box.x + 4, box.y + 20), kRed));
    EXPECT_TRUE(Near(frame.At(box.x + 26, box.y + 20), kRed));
    EXPECT_TRUE(Near(frame.At(box.x + 34, box.y + 20), kGreen));
    EXPECT_TRUE(Near(frame.At(box.XMax() - 4, box.YMax() - 20), kBlue));
    EXPECT_TRUE(Near(frame.At(box.x + 20, box.Center().y), kGrey));
    const auto greyOrWhite = [](Color c) { return SameColor(c, kGrey, 0.05f) || SameColor(c, kWhite); };
    EXPECT_EQ(frame.Count({box.x, box.y + 10, 60, 20}, greyOrWhite), 0) << "no middle column is left";
    EXPECT_EQ(frame.Count({box.x - 20, box.y - 20, 15, 340}, [](Color c) { return !SameColor(c, kBlack); }), 0);

    // Borders wider than the sprite itself are fitted into it first: 40 + 20 texels become
    // 20 + 10 of the 30, and the left slice shows the left 20 texels (red, then grey).
    image->SetBorder({40, 10, 20, 10});
    image->SetPixelsPerUnitMultiplier(1.0f);
    image->GetRect().SetSizeDelta({300, 300});
    const Picture wide = Frame();
    const RectF big = Bounds(*image);
    EXPECT_TRUE(Near(wide.At(big.x + 4, big.y + 4), kRed));
    EXPECT_TRUE(Near(wide.At(big.x + 16, big.y + 4), kGrey));
    EXPECT_TRUE(Near(wide.At(big.XMax() - 4, big.y + 4), kGreen));
    // No texel is left between the two borders: the middle stretches the seam (grey or green
    // there) rather than leaving a gap.
    const auto seam = [](Color c) { return SameColor(c, kGrey, 0.05f) || SameColor(c, kGreen); };
    EXPECT_EQ(wide.Count({big.x + 22, big.y + 2, big.width - 34, 6}, seam), static_cast<int>((big.width - 34) / 2) * 3);
}

// Slices follow the rectangle when it turns: a quarter turn counter-clockwise puts the
// bottom-left corner at the world's bottom-right.
TEST_F(ImageTypesTest, SlicesTurnWithTheRectangle) {
    Image* image = MakeImage({300, 200}, FrameSprite());
    image->SetType(ImageType::Sliced);
    image->SetBorder({10, 10, 10, 10});
    image->SetPixelsPerUnitMultiplier(0.25f);
    image->GetRect().SetRotationZ(90);
    const Picture frame = Frame();
    const RectF box = Bounds(*image);
    ASSERT_NEAR(box.width, 200.0f, 0.01f);
    EXPECT_TRUE(Near(frame.At(box.XMax() - 20, box.y + 20), kRed));
    EXPECT_TRUE(Near(frame.At(box.XMax() - 20, box.YMax() - 20), kGreen));
    EXPECT_TRUE(Near(frame.At(box.x + 20, box.YMax() - 20), kBlue));
    EXPECT_TRUE(Near(frame.At(box.x + 20, box.y + 20), kYellow));
    // The image's left edge runs along the world's bottom; its bottom edge up the right side.
    EXPECT_TRUE(Near(frame.At(box.Center().x, box.y + 20), kGrey));
    EXPECT_TRUE(Near(frame.At(box.XMax() - 20, box.Center().y), kGrey));
    EXPECT_TRUE(Near(frame.At(box.XMax() - 54, box.y + 20), kGrey)) << "corners stay 40 units";
    EXPECT_TRUE(Near(frame.At(box.Center().x, box.Center().y), kWhite));
}

struct FillCase {
    const char* name;
    ImageFillMethod method;
    int origin;
    float amount;
    bool clockwise;
    std::optional<Vec2> shown;   // fractions of the rectangle
    std::optional<Vec2> hidden;
};

// The quadrant sprite is 400 units square on screen. A shown point has the sprite's colour of
// that very place, so a fill that squeezed the whole picture into its part would fail.
TEST_F(ImageTypesTest, FilledImagesShowTheirPartOfTheSprite) {
    constexpr bool kCw = true;
    constexpr bool kCcw = false;
    const FillCase cases[] = {
        {"left 30 %", ImageFillMethod::Horizontal, 0, 0.3f, kCw, Vec2{0.25f, 0.25f}, Vec2{0.35f, 0.25f}},
        {"right 30 %", ImageFillMethod::Horizontal, 1, 0.3f, kCw, Vec2{0.75f, 0.25f}, Vec2{0.65f, 0.25f}},
        {"bottom 30 %", ImageFillMethod::Vertical, 0, 0.3f, kCw, Vec2{0.25f, 0.25f}, Vec2{0.25f, 0.35f}},
        {"top 30 %", ImageFillMethod::Vertical, 1, 0.3f, kCw, Vec2{0.75f, 0.75f}, Vec2{0.75f, 0.65f}},
        {"empty", ImageFillMethod::Horizontal, 0, 0.0f, kCw, std::nullopt, Vec2{0.05f, 0.5f}},
        {"full", ImageFillMethod::Radial360, 0, 1.0f, kCw, Vec2{0.97f, 0.03f}, std::nullopt},
        {"360 from the bottom, a quarter", ImageFillMethod::Radial360, 0, 0.25f, kCw, Vec2{0.25f, 0.25f},
         Vec2{0.75f, 0.25f}},
        {"360 from the bottom, a quarter back", ImageFillMethod::Radial360, 0, 0.25f, kCcw, Vec2{0.75f, 0.25f},
         Vec2{0.25f, 0.25f}},
        {"360 from the right, an eighth", ImageFillMethod::Radial360, 1, 0.125f, kCw, Vec2{0.9f, 0.4f},
         Vec2{0.6f, 0.1f}},
        {"360 from the top, half", ImageFillMethod::Radial360, 2, 0.5f, kCw, Vec2{0.75f, 0.75f}, Vec2{0.25f, 0.75f}},
        {"360 from the left, three quarters", ImageFillMethod::Radial360, 3, 0.75f, kCw, Vec2{0.75f, 0.25f},
         Vec2{0.25f, 0.25f}},
        {"180 on the bottom, half", ImageFillMethod::Radial180, 0, 0.5f, kCw, Vec2{0.25f, 0.75f}, Vec2{0.75f, 0.75f}},
        {"180 on the left, a quarter", ImageFillMethod::Radial180, 1, 0.25f, kCw, Vec2{0.2f, 0.9f}, Vec2{0.6f, 0.7f}},
        {"180 on the top, half back", ImageFillMethod::Radial180, 2, 0.5f, kCcw, Vec2{0.25f, 0.25f},
         Vec2{0.75f, 0.25f}},
        {"180 on the right, half", ImageFillMethod::Radial180, 3, 0.5f, kCw, Vec2{0.25f, 0.1f}, Vec2{0.25f, 0.9f}},
        {"90 at the bottom-left, half", ImageFillMethod::Radial90, 0, 0.5f, kCw, Vec2{0.2f, 0.8f}, Vec2{0.8f, 0.2f}},
        {"90 at the top-left, half", ImageFillMethod::Radial90, 1, 0.5f, kCw, Vec2{0.8f, 0.8f}, Vec2{0.2f, 0.2f}},
        {"90 at the top-right, a quarter back", ImageFillMethod::Radial90, 2, 0.25f, kCcw, Vec2{0.2f, 0.9f},
         Vec2{0.2f, 0.5f}},
        {"90 at the bottom-right, 90 %", ImageFillMethod::Radial90, 3, 0.9f, kCw, Vec2{0.25f, 0.75f},
         Vec2{0.97f, 0.9f}},
        {"an origin out of range acts as 0", ImageFillMethod::Horizontal, 7, 0.3f, kCw, Vec2{0.25f, 0.25f},
         Vec2{0.75f, 0.25f}},
    };
    Image* image = MakeImage({400, 400}, QuadrantSprite());
    image->SetType(ImageType::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        image->SetFillClockwise(c.clockwise);
        const RectF box = Bounds(*image);
        for (const bool direct : {true, false}) {
            const Picture frame = Frame(direct);
            const char* path = direct ? "" : " through the renderer";
            if (c.shown) {
                const Vec2 p = At(box, c.shown->x, c.shown->y);
                EXPECT_TRUE(Near(frame.At(p.x, p.y), QuadrantColor(c.shown->x, c.shown->y))) << "shown" << path;
            }
            if (c.hidden) {
                const Vec2 p = At(box, c.hidden->x, c.hidden->y);
                EXPECT_TRUE(Near(frame.At(p.x, p.y), kBlack)) << "hidden" << path;
            }
        }
    }
}

// Without a sprite the same parts are filled with the colour, and a turned rectangle turns
// its fill with it.
TEST_F(ImageTypesTest, FilledWithoutASpriteUsesTheColour) {
    const Color kPaint{1, 0, 1};
    Image* image = MakeImage({400, 200}, nullptr);
    image->SetColor(kPaint);
    image->SetType(ImageType::Filled);
    image->SetFillMethod(ImageFillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    Picture frame = Frame();
    RectF box = Bounds(*image);
    EXPECT_TRUE(Near(frame.At(box.x + 190, box.y + 100), kPaint));
    EXPECT_TRUE(Near(frame.At(box.x + 210, box.y + 100), kBlack));

    image->SetFillMethod(ImageFillMethod::Radial360);
    image->SetFillAmount(0.25f);
    frame = Frame();
    EXPECT_TRUE(Near(frame.At(box.x + 100, box.y + 50), kPaint)) << "the bottom-left quarter";
    EXPECT_TRUE(Near(frame.At(box.x + 300, box.y + 50), kBlack));
    EXPECT_TRUE(Near(frame.At(box.x + 100, box.y + 150), kBlack));

    // Half a turn: the bottom-left quarter of the image shows at the world's top-right.
    image->GetRect().SetRotationZ(180);
    frame = Frame();
    box = Bounds(*image);
    EXPECT_TRUE(Near(frame.At(box.x + 300, box.y + 150), kPaint));
    EXPECT_TRUE(Near(frame.At(box.x + 100, box.y + 50), kBlack));
}

}  // namespace
}  // namespace Platform
