// The shipped small panels of the play screens: the phase banner's text, colour, band, sound and
// life; the step countdown's number, voice and life; the stage information tip built once from a
// real story engine, shown, sized and closed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "GameField/ResultFixture.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/StageBuffConfigMgr.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/CanvasGroup.h"
#include "UIFrame/Animetor/RestStepObj.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/TipsManager.h"
#include "UIFrame/Common/TipsSimple.h"
#include "UIFrame/GameField/Controller/StagePanelCtrler.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameField/StageBuffChecker.h"

namespace ResultTest {
namespace {

// Every panel test copies a layout under the canvas, calls or taps it, then steps frames to see
// what it shows and when it goes.
class ResultStagePanelsTest : public ResultFixture {
protected:
    Platform::GameObject* Copy(const std::string& iTemplate) {
        // The expectation is non-fatal because a function that returns a value cannot use ASSERT.
        // A failed copy is reported with its path, and the null still goes back to the caller.
        Platform::GameObject* object = Platform::Layout::Instantiate(*Platform::Layout::Load(iTemplate), canvas);
        EXPECT_NE(object, nullptr) << iTemplate;
        return object;
    }
};

TEST_F(ResultStagePanelsTest, ThePhaseBannerNamesThePhaseInItsColourWithItsSoundAndGoesAfterOneAndAHalfSeconds) {
    struct Case {
        bool operate;
        int text;
    };
    // The flag picks everything the banner shows: true goes with text 508, false with 509, and the
    // colour, band and clip below follow the same flag.
    for (const Case c : {Case{true, 508}, Case{false, 509}}) {
        SCOPED_TRACE(c.operate ? "operating phase" : "battle");
        Platform::GameObject* object = Copy("Prefabs/GameField/GameStage");
        auto* banner = object->GetComponent<StagePanelCtrler>();
        ASSERT_NE(banner, nullptr);
        // Clears what the earlier pass played, so that the count of one below covers this banner
        // alone.
        Audio().ClearRecords();
        banner->OnInitStagePanel(c.operate);
        EXPECT_EQ(banner->StageContent->GetText(), T(c.text));
        const Platform::Color want = c.operate ? Platform::Color{38 / 255.0f, 70 / 255.0f, 23 / 255.0f, 1}
                                               : Platform::Color{98 / 255.0f, 18 / 255.0f, 18 / 255.0f, 1};
        EXPECT_EQ(banner->StageContent->GetColor(), want);
        EXPECT_EQ(banner->PanelImg->GetSprite(), c.operate ? banner->OperateImg : banner->BattleImg);
        ASSERT_EQ(PlayedClips().size(), 1u);
        EXPECT_EQ(PlayedClips().front(), (c.operate ? banner->OpClip : banner->BtlClip)->Name());
        EXPECT_FLOAT_EQ(Audio().Plays().front().volume, 0.4f);
        // The banner destroys its own object while frames run, so its life is read through a
        // handle, which turns false, and not through the raw pointer.
        const Platform::Handle<Platform::GameObject> alive(object);
        // A frame lasts 1/64 s, so 1.5 s is 96 frames. The banner must still live after 94 and be
        // gone after 97 (1.516 s).
        Frames(94);  // 1.469 s
        EXPECT_TRUE(alive);
        Frames(3);
        EXPECT_FALSE(alive);
    }
}

TEST_F(ResultStagePanelsTest, TheCountdownShowsItsNumberWithItsVoiceAndGoesAfterNineTenths) {
    // Indexed by the step number. Entry 0 only fills the place, as the steps start at 1, and steps
    // 4 and 5 share one clip.
    const char* voices[] = {"", "CountDown1", "CountDown2", "CountDown3", "CountDown54", "CountDown54"};
    for (int32_t steps = 1; steps <= 5; ++steps) {
        SCOPED_TRACE(steps);
        Platform::GameObject* object = Copy("Prefabs/GameField/RestStep");
        auto* countdown = object->GetComponent<RestStepObj>();
        ASSERT_NE(countdown, nullptr);
        Audio().ClearRecords();
        countdown->InitAnimator(0.0f, {steps});
        const Platform::SkeletonGraphic& number = *countdown->RestStep;
        EXPECT_EQ(number.Data(), Platform::Resources::Load<Platform::SkeletonData>(
                                     "Spine/CountDown/daojishi_" + std::to_string(steps) + "_SkeletonData"));
        // Fatal, because the next two lines dereference the entry on track 0.
        ASSERT_NE(number.Current(0), nullptr);
        EXPECT_EQ(number.Current(0)->animation, "dead");
        EXPECT_FALSE(number.Current(0)->loop);
        EXPECT_EQ(PlayedClips(), std::vector<std::string>{voices[steps]});
        const Platform::Handle<Platform::GameObject> alive(object);
        // 0.9 s falls between frames 57 and 58, so the number is alive after 56 frames and gone
        // after 59 (0.922 s).
        Frames(56);  // 0.875 s
        EXPECT_TRUE(alive);
        Frames(3);
        EXPECT_FALSE(alive);
    }
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Puts a real engine behind the information button. The checker reaches it through the screen, so
// a test changes what the tip would read by changing screen->engine.
class ResultStageInfoTest : public ResultStagePanelsTest {
protected:
    void SetUp() override {
        ResultStagePanelsTest::SetUp();
        // The screen holds the engine; it stays inactive, so that only the tip's reading of it is
        // under test.
        Platform::GameObject* holder = Platform::GameObject::Create("Screen", canvas);
        // Switched off before the component is added, so that UIEngine is created on an object
        // that is already inactive.
        holder->SetActive(false);
        screen = holder->AddComponent<UIEngine>();
        // Stage buffs 3 and 12 are the ones whose names and texts the tip must list, in this
        // order.
        screen->engine = StoryEngine(102, proto::SD_Hard, {3, 12});
        Platform::GameObject* info = Copy("Prefabs/GameField/StageInfo");
        button = info->Find("BtnInfo");
        tips = info->Find("StageTips");
        checker = button->GetComponent<StageBuffChecker>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use checker
        // without a check of their own.
        ASSERT_NE(checker, nullptr);
        checker->Engine = screen;
        Frames(1);
    }

    UIEngine* screen = nullptr;
    Platform::GameObject* button = nullptr;
    Platform::GameObject* tips = nullptr;
    StageBuffChecker* checker = nullptr;
};

TEST_F(ResultStageInfoTest, TheFirstClickBuildsTheStagesTipAndLaterClicksShowTheSameText) {
    Velmont::ChessGame::ChessEngine& engine = *screen->engine;
    // The rate is shown as it stands, 7 as 7%, while the coefficients are multiplied by 100.
    // 1.2345 keeps two decimals as 123.45%, and 0.8 reads 80% without any.
    engine.SkillRate = 7;
    engine.npcAtkCoe = 1.2345f;
    engine.npcHPCoe = 1.0333f;
    engine.npcSpdCoe = 0.8f;
    const StageBuffConfig& three = StageBuffConfigMgr::Instance().Get(3);
    const StageBuffConfig& twelve = StageBuffConfigMgr::Instance().Get(12);
    // The four values stand on lines of their own. A blank line precedes each buff, and nothing
    // follows the last one.
    const std::string expected = T(510) + "：<color=#FFB532>7%</color>\n" + T(511) + "：<color=#FFB532>123.45%</color>\n" +
                                 T(512) + "：<color=#FFB532>103.33%</color>\n" + T(513) + "：<color=#FFB532>80%</color>" +
                                 "\n\n<color=#31B9FF>" + three.Name() + "</color>\n" + three.Des() +
                                 "\n\n<color=#31B9FF>" + twelve.Name() + "</color>\n" + twelve.Des();
    Audio().ClearRecords();

    Tap(button);
    TipsNormal& tip = *checker->StgBuffTips;
    EXPECT_TRUE(tips->ActiveSelf());
    EXPECT_TRUE(checker->inited);
    EXPECT_EQ(tip.Title->GetText(), T(134));
    EXPECT_EQ(tip.Content->GetText(), expected);
    // This tip has neither icon nor price: the icon is collapsed to zero size and the cost text is
    // disabled.
    EXPECT_EQ(tip.RsrcIcon->GetRect().Size(), (Platform::Vec2{0.0f, 0.0f}));
    EXPECT_FALSE(tip.Cost->Enabled());
    // Has to be read before more frames run. The bound leaves room for a fade that has just begun.
    EXPECT_LT(tip.Canvas->Alpha(), 0.1f) << "it fades in from nothing";
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"ShowBox"});
    Frames(30);
    EXPECT_FLOAT_EQ(tip.Canvas->Alpha(), 1.0f);
    // Sized around its title and text.
    const Platform::Rect& frame = tip.ResetRect->GetRect();
    // The margins are fixed: 60 in width and 70 in height. A base 100 high with a text 200 high
    // gives a frame of 370.
    EXPECT_FLOAT_EQ(frame.Width(), tip.BaseRect->GetRect().Width() + 60.0f);
    EXPECT_FLOAT_EQ(frame.Height(), tip.BaseRect->GetRect().Height() + tip.Content->PreferredHeight() + 70.0f);

