// Cases that random play found or that its checks rest on, played by script: commands after
// a stage's result, a recall at the wrong time, a building slot named by another column, a
// fighter left on the enemy's cell; and the checks themselves, which must see a broken
// state and a mistyped event.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/Engine/EngineKit.h"
#include "BackFrame/Engine/RPG/RpgKit.h"
#include "BackFrame/Engine/Shipped/ShippedPlay.h"
#include "BackFrame/Engine/Stress/EngineInvariants.h"
#include "BackFrame/Engine/Stress/EventCatalogue.h"
#include "BackFrame/Engine/Training/TrainingKit.h"
#include "Config/BuffConfig.h"
#include "Config/BuildingConfig.h"
#include "Config/ConfigTables.h"
#include "Config/SupplyConfig.h"
#include "Support/TestEnv.h"

namespace StressTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

using EngineTest::MoveCommand;

// Scans the log from index 0, so the result is a total for the whole game, set-up included. A test
// that wants the effect of one command compares totals: 1 after a lost battle and 2 after the next
// means one new result.
size_t Count(const BaseEngine& iEngine, BtlEvtType iType) { return EngineTest::CountSince(iEngine.Events, 0, iType); }

// A story stage on the shipped tables, with battles decided by emptying one side first.
class StressChessRegressionTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so env is already in place when the tables are
    // loaded.
    StressChessRegressionTest() { ConfigTables::InitAll(); }

    // Replaces the previous engine, so pointers to its pieces must not be kept across a call.
    ChessEngine& Build(uint32_t iStage = 103) {
        EngineSetup setup;
        // The link hands the engine a reference to the fixture's own record, and its second
        // callback does nothing, so whatever the engine changes there stays in memory for the
        // test.
        setup.Player = PlayerRecordLink{[this]() -> proto::UserData& { return record; }, [] {}};
        engine = std::make_unique<ChessEngine>(ShippedTest::StageInput(iStage, proto::SD_Eazy, 11), std::move(setup));
        return *engine;
    }

    // Every wave fought without its enemies: the stage is won.
    void WinTheStage() {
        // The wave is emptied again before each fight because a later round brings its own
        // enemies. The loop has no other exit than a GameResult event, so it relies on fights
        // without enemies leading to one.
        while (Count(*engine, BtlEvtType::GameResult) == 0) {
            engine->nextRound.clear();
            engine->GoBattle();
        }
        // The result is followed by the battle's data, so GameResult is not the last event of the
        // log. A fatal assertion leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(engine->Events.back().Type() == BtlEvtType::BattleData);
    }

    // The wave fought without the player's characters: the battle and the stage are lost,
    // and the wave stands on the board.
    void LoseTheBattle() {
        // A copy of the list, since removing pieces while walking the engine's own list could
        // invalidate the loop.
        const std::vector<CheChara*> side = engine->allCharas;
        for (CheChara* chara : side) {
            engine->RemoveChess(chara);
        }
        engine->GoBattle();
        // Exactly one result in the whole log, so this helper needs a stage that has not had one
        // yet.
        ASSERT_EQ(Count(*engine, BtlEvtType::GameResult), 1u);
    }

    // The commands a screen would send in a board phase, each with the stocks to pay for it.
    std::vector<std::pair<std::string, std::function<void()>>> BoardCommands() {
        // Built from the board as it stands at the call, so call it after the stage has reached
        // the state under test. The moves keep the cells found now, while the build, the supply
        // and the effect look up their first offer only when they run.
        std::vector<std::pair<std::string, std::function<void()>>> commands;
        for (const ShippedTest::MoveCmd& move : ShippedTest::LegalMoves(*engine)) {
            commands.emplace_back("a move", [this, move] {
                engine->MoveChess(MoveCommand(static_cast<uint32_t>(move.oldRow), static_cast<uint32_t>(move.oldCol),
                                              static_cast<uint32_t>(move.newRow), static_cast<uint32_t>(move.newCol)));
            });
            // One legal move is enough. When the board offers none, no such command is added.
            break;
        }
        // A piece of the wave standing on the board.
        for (const CheChara* enemy : engine->nextRound) {
            // The wave can also hold enemies still waiting off the board, whose cells hold no
            // piece a move could pick up.
            if (engine->CheckChess(enemy)) {
                const auto row = static_cast<uint32_t>(enemy->rowIdx), col = static_cast<uint32_t>(enemy->colIdx);
                // A neighbouring column that is on the board, so the edge cannot be the reason for
                // the refusal. With six columns, an enemy in column 2 is sent to 3 and one in
                // column 5 back to 4.
                const uint32_t next = enemy->colIdx + 1 < engine->colCount ? col + 1 : col - 1;
                commands.emplace_back("a move of an enemy",
                                      [this, row, col, next] { engine->MoveChess(MoveCommand(row, col, row, next)); });
                break;
            }
        }
        commands.emplace_back("a fight", [this] { engine->GoBattle(); });
        commands.emplace_back("a build", [this] {
            // More than enough wood, so that a refusal comes from the state of the stage and not
            // from the price. The gold and iron below serve the same end.
            engine->rsrcWood = 10000;
            engine->ExecuteBuild(EngineTest::BuildCommand(static_cast<uint32_t>(engine->buildings.front()->ID()), 0));
        });
        commands.emplace_back("a supply", [this] {
            engine->rsrcGold = 10000;
            const BaseSupply* card = engine->Supplies().front();
            engine->ExecuteSupply(EngineTest::SupplyCommand(static_cast<uint32_t>(card->Cfg().ID()), {{0, 0}}));
        });
        commands.emplace_back("an effect", [this] {
            engine->rsrcIron = 10000;
            // With no effect on offer the command does nothing, and front() is not called on an
            // empty list.
            if (!engine->effects.empty()) {
                engine->SelectEffect(EngineTest::EffectCommand(static_cast<uint32_t>(engine->effects.front()->ID())));
            }
        });
        return commands;
    }

    // Each command leaves the engine as it was, apart from the stocks given to pay for it.
    void ExpectRefused(const std::vector<std::pair<std::string, std::function<void()>>>& iCommands) {
        for (const auto& [name, command] : iCommands) {
            SCOPED_TRACE(name);
            const int32_t gold = engine->rsrcGold, wood = engine->rsrcWood, iron = engine->rsrcIron;
            const Fingerprint before = TakeFingerprint(*engine);
            command();
            // The stocks go back before the second fingerprint, otherwise the gift itself would
            // count as a change. Wood at 40, for example, is raised to 10000 by the build command
            // and is 40 again when compared.
            engine->rsrcGold = gold;
            engine->rsrcWood = wood;
            engine->rsrcIron = iron;
            EXPECT_EQ(FingerprintChange(before, TakeFingerprint(*engine)), "");
            EXPECT_EQ(InvariantFaults(*engine), std::vector<std::string>{});
        }
    }

    // The order of these members matters: they are destroyed in reverse, so the engine goes first,
    // while the record it refers to and the data environment still exist.
    TestSupport::ScopedDataEnv env;
    proto::UserData record;
    std::unique_ptr<ChessEngine> engine;
};

