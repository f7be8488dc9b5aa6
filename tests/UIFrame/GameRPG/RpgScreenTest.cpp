// The role-playing screen played on screen: stages to a win and to a loss with the record read
// back from disk, the automatic battle switch across two stages, offers bought with gold, the
// entry panel, the time scale after every way of closing, and pictures of the panel and board.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RpgFixture.h"
#include "Config/CharaConfigMgr.h"
#include "Platform/UI/Picture.h"
#include "UIFrame/GameField/Controller/EffectCtrler.h"
#include "Platform/UI/LayoutGroup.h"
#include "UIFrame/GameField/Object/EffectObj.h"
#include "UIFrame/Common/ConfirmBoxCtrler.h"
#include "UIFrame/Common/ShabiCtrler.h"
#include "UIFrame/Common/TipsManager.h"
#include "UIFrame/Common/TipsSimple.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameRPG/RpgRuleChecker.h"

namespace {

using namespace RpgTest;
using Velmont::BattleEvent;
using Velmont::BtlEvtType;
namespace fs = std::filesystem;

class RpgScreenTest : public RpgFixture {
protected:
    // A stage started from the record, replayed to its first idle board.
    UIRPGEngine& Open(uint32_t iAvatar = 440) {
        StartStage(iAvatar);
        UIRPGEngine* screen = Screen();
        EXPECT_NE(screen, nullptr);
        EXPECT_NE(screen->Engine(), nullptr);
        EXPECT_TRUE(RunUntilIdle());
        return *screen;
    }
    // Fights now (the confirm box's yes) and waits for the result panel.
    void FightNow(UIRPGEngine& ioScreen) {
        ioScreen.ExecuteGoBatte();
        WaitForResult();
        ASSERT_TRUE(Shown("Canvas/Screen/Result")) << TextOf("Canvas/Screen/TopBar/ErrorInfo") << ", events left "
                                                    << ioScreen.Engine()->Events.size();
    }
    // A story scene on screen whose line is written out and waits for a touch.
    static bool DramaWaits() {
        UIRPGEngine* screen = Screen();
        return screen != nullptr && screen->DramaShow && screen->DramaShow->GetGameObject()->ActiveInHierarchy() &&
               !screen->DramaShow->Showing();
    }
    // Plays on, reading through any story scene, until the result panel shows.
    static void WaitForResult() {
        for (int i = 0; i < 60 * 120 && !Shown("Canvas/Screen/Result"); ++i) {
            Frames(1);
            if (i % 30 == 0 && DramaWaits()) Screen()->DramaShow->ContinueDrama();
        }
    }
    // The confirm boxes open under the canvas.
    static ConfirmBoxCtrler* ConfirmBox() {
        for (ConfirmBoxCtrler* box : Find("Canvas")->GetComponentsInChildren<ConfirmBoxCtrler>()) {
            if (box->GetGameObject()->ActiveInHierarchy()) return box;
        }
        return nullptr;
    }
    static void Hold(const Platform::GameObject* iObject, float iSeconds) {
        ASSERT_NE(iObject, nullptr);
        const Platform::Vec3 at = iObject->GetRect().Position();
        Platform::Input::InjectDown(at.x, at.y);
        Frames(static_cast<int>(iSeconds / kFrame));
    }
    static void Release(const Platform::GameObject* iObject) {
        const Platform::Vec3 at = iObject->GetRect().Position();
        Platform::Input::InjectUp(at.x, at.y);
        Frames(1);
    }
    static fs::path Folder() {
        const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots";
        fs::create_directories(folder);
        return folder;
    }
    static PlatformTest::Picture Shot(const std::string& iName) {
        const fs::path file = Folder() / (iName + ".png");
        Platform::App::SaveFramePNG(file, 0.5f);
        return PlatformTest::Picture(file, 0.5f);
    }
};

TEST_F(RpgScreenTest, ACreatedStageShowsItsNumberAvatarAndBoard) {
    UIRPGEngine& screen = Open(551);
    EXPECT_EQ(TextOf("Canvas/Screen/TopBar/Stage"), [] {
        std::string text = Velmont::CmnFuncForUI::GetGameString(UIRPGEngine::kStageText);
        const auto at = text.find('#');
        if (at != std::string::npos) text.replace(at, 1, "1");
        return text;
    }());
    EXPECT_FALSE(Shown("Canvas/Screen/Commands/BtnAuto/Box/Tick"));
    EXPECT_TRUE(Shown("Canvas/Screen/Offers/EffectList"));
    EXPECT_FALSE(screen.chesses.empty());
    EXPECT_EQ(TextOf("Canvas/Screen/TopBar/ErrorInfo"), "");
    EXPECT_EQ(TextOf("Canvas/Screen/HUD/GoldBox/Gold"), std::to_string(screen.Engine()->RsrcGold()));
}

TEST_F(RpgScreenTest, AnEmptyInputGoesBackToTheMenu) {
    UIRPGEngine::EngineInfo.Clear();
    Platform::SceneManager::LoadScene("GameRPG");
    Frames(3);
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "MainMenu");
}

