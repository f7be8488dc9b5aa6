// Buttons: every reaction over a real press and release, their sounds, and the hold tip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Handle.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/TipsManager.h"
#include "UIFrame/Common/TipsSimple.h"
#include "WidgetFixture.h"

namespace WidgetTest {
namespace {

using Velmont::BtnReactionType;
using Platform::Vec3;

// Builds one button under the root canvas, drives it with injected pointer presses and releases,
// and compares what the screen, the log of played sounds and the tip manager hold afterwards.
// MakeButton wires the button and keeps it in a member that the press helpers and Now read, so a
// check applies to the button made last. The table test walks the reactions through one press and
// release, and the tests after it cover drift and missing sounds. The second fixture adds a tip
// manager and measures holding time in frames of 1/64 s, so that 32 frames after the press make
// half a second.
constexpr Platform::Color kGrey{163.0f / 255.0f, 163.0f / 255.0f, 163.0f / 255.0f, 1.0f};
constexpr Platform::Color kYellow{1.0f, 212.0f / 255.0f, 0.0f, 1.0f};
constexpr Platform::Color kStart{0.1f, 0.2f, 0.3f, 1.0f};

class WidgetButtonTest : public WidgetFixture {
protected:
    // A button of 200 x 100 units at (40, -60) from the screen centre, with its two pictures and
    // its label, and a player for its sounds.
    BtnBaseCtrler& MakeButton(BtnReactionType iType, int iValue) {
        // Replaces the member, so a second call leaves the earlier button in the scene unless the
        // test destroys it; both would lie at the same place.
        button = Block("Btn", canvas, {40.0f, -60.0f}, {200.0f, 100.0f});
        Platform::GameObject* img = Block("Img", button, {}, {200.0f, 100.0f});
        Platform::GameObject* bg = Block("BG", button, {}, {200.0f, 100.0f});
        // Both pictures cover the whole button. Taking them out of the pointer's hits leaves the
        // press to the button's own Image, which Block added.
        img->GetComponent<Platform::Image>()->SetRaycastTarget(false);
        bg->GetComponent<Platform::Image>()->SetRaycastTarget(false);
        // The resting look is Img on and BG off, so a true pressedBg in the table means that the
        // press switched it on.
        bg->GetComponent<Platform::Image>()->SetEnabled(false);
        Platform::GameObject* label = Platform::GameObject::Create("Label", button);
        auto* text = label->AddComponent<Platform::Text>();
        // A colour that is neither kYellow nor kGrey, so a label left alone can be told from one
        // recoloured by the press or by the release.
        text->SetColor(kStart);
        auto* ctrler = button->AddComponent<BtnBaseCtrler>();
        ctrler->BtnPress = iType;
        ctrler->PressValue = iValue;
        ctrler->BtnImg = img->GetComponent<Platform::Image>();
        ctrler->BGImg = bg->GetComponent<Platform::Image>();
        ctrler->BtnText = text;
        ctrler->AudioPlayer = button->AddComponent<Platform::AudioSource>();
        ctrler->AudioPress = Tone("press");
        ctrler->AudioUp = Tone("up");
        // The canvas sits on the button itself; the tip tests read its OverrideSorting to see
        // whether the button was lifted above the rest.
        ctrler->canvas = button->AddComponent<Platform::Canvas>();
        return *ctrler;
    }

    // What a reaction can change.
    struct Look {
        Vec3 scale;
        Vec3 local;
        float rotation;
        bool img;
        bool bg;
        Platform::Color text;
    };
    // The transform comes from the member button and the rest from iButton, so pass the controller
    // of the button made last.
    Look Now(const BtnBaseCtrler& iButton) const {
        const Platform::Rect& rect = button->GetRect();
        return {rect.LocalScale(), rect.LocalPosition(), rect.RotationZ(), iButton.BtnImg->Enabled(),
                iButton.BGImg->Enabled(), iButton.BtnText->GetColor()};
    }