TEST_F(StressChessRegressionTest, AfterAWonStageNothingButAFreshOfferIsCarriedOut) {
    Build();
    WinTheStage();
    const size_t events = engine->Events.size();
    std::vector<std::pair<std::string, std::function<void()>>> commands = BoardCommands();
    // A recall would bring the last wave back after the victory.
    commands.emplace_back("a recall", [this] { engine->RecallGame(); });
    ExpectRefused(commands);
    EXPECT_EQ(engine->Events.size(), events);
    EXPECT_EQ(Count(*engine, BtlEvtType::GameResult), 1u);
    EXPECT_EQ(engine->RestStep(), 0);

    // Has to come after the checks above, because this call is carried out and adds an event to
    // the log whose size they compare.
    engine->CreateEffects();
    EXPECT_EQ(engine->Events.back().Type(), BtlEvtType::CreateEffect);
}

TEST_F(StressChessRegressionTest, AfterALostBattleOnlyTheRecallIsCarriedOut) {
    Build();
    LoseTheBattle();
    // A copy of the pointers, compared below to show that the same enemies are still in the wave,
    // in the same order.
    const std::vector<CheChara*> survivors = engine->nextRound;
    ASSERT_FALSE(survivors.empty());
    // A second fight used to take the survivors out of the wave but leave them on the board,
    // and a move used to take a step below zero.
    ExpectRefused(BoardCommands());
    EXPECT_EQ(engine->nextRound, survivors);
    EXPECT_EQ(Count(*engine, BtlEvtType::GameResult), 1u);

    const int32_t gold = engine->RsrcGold();
    engine->RecallGame();
    // The recall pays 150 gold on top of what is left, so 30 would become 180.
    EXPECT_EQ(engine->RsrcGold(), gold + 150);
    EXPECT_GT(engine->RestStep(), 0);
    EXPECT_EQ(InvariantFaults(*engine), std::vector<std::string>{});
    // The board phase is back: the fight is carried out again.
    engine->GoBattle();
    EXPECT_EQ(engine->Events.back().Type(), BtlEvtType::BattleData);
    EXPECT_EQ(Count(*engine, BtlEvtType::GameResult), 2u);
}

