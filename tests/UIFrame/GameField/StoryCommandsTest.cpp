// The story and wild screen's creation and commands over the shipped scene, driven by taps: the
// stage modifiers of a hard run, the advert rewards, the refusals, the supply target picking, the
// range display, the early fight and the rewarded adverts.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/SupplyConfig.h"
#include "PB/GameParameter.h"
#include "StoryFixture.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/Sprite.h"
#include "Platform/Resources/Resources.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/ConfirmBoxCtrler.h"
#include "UIFrame/Common/ShabiCtrler.h"
#include "UIFrame/GameField/Controller/EffectCtrler.h"
#include "UIFrame/GameField/Object/EffectObj.h"
#include "UIFrame/GameField/Object/SupplyObj.h"
#include "UIFrame/GameField/Object/TargetObj.h"
#include "UIFrame/GameField/Object/TileObj.h"

namespace StoryTest {
namespace {

// Handed to LoadStage for the stages numbered from 1000 up; the stages below are loaded without a
// roster.
const std::vector<uint32_t> kRosterCharas = {110, 111, 112};
const std::vector<uint32_t> kRosterBuildings = {100, 101, 102, 103, 104};

// Taps go through the loaded scene, and their effect is then read from three sides: the engine's
// state, the saved user record and the widgets. The helpers set a stock, find a supply card by its
// id and list the cells that can be picked.
class StoryCommandsTest : public StoryFixture {
protected:
    SupplyObj* SupplyCard(int32_t iID) const {
        for (const auto& card : screen->supplyCtrlers) {
            // Empty handles and cards without a supply are passed over. If no card matches, the
            // test is marked failed and null goes back, so a caller that uses the card further
            // should assert it first.
            if (card && card->Source() != nullptr && card->Source()->Cfg().ID() == iID) return card.Get();
        }
        ADD_FAILURE() << "no supply card " << iID;
        return nullptr;
    }
    // Sets a stock as an engine change would, and replays it.
    void Gold(int32_t iValue) {
        // The engine changes first, then the screen replays the change, and the wait lets that
        // finish. Without it the next tap could meet a screen still busy. A failed assertion here
        // leaves only this helper, not the calling test.
        Engine().SetRsrcGold(iValue);
        screen->EventAnalysis();
        ASSERT_TRUE(RunUntilIdle(5.0f));
    }
    void Wood(int32_t iValue) {
        Engine().SetRsrcWood(iValue);
        screen->EventAnalysis();
        ASSERT_TRUE(RunUntilIdle(5.0f));
    }
    // The cells whose overlays take a pick now.
    std::vector<Velmont::Cell> Offered() const {
        std::vector<Velmont::Cell> cells;
        for (int r = 0; r < Board().RowCount(); ++r) {
            for (int c = 0; c < Board().ColCount(); ++c) {
                const TargetObj* overlay = Board().GetTile(r, c)->TarObj.Get();
                // An overlay counts only when it is both drawn and open to touches. The scan goes
                // row by row, so front() is the first such cell of the board and back() the last.
                if (overlay->TargetImg->Enabled() && overlay->TargetImg->RaycastTarget()) cells.push_back({r, c});
            }
        }
        return cells;
    }
    std::string Label(const Platform::Handle<BtnBaseCtrler>& iButton) const { return iButton->BtnText->GetText(); }
};

TEST_F(StoryCommandsTest, TheAdvertRewardFollowsTheStageAndTheDegree) {
    struct Case {
        uint32_t stage;
        proto::StageDegree degree;
        int amount;
        bool wood;
        bool iron;
    };
    // The first stage offers gold alone, the second adds wood and the third iron. The amount is
    // one number shared by all three buttons.
    const Case cases[] = {
        {100, proto::SD_Eazy, 5, false, false},
        {101, proto::SD_Hard, 10, true, false},
        {102, proto::SD_Eazy, 6, true, true},
        {105, proto::SD_Hard, 30, true, true},
        {1009, proto::SD_Hard, 40, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        if (c.stage >= 1000) {
            LoadStage(c.stage, c.degree, 1234, kRosterCharas, kRosterBuildings);
        } else {
            LoadStage(c.stage, c.degree);
        }
        EXPECT_EQ(screen->adRsrcNum, c.amount);
        EXPECT_EQ(Label(screen->BtnADGold), "黄金\t+" + std::to_string(c.amount));
        EXPECT_EQ(screen->BtnADWood->GetGameObject()->ActiveSelf(), c.wood);
        EXPECT_EQ(screen->BtnADIron->GetGameObject()->ActiveSelf(), c.iron);
        // The label is checked on every stage, also where the button itself is hidden, as on stage
        // 100.
        EXPECT_EQ(Label(screen->BtnADIron), "钢铁\t+" + std::to_string(c.amount));
    }
}

TEST_F(StoryCommandsTest, AHardRunTopsItsModifiersUpToOnePerStagePlayed) {
    const std::vector<const StageBuffConfig*> all = StageBuffConfigMgr::Instance().GetAll(false);
    ASSERT_GE(all.size(), 3u);
    // The second modifier of the table is owned beforehand, so its id is known and can be told
    // from those drawn later.
    const uint32_t owned = static_cast<uint32_t>(all[1]->ID());
    Record().add_stage_buffs(owned);
    UserManager::Instance().SaveUser();

    // The target is the stage number modulo 100: stage 103 calls for three modifiers, one is
    // owned, so two are drawn and saved.
    LoadStage(103, proto::SD_Hard);
    const proto::UserData saved = Saved();
    ASSERT_EQ(saved.stage_buffs_size(), 3) << "two more for the third stage of the run";
    // Drawn modifiers are appended, so the one owned before keeps the first place.
    EXPECT_EQ(saved.stage_buffs(0), owned);
    const std::set<uint32_t> distinct(saved.stage_buffs().begin(), saved.stage_buffs().end());
    EXPECT_EQ(distinct.size(), 3u) << "only modifiers not owned are drawn";
    const auto& input = UIEngine::EngineInfo.stage_buffs();
    // The engine's input must carry the same ids as the save, in the same order.
    EXPECT_EQ(std::vector<uint32_t>(input.begin(), input.end()),
              std::vector<uint32_t>(saved.stage_buffs().begin(), saved.stage_buffs().end()));
    EXPECT_EQ(Engine().StageBuffs().size(), 3u);

    // Owning as many as the stage number already, nothing is drawn.
    LoadStage(102, proto::SD_Hard);
    // Stage 102 calls for two and three are owned. Nothing is drawn, but nothing is taken away
    // either, and all three reach the engine.
    EXPECT_EQ(Saved().stage_buffs_size(), 3);
    EXPECT_EQ(UIEngine::EngineInfo.stage_buffs_size(), 3);

    // The easy degree keeps the input as it is.
    LoadStage(103, proto::SD_Eazy);
    // The record still owns three modifiers at this point; they just do not enter an easy stage.
    EXPECT_EQ(UIEngine::EngineInfo.stage_buffs_size(), 0);
}

TEST_F(StoryCommandsTest, TheCreationDressesTheScreenForTheStage) {
    // The volumes are set before the load, because the creation reads them into the sliders and
    // the music player.
    Record().set_main_vol(80);
    Record().set_bgm_vol(50);
    Record().set_audio_vol(30);
    LoadStage(102, proto::SD_Eazy);
    // The shown number counts from one: 102 % 100 + 1 is 3, out of the six stages of this run.
    EXPECT_EQ(screen->StageInfo->GetText(), T(45) + "\t\t" + "Stage 3/6");
    EXPECT_EQ(screen->BattleBG->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/BigPicture/BattleBG_1"));
    EXPECT_EQ(screen->GameResult->stageID, 102);
    EXPECT_EQ(screen->MainVol->posNow, 80);
    EXPECT_EQ(screen->BGMVol->posNow, 50);
    EXPECT_EQ(screen->AudioVol->posNow, 30);
    // Main and music volume multiply: 0.8 * 0.5 = 0.4. The effects volume of 30 plays no part.
    EXPECT_FLOAT_EQ(screen->BGMPlayer->Volume(), 0.4f);
    EXPECT_TRUE(screen->ChessTipsEnabled());
    ASSERT_TRUE(RunUntilIdle(30.0f));
    EXPECT_EQ(screen->BGMPlayer->GetClip(), screen->BGMStory);
    EXPECT_FALSE(screen->Loading->GetGameObject()->ActiveSelf()) << "the loading screen closes at 100 %";

    LoadStage(1004, proto::SD_Hard, 1234, kRosterCharas, kRosterBuildings);
    EXPECT_EQ(screen->StageInfo->GetText(), T(46) + "\t\t" + "Stage 5/10");
    ASSERT_TRUE(RunUntilIdle(30.0f));
    EXPECT_EQ(screen->BGMPlayer->GetClip(), screen->BGMWild);
    // A long row of waves: icons and gaps measure 270 units in all.
    const float waves = static_cast<float>(screen->WaveInfo->ChildCount());
    // From four waves on the icons, 70 wide each, no longer fit side by side and the spacing turns
    // negative. The check also keeps the divisor below above zero.
    ASSERT_GE(waves, 4.0f);
    // Four icons give (270 - 280) / 3, about -3.3, and six give (270 - 420) / 5 = -30, so the
    // icons overlap more as the row grows.
    EXPECT_FLOAT_EQ(screen->WaveInfo->GetComponent<Platform::HorizontalLayoutGroup>()->Spacing(),
                    (270.0f - 70.0f * waves) / (waves - 1.0f));

    // No input: back to the menu.
    UIEngine::EngineInfo = proto::GameInput();
    Platform::SceneManager::LoadScene("GameField");
    Frames(3);
    // Compares the name of the scene asked for, so the menu itself need not have finished loading.
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "MainMenu");
}

TEST_F(StoryCommandsTest, ASupplyWithTwoTargetKindsPicksThemInOrderThenActs) {
    StartStage(100, proto::SD_Eazy);
    Gold(20);
    SupplyObj* copy = SupplyCard(2);
    ASSERT_NE(copy, nullptr);
    // The whole test rests on this order: first a cell with a resource, then an empty one.
    ASSERT_EQ(copy->Source()->Cfg().Types(),
              (std::vector<Velmont::SupplyTarget>{Velmont::SupplyTarget::Rsrc, Velmont::SupplyTarget::Empty}));

    Tap(copy->GetGameObject());
    EXPECT_TRUE(screen->LockSplyBld->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(screen->OPTips->GetGameObject()->ActiveSelf());
    EXPECT_EQ(screen->OPTips->GetText(), T(159));
    // While the first target is being picked, only cells holding a resource may take a touch.
    const std::vector<Velmont::Cell> resources = Offered();
    ASSERT_FALSE(resources.empty());
    for (const Velmont::Cell& cell : resources) {
        ASSERT_NE(Engine().GetChess(cell[0], cell[1]), nullptr);
        EXPECT_NE(Engine().GetChess(cell[0], cell[1])->AsRsrc(), nullptr);
    }
    const Velmont::Cell source = resources.front();
    const int32_t kind = Engine().GetChess(source[0], source[1])->id;
    Tap(Cell(source[0], source[1]));
    // The first pick does not act yet. It moves the index to the second target kind, and the hint
    // and the offered cells change with it.
    EXPECT_EQ(screen->s_b_Idx, 1);
    EXPECT_EQ(screen->OPTips->GetText(), T(156));
    const std::vector<Velmont::Cell> empties = Offered();
    ASSERT_FALSE(empties.empty());
    for (const Velmont::Cell& cell : empties) EXPECT_EQ(Engine().GetChess(cell[0], cell[1]), nullptr);

    const Velmont::Cell target = empties.back();
    Tap(Cell(target[0], target[1]));
    // The second pick sends the command, and the board and the card are read once its replay is
    // over.
    ASSERT_TRUE(RunUntilIdle(10.0f));
    const Velmont::ChessGame::CheBase* made = Engine().GetChess(target[0], target[1]);
    ASSERT_NE(made, nullptr) << "the copy stands on the second cell picked";
    EXPECT_NE(made->AsRsrc(), nullptr);
    // Ids that differ only in their last two digits are the same kind: 201 and 203 both give 2.
    EXPECT_EQ(made->id / 100, kind / 100) << "a resource of the same kind";
    EXPECT_EQ(Engine().RsrcGold(), 20 - copy->Source()->Cost());
    EXPECT_GT(copy->Source()->CoolDown(), 0);
    EXPECT_TRUE(copy->CDText->GetGameObject()->ActiveSelf()) << "the card shows its cool-down";
    EXPECT_FALSE(screen->LockSplyBld->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(screen->onSelSply);
    EXPECT_TRUE(Offered().empty());

    // A tap beside the overlays cancels a pick.
    Gold(20);
    // The gold was topped up again just before, as the copy has been paid for and a supply that
    // cannot be afforded would not start a pick.
    Tap(SupplyCard(1)->GetGameObject());
    ASSERT_TRUE(screen->onSelSply);
    Tap(Obj("Play/Enemies"));
    EXPECT_FALSE(screen->onSelSply);
    EXPECT_FALSE(screen->LockSplyBld->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryCommandsTest, RefusalsNameWhatIsMissingAndSendNothing) {
    StartStage(102, proto::SD_Eazy);
    Gold(0);
    // Counted once the gold is at zero and compared at the end. The stock changes in between must
    // leave the count alone as well.
    const size_t events = Engine().Events.size();
    Platform::GameObject* slotObject = screen->buildList->GetChild(0);

    // Gold short for a supply.
    SupplyObj* card = SupplyCard(1);
    Tap(card->GetGameObject());
    EXPECT_FALSE(screen->onSelSply);
    // Comparing the whole list also proves that a single text appeared. The first part names the
    // stock that is short: 102 gold, 103 iron, 101 wood.
    EXPECT_EQ(FloatingTexts(screen->GetGameObject()), std::vector<std::string>{T(102) + T(1)});
    // Outlasts the 2 s life of the text, so that the next refusal is found alone.
    Wait(2.1f);
    EXPECT_TRUE(FloatingTexts(screen->GetGameObject()).empty()) << "a refusal lasts 2 s";

    // A cooling supply.
    Gold(50);
    // The cool-down is written into the supply directly, so the card has to be told to show it.
    // Gold was raised first, so that the refusal comes from the cool-down and not from the price.
    card->Source()->coolDown = 3;
    card->SetCoolDown();
    Tap(card->GetGameObject());
    EXPECT_FALSE(screen->onSelSply);
    EXPECT_EQ(FloatingTexts(screen->GetGameObject()), std::vector<std::string>{T(504)});
    Wait(2.1f);

    // An effect the iron does not pay for: the refusal under the tips.
    Tap(Obj("Play/Bottom/BtnEB"));
    Frames(2);
    ASSERT_TRUE(Obj("Play/EffectPanel")->ActiveSelf());
    EffectObj* offer = screen->EffectList->EffectList->GetChild(0)->GetComponent<EffectObj>();
    ASSERT_NE(offer, nullptr);
    // A precondition: with enough iron the tap would buy the effect instead of being refused.
    ASSERT_LT(Engine().RsrcIron(), Engine().EffectBuildingCost());
    Tap(offer->GetGameObject());
    EXPECT_EQ(FloatingTexts(screen->TipsMgr->GetGameObject()), std::vector<std::string>{T(103) + T(1)});
    EXPECT_TRUE(Engine().effectSelected.empty());

    // Wood short for a building.
    Tap(Obj("Play/EffectPanel/BtnClose"));
    Wood(0);
    BuildTapObj* slot = slotObject->GetComponent<BuildTapObj>();
    Tap(slot->buildImg->GetGameObject());
    Frames(12);
    BuildObj* building = slot->Cards().front();
    Tap(building->GetGameObject());
    Frames(2);
    // Building takes two steps, choosing a card and then confirming it, and the refusal comes at
    // the second.
    Tap(slot->btnBuild->GetGameObject());
    // Only the newest text is compared here, not the whole list.
    EXPECT_EQ(FloatingTexts(screen->GetGameObject()).back(), T(101) + T(1));
    EXPECT_EQ(Engine().BldCheGrp().at(0), nullptr);
    EXPECT_EQ(Engine().Events.size(), events) << "no command reached the engine";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryCommandsTest, TheRangeDisplaySwitchesItsLabelAndItsSavedSetting) {
    StartStage(100, proto::SD_Eazy);
    // The setting is read and not assumed, so the test holds from either start. Beginning with
    // true, the label goes 130, 131, 130.
    const bool before = Record().auto_show_range();
    const Platform::Text& label = *screen->ShowRange;
    EXPECT_EQ(label.GetText(), T(before ? 130 : 131));
    Tap(Obj("Top/BtnSetting"));
    Frames(2);
    ASSERT_TRUE(Obj("Settings")->ActiveSelf());
    Tap(Obj("Settings/Frame/BtnRange"));
    EXPECT_EQ(label.GetText(), T(before ? 131 : 130));
    // Read back from the save after each tap, so the setting must be stored at once and not when
    // the panel closes.
    EXPECT_EQ(Saved().auto_show_range(), !before);
    Tap(Obj("Settings/Frame/BtnRange"));
    EXPECT_EQ(label.GetText(), T(before ? 130 : 131));
    EXPECT_EQ(Saved().auto_show_range(), before);
    Tap(Obj("Settings/Frame/BtnClose"));
    EXPECT_FALSE(Obj("Settings")->ActiveSelf());
}

TEST_F(StoryCommandsTest, TheEarlyFightAsksFirstThenFights) {
    StartStage(100, proto::SD_Eazy);
    Tap(Obj("Play/Bottom/BtnGo"));
    ConfirmBoxCtrler* box = nullptr;
    // The box is not a child of the screen but its sibling, so it is searched for one level up.
    for (Platform::GameObject* child : screen->GetGameObject()->Parent()->Children()) {
        if (auto* found = child->GetComponent<ConfirmBoxCtrler>()) box = found;
    }
    ASSERT_NE(box, nullptr) << "the confirmation sits under the screen's parent";
    EXPECT_EQ(box->Info->GetText(), T(125));
    Frames(2);
    Tap(box->BtnConfirm->GetGameObject());
    // The engine fights the whole wave within the tap, before the screen replays it. The first
    // wave can also end the stage, so either sign will do.
    EXPECT_TRUE(Engine().EnemyWaveIndex() == 1 || Engine().stageOver) << "the first wave has been fought";
    EXPECT_TRUE(screen->LockScreen->Enabled()) << "the fight replays";
    // A whole fight is replayed here, hence a limit far above that of the other waits.
    ASSERT_TRUE(RunUntilIdle(300.0f));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryCommandsTest, AWatchedAdvertPaysTheChosenStockOrANewOffer) {
    StartStage(102, proto::SD_Eazy);
    const int32_t wood = Engine().RsrcWood();
    // Rewarded adverts watched so far, as the wardrobe counts them.
    const auto watched = [this] {
        const proto::UserData saved = Saved();
        // Joins level and experience into one number, so that it still changes when a level-up
        // starts the experience over: 4 at level 0 gives 4, 0 at level 1 gives 1000. It serves
        // only to tell a change.
        return saved.ad_exp() + 1000 * saved.ad_lv();
    };
    const uint32_t adverts = watched();
    Tap(Obj("Play/StageLine/BtnAdRsrc"));
    // The advert ends after some frames, so the panel is polled for at most 120 of them, and the
    // assertion after the loop tells success from running out.
    for (int i = 0; i < 120 && !screen->adAwardPanel->ActiveSelf(); ++i) Frames(1);
    ASSERT_TRUE(screen->adAwardPanel->ActiveSelf());
    EXPECT_NE(watched(), adverts) << "the advert counts for the wardrobe";
    EXPECT_EQ(Label(screen->BtnADWood), "木材\t+6");
    Tap(screen->BtnADWood->GetGameObject());
    EXPECT_FALSE(screen->adAwardPanel->ActiveSelf());
    ASSERT_TRUE(RunUntilIdle(5.0f));
    // Stage 102 on the easy degree pays 6, as the button's label says, and the stock display must
    // follow the engine.
    EXPECT_EQ(Engine().RsrcWood(), wood + 6);
    EXPECT_EQ(screen->Wood->GetText(), std::to_string(wood + 6));

    // The effect advert: a new offer replaces the shown one.
    Tap(Obj("Play/Bottom/BtnEB"));
    Frames(2);
    // Cleared once the panel is open, so that the sounds of opening it are not searched below.
    Audio().ClearRecords();
    Tap(Obj("Play/EffectPanel/BtnAdEffect"));
    // A new baseline, as the first advert has already moved the count.
    const uint32_t once = watched();
    for (int i = 0; i < 120 && watched() == once; ++i) Frames(1);
    ASSERT_TRUE(RunUntilIdle(5.0f));
    EXPECT_NE(watched(), once);
    bool refreshSound = false;
    // Other sounds may play in the same stretch, so one refresh sound among them is enough.
    for (const auto& play : Audio().Plays()) refreshSound = refreshSound || play.clipPtr == screen->BldRfhAudio;
    EXPECT_TRUE(refreshSound);
    EXPECT_GE(screen->EffectList->EffectList->ChildCount(), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace StoryTest
