// Tooltips from the shipped templates: one open tip per manager, fading in, sized on the frame
// after it shows, kept on the screen, following the object it explains and closing when that
// object goes; side tips; the touch-to-explain checker; and the keep-on-screen rule itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Core/Handle.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Picture.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/TipsExtra.h"
#include "UIFrame/Common/TipsManager.h"
#include "UIFrame/Common/TipsNormal.h"
#include "UIFrame/Common/TipsQuickChecker.h"
#include "UIFrame/Common/TipsSimple.h"
#include "WidgetFixture.h"

namespace WidgetTest {
namespace {

namespace Cmn = Velmont::CmnFuncForUI;
using Platform::Handle;
using Platform::Vec2;
using Platform::Vec3;
using Velmont::RsrcType;

// The screen's centre in pixels.
constexpr Vec3 kCentre{kScreenWidth / 2.0f, kScreenHeight / 2.0f, 0.0f};

// Each test drives one TipsManager through its Active... calls and then looks at the object behind
// manager->tips. The manager sits on a hand-built layer with a dimming background, an invisible
// close catcher and an empty holder that becomes the parent of the tips. Sizes are in design units
// and positions in pixels, at half a pixel per unit, so the tests multiply by kScale whenever they
// turn a size into a distance on the screen.
class TipsTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Platform::GameObject* layer = Platform::GameObject::Create("Tips", canvas);
        layer->GetRect().StretchToParent();
        Platform::GameObject* bg = Platform::GameObject::Create("BG", layer);
        bg->GetRect().StretchToParent();
        bg->AddComponent<Platform::Image>()->SetColor({0, 0, 0, 0.5f});
        Platform::GameObject* close = Platform::GameObject::Create("BtnClose", layer);
        close->GetRect().StretchToParent();
        // Alpha 0 keeps the catcher unseen while its image still gives the button something for a
        // tap to hit.
        close->AddComponent<Platform::Image>()->SetColor({0, 0, 0, 0});
        auto* button = close->AddComponent<Platform::Button>();
        {
            // All of the manager's references and template paths are assigned inside this scope,
            // so the manager is complete by the time the scope closes.
            Platform::BuildScope build;
            Platform::GameObject* holder = Platform::GameObject::Create("Manager", layer);
            holder->GetRect().StretchToParent();
            manager = holder->AddComponent<TipsManager>();
            manager->BG = bg->GetComponent<Platform::Image>();
            manager->BtnClose = button;
            manager->SimpleTips.path = "Prefabs/Common/Tips/SimpleTips";
            manager->NormalTips.path = "Prefabs/Common/Tips/NormalTips";
            manager->ExtraTips.path = "Prefabs/Common/Tips/ExtraTips";
        }
        // The button only forwards to CloseTips, so a tap and a direct call take the same path.
        button->OnClick().Add([this] { manager->CloseTips(); });
        // A 150 x 150 unit block, 75 x 75 pixels, stands for the object a tip explains. Tests that
        // need a watched source pass it on and then hide, destroy or move it.
        source = Block("Piece", canvas, {-100.0f, 200.0f}, {150.0f, 150.0f});
    }
    // The manager keeps its open tip as a TipsSimple, whichever kind it is. The cast gives null
    // both when nothing is open and when a one-line tip is open, so a non-null result also proves
    // the kind.
    TipsNormal* Detailed() const { return dynamic_cast<TipsNormal*>(manager->tips.Get()); }
    // Opens at the screen's centre, where an ordinary tip needs no push back from an edge. The
    // defaults mean no price, no watched source, no background and no catcher, so a test names
    // only what it is about.
    void OpenDetailed(const std::string& iTitle, const std::string& iContent, RsrcType iType = RsrcType::None,
                      int iCost = 0, int iInHand = 0, Platform::GameObject* iSource = nullptr, bool iBG = false,
                      bool iClose = false) {
        manager->ActiveNormalTips(kCentre, iTitle, iContent, iType, iCost, iInHand, iSource, iBG, iClose);
    }
    bool BGShown() const { return manager->BG->Enabled(); }
    // The catcher is transparent, so its state can't be read off the picture. It counts as on only
    // if the button is enabled and its image also takes the pointer; with either one missing this
    // is false.
    bool CloseOn() const {
        return manager->BtnClose->Enabled() && manager->BtnClose->GetComponent<Platform::Image>()->RaycastTarget();
    }