TEST_F(StressChessRegressionTest, ARecallBeforeTheWaveArrivesDrawsItInPlaceOfTheWaitingOne) {
    Build();
    engine->RecallGame();
    // The wave waiting off the board used to stay beside the new draw and arrive on cells
    // that were never marked.
    const BattleEvent* marks = nullptr;
    // Keeps the last EnemyPosition event, since the log still holds the marks of the wave that the
    // recall replaced. The pointer into the log stays valid because no command is sent after this.
    for (const BattleEvent& event : engine->Events) {
        if (event.Type() == BtlEvtType::EnemyPosition) {
            marks = &event;
        }
    }
    ASSERT_NE(marks, nullptr);
    CellList marked = marks->Get<CellList>(0);
    // The second extra is a cell list only when the wave has minions; otherwise it is null.
    if (marks->Holds<CellList>(1)) {
        const CellList& minions = marks->Get<CellList>(1);
        marked.insert(marked.end(), minions.begin(), minions.end());
    }
    // A boss leads with nine marked cells but is one piece, while any other leader has one cell. A
    // boss with four minions marks 13 cells, and 13 - 9 + 1 gives 5 pieces. This counts on the
    // leader being first in the wave.
    const size_t leaders = static_cast<size_t>(engine->nextRound.front()->AsBoss() != nullptr ? 9 : 1);
    EXPECT_EQ(engine->nextRound.size(), marked.size() - leaders + 1);
    for (const CheChara* enemy : engine->nextRound) {
        EXPECT_NE(std::find(marked.begin(), marked.end(), Cell{enemy->rowIdx, enemy->colIdx}), marked.end())
            << enemy->id;
    }
}

