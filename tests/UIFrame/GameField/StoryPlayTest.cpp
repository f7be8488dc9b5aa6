// Whole stages played on the shipped story and wild screen by a player's drags and taps: to a
// victory and to a defeat with the record read back from disk, a wild stage to its result, the
// story scene that halts the opening, the screen's commands against the same commands sent
// straight to an engine, and screenshots at a story scene and in mid-battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/Common/BattleEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "StoryFixture.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/GameField/Controller/StagePanelCtrler.h"

namespace StoryTest {
namespace {

// The story screen that writes down every event each replay starts with: after a command made
// while the screen was idle, these are exactly the command's events.
class RecordingScreen : public UIEngine {
public:
    // The log is static because the scene load creates the screen by its registered type name; the
    // test can then read it without a RecordingScreen pointer.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // Events are written down before the base class runs, since the replay takes them off the
    // engine's list as it plays them, those with no delay within this very call. Calls made while
    // a replay is running log nothing.
    void EventAnalysis() override {
        if (engine && !Replaying()) {
            // A replay halted by a story scene goes on with events written down when it began.
            const auto played = static_cast<size_t>(eventCount);
            // Ten events logged and four played before a story scene halts the list leave six at
            // its head that are already in the log: 10 - 4 = 6 are skipped, and events added
            // behind them are still written down.
            size_t skip = logged > played ? logged - played : 0;
            for (const Velmont::BattleEvent& event : engine->Events) {
                if (skip > 0) {
                    --skip;
                    continue;
                }
                Log().push_back(Describe(event));
                ++logged;
            }
        }
        UIEngine::EventAnalysis();
    }
    static void Fields(Platform::Layout::FieldList<RecordingScreen>& f) { UIEngine::DeclareFields(f); }
    // Events written down so far.
    size_t logged = 0;
    // Pieces are written as id and cell, not as pointers, because the two engines compared below
    // own different objects. Piece 12 at row 2, column 3 gives "12@2,3", a missing piece "-". The
    // cell is the one held when the text is made, so both sides must be described after their
    // command has finished.
    static std::string Describe(const Velmont::BattleEvent& iEvent) {
        const auto piece = [](const Velmont::ChessGame::CheBase* iPiece) {
            return iPiece == nullptr ? std::string("-")
                                     : std::to_string(iPiece->id) + "@" + std::to_string(iPiece->rowIdx) + "," +
                                           std::to_string(iPiece->colIdx);
        };
        return Velmont::BtlEvtTypeName(iEvent.Type()) + " " + std::to_string(iEvent.Delay()) + " " +
               piece(iEvent.Source()) + " " + piece(iEvent.Target()) + " " + iEvent.ExtrasText();
    }
};

class StoryPlayTest : public StoryFixture {
protected:
    // The log outlives the screen and the test, so it is emptied here; otherwise a later recording
    // test would start with this one's events.
    void TearDown() override {
        StoryFixture::TearDown();
        // Every later set-up registers the game's own screen again.
        RecordingScreen::Log().clear();
    }
    BtnBaseCtrler* ResultButton(const char* iName) const {
        return Get<BtnBaseCtrler>(std::string("Result/ResultPanel/Buttons/") + iName);
    }
};

TEST_F(StoryPlayTest, AStoryStagePlayedToVictorySavesTheNextStageAndGoesOnToIt) {
    // The first seed with which this player wins the first story stage.
    bool won = false;
    // The loop stops at the first win, so the screen and the record read below are those of the
    // winning run.
    for (uint32_t seed = 1; seed <= 12 && !won; ++seed) {
        StartStage(100, proto::SD_Eazy, seed);
        PlayToResult(true);
        // Checked before the victory flag is read: a run that timed out would have no result to
        // tell a defeat from.
        ASSERT_TRUE(ResultShown()) << "seed " << seed;
        won = screen->GameResult->victory;
    }
    ASSERT_TRUE(won) << "the player never won the first stage";
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const proto::UserData saved = Saved();
    EXPECT_EQ(saved.stage_id(), 101u);
    EXPECT_EQ(saved.stage_degree(), proto::SD_Eazy);
    // The sum lets either value pass: experience of 0 is fine as long as the level is above 0.
    EXPECT_GT(saved.user_exp() + saved.user_lv(), 0u) << "merges and the victory paid experience";
    EXPECT_GT(saved.career().chara_cps_count() + saved.career().rsrc_cps_count(), 0u);
    EXPECT_GT(saved.career().rsrc_get_count(), 0u);
    EXPECT_EQ(screen->GameResult->Result->GetText(), T(115));

    BtnBaseCtrler* next = ResultButton("BtnNext");
    ASSERT_TRUE(next->GetGameObject()->ActiveInHierarchy());
    Tap(next->GetGameObject());
    // The next stage is played in the same scene, so the scene name alone proves little; the stage
    // to load travels in the static EngineInfo, checked next.
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "GameField");
    EXPECT_EQ(UIEngine::EngineInfo.stage_id(), 101u);
}

TEST_F(StoryPlayTest, AStoryStageLostKeepsTheRunAndOffersTheWayBack) {
    StartStage(100, proto::SD_Eazy, 1);
    PlayToResult(false);
    ASSERT_TRUE(ResultShown());
    EXPECT_FALSE(screen->GameResult->victory);
    EXPECT_EQ(screen->GameResult->Result->GetText(), T(116));
    const proto::UserData saved = Saved();
    // A defeat must leave the saved stage at the one just played, where a victory would have moved
    // it to 101.
    EXPECT_EQ(saved.stage_id(), 100u);
    EXPECT_EQ(saved.stage_degree(), proto::SD_Eazy);
    EXPECT_TRUE(Engine().stageOver);
    EXPECT_TRUE(ResultButton("BtnRestart")->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(screen->LockScreen->Enabled()) << "the replay ended with the result";

    // Quitting passes through a confirmation box, so the request for the main menu is looked for
    // two frames after the box has been dealt with.
    Tap(ResultButton("BtnQuit")->GetGameObject());
    ASSERT_TRUE(ConfirmBox());
    Frames(2);
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "MainMenu");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryPlayTest, AWildStagePlaysToItsResult) {
    LoadStage(1000, proto::SD_Hard, 2, {110, 111, 112}, {100, 101, 102, 103, 104});
    ASSERT_TRUE(RunUntilIdle(30.0f));
    // Each supply the engine offers must have one card controller and one object in the list; a
    // leftover or missing card breaks one of the two counts.
    EXPECT_EQ(Engine().Supplies().size(), screen->supplyCtrlers.size());
    EXPECT_EQ(static_cast<int>(screen->supplyList->ChildCount()), static_cast<int>(Engine().Supplies().size()));
    PlayToResult(true);
    ASSERT_TRUE(ResultShown());
    const proto::UserData saved = Saved();
    // The test does not fix the outcome: a win must save 1001, a loss must leave 1000.
    EXPECT_EQ(saved.wild_stage_id(), screen->GameResult->victory ? 1001u : 1000u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryPlayTest, AStorySceneHaltsTheOpeningAndTheRestPlaysAfterIt) {
    LoadStage(100, proto::SD_Eazy);
    for (int i = 0; i < 600 && !DramaOpen(); ++i) Frames(1);
    ASSERT_TRUE(DramaOpen());
    Wait(1.0f);
    // The count is taken a second after the scene opened and compared two seconds later, which
    // tells a halted list from one that merely plays slowly.
    const size_t waiting = Engine().Events.size();
    EXPECT_GT(waiting, 0u) << "the opening waits for the scene";
    EXPECT_FALSE(screen->LockScreen->Enabled());
    EXPECT_FALSE(screen->Replaying());
    Wait(2.0f);
    EXPECT_EQ(Engine().Events.size(), waiting);

    // The dialogue over the dimmed screen: the speaker's bubble and its text.
    const auto picture = Screenshot("story-scene.png");
    const Platform::GameObject* bubble = Obj("Drama/Left/Chara/Bubble");
    const Platform::GameObject* board = Obj("Play/Board");
    const Platform::Vec2 inBubble = Middle(bubble);
    // Positions count y upwards from the bottom while picture rows count down from the top, hence
    // height - 1 - y: at a height of 1000, y 300 is row 699. The sample lies 300 pixels left of
    // the bubble's middle and 100 below it.
    const Platform::Color fill =
        picture->PixelAt(static_cast<int>(inBubble.x) - 300, height - 1 - static_cast<int>(inBubble.y) + 100);
    // 0x1C is 28, so red should be about 0.11, and 0x30 is 48, so blue about 0.19; the tolerance
    // of 0.03 is some 7 steps of 255.
    EXPECT_NEAR(fill.r, 0x1C / 255.0f, 0.03f);
    EXPECT_NEAR(fill.b, 0x30 / 255.0f, 0.03f);
    // The board, dimmed under the dialogue's mask, is darker than the same spot without it.
    const Platform::Vec2 onBoard = Middle(board);
    const Platform::Color dimmed =
        picture->PixelAt(static_cast<int>(onBoard.x), height - 1 - static_cast<int>(onBoard.y));
    // No frame is stepped between hiding the dialogue and rendering again, so the board stands as
    // it did and the mask is what differs.
    screen->DramaShow->GetGameObject()->SetActive(false);
    Platform::SoftwareTarget plain(width, height, 1.0f);
    plain.RenderScene();
    const Platform::Color bright = plain.PixelAt(static_cast<int>(onBoard.x), height - 1 - static_cast<int>(onBoard.y));
    // A spot with green 0.6 must fall below 0.42 under the mask. The comparison is strict, so a
    // spot that is black without the mask would fail.
    EXPECT_LT(dimmed.g, bright.g * 0.7f);
    // The scene must be active again before the run goes on, since the rest of the opening waits
    // for it to end.
    screen->DramaShow->GetGameObject()->SetActive(true);

    ASSERT_TRUE(RunUntilIdle(120.0f));
    EXPECT_TRUE(Engine().Events.empty());
    EXPECT_FALSE(DramaOpen());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryPlayTest, MidBattleTheBoardFightsUnderTheLockWithTheBuildingsBehind) {
    StartStage(100, proto::SD_Eazy, 3);
    FightNow();
    StagePanelCtrler* banner = nullptr;
    // The banner is looked for after each single frame so that a short appearance is not stepped
    // over. Other stage panels may hang under the screen too, so the sprite decides which one is
    // the battle banner.
    for (int i = 0; i < 600 && banner == nullptr; ++i) {
        Frames(1);
        for (Platform::GameObject* child : screen->GetGameObject()->Children()) {
            auto* found = child->GetComponent<StagePanelCtrler>();
            if (found != nullptr && found->PanelImg && found->PanelImg->GetSprite() == found->BattleImg) {
                banner = found;
            }
        }
    }
    ASSERT_NE(banner, nullptr) << "no battle banner";
    const Platform::GameObject* top = screen->GetGameObject()->Find("Top");
    ASSERT_NE(top, nullptr);
    // Siblings are drawn in index order, so the lower index lies underneath.
    EXPECT_LT(banner->GetGameObject()->SiblingIndex(), top->SiblingIndex())
        << "the banner passes under the panels opened over the board";
    Wait(2.0f);
    // The lock shows that the fight is still being replayed; the checks and the screenshot below
    // mean nothing once it has ended.
    ASSERT_TRUE(screen->LockScreen->Enabled());
    EXPECT_EQ(screen->Board->BuildList->SiblingIndex(), 3) << "the buildings go under the pieces in a fight";
    // The highest rank among the enemies picks the music: ranks 2, 4 and 3 give 4 and so the elite
    // clip, a single 5 the boss clip.
    int32_t strongest = 0;
    for (const Velmont::ChessGame::CheChara* enemy : Engine().BtlEngine()->NPC()) {
        strongest = std::max(strongest, enemy->rank);
    }
    EXPECT_EQ(screen->BGMPlayer->GetClip(), strongest == 5   ? screen->BGMStoryBossBattle
                                            : strongest == 4 ? screen->BGMStoryEliteBattle
                                                             : screen->BGMStoryNormalBattle);

    const auto picture = Screenshot("mid-battle.png");
    // An enemy of the wave shows over its tile: the spot changes when its view is hidden.
    ChessObj* enemy = nullptr;
    // Views may be empty, stand for something other than a character or be on their way out, so
    // all three are ruled out. A character that CheckContain does not find is taken for an enemy;
    // the last match is kept.
    for (const auto& view : screen->chesses) {
        const Velmont::ChessGame::CheChara* chara = view ? view->Source()->AsChara() : nullptr;
        if (chara != nullptr && !view->Destroying() && !Engine().CheckContain(chara, true)) enemy = view.Get();
    }
    ASSERT_NE(enemy, nullptr) << "no enemy on the board";
    const Platform::Vec3 at = enemy->GetRect().Position();
    const int x = static_cast<int>(at.x) - 30;
    const int y = height - 1 - static_cast<int>(at.y) - 30;
    const Platform::Color withEnemy = picture->PixelAt(x, y);
    // Hidden and shown again without a frame in between, so the piece is the one thing missing
    // from the second render and the exact comparison of colours below is enough.
    enemy->GetGameObject()->SetActive(false);
    Platform::SoftwareTarget without(width, height, 1.0f);
    without.RenderScene();
    enemy->GetGameObject()->SetActive(true);
    const Platform::Color tile = without.PixelAt(x, y);
    EXPECT_FALSE(withEnemy.r == tile.r && withEnemy.g == tile.g && withEnemy.b == tile.b);
    // The stocks stay readable above the lock.
    const Platform::Vec2 stocks = Middle(Obj("Top/Stocks"));
    const Platform::Color panel = picture->PixelAt(static_cast<int>(stocks.x), height - 1 - static_cast<int>(stocks.y));
    EXPECT_LT(panel.r, 0.25f);

    // The limit is long because the whole fight has to play out before the board is idle.
    ASSERT_TRUE(RunUntilIdle(300.0f));
    if (!Engine().stageOver) {
        // The last child is drawn on top. A stage that is over has no next wave to plan, so the
        // order is not checked then.
        EXPECT_EQ(screen->Board->BuildList->SiblingIndex(), screen->Board->GetGameObject()->ChildCount() - 1)
            << "and back on top to plan the next wave";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryPlayTest, CommandsThroughTheScreenGiveTheEventsOfTheSameCommandsSentStraightToAnEngine) {
    // This has to come before StartStage: the scene load looks up "UIEngine" by name and would
    // otherwise create the game's own screen, which logs nothing.
    Platform::Layout::RegisterComponentType<RecordingScreen>("UIEngine");
    StartStage(101, proto::SD_Hard, 7);
    std::vector<std::string>& screenLog = RecordingScreen::Log();
    // Built from the same EngineInfo as the stage on screen, so that both start alike. The
    // constructor already puts the opening's events on the list, which the first comparison takes.
    Velmont::ChessGame::ChessEngine straight(UIEngine::EngineInfo);
    // Nothing replays this engine's list, so it is cleared by hand; otherwise each step would be
    // compared with the events of the earlier ones as well.
    const auto take = [&straight] {
        std::vector<std::string> log;
        for (const Velmont::BattleEvent& event : straight.Events) log.push_back(RecordingScreen::Describe(event));
        straight.Events.clear();
        return log;
    };
    // Waiting for the idle screen comes first: it lets a halted replay finish, and the next
    // command then starts a replay of its own with just its own events. The log is emptied for
    // that next step.
    const auto same = [&](const char* iStep) {
        SCOPED_TRACE(iStep);
        ASSERT_TRUE(RunUntilIdle(300.0f));
        const std::vector<std::string> expected = take();
        // Without this check two empty logs would count as a match.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(screenLog, expected);
        screenLog.clear();
    };
    same("the opening");

    for (int move = 0; move < 4; ++move) {
        // The move is sought on the screen's board and sent to both engines with the same cells,
        // which works as long as the earlier steps left both boards equal.
        const std::optional<Move> best = FindMove();
        ASSERT_TRUE(best);
        Drag(best->fromRow, best->fromCol, best->toRow, best->toCol);
        proto::ChessInput input;
        input.mutable_old_pos()->set_row_idx(static_cast<uint32_t>(best->fromRow));
        input.mutable_old_pos()->set_col_idx(static_cast<uint32_t>(best->fromCol));
        input.mutable_new_pos()->set_row_idx(static_cast<uint32_t>(best->toRow));
        input.mutable_new_pos()->set_col_idx(static_cast<uint32_t>(best->toCol));
        ASSERT_TRUE(straight.MoveChess(input));
        same("a move");
    }

    // Setting a stock puts events on the list but starts no replay, unlike a drag or a tap, so
    // EventAnalysis is called by hand.
    Engine().SetRsrcGold(30);
    straight.SetRsrcGold(30);
    screen->EventAnalysis();
    same("gold");
    const Velmont::CellList empties = screen->GetPosByType(Velmont::SupplyTarget::Empty);
    ASSERT_FALSE(empties.empty());
    // On screen supply 1 takes two taps, first the card and then the cell; the other engine gets
    // both in one SupplyInput with the same last empty cell.
    for (const auto& card : screen->supplyCtrlers) {
        if (card->Source()->Cfg().ID() != 1) continue;
        Tap(card->GetGameObject());
        Tap(Cell(empties.back()[0], empties.back()[1]));
    }
    proto::SupplyInput supply;
    supply.set_supply_id(1);
    proto::Position* cell = supply.add_targets();
    cell->set_row_idx(static_cast<uint32_t>(empties.back()[0]));
    cell->set_col_idx(static_cast<uint32_t>(empties.back()[1]));
    straight.ExecuteSupply(supply);
    same("a supply");

    Engine().SetRsrcWood(30);
    straight.SetRsrcWood(30);
    screen->EventAnalysis();
    same("wood");
    ASSERT_TRUE(BuildSomething());
    // BuildSomething chooses the building and its row itself, so the choice is read back from the
    // engine. The first filled row is the right one because nothing was built before; -1 is caught
    // before it is used as an index.
    const int32_t row = [&] {
        for (int r = 0; r < Engine().rowCount; ++r) {
            if (Engine().BldCheGrp().at(static_cast<size_t>(r)) != nullptr) return r;
        }
        return -1;
    }();
    ASSERT_GE(row, 0);
    proto::SupplyInput build;
    build.set_supply_id(static_cast<uint32_t>(Engine().BldCheGrp().at(static_cast<size_t>(row))->Cfg().ID()));
    proto::Position* slot = build.add_targets();
    slot->set_row_idx(static_cast<uint32_t>(row));
    slot->set_col_idx(static_cast<uint32_t>(Velmont::BuildingSlotColumn));
    straight.ExecuteBuild(build);
    same("a building");

    // FightNow on the screen must come down to the same events as GoBattle on the engine, with no
    // input to pass along.
    FightNow();
    straight.GoBattle();
    same("the early fight");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace StoryTest