    TipsManager* manager = nullptr;
    Platform::GameObject* source = nullptr;
};

// Object identity tells refilling from replacing: a second tip of the same kind must reuse the
// object, while a tip of the other kind must end the old one before its own takes over.
TEST_F(TipsTest, OneLineTipsShareOneObjectAndADetailedTipReplacesIt) {
    Frames(1);
    EXPECT_FALSE(BGShown());
    EXPECT_FALSE(CloseOn());
    manager->ActiveSimpleTips(kCentre, "First");
    TipsSimple* tip = manager->tips.Get();
    ASSERT_NE(tip, nullptr);
    // A handle can still be asked about its object after that object is destroyed, which the raw
    // pointer in tip can't. The checks after each replacement depend on this.
    Handle<Platform::GameObject> simple(tip->GetGameObject());
    manager->ActiveSimpleTips(kCentre + Vec3{10, 0, 0}, "Second");
    EXPECT_EQ(manager->tips.Get(), tip);
    EXPECT_EQ(tip->Title->GetText(), "Second");
    // A refill moves the tip as well as changing its text: 10 pixels to the right of the first
    // request.
    EXPECT_EQ(tip->GetRect().Position(), (kCentre + Vec3{10, 0, 0}));
    EXPECT_EQ(tip->GetGameObject()->Parent(), manager->GetGameObject());

    OpenDetailed("Title", "Text");
    ASSERT_NE(Detailed(), nullptr);
    // No frame has run since the detailed tip was asked for, so the one-line tip has to be gone
    // within the call itself.
    EXPECT_FALSE(simple);
    Handle<Platform::GameObject> detailed(Detailed()->GetGameObject());
    OpenDetailed("Other", "Text");
    EXPECT_TRUE(detailed);
    EXPECT_EQ(Detailed()->Title->GetText(), "Other");

    manager->ActiveSimpleTips(kCentre, "Back");
    EXPECT_FALSE(detailed);
    // Three tips of alternating kinds have been opened by now, and the count of one shows that no
    // replaced object lingers under the manager.
    EXPECT_EQ(manager->GetGameObject()->ChildCount(), 1);
    manager->CloseTips();
    EXPECT_FALSE(manager->tips);
    // The manager lets go of its tip at once, but the children are counted only after a frame has
    // passed.
    Frames(1);
    EXPECT_EQ(manager->GetGameObject()->ChildCount(), 0);
}