    // A touch anywhere closes it; the next click shows the first text, whatever changed since.
    Platform::Input::InjectDown(10.0f, 10.0f);
    // The frame between press and release lets the screen see them as two separate events.
    Frames(1);
    Platform::Input::InjectUp(10.0f, 10.0f);
    Frames(1);
    EXPECT_FALSE(tips->ActiveSelf());
    // A rebuilt text would read 40% and list no buffs, so finding the first text again proves that
    // it was kept.
    engine.SkillRate = 40;
    engine.stageBuffs.clear();
    Tap(button);
    EXPECT_TRUE(tips->ActiveSelf());
    EXPECT_EQ(tip.Content->GetText(), expected);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultStageInfoTest, AClickBeforeTheStageExistsShowsTheTipAndBuildsItOnALaterClick) {
    // Moving the engine out leaves the screen with a null one, as before the stage is created. The
    // local pointer keeps it alive until it is put back.
    std::unique_ptr<Velmont::ChessGame::ChessEngine> engine = std::move(screen->engine);
    Tap(button);
    // The flag must stay false here. Once it is set the text is not built again, and the tip would
    // stay without its stage.
    EXPECT_FALSE(checker->inited);
    screen->engine = std::move(engine);
    // Closes the tip that the first click opened, so that the next tap on the button opens it
    // anew.
    Tap(tips);
    Tap(button);
    EXPECT_TRUE(checker->inited);
    EXPECT_EQ(checker->StgBuffTips->Title->GetText(), T(134));
}

// The hold (bound in a scene): the button grows three times on top of its neighbours and says what
// it is at its offset; without a text it only grows.
TEST_F(ResultStageInfoTest, HeldTheButtonGrowsOnTopWithItsTipAtItsOffset) {
    Platform::GameObject* layer = Platform::GameObject::Create("Tips", canvas);
    layer->GetRect().StretchToParent();
    auto* manager = layer->AddComponent<TipsManager>();
    manager->SimpleTips.path = "Prefabs/Common/Tips/SimpleTips";
    checker->TipsMgr = manager;
    checker->TipsXValue = 40;
    checker->TipsYValue = 200;
    // The case without a text comes first, while the manager holds no tip yet; after 134 the check
    // for none would fail.
    for (int text : {0, 134}) {
        SCOPED_TRACE(text);
        checker->BtnDes = text;
        checker->Hehe();
        // Both passes expect 3, the second on a button that has already grown, so holding must set
        // the scale and not multiply it.
        EXPECT_EQ(button->GetRect().LocalScale().x, 3.0f);
        EXPECT_TRUE(checker->canvas->OverrideSorting());
        if (text == 0) {
            EXPECT_FALSE(manager->tips) << "a tip without a text";
            continue;
        }
        ASSERT_TRUE(manager->tips);
        EXPECT_EQ(manager->tips->Title->GetText(), T(text));
        const float scale = CanvasCtrler::ScaleRate();
        const Platform::Vec3 at = button->GetRect().Position();
        // The offset is given in layout units and scaled to the canvas: at a rate of 0.5, 40 and
        // 200 move the tip by 20 and 100. Depth stays that of the button.
        EXPECT_EQ(manager->tips->GetRect().Position(), (Platform::Vec3{at.x + 40 * scale, at.y + 200 * scale, at.z}));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Default texts of single-precision numbers: up to seven significant digits, no exponent.
TEST(ResultStageInfoFormat, FloatsReadWithUpToSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Trailing zeros are dropped, so 150 has no point. 1234567.8 has eight digits and rounds to
    // 1234568, and a third of 100 stops at 33.33333.
    const Case cases[] = {{150.0f, "150"}, {1.0333f * 100.0f, "103.33"}, {0.8f * 100.0f, "80"},
                          {12.5f, "12.5"}, {0.0f, "0"},                 {1234567.8f, "1234568"},
                          {0.05f, "0.05"}, {-37.25f, "-37.25"},          {100.0f / 3.0f, "33.33333"}};
    for (const Case& c : cases) {
        EXPECT_EQ(StageBuffChecker::FloatText(c.value), c.text) << c.value;
    }
}

}  // namespace
}  // namespace ResultTest