// Won: the points and the stage grow and are on disk; lost: nothing grows. Either way the saved
// record equals the live one, rest-step bonus included.
TEST_F(RpgScreenTest, AStageWonOrLostSettlesTheRecordOnDisk) {
    for (const bool strong : {true, false}) {
        SCOPED_TRACE(strong ? "win" : "loss");
        SetHero(strong);
        const proto::RPGData before = Record().rpg_data();
        UIRPGEngine& screen = Open();
        FightNow(screen);
        const proto::UserData saved = Saved();
        EXPECT_EQ(saved.rpg_data().points(), before.points() + (strong ? 1u : 0u));
        EXPECT_EQ(saved.rpg_data().stage_id(), before.stage_id() + (strong ? 1u : 0u));
        EXPECT_EQ(saved.rpg_data().comfort_step(), Record().rpg_data().comfort_step());
        EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
        EXPECT_EQ(TextOf("Canvas/Screen/TopBar/ErrorInfo"), "");
        Platform::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }
}

// The switch is saved at once; a won stage keeps it for the next one; a lost fight clears it.
TEST_F(RpgScreenTest, TheAutomaticBattleSwitchLastsAcrossStagesUntilALoss) {
    SetHero(true);
    UIRPGEngine& first = Open();
    // The opening offer covers the screen until a touch beside it closes it.
    Tap(Find("Canvas/Screen/Offers/Catcher"));
    EXPECT_FALSE(Shown("Canvas/Screen/Offers"));
    Tap(Find("Canvas/Screen/Commands/BtnAuto"));
    EXPECT_TRUE(Saved().rpg_auto_battle());
    EXPECT_TRUE(Shown("Canvas/Screen/Commands/BtnAuto/Box/Tick"));
    FightNow(first);
    EXPECT_TRUE(Saved().rpg_auto_battle());

    // The next stage: the result's next button opens the entry panel, which starts it.
    Find("Canvas/Screen/RPGPanel")->SendMessage("InitPanel");
    auto* panel = Find("Canvas/Screen/RPGPanel")->GetComponent<RPGPanelCtrler>();
    ASSERT_NE(panel->BossList->Children().size(), 0u);
    panel->OnSelBoss({static_cast<Platform::Component*>(panel->BossList->Children().front()->GetComponent<BossObj>())});
    panel->StartRPGGame();
    Frames(2);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Shown("Canvas/Screen/Commands/BtnAuto/Box/Tick"));
    // With the switch on the engine fights as the stage opens; this hero loses it.
    SetHero(false);
    Platform::SceneManager::LoadScene("MainMenu");
    Frames(2);
    StartStage(443);
    WaitForResult();
    ASSERT_TRUE(Shown("Canvas/Screen/Result"));
    EXPECT_FALSE(Record().rpg_auto_battle());
    EXPECT_FALSE(Saved().rpg_auto_battle());
    EXPECT_FALSE(Shown("Canvas/Screen/Commands/BtnAuto/Box/Tick"));
}