// Alpha rises by three times the frame's duration, which makes a full fade last a third of a
// second.
TEST_F(TipsTest, ATipFadesInOverAThirdOfASecond) {
    manager->ActiveSimpleTips(kCentre, "Fade");
    const Platform::CanvasGroup* group = manager->tips->Canvas.Get();
    ASSERT_NE(group, nullptr);
    // Showing a tip sets it fully transparent before any frame has run, so it can't flash at full
    // strength first.
    EXPECT_EQ(group->Alpha(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(group->Alpha(), 3.0f * kFrame);
    // With the frame above that makes 22 steps of 3 * kFrame, enough to pass 1. The exact 1
    // expected here means that alpha stops there instead of running on.
    Frames(21);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // Refilled, it fades in again.
    manager->ActiveSimpleTips(kCentre, "Again");
    EXPECT_EQ(group->Alpha(), 0.0f);
}

// A size given in the call must survive the frame on which other tips are measured. Three frames
// are run so that a late resize would show. At 150 x 45 pixels the tip fits around the centre, so
// its position has no reason to change either.
TEST_F(TipsTest, ASizedOneLineTipTakesItsSizeAndKeepsIt) {
    manager->ActiveSimpleTips(kCentre, "Sized", {300.0f, 90.0f});
    TipsSimple* tip = manager->tips.Get();
    EXPECT_EQ(tip->GetRect().Size(), (Vec2{300.0f, 90.0f}));
    Frames(3);
    EXPECT_EQ(tip->GetRect().Size(), (Vec2{300.0f, 90.0f}));
    EXPECT_EQ(tip->GetRect().Position(), kCentre);
}

TEST_F(TipsTest, ADetailedTipSizesToItsTextsOnTheNextFrame) {
    // One unbroken run of 120 letters makes the content tall, so its height carries real weight in
    // the sum checked below.
    const std::string longText(120, 'w');
    OpenDetailed("Swordsman", "Strikes twice. " + longText);
    TipsNormal* tip = Detailed();
    ASSERT_NE(tip, nullptr);
    // Taken before the first frame, while the tip still has its earlier size. The last check
    // compares against it to prove that the measuring really happened.
    const Vec2 before = tip->GetRect().Size();
    Frames(1);
    const float title = tip->BaseRect->GetRect().Height();
    const float text = tip->Content->PreferredHeight();
    EXPECT_GT(text, 40.0f);
    // No price: the icon is 0 x 0 and counts nothing.
    EXPECT_EQ(tip->RsrcIcon->GetRect().Size(), (Vec2{0, 0}));
    EXPECT_FALSE(tip->Cost->Enabled());
    // Height is the title block, the price icon, the content and HeightPlus added up, with the
    // icon giving 0 here. Width comes from the title block and WidthPlus alone, so a longer
    // content makes the tip taller, not wider.
    EXPECT_FLOAT_EQ(tip->GetRect().Height(), title + text + static_cast<float>(tip->HeightPlus));
    EXPECT_FLOAT_EQ(tip->GetRect().Width(), tip->BaseRect->GetRect().Width() + static_cast<float>(tip->WidthPlus));
    EXPECT_NE(tip->GetRect().Size(), before);
}

// Having exactly the price counts as enough: 300 of 300 is green and 299 of 300 is red. The line
// reads in hand first and cost second, the reverse of the order in which the two numbers are
// passed.
TEST_F(TipsTest, APriceLineIsGreenWhenAffordableAndRedWhenShort) {
    struct Case {
        RsrcType type;
        int cost;
        int inHand;
        const char* sprite;
        const char* text;
        Platform::Color color;
    };
    // The cases run through one and the same tip, since a detailed tip is refilled rather than
    // rebuilt. Each case therefore also checks that icon, text and colour of the one before are
    // overwritten.
    for (const Case& c : {Case{RsrcType::Wood, 300, 300, "Icon_Old_Wood", "300 / 300", TipsNormal::kCostEnough},
                          Case{RsrcType::Wood, 300, 299, "Icon_Old_Wood", "299 / 300", TipsNormal::kCostShort},
                          Case{RsrcType::Gold, 300, 120, "Icon_Old_Gold", "120 / 300", TipsNormal::kCostShort},
                          Case{RsrcType::Iron, 5, 900, "Icon_Old_Iron", "900 / 5", TipsNormal::kCostEnough}}) {
        SCOPED_TRACE(c.text);
        OpenDetailed("Tower", "Shoots", c.type, c.cost, c.inHand);
        TipsNormal* tip = Detailed();
        // With a price the icon takes 40 x 25 units, and those 25 are the extra term in the height
        // checked after the frame.
        EXPECT_EQ(tip->RsrcIcon->GetRect().Size(), (Vec2{40.0f, 25.0f}));
        ASSERT_TRUE(tip->RsrcIcon->GetSprite());
        EXPECT_EQ(tip->RsrcIcon->GetSprite()->Name(), c.sprite);
        EXPECT_FALSE(tip->RsrcIcon->GetSprite()->IsPlaceholder());
        EXPECT_TRUE(tip->Cost->Enabled());
        EXPECT_EQ(tip->Cost->GetText(), c.text);
        EXPECT_EQ(tip->Cost->GetColor(), c.color);
        Frames(1);
        EXPECT_FLOAT_EQ(tip->GetRect().Height(), tip->BaseRect->GetRect().Height() + 25.0f +
                                                     tip->Content->PreferredHeight() +
                                                     static_cast<float>(tip->HeightPlus));
    }
    // Refilled without a price, the price line goes.
    OpenDetailed("Tower", "Shoots");
    EXPECT_EQ(Detailed()->RsrcIcon->GetRect().Size(), (Vec2{0, 0}));
    EXPECT_FALSE(Detailed()->Cost->Enabled());
}

// Empty texts are a case of their own: the size is exactly 0 x 0, so WidthPlus and HeightPlus are
// left out too instead of leaving an empty frame on the screen.
TEST_F(TipsTest, EmptyTextsShrinkTheTipToNothing) {
    OpenDetailed("", "");
    Frames(1);
    EXPECT_EQ(Detailed()->GetRect().Size(), (Vec2{0, 0}));
}

TEST_F(TipsTest, BackgroundAndCloseCatcherFollowTheRequestAndTheCatcherCloses) {
    // The last two arguments ask for the background and the catcher, each with its own flag.
    OpenDetailed("Title", "Text", RsrcType::None, 0, 0, nullptr, true, true);
    EXPECT_TRUE(BGShown());
    EXPECT_TRUE(CloseOn());
    Frames(1);
    Handle<Platform::GameObject> tip(Detailed()->GetGameObject());
    // A tap anywhere lands on the catcher (the tip lets the pointer through).
    Platform::Input::InjectDown(20.0f, 20.0f);
    // Press and release are both queued before the frame, so a single frame has to turn them into
    // a click. The point lies 20 pixels from the screen's corner, far from the tip's centre.
    Platform::Input::InjectUp(20.0f, 20.0f);
    Frames(1);
    EXPECT_FALSE(tip);
    EXPECT_FALSE(BGShown());
    EXPECT_FALSE(CloseOn());

    // Both were switched off by the closing. Opening a tip must not bring them back unless its own
    // flags ask for them.
    OpenDetailed("Title", "Text", RsrcType::None, 0, 0, nullptr, false, false);
    EXPECT_FALSE(BGShown());
    EXPECT_FALSE(CloseOn());
}

// The tip watches its source from frame to frame and closes itself through the manager, so
// background and catcher go off as they do after a tap.
TEST_F(TipsTest, ATipGoesWhenItsSourceIsHiddenOrDestroyed) {
    // Hiding has to come first, because after the second pass there is no source left to use.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        // Undoes the hiding of an earlier pass; a tip opened for a hidden source would have
        // nothing to stay open for.
        source->SetActive(true);
        OpenDetailed("Piece", "Text", RsrcType::None, 0, 0, source, true, true);
        EXPECT_TRUE(Detailed()->startWatch);
        Handle<Platform::GameObject> tip(Detailed()->GetGameObject());
        // Two frames with the source in place show that watching alone doesn't close the tip.
        Frames(2);
        ASSERT_TRUE(tip);
        if (destroy) {
            Platform::Destroy(source);
        } else {
            // Hiding a parent hides it too.
            source->SetActive(false);
        }
        Frames(1);
        EXPECT_FALSE(tip);
        EXPECT_FALSE(manager->tips);
        EXPECT_FALSE(BGShown());
        EXPECT_FALSE(CloseOn());
    }
    // Without a source, nothing is watched.
    OpenDetailed("Card", "Text");
    EXPECT_FALSE(Detailed()->startWatch);
    // The source object is destroyed by now, and a tip that was never given it stays open over
    // three frames.
    Frames(3);
    EXPECT_NE(Detailed(), nullptr);
}

// The tip keeps the offset it had from its source when it was opened, here 120 pixels above, and
// repeats the source's movement. The keep-on-screen rule is applied after that and may hold it
// back.
TEST_F(TipsTest, ATipFollowsItsMovingSourceAndStaysOnTheScreen) {
    const Vec3 start = source->GetRect().Position() + Vec3{0.0f, 120.0f, 0.0f};
    manager->ActiveNormalTips(start, "Piece", "Text", RsrcType::None, 0, 0, source, false, false);
    TipsNormal* tip = Detailed();
    // While the source rests the tip must not drift, even over the frame that gives it its size.
    Frames(2);
    EXPECT_EQ(tip->GetRect().Position(), start);
    source->GetRect().SetAnchoredPosition(source->GetRect().AnchoredPosition() + Vec2{60.0f, -100.0f});
    Frames(1);
    // 60 and -100 design units are 30 and -50 pixels here.
    EXPECT_EQ(tip->GetRect().Position(), (start + Vec3{30.0f, -50.0f, 0.0f}));
    // Dragged to the left edge, the tip comes along only as far as the screen lets it.
    source->GetRect().SetAnchoredPosition({-540.0f, 200.0f});
    Frames(1);
    // The tip has no sideways offset from its source, so its centre would land on the screen's
    // left edge with half of it outside. The rule pushes it in until its centre is half its width,
    // in pixels, from that edge.
    const float halfWidth = tip->GetRect().Width() * kScale / 2.0f;
    EXPECT_FLOAT_EQ(tip->GetRect().Position().x, halfWidth);
}

// The tip opens at (530, 30) exactly as asked, and only the following frame corrects it, when its
// size counts.
TEST_F(TipsTest, TipsNearAnEdgeAreBroughtBackOnTheNextFrame) {
    manager->ActiveSimpleTips({kScreenWidth - 10.0f, 30.0f, 0.0f}, "Corner");
    TipsSimple* tip = manager->tips.Get();
    // Pixels, not design units. The corner case needs a tip more than 20 pixels wide and 60 high;
    // a smaller one would already fit and stay where it was put.
    const Vec2 size = tip->GetRect().Size() * kScale;
    EXPECT_EQ(tip->GetRect().Position(), (Vec3{kScreenWidth - 10.0f, 30.0f, 0.0f}));
    Frames(1);
    EXPECT_FLOAT_EQ(tip->GetRect().Position().x, kScreenWidth - size.x / 2.0f);
    EXPECT_FLOAT_EQ(tip->GetRect().Position().y, size.y / 2.0f);
}

// Side tips are children of the detailed tip's Right and Left holders and are not tracked by the
// manager as its open tip. With no tip, or with a one-line tip, the request is dropped without an
// error.
TEST_F(TipsTest, SideTipsHangOffTheDetailedTipAndGoWithIt) {
    // Nothing to hang them on.
    manager->ActiveExtraTips("Fall", "Takes effect when it dies.", true);
    manager->ActiveSimpleTips(kCentre, "One line");
    manager->ActiveExtraTips("Fall", "Takes effect when it dies.", true);
    EXPECT_EQ(manager->GetGameObject()->ChildCount(), 1);

    OpenDetailed("Swordsman", "Strikes twice.");
    TipsNormal* tip = Detailed();
    // The last argument picks the side: true hangs the tip on the right and false on the left,
    // each below those already there.
    manager->ActiveExtraTips("Fall", "Takes effect when it dies.", true);
    manager->ActiveExtraTips("Kill", "Takes effect when it defeats an enemy.", true);
    manager->ActiveExtraTips("Counter", "Takes effect when it survives a hit.", false);
    ASSERT_EQ(tip->Right->ChildCount(), 2);
    ASSERT_EQ(tip->Left->ChildCount(), 1);
    auto* side = tip->Right->GetChild(0)->GetComponent<TipsExtra>();
    ASSERT_NE(side, nullptr);
    // A side tip is a separate type with a title and a content of its own, not a detailed tip, so
    // it has no price line or watched source to test.
    EXPECT_EQ(dynamic_cast<TipsNormal*>(side), nullptr);
    EXPECT_EQ(side->Title->GetText(), "Fall");
    EXPECT_EQ(side->Content->GetText(), "Takes effect when it dies.");
    EXPECT_EQ(side->Canvas->Alpha(), 0.0f);
    // The side tips are measured after they are shown, as the detailed tip is, so the layout is
    // compared only after two frames.
    Frames(2);
    EXPECT_FLOAT_EQ(side->GetRect().Height(), side->BaseRect->GetRect().Height() + side->Content->PreferredHeight() +
                                                  static_cast<float>(side->HeightPlus));
    // Stacked, and on their own sides of the tip.
    auto bounds = [](const Platform::Component* iPart) { return iPart->GetRect().WorldCorners().Bounds(); };
    const auto* second = tip->Right->GetChild(1)->GetComponent<TipsExtra>();
    const auto* left = tip->Left->GetChild(0)->GetComponent<TipsExtra>();
    // The y axis points up: y is a rectangle's lower edge and YMax its upper one. The second side
    // tip must therefore end at or below the place where the first begins.
    EXPECT_LE(bounds(second).YMax(), bounds(side).y);
    EXPECT_GE(bounds(side).x, bounds(tip).XMax());
    EXPECT_GE(bounds(second).x, bounds(tip).XMax());
    EXPECT_LE(bounds(left).XMax(), bounds(tip).x);
    // The first side tip lines up with the top of the detailed tip, and the stack grows downwards
    // from there.
    EXPECT_FLOAT_EQ(bounds(side).YMax(), bounds(tip).YMax());

    Handle<Platform::GameObject> hanging(side->GetGameObject());
    manager->CloseTips();
    Frames(1);
    EXPECT_FALSE(hanging);
}

// Pressing the icon opens a one-line tip of the given size and releasing it closes the tip, with
// the text looked up by ContentID.
TEST_F(TipsTest, TheQuickCheckerShowsItsTextWhileTouched) {
    Platform::GameObject* icon = Block("Help", canvas, {-300.0f, 0.0f}, {80.0f, 80.0f});
    auto* checker = icon->AddComponent<TipsQuickChecker>();
    checker->TipsMgr = manager;
    checker->ContentID = 129;
    checker->TipsWidth = 420;
    checker->TipsHeight = 90;
    Frames(1);
    Press(icon);
    TipsSimple* tip = manager->tips.Get();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Title->GetText(), Cmn::GetGameString(129));
    EXPECT_EQ(tip->GetRect().Size(), (Vec2{420.0f, 90.0f}));
    // 200 pixels, whatever the scale.
    EXPECT_EQ(tip->GetRect().Position(), (icon->GetRect().Position() + Vec3{200.0f, 0.0f, 0.0f}));
    Release(icon);
    EXPECT_FALSE(manager->tips);
}