TEST_F(StressChessRegressionTest, ABuildNamesItsSlotWithTheSlotColumnOnly) {
    Build();
    const BuildingConfig& row = *engine->buildings.front();
    engine->rsrcWood = 10000;
    // Two low columns, the nearest miss beside the slot column, and the largest unsigned value,
    // which becomes -1 if read as a signed 32-bit number.
    for (uint32_t column : {0u, 3u, static_cast<uint32_t>(BuildingSlotColumn) + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(column);
        const size_t events = engine->Events.size();
        // SupplyCommand is used because it lets the test name any column, whereas BuildCommand
        // takes only the slot.
        engine->ExecuteBuild(EngineTest::SupplyCommand(static_cast<uint32_t>(row.ID()), {{0, column}}));
        EXPECT_EQ(engine->Events.size(), events);
        EXPECT_EQ(engine->bldCheGrp.at(0), nullptr);
    }
    // The same building and the same slot with the right column succeed, which shows that the
    // column alone caused the refusals above.
    engine->ExecuteBuild(EngineTest::BuildCommand(static_cast<uint32_t>(row.ID()), 0));
    ASSERT_NE(engine->bldCheGrp.at(0), nullptr);
    EXPECT_EQ(engine->bldCheGrp.at(0)->colIdx, BuildingSlotColumn);
}

TEST(StressRpgRegressionTest, AfterTheFightMovesPurchasesAndRecallsAreRefused) {
    TestSupport::ScopedDataEnv env;
    ConfigTables::InitAll();
    // A new player's values with an avatar that wins at once.
    RpgTest::TestRecord record;
    // A reference into the record, so the values set below reach both the record and, through the
    // later copy, the engine's input.
    proto::RPGData& data = *record.record.mutable_rpg_data();
    data = RpgTest::NewPlayerRpgData();
    data.set_atk(1000000);
    data.set_hp(100000000);
    data.set_spd(5000);
    proto::GameInput input = RpgTest::RpgInput({10000, 440, proto::Cp_BloodyKnight, 3});
    input.set_stage_degree(proto::SD_Hard);
    *input.mutable_rpg_input() = data;
    EngineSetup setup;
    setup.Player = record.Link();
    RPGEngine engine(input, std::move(setup));
    engine.GoBattle();
    ASSERT_TRUE(engine.fightStarted);
    const CheBoss* avatar = engine.Avatar();
    // The avatar must still stand on its cell, or the move below would be refused for want of a
    // piece.
    ASSERT_TRUE(engine.CheckChess(avatar));

    // Given before the fingerprint, so nothing has to be put back, and one comparison after the
    // three commands covers them all.
    engine.rsrcGold = 1000;
    const Fingerprint before = TakeFingerprint(engine);
    // The avatar used to walk off with the steps going below zero.
    const auto row = static_cast<uint32_t>(avatar->rowIdx), col = static_cast<uint32_t>(avatar->colIdx);
    EXPECT_FALSE(engine.MoveChess(MoveCommand(row, col, row, col + 1)));
    engine.SelectEffect(RpgTest::Choice(5, true));
    engine.RecallGame();
    EXPECT_EQ(FingerprintChange(before, TakeFingerprint(engine)), "");
    EXPECT_EQ(engine.RestStep(), 0);
    EXPECT_EQ(InvariantFaults(engine), std::vector<std::string>{});
}

class StressTrainingRegressionTest : public TrainingTest::TrainingFixture {};

TEST_F(StressTrainingRegressionTest, AFighterLeftOnTheEnemysCellHasItBackAndAWinningEnemyStays) {
    for (const bool enemyWins : {false, true}) {
        SCOPED_TRACE(enemyWins);
        Build();
        // Leaves the fighter and the enemy on one cell, which the two assertions below confirm
        // before the outcome is decided.
        PlayGuidedMerges();
        CheChara* fighter = engine->allCharas.at(0);
        CheChara* enemy = engine->nextRound.at(0);
        ASSERT_EQ(fighter->rowIdx, enemy->rowIdx);
        ASSERT_EQ(fighter->colIdx, enemy->colIdx);
        if (enemyWins) {
            // Raises the enemy's attack so far that it wins; in the other pass the fighter wins
            // with the values the merges gave it.
            enemy->attack.SetFinalValue(100000);
        }
        // Running out of steps is what settles the shared cell here; no fight command is sent.
        engine->SetRestStep(0);
        EXPECT_EQ(InvariantFaults(*engine), std::vector<std::string>{});
        EXPECT_EQ(engine->GetChess(3, 2), enemyWins ? static_cast<CheBase*>(enemy) : fighter);
        // The winner's pieces are the player's to move; an enemy never is.
        const bool moved = engine->MoveChess(MoveCommand(3, 2, 3, 3));
        EXPECT_EQ(moved, !enemyWins);
    }
}

// The checks must see what they are there for.
TEST(StressCheckTest, TheCatalogueRejectsExtrasOfTheWrongKindOrCount) {
    struct Case {
        const char* name;
        BtlEvtType type;
        EventExtras extras;
        EngineKind kind;
        bool fits;
    };
    // The same extras can fit one engine and not another, and the kind of a number counts as well
    // as its value: experience 21 fits a chess game as unsigned, but not as a signed int or in
    // training. A GameAnime takes both cell numbers, so seven extras are refused where eight fit.
    const std::vector<Case> cases = {
        {"steps-left experience", BtlEvtType::VictoryExp, {EvUInt(21u)}, EngineKind::Chess, true},
        {"experience as int", BtlEvtType::VictoryExp, {EvInt(21)}, EngineKind::Chess, false},
        {"training experience", BtlEvtType::VictoryExp, {EvUInt(21u)}, EngineKind::Training, false},
        {"battle start pause", BtlEvtType::None, {EvFloat(1.3f)}, EngineKind::RPG, true},
        {"pause with an int", BtlEvtType::None, {EvInt(1)}, EngineKind::RPG, false},
        {"unlocked tile", BtlEvtType::UnlockTile, {EvInt(1), EvInt(2), EvInt(0)}, EngineKind::Training, true},
        {"tile without direction", BtlEvtType::UnlockTile, {EvInt(1), EvInt(2)}, EngineKind::Training, false},
        {"chess result", BtlEvtType::GameResult, {EvBool(true), EvInt(100), EventValue(proto::SD_Eazy)},
         EngineKind::Chess, true},
        {"chess result without degree", BtlEvtType::GameResult, {EvBool(true), EvInt(100)}, EngineKind::Chess, false},
        {"role-playing result", BtlEvtType::GameResult, {EvBool(true), EvInt(10000)}, EngineKind::RPG, true},
        {"minions as null", BtlEvtType::EnemyPosition, {EvCells(CellList{Cell{1, 1}}), EvNull()}, EngineKind::Chess,
         true},
        {"training enemy cell", BtlEvtType::EnemyPosition, {EvInt(3), EvInt(2)}, EngineKind::Training, true},
        {"role-playing iron", BtlEvtType::IronRefresh, {EvInt(5), EvInt(1)}, EngineKind::RPG, false},
        {"never appended", BtlEvtType::BldObjRfh, {}, EngineKind::Chess, false},
        {"anime with its cell", BtlEvtType::GameAnime,
         {EvStr("a"), EvStr("b"), EvBool(false), EvFloat(0.7f), EvBool(true), EvFloat(0.0f), EvInt(1), EvInt(2)},
         EngineKind::Chess, true},
        {"anime with half a cell", BtlEvtType::GameAnime,
         {EvStr("a"), EvStr("b"), EvBool(false), EvFloat(0.7f), EvBool(true), EvFloat(0.0f), EvInt(1)},
         EngineKind::Chess, false},
        {"a piece's creation without the piece", BtlEvtType::CreateChess, {EvBool(true)}, EngineKind::Chess, false},
    };
    for (const Case& c : cases) {
        // The event carries no pieces, which is the very reason the CreateChess case must be
        // refused.
        const BattleEvent event(nullptr, nullptr, 0.0f, c.type, c.extras);
        EXPECT_EQ(!CatalogueMismatch(event, c.kind).has_value(), c.fits) << c.name;
    }
}

TEST_F(StressTrainingRegressionTest, TheInvariantsSeeABrokenBoard) {
    struct Case {
        const char* name;
        std::function<void(TrainingEngine&)> breakIt;
    };
    // Each case damages one thing directly in the engine's data, past its commands. They rely on
    // the fresh training board having a piece on cell (2, 2) and at least one player character.
    const std::vector<Case> cases = {
        {"a piece on two cells", [](TrainingEngine& e) { e.GetTile(0, 0).Chess = e.GetTile(2, 2).Chess; }},
        {"a piece naming another cell", [](TrainingEngine& e) { e.GetTile(2, 2).Chess->colIdx = 4; }},
        {"a dead piece on the board", [](TrainingEngine& e) { e.allCharas.at(0)->state = CharaState::Dead; }},
        {"a listed piece off its cell", [](TrainingEngine& e) { e.GetTile(2, 2).Chess = nullptr; }},
        {"a piece on both sides", [](TrainingEngine& e) { e.nextRound.push_back(e.allCharas.at(0)); }},
        {"steps below zero", [](TrainingEngine& e) { e.restStep = -1; }},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, since the damage stays. The check before the break shows
        // that the faults seen afterwards come from it.
        Build();
        ASSERT_EQ(InvariantFaults(*engine), std::vector<std::string>{});
        c.breakIt(*engine);
        // Asks only that some fault is reported, not which one, as one break can upset several
        // rules.
        EXPECT_FALSE(InvariantFaults(*engine).empty()) << c.name;
    }
}

}  // namespace
}  // namespace StressTest