// Too little gold: the refusal and no purchase. Enough: the row is bought at its price.
TEST_F(RpgScreenTest, OffersAreBoughtWithGoldOnlyWhenItSuffices) {
    UIRPGEngine& screen = Open();
    Velmont::ChessGame::RPGEngine& engine = *screen.Engine();
    auto* list = Find("Canvas/Screen/Offers/EffectList")->GetComponent<EffectCtrler>();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->EffectList->Children().empty());
    auto card = [&] { return list->EffectList->Children().front()->GetComponent<EffectObj>(); };

    engine.SetRsrcGold(engine.NextEftCost() - 1);
    screen.EventAnalysis();
    ASSERT_TRUE(RunUntilIdle());
    screen.OnSelectEffect(card());
    EXPECT_EQ(engine.SelEftCnt(), 0);
    EXPECT_EQ(engine.RsrcGold(), engine.NextEftCost() - 1);
    EXPECT_FALSE(Shown("Canvas/Screen/Commands/BtnOffers/Glow"));

    const int price = engine.NextEftCost();
    engine.SetRsrcGold(price);
    screen.EventAnalysis();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(Shown("Canvas/Screen/Commands/BtnOffers/Glow"));
    screen.OnSelectEffect(card());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(engine.SelEftCnt(), 1);
    EXPECT_EQ(engine.RsrcGold(), 0);
    EXPECT_EQ(TextOf("Canvas/Screen/HUD/GoldBox/Gold"), "0");
    EXPECT_EQ(TextOf("Canvas/Screen/TopBar/ErrorInfo"), "");
}

// The gold advert pays 50 through the engine's setter, shown on the gold line.
TEST_F(RpgScreenTest, TheGoldAdvertRewardPaysFifty) {
    UIRPGEngine& screen = Open();
    const int gold = screen.Engine()->RsrcGold();
    screen.CallAd(true);
    screen.AdRecallMethod();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(screen.Engine()->RsrcGold(), gold + 50);
    EXPECT_EQ(TextOf("Canvas/Screen/HUD/GoldBox/Gold"), std::to_string(gold + 50));
}

// The fight's pace: a pause event sets the scale; the scale is 1 again however the screen goes.
TEST_F(RpgScreenTest, TheTimeScaleIsBackToOneHoweverTheScreenCloses) {
    for (const char* way : {"scene load", "destroyed", "result"}) {
        SCOPED_TRACE(way);
        UIRPGEngine& screen = Open();
        screen.Engine()->Events.emplace_back(nullptr, nullptr, 5.0f, BtlEvtType::None,
                                             Velmont::EventExtras{Velmont::EvFloat(1.3f)});
        screen.Engine()->Events.emplace_back(nullptr, nullptr, 0.0f, BtlEvtType::None);
        screen.EventAnalysis();
        Frames(1);
        ASSERT_FLOAT_EQ(Platform::Time::TimeScale(), 1.3f);
        if (std::string(way) == "scene load") {
            Platform::SceneManager::LoadScene("MainMenu");
        } else if (std::string(way) == "destroyed") {
            Platform::Destroy(screen.GetGameObject());
        } else {
            screen.Engine()->Events.clear();
            screen.ExecuteGoBatte();
            WaitForResult();
        }
        Frames(2);
        EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
        Platform::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }
}

// Building, iron, wood and wave events show nothing here, yet their delay still paces the chain.
TEST_F(RpgScreenTest, IgnoredEventsStillPaceTheReplay) {
    UIRPGEngine& screen = Open();
    const std::string gold = TextOf("Canvas/Screen/HUD/GoldBox/Gold");
    for (const BtlEvtType type : {BtlEvtType::IronRefresh, BtlEvtType::WoodRefresh, BtlEvtType::WaveRefresh}) {
        SCOPED_TRACE(Velmont::BtlEvtTypeName(type));
        screen.Engine()->Events.emplace_back(nullptr, nullptr, 0.5f, type, Velmont::EventExtras{Velmont::EvInt(99)});
        screen.Engine()->Events.emplace_back(nullptr, nullptr, 0.0f, BtlEvtType::None);
        screen.EventAnalysis();
        EXPECT_EQ(screen.Engine()->Events.size(), 1u);
        EXPECT_TRUE(screen.IsInvoking("EventAnalysis"));
        Frames(20);
        EXPECT_EQ(screen.Engine()->Events.size(), 1u);
        Frames(20);
        EXPECT_TRUE(screen.Engine()->Events.empty());
        EXPECT_EQ(TextOf("Canvas/Screen/HUD/GoldBox/Gold"), gold);
        EXPECT_EQ(TextOf("Canvas/Screen/TopBar/ErrorInfo"), "");
    }
}