TEST_F(TipsTest, ADetailedTipWithSideTipsIsLegible) {
    // The source block would show up in the picture, so it is hidden and a plain backdrop goes
    // behind everything. The colours counted below then come from the tips.
    source->SetActive(false);
    Block("Backdrop", canvas, {}, {1080.0f, 2160.0f})->GetComponent<Platform::Image>()->SetColor({0.5f, 0.55f, 0.5f});
    canvas->Find("Backdrop")->SetAsFirstSibling();
    // Opened left of the centre, at (162, 648), which leaves room for the side tip on the right.
    // Having 120 of 300 makes the price line red, the colour looked for later.
    manager->ActiveNormalTips({kScreenWidth * 0.3f, kScreenHeight * 0.6f, 0.0f}, "Watchtower",
                              "Shoots the nearest enemy every turn. Its range grows with its rank.", RsrcType::Wood,
                              300, 120, nullptr, false, false);
    manager->ActiveExtraTips("Range", "Three cells around the tower.", true);
    // Long enough for the sizing and the whole fade, which is over after 22 frames; a half-faded
    // tip would mix with the backdrop and miss the colour limits.
    Frames(30);
    const std::filesystem::path file = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screens" / "Tips.png";
    std::filesystem::create_directories(file.parent_path());
    Platform::App::SaveFramePNG(file, 1.0f);
    PlatformTest::Picture picture(file, 1.0f);
    ASSERT_TRUE(picture.Loaded());
    const Platform::RectF tip = Detailed()->GetRect().WorldCorners().Bounds();
    const Platform::RectF side = Detailed()->Right->GetChild(0)->GetRect().WorldCorners().Bounds();
    auto dark = [](Platform::Color c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.2f; };
    auto light = [](Platform::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.75f; };
    auto red = [](Platform::Color c) { return PlatformTest::SameColor(c, TipsNormal::kCostShort, 0.05f); };
    const float tipArea = tip.width * tip.height;
    // More than half of the tip's area must be its dark ground. The checks after it only ask for
    // enough light and red pixels to show that texts and price were drawn.
    EXPECT_GT(static_cast<float>(picture.Count(tip, dark)), tipArea * 0.5f);
    EXPECT_GT(picture.Count(tip, light), 100);
    EXPECT_GT(picture.Count(tip, red), 10);
    EXPECT_GT(picture.Count(side, light), 50);
}