    // Owned by the scene, not by the fixture: after Platform::Destroy the pointer is stale until
    // MakeButton sets it again.
    Platform::GameObject* button = nullptr;
};

// One row of the reaction table. The look after the release needs few fields of its own, because
// apart from the label colour every row must return to the resting look.
struct ReactionCase {
    const char* name;
    BtnReactionType type;
    int value;
    // Expected after the press, then after the release.
    Vec3 pressedScale;
    // An offset from the place before the press, in design units, not a position: {0, 15, 0} means
    // 15 units up from wherever the button rested.
    Vec3 pressedMove;
    float pressedTurn;
    bool pressedImg;
    bool pressedBg;
    bool pressedYellow;
    // Decides the label colour at both moments: kYellow while pressed and kGrey after the release,
    // or kStart throughout.
    bool recolours;
};

constexpr Vec3 kOne{1.0f, 1.0f, 1.0f};

TEST_F(WidgetButtonTest, EachReactionOverAPressAndItsRelease) {
    const ReactionCase cases[] = {
        {"None", BtnReactionType::None, 50, kOne, {}, 0, true, false, false, false},
        {"Effect", BtnReactionType::Effect, 50, kOne, {}, 0, true, false, false, false},
        {"ChangeImg", BtnReactionType::ChangeImg, 0, kOne, {}, 0, false, true, false, false},
        {"AvtiveImg", BtnReactionType::AvtiveImg, 0, kOne, {}, 0, true, true, false, false},
        {"Scale 80", BtnReactionType::Scale, 80, {0.8f, 0.8f, 0.8f}, {}, 0, true, false, false, false},
        {"Scale 125", BtnReactionType::Scale, 125, {1.25f, 1.25f, 1.25f}, {}, 0, true, false, false, false},
        // A percentage of 0 or below names no size: the button keeps its scale.
        {"Scale 0", BtnReactionType::Scale, 0, kOne, {}, 0, true, false, false, false},
        {"Scale -50", BtnReactionType::Scale, -50, kOne, {}, 0, true, false, false, false},
        {"Vertical", BtnReactionType::Vertical, 15, kOne, {0, 15, 0}, 0, true, false, false, false},
        {"Horizontal", BtnReactionType::Horizontal, -20, kOne, {-20, 0, 0}, 0, true, false, false, false},
        {"Rotate", BtnReactionType::Rotate, 30, kOne, {}, 30, true, false, false, false},
        {"ChgImgAndColor", BtnReactionType::ChgImgAndColor, 0, kOne, {}, 0, false, true, true, true},
    };
    for (const ReactionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each row starts the app again by hand. The sound
        // checks need this: they expect exactly one press sound, which a list carried over from
        // the previous row would break.
        Platform::App::ResetForTesting();
        // The component types are registered again after the reset, before any object of the new
        // row is created.
        Velmont::CmnFuncForUI::RegisterComponentTypes();
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        canvas->AddComponent<Platform::CanvasScaler>();
        BtnBaseCtrler& ctrler = MakeButton(c.type, c.value);
        Frames(1);
        // Position checks are relative to this look, so the table need not know where the button
        // stands.
        const Look before = Now(ctrler);

        // Press also runs one frame, so the reaction has already been applied when the look is
        // taken.
        Press(button);
        Look look = Now(ctrler);
        EXPECT_TRUE(ctrler.IsHeld());
        // A tolerance, because 0.8 has no exact float form and the controller may reach it by
        // another calculation than the literal.
        EXPECT_NEAR(look.scale.x, c.pressedScale.x, 1e-5f);
        EXPECT_NEAR(look.scale.y, c.pressedScale.y, 1e-5f);
        // For Horizontal with -20 the expected x is the resting x minus 20, while y must not move
        // at all.
        EXPECT_FLOAT_EQ(look.local.x, before.local.x + c.pressedMove.x);
        EXPECT_FLOAT_EQ(look.local.y, before.local.y + c.pressedMove.y);
        EXPECT_FLOAT_EQ(look.rotation, c.pressedTurn);
        EXPECT_EQ(look.img, c.pressedImg);
        EXPECT_EQ(look.bg, c.pressedBg);
        EXPECT_EQ(look.text, c.recolours ? kYellow : kStart);
        EXPECT_EQ(PlayedClips(), std::vector<std::string>{"press"});

        Release(button);
        look = Now(ctrler);
        EXPECT_FALSE(ctrler.IsHeld());
        // Back to full size for every row, including Scale 80 and Scale 125.
        EXPECT_NEAR(look.scale.x, 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(look.local.x, before.local.x);
        EXPECT_FLOAT_EQ(look.local.y, before.local.y);
        EXPECT_FLOAT_EQ(look.rotation, 0.0f);
        EXPECT_TRUE(look.img);
        EXPECT_FALSE(look.bg);
        // The recolouring reaction does not give the label its first colour back: it goes from
        // kStart to yellow and ends grey.
        EXPECT_EQ(look.text, c.recolours ? kGrey : kStart);
        // The list grows over the whole row, so this also proves that neither sound was played
        // twice.
        EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"press", "up"}));
        // The sounds play at main x effect volume.
        EXPECT_FLOAT_EQ(Audio().Plays().back().volume, 0.4f);
    }
}