// The rules: nine lines made once, the window fading in, the spacing set a frame after opening.
TEST_F(RpgScreenTest, TheRulesWindowIsFilledOnceAndFadesIn) {
    Open();
    auto* rules = Find("Canvas/Screen/Commands/BtnRules")->GetComponent<RpgRuleChecker>();
    ASSERT_NE(rules, nullptr);
    for (int open = 0; open < 2; ++open) {
        rules->OpenRules();
        EXPECT_EQ(rules->ContentTrans->Children().size(), 9u);
        EXPECT_FLOAT_EQ(rules->CanGrp->Alpha(), 0.0f);
        Frames(30);
        EXPECT_FLOAT_EQ(rules->CanGrp->Alpha(), 1.0f);
        rules->CloseRules();
    }
    EXPECT_EQ(TextOf("Canvas/Screen/Rules/Frame/Title"), T(900));
    auto* first = rules->ContentTrans->Children().front()->GetComponent<RuleObj>();
    EXPECT_EQ(first->Number->GetText(), "1");
    EXPECT_EQ(first->Content->GetText().find("\uFF01"), std::string::npos);
    EXPECT_FLOAT_EQ(rules->ContentTrans->GetComponent<Platform::VerticalLayoutGroup>()->Spacing(), 15.0f);
}

TEST_F(RpgScreenTest, TheBoardReadsWellOnTheDesignScreen) {
    UIRPGEngine& screen = Open();
    screen.HideEffectList();
    Frames(30);
    const PlatformTest::Picture shot = Shot("rpg_board");
    ASSERT_TRUE(shot.Loaded());
    // The board's middle is drawn (tiles and pieces), not the bare background.
    const int drawn = shot.Count({200.0f, 900.0f, 680.0f, 500.0f}, [](Platform::Color c) { return c.a > 0.5f && (c.r + c.g + c.b) > 0.3f; });
    EXPECT_GT(drawn, 1000);
    // The gold figure is gold on the dark box.
    const int gold = shot.Count({200.0f, 1700.0f, 160.0f, 110.0f}, [](Platform::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.55f; });
    EXPECT_GT(gold, 20);
}

// The open offers are plainly modal: the board above the panel is clearly darker than without
// them, the owned column shows the panel's own colour while nothing is owned (no empty frame, nothing
// of the screen behind showing through), and the header's gold is the coin art, not a flat square.
TEST_F(RpgScreenTest, TheOpenOffersDimTheBoardAndShowNoEmptyFrame) {
    UIRPGEngine& screen = Open();
    ASSERT_TRUE(Shown("Canvas/Screen/Offers"));
    // Board rows above the panel and the phase banner, in world pixels (origin bottom-left).
    const Platform::RectF board{160.0f, 1180.0f, 760.0f, 540.0f};
    auto brightness = [&](const PlatformTest::Picture& iShot) {
        double sum = 0.0;
        const int pixels = iShot.Count(board, [&](Platform::Color c) {
            sum += c.r + c.g + c.b;
            return true;
        });
        return pixels > 0 ? sum / pixels : 0.0;
    };

    const PlatformTest::Picture open = Shot("rpg_offers");
    ASSERT_TRUE(open.Loaded());
    const Platform::Color panel = open.At(15.0f, 500.0f);
    EXPECT_LT(panel.r + panel.g + panel.b, 0.5f);
    const Platform::RectF column{12.0f, 60.0f, 200.0f, 880.0f};
    const int total = open.Count(column, [](Platform::Color) { return true; });
    EXPECT_EQ(open.Count(column, [&](Platform::Color c) { return PlatformTest::SameColor(c, panel); }), total);

    screen.HideEffectList();
    Frames(2);
    const PlatformTest::Picture plain = Shot("rpg_offers_closed");
    ASSERT_TRUE(plain.Loaded());
    EXPECT_LT(brightness(open), 0.5 * brightness(plain));

    // The coin's corners show the box behind it; its middle is gold.
    EXPECT_TRUE(PlatformTest::Near(plain.At(46.0f, 1824.0f), plain.At(36.0f, 1796.0f), 0.05f));
    EXPECT_GT(plain.Count({54.0f, 1776.0f, 40.0f, 40.0f}, [](Platform::Color c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.4f; }), 20);
}