// --- Keeping a panel on the screen (540 x 1080 pixels, half a pixel per unit)

TEST_F(TipsTest, SuitScreenRunsItsFourRulesInOrder) {
    struct Case {
        const char* name;
        Vec2 size;  // design units: 200 x 100 is 100 x 50 pixels
        Vec3 at;
        Vec3 expected;
    };
    // In pixels this is 1080 + 50 = 1130, the height where the top rule leaves a panel's upper
    // edge.
    const float top100 = kScreenHeight + 100 * kScale;  // 100 units beyond the top
    // Most panels are 100 x 50 pixels, so a centre may come no nearer than 50 to a side and 25 to
    // the bottom. The wide one is 600 pixels: the left rule moves it from 270 to 300, then the
    // right rule to 540 - 300 = 240. The tall one is 1200: lifted from 540 to 600, it then ends at
    // 1130 - 600 = 530.
    const Case cases[] = {
        {"inside", {200, 100}, {270, 540, 0}, {270, 540, 0}},
        {"left", {200, 100}, {20, 540, 0}, {50, 540, 0}},
        {"right", {200, 100}, {530, 540, 0}, {490, 540, 0}},
        {"bottom", {200, 100}, {270, 5, 0}, {270, 25, 0}},
        {"bottom-left corner", {200, 100}, {-30, -30, 0}, {50, 25, 0}},
        // The top rule puts the top edge 100 units above the screen's top, so a tip 10 units
        // over moves up, not down.
        {"top by 10 units", {200, 100}, {270, kScreenHeight - 25 + 10 * kScale, 0}, {270, top100 - 25, 0}},
        {"top-right corner", {200, 100}, {600, 1100, 0}, {490, top100 - 25, 0}},
        // Taller than the screen: the bottom rule lifts it, then the top rule puts its top 100
        // units beyond.
        {"taller than the screen", {200, 2400}, {270, 540, 0}, {270, top100 - 600, 0}},
        // Wider than the screen: the right rule has the last word.
        {"wider than the screen", {1200, 100}, {270, 540, 0}, {240, 540, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh panel, so no position carries over from the case before.
        Platform::GameObject* panel = Platform::GameObject::Create("Panel", canvas);
        panel->GetRect().SetSize(c.size);
        panel->GetRect().SetPosition(c.at);
        Cmn::SuitScreen(panel);
        EXPECT_FLOAT_EQ(panel->GetRect().Position().x, c.expected.x);
        EXPECT_FLOAT_EQ(panel->GetRect().Position().y, c.expected.y);
        Platform::Destroy(panel);
    }
    // A null panel is accepted and ignored; the test only has to get past this call.
    Cmn::SuitScreen(nullptr);

    // The top rule's edge, spelled out: the top ends 100 units beyond the screen's top.
    Platform::GameObject* panel = Platform::GameObject::Create("Panel", canvas);
    panel->GetRect().SetSize({200, 100});
    panel->GetRect().SetPosition({270, kScreenHeight - 25 + 10 * kScale, 0});
    // Adding half of the 50 pixel height turns the centre into the top edge: 1060 + 25 = 1085
    // before the call, and 1130 after it.
    const float topBefore = panel->GetRect().Position().y + 25;
    Cmn::SuitScreen(panel);
    const float topAfter = panel->GetRect().Position().y + 25;
    EXPECT_FLOAT_EQ(topAfter - kScreenHeight, 100 * kScale);
    EXPECT_GT(topAfter, topBefore);
}

}  // namespace
}  // namespace WidgetTest
