// Rectangle masks and texts clipped to their box, rendered headless at half size and checked by
// region, with the pointer raycast through the same tree.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Core/HeadlessFixture.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/Text.h"
#include "UI/Picture.h"
#include "UI/SolidGraphic.h"

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;
using PlatformTest::MakeBox;
using PlatformTest::Near;
using PlatformTest::Picture;
using PlatformTest::SameColor;

const Color kRed{1, 0, 0};
const Color kGreen{0, 1, 0};
const Color kBlue{0, 0, 1};
const Color kYellow{1, 1, 0};
const Color kGrey{0.3f, 0.3f, 0.3f};
const Color kBlack{0, 0, 0};

// The screen's centre in world pixels.
constexpr float kX = 540.0f;
constexpr float kY = 1080.0f;

// Fills a square twice its rectangle's size: a graphic that draws beyond its own box.
class Halo : public Graphic {
public:
    explicit Halo(Color iColor) { SetColor(iColor); }
    void Draw(RenderContext& ioContext, const DrawArgs& iArgs) override {
        const RectF r = WorldQuad().Bounds();
        const float dx = r.width / 2;
        const float dy = r.height / 2;
        ioContext.FillQuad({{{r.x - dx, r.y - dy}, {r.XMax() + dx, r.y - dy}, {r.XMax() + dx, r.YMax() + dy},
                             {r.x - dx, r.YMax() + dy}}},
                           DrawColor(iArgs));
    }
};

class RectMaskTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        canvas = MakeCanvas();
        // Behind everything, so that the pointer has something to fall through to.
        back = MakeBox("Back", canvas, {1080, 2160}, {}, kBlack);
    }
    // A masked object without a graphic of its own.
    GameObject* MakeMask(const std::string& iName, GameObject* iParent, Vec2 iSize, Vec2 iAt = {}) {
        GameObject* mask = GameObject::Create(iName, iParent);
        mask->GetRect().SetSizeDelta(iSize);
        mask->GetRect().SetAnchoredPosition(iAt);
        mask->AddComponent<RectMask>();
        return mask;
    }
    static Picture Frame() {
        SoftwareTarget target(540, 1080, 0.5f);
        target.RenderScene(kBlack);
        return Picture(target.Surface(), 0.5f);
    }

    GameObject* canvas = nullptr;
    GameObject* back = nullptr;
};

// A 400 x 400 mask at the centre with a halo of its own 800 units wide; below it a strip 800
// wide, a bar 800 tall under the strip, and a child on a canvas of its own drawn above
// everything. Only the subtree is limited; the sibling after the mask is not.
TEST_F(RectMaskTest, ClipsTheSubtreeAndItsHitsButNotItsOwnGraphic) {
    GameObject* mask = MakeMask("Mask", canvas, {400, 400});
    mask->AddComponent<Halo>(kBlue)->SetRaycastTarget(false);
    GameObject* strip = MakeBox("Strip", mask, {800, 100}, {}, kRed);
    GameObject* bar = MakeBox("Bar", strip, {60, 800}, {}, kGreen);
    GameObject* lifted = MakeBox("Lifted", mask, {100, 800}, {150, 0}, kYellow);
    auto* liftedCanvas = lifted->AddComponent<Canvas>();
    liftedCanvas->SetOverrideSorting(true);
    liftedCanvas->SetSortingOrder(3);
    GameObject* sibling = MakeBox("Sibling", canvas, {100, 100}, {0, -350}, kGrey);

    const Picture frame = Frame();
    EXPECT_TRUE(Near(frame.At(kX - 150, kY), kRed));
    EXPECT_TRUE(Near(frame.At(kX, kY + 150), kGreen));
    EXPECT_TRUE(Near(frame.At(kX + 150, kY + 150), kYellow));
    EXPECT_TRUE(Near(frame.At(kX - 250, kY), kBlue)) << "the strip is cut at the mask; the mask's own halo is not";
    EXPECT_TRUE(Near(frame.At(kX, kY + 250), kBlue)) << "the whole subtree is limited";
    EXPECT_TRUE(Near(frame.At(kX + 150, kY + 250), kBlue)) << "a canvas of its own is limited too";
    EXPECT_TRUE(Near(frame.At(kX - 350, kY), kBlue));
    EXPECT_TRUE(Near(frame.At(kX, kY - 350), kGrey)) << "the sibling after the mask is drawn whole";
    EXPECT_TRUE(Near(frame.At(kX + 450, kY), kBlack));

    EXPECT_EQ(Input::Raycast({kX - 150, kY}), strip);
    EXPECT_EQ(Input::Raycast({kX, kY + 150}), bar);
    EXPECT_EQ(Input::Raycast({kX + 150, kY + 150}), lifted);
    EXPECT_EQ(Input::Raycast({kX - 250, kY}), back) << "the clipped part of the strip is not hit";
    EXPECT_EQ(Input::Raycast({kX, kY + 300}), back);
    EXPECT_EQ(Input::Raycast({kX + 150, kY + 300}), back);
    EXPECT_EQ(Input::Raycast({kX, kY - 350}), sibling);
}