// A story scene closes the first stage: its result and the fight's statistics wait under the
// dialogue while it is read, and play once it is over.
TEST_F(RpgScreenTest, TheResultWaitsForTheStoryAtTheStageEnd) {
    SetHero(true);
    UIRPGEngine& screen = Open();
    screen.ExecuteGoBatte();
    for (int i = 0; i < 60 * 60 && !DramaWaits(); ++i) Frames(1);
    ASSERT_TRUE(DramaWaits());
    Frames(300);
    EXPECT_FALSE(Shown("Canvas/Screen/Result"));
    ASSERT_EQ(screen.Engine()->Events.size(), 2u);
    EXPECT_EQ(screen.Engine()->Events.front().Type(), BtlEvtType::GameResult);
    EXPECT_EQ(screen.Engine()->Events.back().Type(), BtlEvtType::BattleData);
    for (int i = 0; i < 60 * 30 && screen.DramaShow->GetGameObject()->ActiveInHierarchy(); ++i) {
        Frames(1);
        if (i % 30 == 0 && DramaWaits()) screen.DramaShow->ContinueDrama();
    }
    Frames(10);
    EXPECT_TRUE(Shown("Canvas/Screen/Result"));
    EXPECT_TRUE(screen.Engine()->Events.empty());
}

// Fight now asks first, with the result panel's sounds; no fight starts before the yes, none
// after a no.
TEST_F(RpgScreenTest, FightNowAsksBeforeTheFight) {
    SetHero(true);
    UIRPGEngine& screen = Open();
    screen.HideEffectList();
    const int steps = screen.Engine()->RestStep();
    Tap(Find("Canvas/Screen/Commands/BtnGoBattle"));
    ConfirmBoxCtrler* box = ConfirmBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetGameObject()->Parent(), Find("Canvas"));
    EXPECT_EQ(box->Info->GetText(), T(UIRPGEngine::kGoBattleText));
    EXPECT_EQ(box->BtnConfirm->AudioPlayer.Get(), screen.GameResult->AudioPlayer.Get());
    EXPECT_TRUE(screen.Engine()->Events.empty());

    Tap(box->BtnCancel->GetGameObject());
    Frames(2);
    EXPECT_EQ(ConfirmBox(), nullptr);
    EXPECT_TRUE(screen.Engine()->Events.empty());
    EXPECT_EQ(screen.Engine()->RestStep(), steps);

    Tap(Find("Canvas/Screen/Commands/BtnGoBattle"));
    box = ConfirmBox();
    ASSERT_NE(box, nullptr);
    Tap(box->BtnConfirm->GetGameObject());
    EXPECT_EQ(screen.Engine()->RestStep(), 0);
    WaitForResult();
    EXPECT_TRUE(Shown("Canvas/Screen/Result"));
    EXPECT_EQ(TextOf("Canvas/Screen/TopBar/ErrorInfo"), "");
}

// The offer advert, watched to its end: a new offer opens with the re-roll sound, the gold stays,
// and the advert counts toward the wardrobe.
TEST_F(RpgScreenTest, TheOfferAdvertBringsANewOffer) {
    UIRPGEngine& screen = Open();
    auto* list = Find("Canvas/Screen/Offers/EffectList")->GetComponent<EffectCtrler>();
    ASSERT_NE(list, nullptr);
    std::vector<Platform::Handle<Platform::GameObject>> before;
    for (Platform::GameObject* card : list->EffectList->Children()) before.emplace_back(card);
    ASSERT_FALSE(before.empty());
    Tap(Find("Canvas/Screen/Offers/Catcher"));
    ASSERT_FALSE(Shown("Canvas/Screen/Offers"));
    const int gold = screen.Engine()->RsrcGold();
    const uint32_t adverts = Record().ad_exp() + Record().ad_lv();

    Tap(Find("Canvas/Screen/Commands/BtnAdEffect"));
    for (int i = 0; i < 60 * 10 && !Shown("Canvas/Screen/Offers"); ++i) Frames(1);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(Shown("Canvas/Screen/Offers"));
    for (const auto& card : before) EXPECT_FALSE(card) << "the old cards are gone";
    EXPECT_FALSE(list->EffectList->Children().empty());
    EXPECT_EQ(screen.AudioPlayer->GetClip(), screen.BldRfhAudio);
    EXPECT_EQ(screen.Engine()->RsrcGold(), gold);
    EXPECT_EQ(Saved().ad_exp() + Saved().ad_lv(), adverts + 1);
    EXPECT_EQ(TextOf("Canvas/Screen/TopBar/ErrorInfo"), "");
}