TEST_F(WidgetButtonTest, RepeatedPressesDoNotDrift) {
    BtnBaseCtrler& ctrler = MakeButton(BtnReactionType::Vertical, 12);
    const Vec3 start = button->GetRect().LocalPosition();
    // Each click moves the button by 12 units and back. If a release failed to undo the move, five
    // clicks would leave it up to 60 units away, and the exact comparison below catches much
    // smaller errors.
    for (int i = 0; i < 5; ++i) Click(button);
    EXPECT_EQ(button->GetRect().LocalPosition(), start);
    // A release that lands elsewhere still reaches the pressed button.
    Press(button);
    // In pixels. The button's centre is at x = 270 + 40 * 0.5 = 290 and it is 100 pixels wide, so
    // it spans 240 to 340 and x = 10 is well outside it.
    Platform::Input::InjectUp(10.0f, 10.0f);
    Frames(1);
    EXPECT_EQ(button->GetRect().LocalPosition(), start);
    EXPECT_FALSE(ctrler.IsHeld());
}

TEST_F(WidgetButtonTest, NoPlayerOrNoClipPlaysNothing) {
    BtnBaseCtrler& ctrler = MakeButton(BtnReactionType::None, 0);
    // Without its clip the press is silent, but the release must still play its own.
    ctrler.AudioPress = nullptr;
    Click(button);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"up"});
    // Empties the controller's reference to the player; the AudioSource component itself stays on
    // the button.
    ctrler.AudioPlayer.Reset();
    Click(button);
    // Unchanged from the first click: the list is cumulative, so the second click added nothing.
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"up"});
}

// --- The hold tip

class WidgetHoldTipTest : public WidgetButtonTest {
protected:
    // The base SetUp has to come first, since it creates the canvas that the tip layer hangs on.
    void SetUp() override {
        WidgetButtonTest::SetUp();
        Platform::GameObject* layer = Platform::GameObject::Create("Tips", canvas);
        layer->GetRect().StretchToParent();
        manager = layer->AddComponent<TipsManager>();
        // The manager is given paths instead of ready objects, so showing a tip in these tests
        // goes through the shipped prefab.
        manager->SimpleTips.path = "Prefabs/Common/Tips/SimpleTips";
        manager->NormalTips.path = "Prefabs/Common/Tips/NormalTips";
        manager->ExtraTips.path = "Prefabs/Common/Tips/ExtraTips";
    }
    // A Scale 80 button with the tip text 114, 60 units right of and 150 units above it.
    BtnBaseCtrler& MakeTipButton() {
        BtnBaseCtrler& ctrler = MakeButton(BtnReactionType::Scale, 80);
        ctrler.BtnDes = 114;
        // Both this reference and a text number other than 0 are needed for a tip;
        // NoTipWithoutATextOrAManager takes them away in turn.
        ctrler.TipsMgr = manager;
        ctrler.TipsXValue = 60;
        ctrler.TipsYValue = 150;
        return ctrler;
    }
    // Presses and keeps the pointer down for iFrames more frames.
    void Hold(int iFrames) {
        // Press already runs a frame with the pointer down, and iFrames are counted after it. No
        // release is injected, so the caller ends the hold.
        Press(button);
        Frames(iFrames);
    }

    // Lives on the layer under the canvas and is shared by the buttons of a test, so it outlasts a
    // destroyed button.
    TipsManager* manager = nullptr;
};