TEST_F(RectMaskTest, NestedMasksIntersect) {
    GameObject* outer = MakeMask("Outer", canvas, {400, 400});
    GameObject* inner = MakeMask("Inner", outer, {400, 400}, {200, 200});
    GameObject* fill = MakeBox("Fill", inner, {1000, 1000}, {}, kRed);

    const Picture frame = Frame();
    // Outer covers x, y in [-200, 200] around the centre, inner [0, 400]: both, [0, 200].
    EXPECT_TRUE(Near(frame.At(kX + 100, kY + 100), kRed));
    EXPECT_TRUE(Near(frame.At(kX + 190, kY + 10), kRed));
    EXPECT_TRUE(Near(frame.At(kX + 300, kY + 300), kBlack)) << "inside the inner mask only";
    EXPECT_TRUE(Near(frame.At(kX + 100, kY + 300), kBlack));
    EXPECT_TRUE(Near(frame.At(kX - 100, kY - 100), kBlack)) << "inside the outer mask only";
    EXPECT_EQ(frame.Count({kX - 500, kY - 500, 1000, 1000}, [](Color c) { return SameColor(c, kRed); }), 100 * 100)
        << "exactly the 200 x 200 overlap, at half size";

    EXPECT_EQ(Input::Raycast({kX + 100, kY + 100}), fill);
    EXPECT_EQ(Input::Raycast({kX + 300, kY + 300}), back);
    EXPECT_EQ(Input::Raycast({kX - 100, kY - 100}), back);
}

// A turned mask clips to the upright box around it.
TEST_F(RectMaskTest, AMaskUnderATurnedParentClipsToItsBounds) {
    GameObject* turned = GameObject::Create("Turned", canvas);
    turned->GetRect().SetRotationZ(45);
    GameObject* mask = MakeMask("Mask", turned, {200, 200});
    // A strip along the mask's own x axis, far longer than the mask.
    GameObject* strip = MakeBox("Strip", mask, {1000, 40}, {}, kRed);
    ASSERT_NEAR(mask->GetComponent<RectMask>()->ClipRect().width, 200.0f * std::sqrt(2.0f), 0.01f);

    const Picture frame = Frame();
    // Along the strip, d units from the centre, is the world point (d, d) / sqrt 2. The box
    // around the diamond reaches 141 units out on each axis.
    const auto along = [](float d) { return Vec2{kX + d / std::sqrt(2.0f), kY + d / std::sqrt(2.0f)}; };
    for (const float d : {50.0f, 120.0f, 180.0f, -180.0f}) {
        SCOPED_TRACE(d);
        EXPECT_TRUE(Near(frame.At(along(d).x, along(d).y), kRed)) << "inside the box";
        EXPECT_EQ(Input::Raycast(along(d)), strip);
    }
    for (const float d : {220.0f, 400.0f, -220.0f}) {
        SCOPED_TRACE(d);
        EXPECT_TRUE(Near(frame.At(along(d).x, along(d).y), kBlack)) << "outside the box";
        EXPECT_EQ(Input::Raycast(along(d)), back);
    }
}

// The mask's switch, from one frame to the next with the same reused draw lists.
TEST_F(RectMaskTest, ADisabledMaskClipsNothing) {
    GameObject* mask = MakeMask("Mask", canvas, {200, 200});
    GameObject* strip = MakeBox("Strip", mask, {800, 100}, {}, kRed);
    auto* component = mask->GetComponent<RectMask>();
    SoftwareTarget target(540, 1080, 0.5f);
    const auto redAt = [&](float x) { return Near(Picture(target.Surface(), 0.5f).At(x, kY), kRed); };

    target.RenderScene(kBlack);
    EXPECT_FALSE(redAt(kX + 300));
    component->SetEnabled(false);
    target.RenderScene(kBlack);
    EXPECT_TRUE(redAt(kX + 300));
    EXPECT_TRUE(redAt(kX - 300));
    EXPECT_EQ(Input::Raycast({kX + 300, kY}), strip);
    component->SetEnabled(true);
    target.RenderScene(kBlack);
    EXPECT_FALSE(redAt(kX + 300));
    EXPECT_TRUE(redAt(kX + 50));
    EXPECT_EQ(Input::Raycast({kX + 300, kY}), back);
}

// Glyph pixels over the black background: the ink's hue, antialiased edges included.
bool IsInk(Color iPixel) { return iPixel.r > 0.2f && iPixel.b < 0.1f && std::abs(iPixel.g - iPixel.r) < 0.12f; }

RectF Grown(const RectF& iRect, float iBy) {
    return {iRect.x - iBy, iRect.y - iBy, iRect.width + 2 * iBy, iRect.height + 2 * iBy};
}

class TextClipTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameObject* object = GameObject::Create("Label", MakeCanvas());
        object->GetRect().SetSizeDelta({300, 60});
        text = object->AddComponent<Text>();
        text->SetFontSize(56);
        text->SetColor(kYellow);
        text->SetWrap(false);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetText("Overflowing on both sides Ag");
    }
    // Ink inside the text's box and in a band around it (the box grown by iBand units).
    std::pair<int, int> Ink(float iBand = 400.0f) const {
        SoftwareTarget target(540, 1080, 0.5f);
        target.RenderScene(kBlack);
        const Picture frame(target.Surface(), 0.5f);
        const RectF box = text->GetRect().WorldCorners().Bounds();
        const int inside = frame.Count(box, IsInk);
        return {inside, frame.Count(Grown(box, iBand), IsInk) - frame.Count(Grown(box, 1), IsInk)};
    }
    Text* text = nullptr;
};

TEST_F(TextClipTest, GlyphsOutsideTheBoxAreCutOnlyWhenAsked) {
    const auto [inside, outside] = Ink();
    EXPECT_GT(inside, 500);
    EXPECT_GT(outside, 500) << "overflow shows by default";

    text->SetClipToRect(true);
    const auto [clippedInside, clippedOutside] = Ink();
    EXPECT_EQ(clippedOutside, 0);
    EXPECT_EQ(clippedInside, inside) << "what lies inside is drawn as before";

    // The cut follows the text's own rectangle when it turns.
    text->GetRect().SetRotationZ(90);
    const auto [turnedInside, turnedOutside] = Ink();
    EXPECT_EQ(turnedOutside, 0);
    EXPECT_GT(turnedInside, 500);
}

}  // namespace
}  // namespace Platform
