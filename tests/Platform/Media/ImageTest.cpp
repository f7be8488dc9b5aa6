/*
 * Checks the Image and RawImage components through a canvas built fresh for each test. Some tests
 * set properties and read them back, others render the scene into a SoftwareTarget and sample
 * single pixels, and one asks Input which object lies under a point. The canvas is 1080 by 2160 in
 * the drawing tests, so an object placed at the default position is centred on pixel (540, 1080).
 * The sprite path test also relies on the log lines that the fixture gathers in infos.
 */
#include "Core/HeadlessFixture.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RawImage.h"

#include <SDL.h>

#include <cmath>
#include <limits>
#include <utility>

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;

class ImageTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        canvas = MakeCanvas();
    }
    // The position is an offset from the canvas centre, so leaving iAt out puts the object in the
    // middle.
    GameObject* MakeImageObject(const std::string& iName, Vec2 iSize, Vec2 iAt = {}) {
        GameObject* object = GameObject::Create(iName, canvas);
        object->GetRect().SetSizeDelta(iSize);
        object->GetRect().SetAnchoredPosition(iAt);
        return object;
    }
    GameObject* canvas = nullptr;
};

TEST_F(ImageTest, NativeSizeTakesTheSpritePixels) {
    Image* image = MakeImageObject("Icon", {10, 10})->AddComponent<Image>();
    image->SetNativeSize();
    EXPECT_EQ(image->GetRect().Size(), Vec2(10, 10)) << "nothing happens without a sprite";
    image->SetSprite(Sprite::Solid("Gold", 64, 32, Color(1, 1, 0)));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRect().Size(), Vec2(64, 32));
    EXPECT_EQ(image->GetSprite()->Name(), "Gold");
}

TEST_F(ImageTest, AnUnknownSpritePathShowsThePlaceholderAndIsLogged) {
    // The asset root is static and shared with other tests, so the old value is kept to be put
    // back at the end.
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(VELMONT_ASSETS);
    Image* image = MakeImageObject("Portrait", {100, 100})->AddComponent<Image>();
    image->SetSpritePath("UI/Characters/NoSuchSpeaker");
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_TRUE(image->GetSprite()->IsPlaceholder());
    EXPECT_EQ(image->GetSprite()->Name(), "NoSuchSpeaker");
    // Only the path is searched for, so the wording of the log line may change freely.
    bool logged = false;
    for (const std::string& line : infos) {
        logged = logged || line.find("UI/Characters/NoSuchSpeaker") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    // The loader itself still answers "nothing".
    EXPECT_EQ(Resources::Load<Sprite>("UI/Characters/NoSuchSpeaker"), nullptr);
    Resources::SetRoot(oldRoot);
}

TEST_F(ImageTest, DrawsTheSpriteTintedOrItsColourAlone) {
    MakeImageObject("Plain", {200, 200}, {-300, 0})->AddComponent<Image>()->SetColor(Color(0, 0, 1));
    Image* tinted = MakeImageObject("Tinted", {200, 200}, {300, 0})->AddComponent<Image>();
    // The sprite is white, so low green on the right shows that the colour multiplies the sprite's
    // pixels.
    tinted->SetSprite(Sprite::Solid("White", 8, 8, Color::White()));
    tinted->SetColor(Color(1, 0, 0));
    Image* hidden = MakeImageObject("Clear", {200, 200}, {0, 0})->AddComponent<Image>();
    // Full green with alpha 0: if alpha were ignored, the middle pixel would come out green.
    hidden->SetColor(Color(0, 1, 0, 0));
    SoftwareTarget target(1080, 2160, 1.0f);
    target.RenderScene();
    // With x offsets of -300, 300 and 0 from the centre at 540, the samples at 240, 840 and 540
    // hit the middle of each 200 wide square.
    const Color left = target.PixelAt(240, 1080);
    const Color right = target.PixelAt(840, 1080);
    const Color middle = target.PixelAt(540, 1080);
    EXPECT_GT(left.b, 0.9f);
    EXPECT_GT(right.r, 0.9f);
    EXPECT_LT(right.g, 0.1f);
    EXPECT_LT(middle.g, 0.1f) << "alpha 0 draws nothing";
}

TEST_F(ImageTest, TheRaycastSwitchDecidesWhetherItCatchesThePointer) {
    GameObject* back = MakeImageObject("Back", {400, 400});
    back->AddComponent<Image>();
    GameObject* front = MakeImageObject("Front", {200, 200});
    Image* frontImage = front->AddComponent<Image>();
    // Both objects cover the centre. The later sibling wins until its switch goes off, and then
    // the pointer falls through to the one behind.
    EXPECT_EQ(Input::Raycast({540, 1080}), front);
    frontImage->SetRaycastTarget(false);
    EXPECT_EQ(Input::Raycast({540, 1080}), back);
}

// Values as a layout file may hold them: out of range, negative, not a number.
TEST_F(ImageTest, FillAndSliceSettingsAreKeptInRange) {
    Image* image = MakeImageObject("Bar", {100, 20})->AddComponent<Image>();
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    // Amounts are limited to the range 0 to 1, and NaN becomes 0, which a plain pair of
    // comparisons could let through.
    const std::pair<float, float> amounts[] = {{1.5f, 1.0f}, {-0.25f, 0.0f}, {nan, 0.0f}, {0.4f, 0.4f}};
    for (const auto& [given, kept] : amounts) {
        image->SetFillAmount(given);
        EXPECT_EQ(image->FillAmount(), kept) << given;
    }
    // Each side is judged alone: the negative, NaN and infinite ones become 0 while the valid 12
    // stays.
    image->SetBorder({-3.0f, nan, 12.0f, inf});
    EXPECT_EQ(image->Border(), (Borders{0.0f, 0.0f, 12.0f, 0.0f}));
    // A multiplier that is zero, negative or infinite falls back to 1, not to the nearest valid
    // value.
    const std::pair<float, float> multipliers[] = {{0.0f, 1.0f}, {-2.0f, 1.0f}, {inf, 1.0f}, {2.5f, 2.5f}};
    for (const auto& [given, kept] : multipliers) {
        image->SetPixelsPerUnitMultiplier(given);
        EXPECT_EQ(image->PixelsPerUnitMultiplier(), kept) << given;
    }
}

TEST_F(ImageTest, RawImageDrawsItsPicture) {
    RawImage* raw = MakeImageObject("Video", {200, 200})->AddComponent<RawImage>();
    // SDL_FreeSurface is the deleter, so the surface lives until its last shared owner lets go.
    std::shared_ptr<SDL_Surface> picture(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888),
                                         SDL_FreeSurface);
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 0, 255, 0, 255));
    raw->SetTexture(picture);
    SoftwareTarget target(1080, 2160, 1.0f);
    // The 4 by 4 picture is stretched over the 200 by 200 rectangle, so the centre pixel shows its
    // opaque green.
    target.RenderScene();
    EXPECT_GT(target.PixelAt(540, 1080).g, 0.9f);
    EXPECT_LT(target.PixelAt(540, 1080).r, 0.1f);
}

}  // namespace
}  // namespace Platform