// The settings: the saved volumes on the sliders, the piece tips switch, and the way back to the
// menu through the quit question.
TEST_F(RpgScreenTest, TheSettingsShowTheVolumesSwitchTipsAndLeadBackToTheMenu) {
    UIRPGEngine& screen = Open();
    screen.HideEffectList();
    Tap(Find("Canvas/Screen/Top/BtnSetting"));
    ASSERT_TRUE(Shown("Canvas/Screen/Settings"));
    Frames(2);
    const PlatformTest::Picture shot = Shot("rpg_settings");
    ASSERT_TRUE(shot.Loaded());
    // The gold edge of the panel's frame, left of its middle.
    EXPECT_GT(shot.Count({64.0f, 700.0f, 16.0f, 800.0f}, [](Platform::Color c) { return c.r > 0.7f && c.g > 0.6f && c.b < 0.6f; }),
              300);
    EXPECT_EQ(screen.MainVol->posNow, 80);
    EXPECT_EQ(screen.BGMVol->posNow, 40);
    EXPECT_EQ(screen.AudioVol->posNow, 50);
    EXPECT_FLOAT_EQ(screen.BGMPlayer->Volume(), 0.32f);

    ASSERT_TRUE(screen.ChessTipsEnabled());
    Tap(Find("Canvas/Screen/Settings/Frame/BtnTipsLock"));
    EXPECT_FALSE(screen.ChessTipsEnabled());
    EXPECT_TRUE(Shown("Canvas/Screen/Settings/Frame/BtnTipsLock/Face/Off"));
    EXPECT_FALSE(Shown("Canvas/Screen/Settings/Frame/BtnTipsLock/Face/On"));
    Tap(Find("Canvas/Screen/Settings/Frame/BtnTipsLock"));
    EXPECT_TRUE(screen.ChessTipsEnabled());

    Tap(Find("Canvas/Screen/Settings/Frame/BtnMenu"));
    ConfirmBoxCtrler* box = ConfirmBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Info->GetText(), T(117));
    Tap(box->BtnConfirm->GetGameObject());
    Frames(2);
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "MainMenu");
}

// Holding a piece fills the piece tip panel with it; with the tips switched off nothing shows.
TEST_F(RpgScreenTest, HoldingAPieceShowsItsTipsUnlessSwitchedOff) {
    UIRPGEngine& screen = Open();
    screen.HideEffectList();
    Frames(10);
    ChessObj* view = nullptr;
    for (const auto& chess : screen.chesses) {
        if (chess && chess->Source() != nullptr && chess->Source()->AsChara() != nullptr && !chess->Destroying()) {
            view = chess.Get();
            break;
        }
    }
    ASSERT_NE(view, nullptr);
    auto* tips = Find("Canvas/Screen/Top/ChessTips")->GetComponent<ChessTipsCtrler>();
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(screen.ChessTips.Get(), tips);

    screen.LockChessTips();
    Hold(view->GetGameObject(), 0.7f);
    Release(view->GetGameObject());
    EXPECT_FALSE(tips->Property->ActiveInHierarchy());

    screen.LockChessTips();
    Hold(view->GetGameObject(), 0.7f);
    EXPECT_TRUE(tips->Property->ActiveInHierarchy());
    EXPECT_EQ(tips->ChessName->GetText(), view->Source()->Name());
    Release(view->GetGameObject());
}

// Held, the rules button grows, comes on top and says what it is; let go, it is as it was. A
// short press shows no tip.
TEST_F(RpgScreenTest, HoldingTheRulesButtonExplainsIt) {
    Open().HideEffectList();
    Platform::GameObject* button = Find("Canvas/Screen/Commands/BtnRules");
    auto* rules = button->GetComponent<RpgRuleChecker>();
    auto* tips = Find("Canvas/Screen/Tips")->GetComponent<TipsManager>();
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(tips, nullptr);
    auto tipShown = [&] { return tips->tips && tips->tips->GetGameObject()->ActiveInHierarchy(); };

    Hold(button, 0.2f);
    Release(button);
    EXPECT_FALSE(tipShown());
    EXPECT_FLOAT_EQ(button->GetRect().LocalScale().x, 1.0f);
    rules->CloseRules();

    Hold(button, 0.7f);
    EXPECT_TRUE(tipShown());
    EXPECT_EQ(tips->tips->Title->GetText(), T(rules->BtnDes));
    EXPECT_FLOAT_EQ(button->GetRect().LocalScale().x, 3.0f);
    EXPECT_TRUE(rules->canvas->OverrideSorting());
    Release(button);
    EXPECT_FALSE(tipShown());
    EXPECT_FLOAT_EQ(button->GetRect().LocalScale().x, 1.0f);
    EXPECT_FALSE(rules->canvas->OverrideSorting());
}

}  // namespace