TEST_F(WidgetHoldTipTest, ReleasedBeforeTheHoldTimeShowsNoTip) {
    BtnBaseCtrler& ctrler = MakeTipButton();
    Hold(31);  // 0.484 s after the press
    EXPECT_FALSE(manager->tips);
    // The tip is a delayed call looked up by method name, so renaming the method means changing
    // this string too.
    EXPECT_TRUE(ctrler.IsInvoking("Hehe"));
    Release(button);
    EXPECT_FALSE(ctrler.IsInvoking("Hehe"));
    // 64 frames are a full second, twice the hold time, so a delayed call that survived the
    // release would have shown its tip by now.
    Frames(64);
    EXPECT_FALSE(manager->tips);
    EXPECT_NEAR(button->GetRect().LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(WidgetHoldTipTest, HeldButtonShowsItsTipEnlargedOnTopAndReleaseEndsIt) {
    BtnBaseCtrler& ctrler = MakeTipButton();
    // In pixels and taken before the press. The tip is expected at 60 * 0.5 = 30 and 150 * 0.5 =
    // 75 pixels from this point.
    const Vec3 at = button->GetRect().Position();
    Hold(32);  // 0.5 s after the press
    // Stops the test here if no tip came, because the lines below dereference it.
    ASSERT_TRUE(manager->tips);
    TipsSimple* tip = manager->tips.Get();
    EXPECT_EQ(tip->Title->GetText(), Velmont::CmnFuncForUI::GetGameString(114));
    // The offset is in design units: half a pixel each on this screen.
    EXPECT_EQ(tip->GetRect().Position(), (Vec3{at.x + 60 * kScale, at.y + 150 * kScale, at.z}));
    // The enlargement replaces the press reaction and does not multiply it: 3.0, not 0.8 * 3 =
    // 2.4.
    EXPECT_EQ(button->GetRect().LocalScale(), (Vec3{3.0f, 3.0f, 3.0f}));
    EXPECT_TRUE(ctrler.canvas->OverrideSorting());
    // A handle turns false once its object is destroyed, so it can still be asked after the
    // release, when the raw tip pointer can't be used.
    Platform::Handle<Platform::GameObject> shown(tip->GetGameObject());

    Release(button);
    // The manager has let go of the tip by the end of the release; the tip object itself is
    // checked one frame later.
    EXPECT_FALSE(manager->tips);
    Frames(1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(button->GetRect().LocalScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(ctrler.canvas->OverrideSorting());
}

TEST_F(WidgetHoldTipTest, NoTipWithoutATextOrAManager) {
    // The first round has a manager but no text, the second a text but no manager.
    for (bool withText : {false, true}) {
        BtnBaseCtrler& ctrler = MakeTipButton();
        if (withText) {
            // Clears the button's reference only; the manager lives on, so the check for a shown
            // tip below still works.
            ctrler.TipsMgr.Reset();
        } else {
            ctrler.BtnDes = 0;
        }
        // 40 frames are 0.625 s, past the half second after which a fully wired button shows its
        // tip.
        Hold(40);
        EXPECT_FALSE(ctrler.IsInvoking("Hehe"));
        // Called anyway (a layout may name it), it leaves the button as the press made it.
        ctrler.Hehe();
        EXPECT_FALSE(manager->tips);
        // The press reaction is all it does.
        EXPECT_NEAR(button->GetRect().LocalScale().x, 0.8f, 1e-5f);
        ASSERT_NE(ctrler.canvas.Get(), nullptr);
        EXPECT_FALSE(ctrler.canvas->OverrideSorting());
        Release(button);
        // The next round builds its button at the same place, so this one has to be gone before
        // the pointer is pressed there again.
        Platform::Destroy(button);
        Frames(1);
    }
}

TEST_F(WidgetHoldTipTest, ButtonHiddenWhileHeldComesBackAsItWas) {
    BtnBaseCtrler& ctrler = MakeTipButton();
    Hold(40);
    ASSERT_TRUE(manager->tips);
    // No release is injected: hiding the button must by itself end the hold, remove the tip and
    // restore scale and sorting.
    button->SetActive(false);
    Frames(1);
    EXPECT_FALSE(manager->tips);
    EXPECT_FALSE(ctrler.IsHeld());
    EXPECT_EQ(button->GetRect().LocalScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(ctrler.canvas->OverrideSorting());
    // Hidden before the hold time: the tip never comes.
    button->SetActive(true);
    Press(button);
    // Only the single frame of Press has passed, so the delayed call is still waiting when the
    // button is hidden.
    button->SetActive(false);
    Frames(40);
    EXPECT_FALSE(manager->tips);
}

}  // namespace
}  // namespace WidgetTest
