// Waves: the step counter and its guarded battle chain, drawing a wave, its arrival, the
// continuation after a battle, the stage's result and the recall.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Engine/Commands/CommandsKit.h"
#include "Config/CharaConfigMgr.h"
#include "Config/DramaConfig.h"

namespace CommandsTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Follows enemy waves from drawing to the stage's result. CreateNextRound draws a wave that waits
// off the board; when SetRestStep reaches zero, the wave arrives, the buildings act and the battle
// runs, and ContinueGame then ends the stage or draws the next wave, while RecallGame repeats a
// lost one. Random draws are scripted with their bounds where cells and stats matter, and events
// are read from a mark taken just before the action. The helpers here serve the continuation and
// recall fixtures too. A wave must be drawn before player pieces are placed around it, because its
// cells are not marked on the board.
class CommandsWavesTest : public CommandsFixture {
protected:
    // A board without pieces and no wave drawn, the wave ids to come given.
    void Fresh(int32_t iStageID, std::vector<int32_t> iWaves, const StageInput& iInput = StageInput()) {
        Build(iStageID, iInput);
        ClearBoard();
        // Build leaves a wave already drawn. Without this the old enemies would stay in the list
        // and count as the wave still to be beaten.
        engine->nextRound.clear();
        engine->allEnemies = std::move(iWaves);
    }

    // A free cell that no enemy of the wave will take (a boss takes its whole square).
    Cell CellAwayFromTheWave(int32_t iSkip = 0) const {
        // The waiting wave occupies no tiles, so the board reports its cells as free and they have
        // to be compared separately.
        for (const Cell& cell : engine->GetEmpties()) {
            bool taken = false;
            for (const CheChara* enemy : engine->nextRound) {
                // A boss stands on its centre cell but covers one cell around it: a centre at (4,
                // 1) rules out rows 3 to 5 and columns 0 to 2. Other enemies rule out their own
                // cell.
                const int32_t reach = enemy->AsBoss() != nullptr ? 1 : 0;
                taken = taken || (std::abs(enemy->rowIdx - cell[0]) <= reach && std::abs(enemy->colIdx - cell[1]) <= reach);
            }
            // The count goes down on suitable cells only, since the second condition is not
            // evaluated for a taken one. With 0 the first suitable cell is returned, with 1 the
            // second.
            if (!taken && iSkip-- == 0) {
                return cell;
            }
        }
        // Marks the test as failed but does not stop it, so a cell still has to be returned.
        ADD_FAILURE() << "no free cell away from the wave";
        return Cell{0, 0};
    }

    // Rank-5 characters that win any battle against the fixture's waves.
    void StrongPlayer(int32_t iCount) {
        for (int32_t i = 0; i < iCount; ++i) {
            // Looked up anew in each pass: the piece placed before has taken its cell, so the next
            // search moves on.
            const Cell cell = CellAwayFromTheWave();
            PutChara(150, cell[0], cell[1]);
        }
    }

    // The script of a chief wave from row 1 (one chief, two minions of 310) on 7 x 7.
    void ScriptChiefWave() {
        // Each entry gives the lower bound, the excluded upper bound and the value to return. The
        // order is part of the check: the cells of both minions are settled before the first
        // minion's row and speed are drawn. A cell already taken costs another pair of draws,
        // which brings the script to 16 draws.
        random->Expect(0, 1, 0)                       // leader
            .Expect(0, 6, 5).Expect(0, 6, 5)          // chief cell (5, 5)
            .Expect(-10, 11, 0)                       // chief speed
            .Expect(0, 6, 5).Expect(0, 6, 5)          // the leader's cell: drawn again
            .Expect(0, 6, 1).Expect(0, 6, 2)          // (1, 2)
            .Expect(0, 6, 1).Expect(0, 6, 2)          // (1, 2) again
            .Expect(0, 6, 0).Expect(0, 6, 0)          // (0, 0)
            .Expect(0, 1, 0).Expect(-10, 11, 3)       // minion (1, 2): row, speed
            .Expect(0, 1, 0).Expect(-10, 11, -2);     // minion (0, 0)
    }
};

TEST_F(CommandsWavesTest, TheStepCounterAndTheWaveIndexAnnounceTheirValues) {
    Build(105);
    const size_t mark = Mark();
    // A count above zero is announced and nothing more; the two events below are the whole result.
    // Zero is the value that starts the battle chain.
    engine->SetRestStep(2);
    engine->SetEnemyWaveIndex(4);
    EXPECT_EQ(engine->RestStep(), 2);
    EXPECT_EQ(engine->EnemyWaveIndex(), 4);
    EXPECT_THAT(LinesSince(mark), ElementsAre("StepRefresh 0.1 [2]", "WaveRefresh 0.5 [4]"));
}

TEST_F(CommandsWavesTest, AChiefWaveDrawsItsCellsWithTheLastRowAndColumnExcluded) {
    Fresh(105, {1, 2});
    // Taken before the wave is drawn, because building the stage has used draws of its own.
    const size_t draws = random->DrawCount();
    ScriptChiefWave();
    const size_t mark = Mark();
    engine->CreateNextRound();
    random->ExpectAllUsed();
    EXPECT_EQ(DrawsSince(draws), 16u);

    // The id moves from the front of the list to lastEnemy, which is what a recall later repeats.
    EXPECT_EQ(engine->lastEnemy, 1);
    EXPECT_THAT(engine->allEnemies, ElementsAre(2));
    EXPECT_EQ(engine->RestStep(), 3);
    ASSERT_EQ(engine->nextRound.size(), 3u);
    CheChara* chief = engine->nextRound[0];
    ASSERT_NE(chief->AsChief(), nullptr);
    EXPECT_EQ(chief->AsBoss(), nullptr);
    EXPECT_EQ(chief->id, 430);
    EXPECT_EQ((Cell{chief->rowIdx, chief->colIdx}), (Cell{5, 5}));
    // The speed draw is added to the base value. The chief's draw of 0 leaves 60; the minions'
    // draws of 3 and -2 around a base of 50 give 53 and 48.
    EXPECT_EQ(chief->Speed(), 60);
    EXPECT_EQ((Cell{engine->nextRound[1]->rowIdx, engine->nextRound[1]->colIdx}), (Cell{1, 2}));
    EXPECT_EQ(engine->nextRound[1]->Speed(), 53);
    EXPECT_EQ(engine->nextRound[2]->Speed(), 48);
    // The wave waits off the board.
    EXPECT_EQ(engine->GetChess(5, 5), nullptr);

    // The position event lists the chief's cells first and the minions' cells second, in the order
    // they were drawn.
    EXPECT_THAT(LinesSince(mark), ElementsAre("StepRefresh 0.1 [3]", "EnemyInfo 0 []", "EnemyInfo 0.1 []",
                                              "EnemyInfo 0.1 []", "EnemyInfo 0.1 []",
                                              "EnemyPosition 0.5 [[[5,5]], [[1,2],[0,0]]]"));
    const std::vector<const BattleEvent*> events = Since(mark);
    // The first EnemyInfo has no source. The enemies then follow from the last in the list to the
    // first, so the chief comes at the end.
    EXPECT_EQ(events[1]->Source(), nullptr);
    EXPECT_EQ(events[2]->Source(), engine->nextRound[2]);
    EXPECT_EQ(events[3]->Source(), engine->nextRound[1]);
    EXPECT_EQ(events[4]->Source(), chief);
}

TEST_F(CommandsWavesTest, ABossWaveCentresItsSquareInsideTheBoardAndScalesItsStats) {
    StageInput hard;
    // The hard degree multiplies attack and hit points by 1.5 and adds one draw for the boss's
    // passive.
    hard.degree = proto::SD_Hard;
    Fresh(105, {2}, hard);
    EXPECT_FLOAT_EQ(engine->NpcAtkCoe(), 1.5f);
    // The centre is drawn from 1 to 4, not from 0 to 5, so that the square of 3 x 3 stays on the
    // board. With (4, 1) it covers rows 3 to 5 and columns 0 to 2, so (3, 0) and (5, 2) are
    // refused although neither is the centre.
    random->Expect(0, 1, 0)                        // leader
        .Expect(1, 5, 4).Expect(1, 5, 1)           // centre (4, 1)
        .Expect(-10, 11, 0)                        // boss speed
        .Expect(0, 1, 0)                           // its passive on the hard degree
        .Expect(0, 6, 3).Expect(0, 6, 0)           // (3, 0): in the square
        .Expect(0, 6, 5).Expect(0, 6, 2)           // (5, 2): in the square
        .Expect(0, 6, 0).Expect(0, 6, 5)           // (0, 5)
        .Expect(0, 6, 5).Expect(0, 6, 5)           // (5, 5)
        .Expect(0, 1, 0).Expect(-10, 11, 0)
        .Expect(0, 1, 0).Expect(-10, 11, 0);
    const size_t mark = Mark();
    engine->CreateNextRound();
    random->ExpectAllUsed();

    ASSERT_EQ(engine->nextRound.size(), 3u);
    CheBoss* boss = engine->nextRound[0]->AsBoss();
    ASSERT_NE(boss, nullptr);
    // On the normal degree the arrival test shows 300 and 3000 for the same boss, and 10 and 100
    // for the minions: 300 x 1.5 = 450, 10 x 1.5 = 15.
    EXPECT_EQ(boss->Atk(), 450);
    EXPECT_EQ(boss->MaxHP(), 4500);
    EXPECT_EQ(boss->Speed(), 70);
    EXPECT_EQ(engine->nextRound[1]->Atk(), 15);
    EXPECT_EQ(engine->nextRound[1]->MaxHP(), 150);
    EXPECT_EQ(Line(*Since(mark).back()),
              "EnemyPosition 0.5 [[[3,0],[3,1],[3,2],[4,0],[4,1],[4,2],[5,0],[5,1],[5,2]], [[0,5],[5,5]]]");
}

TEST_F(CommandsWavesTest, MinionCellsStopAfterTheLastAllowedDraw) {
    Build(105);
    const size_t draws = random->DrawCount();
    // A count of zero or less returns no list at all, which differs from an empty list, and uses
    // no draws.
    EXPECT_EQ(engine->GetEnemiesPos(0, {}), std::nullopt);
    EXPECT_EQ(engine->GetEnemiesPos(-2, {}), std::nullopt);
    EXPECT_EQ(DrawsSince(draws), 0u);

    random->Expect(0, 6, 1).Expect(0, 6, 1);
    // Starts at 1 because the accepted cell (1, 1) was the first try. The remaining tries return
    // the occupied (0, 0), so they use up the limit without adding a cell.
    for (int32_t i = 1; i < BaseEngine::MaxEnemyCellDraws; ++i) {
        random->Expect(0, 6, 0).Expect(0, 6, 0);
    }
    // Three cells are asked for and one comes back: when the tries run out, the result is shorter
    // than requested. The limit keeps a crowded board from looping without end.
    const std::optional<CellList> cells = engine->GetEnemiesPos(3, {Cell{0, 0}});
    random->ExpectAllUsed();
    EXPECT_EQ(DrawsSince(draws), 2u * BaseEngine::MaxEnemyCellDraws);
    ASSERT_TRUE(cells.has_value());
    EXPECT_THAT(*cells, ElementsAre(Cell{1, 1}));
}

TEST_F(CommandsWavesTest, ADrawnWaveFirstClearsTheSurvivorsStandingOnTheBoard) {
    Fresh(105, {1});
    const CharaConfig& minion = CharaConfigMgr::Instance().Get(310);
    // Gets coordinates but is never put on a tile, unlike the other two, which are set on the
    // board by hand below.
    CheChara* ghost = engine->NewPiece<CheChara>(minion, 6, 6, 1.0, 0, 0, 0, engine.get());
    CheChara* first = engine->NewPiece<CheChara>(minion, 2, 2, 1.0, 0, 0, 0, engine.get());
    CheChara* second = engine->NewPiece<CheChara>(minion, 3, 3, 1.0, 0, 0, 0, engine.get());
    engine->nextRound = {ghost, first, second};
    engine->GetTile(2, 2).Chess = first;
    engine->GetTile(3, 3).Chess = second;
    ScriptChiefWave();
    const size_t mark = Mark();
    engine->CreateNextRound();

    const std::vector<const BattleEvent*> events = Since(mark);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(Line(*events[0]), "RemoveChess 0 []");
    // Survivors are removed from the end of the list to its start, so the one added last goes
    // first.
    EXPECT_EQ(events[0]->Source(), second);
    EXPECT_EQ(events[1]->Source(), first);
    EXPECT_EQ(engine->GetChess(2, 2), nullptr);
    // A piece that stands on no cell is not the chess engine's to remove: it stays.
    ASSERT_EQ(engine->nextRound.size(), 4u);
    EXPECT_EQ(engine->nextRound[0], ghost);
    // One EnemyInfo without a source, then one for each of the four enemies, the piece that stayed
    // included.
    EXPECT_EQ(CountSince(mark, BtlEvtType::EnemyInfo), 5u);
}

TEST_F(CommandsWavesTest, ArrivingEnemiesClearTheirCellsAndTheHelperLandsOutsideTheBossSquare) {
    StageInput withHelper;
    // This stage buff gives the player a helper, which joins the board after the enemies have
    // arrived.
    withHelper.stageBuffs = {13};
    Fresh(105, {2}, withHelper);
    ASSERT_NE(engine->Helper(), nullptr);
    // Places the boss at (4, 1) and the minions at (0, 5) and (5, 5). There is no passive draw as
    // on the hard degree.
    random->Expect(0, 1, 0).Expect(1, 5, 4).Expect(1, 5, 1).Expect(-10, 11, 0)
        .Expect(0, 6, 0).Expect(0, 6, 5).Expect(0, 6, 5).Expect(0, 6, 5)
        .Expect(0, 1, 0).Expect(-10, 11, 0).Expect(0, 1, 0).Expect(-10, 11, 0);
    engine->CreateNextRound();
    // One piece on the edge of the boss square, one on its centre, a resource on a minion's cell,
    // and a character at (2, 1) just above the square, which must survive.
    CheChara* onRing = PutChara(110, 3, 0);
    CheChara* onCentre = PutChara(111, 4, 1);
    PutRsrc(210, 0, 5);
    PutChara(110, 2, 1);
    // 49 cells: the boss, two minions and the piece at (2, 1) take 4; the square keeps 8 more.
    random->Expect(0, 37, 36);

    const size_t mark = Mark();
    engine->EnemyArrive();
    random->ExpectAllUsed();

    // Cells are cleared before anything is created, each removal followed by its sound. The
    // enemies then appear in list order and the helper last, with its first value true where the
    // enemies have false.
    EXPECT_THAT(LinesSince(mark),
                ElementsAre("ClearMark 0.5 []", "RemoveChess 0 []", "GameAudio 0.1 [\"Chess/ChessRemove\"]",
                            "RemoveChess 0 []", "GameAudio 0.1 [\"Chess/ChessRemove\"]", "RemoveChess 0 []",
                            "GameAudio 0.1 [\"Chess/ChessRemove\"]", "None 1 []", "CreateChess 0.5 [false, 300, 3000]",
                            "CreateChess 0.5 [false, 10, 100]", "CreateChess 0.5 [false, 10, 100]",
                            "CreateChess 0.5 [true, 50, " + std::to_string(engine->Helper()->HP()) + "]"));
    EXPECT_EQ(Since(mark)[1]->Source(), onRing);
    EXPECT_EQ(Since(mark)[3]->Source(), onCentre);
    EXPECT_EQ(Since(mark).back()->Source(), engine->Helper());

    CheChara* boss = engine->nextRound[0];
    EXPECT_EQ(engine->GetChess(4, 1), boss);
    // The boss is entered on its centre tile alone; the eight cells around it read as empty. Code
    // that looks for free cells must therefore leave out the square itself, or a piece could land
    // inside the boss.
    for (const Cell& cell : engine->GetPosAsRect(4, 1, 1)) {
        if (cell != Cell{4, 1}) {
            EXPECT_EQ(engine->GetChess(cell[0], cell[1]), nullptr);
        }
    }
    EXPECT_EQ(engine->GetChess(0, 5), engine->nextRound[1]);
    EXPECT_EQ(engine->allRsrcs.size(), 0u);
    // The character at (2, 1) and the helper; the enemies are kept in nextRound and not in this
    // list.
    EXPECT_EQ(engine->allCharas.size(), 2u);
    EXPECT_EQ(engine->allCharas.back(), engine->Helper());
    EXPECT_EQ((Cell{engine->Helper()->rowIdx, engine->Helper()->colIdx}), (Cell{6, 6}));
    EXPECT_EQ(engine->GetChess(6, 6), engine->Helper());
}

TEST_F(CommandsWavesTest, RemovalWithSoundSoundsAlsoForAPieceThatLeftItsCell) {
    Build(105);
    ClearBoard();
    size_t mark = Mark();
    // Null is accepted and leaves no trace, not even the sound.
    engine->RemoveChessWithAudio(nullptr);
    EXPECT_THAT(TypesSince(mark), IsEmpty());

    CheChara* standing = PutChara(110, 1, 1);
    CheChara* moved = PutChara(111, 1, 2);
    // Changes the piece's own coordinates but not the tiles. Cell (5, 5) does not hold the piece,
    // so it cannot be removed from there: it stays in allCharas and sends no RemoveChess, yet the
    // sound is played.
    moved->ChangePositon(5, 5);
    mark = Mark();
    engine->RemoveChessWithAudio(standing);
    engine->RemoveChessWithAudio(moved);
    EXPECT_THAT(LinesSince(mark), ElementsAre("RemoveChess 0 []", "GameAudio 0.1 [\"Chess/ChessRemove\"]",
                                              "GameAudio 0.1 [\"Chess/ChessRemove\"]"));
    EXPECT_THAT(engine->allCharas, ElementsAre(moved));
}

TEST_F(CommandsWavesTest, TheLastStepRunsArrivalPreBattleBuildingsAndTheBattleInOrder) {
    Fresh(105, {1, 2});
    std::vector<std::string> log;
    // Ids and slots are deliberately out of step, so the log can tell the two orders apart: the
    // buildings act by rising id (105, 106, 205, 206), not by slot or order of placing.
    for (const auto& [id, slot] : std::vector<std::pair<int32_t, int32_t>>{{206, 0}, {105, 1}, {205, 2}, {106, 3}}) {
        PutBuilding(id, slot, &log)->announce = true;
    }
    engine->CreateNextRound();
    StrongPlayer(2);

    const size_t mark = Mark();
    // The whole chain runs inside this call, up to the battle's closing event.
    engine->SetRestStep(0);
    EXPECT_THAT(log, ElementsAre("105@1:-1:-1", "106@3:-1:-1", "205@2:-1:-1", "206@0:-1:-1"));
    const std::vector<std::string> lines = LinesSince(mark);
    ASSERT_GE(lines.size(), 12u);
    // The start of the chain is fixed line by line; of the battle that follows just the end is
    // checked, since its course is not scripted.
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 12),
                ElementsAre("StepRefresh 0.1 [0]", "ClearMark 0.5 []", "None 1 []", "CreateChess 0.5 [false, 50, 500]",
                            "CreateChess 0.5 [false, 10, 100]", "CreateChess 0.5 [false, 10, 100]",
                            "GameAudio 0 [\"hook 105\"]", "GameAudio 0 [\"hook 106\"]", "GameAudio 0 [\"hook 205\"]",
                            "GameAudio 0 [\"hook 206\"]", "None 0.5 [1.3f]", "GameStage 1.5 [false]"));
    EXPECT_EQ(lines.back(), "BattleData 0 []");
    EXPECT_EQ(CountSince(mark, BtlEvtType::Debug), 0u);
    // The index rises because the strong characters win, which shows that the continuation ran as
    // part of the same call.
    EXPECT_EQ(engine->EnemyWaveIndex(), 1);
}

TEST_F(CommandsWavesTest, AFailureInTheBattleChainEndsInOneDebugAndTheStepStaysTaken) {
    Fresh(105, {1, 2});
    PutBuilding(105, 0)->announce = true;
    TestBldEffect* failing = PutBuilding(106, 1);
    failing->announce = true;
    // The second of three buildings fails after announcing itself, so the first has acted and the
    // third must not.
    failing->fail = true;
    PutBuilding(205, 2)->announce = true;
    engine->CreateNextRound();
    StrongPlayer(1);

    const size_t mark = Mark();
    engine->SetRestStep(0);
    const std::vector<std::string> lines = LinesSince(mark);
    ASSERT_GE(lines.size(), 3u);
    // The failure does not leave SetRestStep: its text becomes a Debug event, and neither hook 205
    // nor a BattleData follows. The step count stays 0 and is not set back.
    EXPECT_THAT(std::vector<std::string>(lines.end() - 3, lines.end()),
                ElementsAre("GameAudio 0 [\"hook 105\"]", "GameAudio 0 [\"hook 106\"]", "Debug 0 [\"hook 106 failed\"]"));
    EXPECT_EQ(engine->RestStep(), 0);
    // What was done before the failure stays done: the wave stands on the board.
    EXPECT_EQ(engine->GetChess(engine->nextRound[0]->rowIdx, engine->nextRound[0]->colIdx), engine->nextRound[0]);
}

TEST_F(CommandsWavesTest, AMoveWhoseStepEndsInAFailedBattleStillSucceeds) {
    Fresh(105, {1});
    engine->CreateNextRound();
    const Cell from = CellAwayFromTheWave();
    CheChara* mover = PutChara(150, from[0], from[1]);
    // Stands for "none found" until the loop meets a free neighbour; the loop keeps the last one
    // it sees.
    Cell to{-1, -1};
    for (const Cell& cell : engine->GetPosInRange(from[0], from[1], 1)) {
        if (engine->GetChess(cell[0], cell[1]) == nullptr) {
            to = cell;
        }
    }
    ASSERT_NE(to[0], -1);
    TestBldEffect* failing = PutBuilding(105, 0);
    failing->fail = true;
    // Written directly so that no event is sent. The move below spends this last step and thereby
    // starts the battle.
    engine->restStep = 1;

    proto::ChessInput move;
    move.mutable_old_pos()->set_row_idx(static_cast<uint32_t>(from[0]));
    move.mutable_old_pos()->set_col_idx(static_cast<uint32_t>(from[1]));
    move.mutable_new_pos()->set_row_idx(static_cast<uint32_t>(to[0]));
    move.mutable_new_pos()->set_col_idx(static_cast<uint32_t>(to[1]));
    const size_t mark = Mark();
    // The move has taken effect before the battle chain starts, so it reports success and counts
    // as a step even though the chain ends in a failure.
    EXPECT_TRUE(engine->MoveChess(move));
    EXPECT_EQ(engine->moveStep, 1);
    EXPECT_EQ(mover->rowIdx, to[0]);
    EXPECT_EQ(CountSince(mark, BtlEvtType::Debug), 1u);
    EXPECT_EQ(Line(*Since(mark).back()), "Debug 0 [\"hook 105 failed\"]");
    EXPECT_EQ(CountSince(mark, BtlEvtType::BattleData), 0u);
}

TEST_F(CommandsWavesTest, BrokenWaveRowsFailClearlyAndAZeroStepRowGetsOneStep) {
    // The row of wave 3 has zero steps. Taken as it is, that would start the battle as soon as the
    // wave was drawn, so the engine raises it to 1; the missing ClearMark shows that no arrival
    // began.
    Fresh(105, {3});
    size_t mark = Mark();
    engine->CreateNextRound();
    EXPECT_EQ(engine->RestStep(), 1);
    EXPECT_EQ(Line(*Since(mark).front()), "StepRefresh 0.1 [1]");
    EXPECT_EQ(CountSince(mark, BtlEvtType::ClearMark), 0u);

    // These rows are checked before anything changes: no event, no draw, and the id is still in
    // the list, so a failed call leaves the wave state as it was.
    for (int32_t wave : {4, 5}) {
        SCOPED_TRACE("wave " + std::to_string(wave));
        Fresh(105, {wave});
        const size_t draws = random->DrawCount();
        mark = Mark();
        EXPECT_THROW(engine->CreateNextRound(), EngineError);
        EXPECT_THAT(TypesSince(mark), IsEmpty());
        EXPECT_EQ(DrawsSince(draws), 0u);
        EXPECT_THAT(engine->allEnemies, ElementsAre(wave));
    }

    // The same failure after a won battle, inside the step counter's chain.
    Fresh(105, {1, 4});
    engine->CreateNextRound();
    StrongPlayer(2);
    mark = Mark();
    engine->SetRestStep(0);
    EXPECT_EQ(Since(mark).back()->Type(), BtlEvtType::Debug);
    EXPECT_TRUE(Since(mark).back()->Holds<std::string>(0));
    EXPECT_EQ(CountSince(mark, BtlEvtType::BattleData), 0u);
}

// Calls ContinueGame directly on a board set by hand, so no battle has to be fought. An empty
// nextRound means the wave is beaten, and no player characters means the battle is lost. If both
// hold, the loss counts, as the defeat test shows.
class CommandsContinueTest : public CommandsWavesTest {};

TEST_F(CommandsContinueTest, WinningTheLastWaveGivesTheStagesExperienceAndAWonResult) {
    struct Case {
        int32_t stage;
        std::vector<uint32_t> charaList;
        const char* victory;
    };
    const Case cases[] = {{105, {}, "VictoryExp 1 [600u]"}, {1003, {110, 111}, "VictoryExp 1 [400u]"},
                          {100, {}, "VictoryExp 1 [100u]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        StageInput input;
        input.charaList = c.charaList;
        Fresh(c.stage, {}, input);
        PutChara(110, 0, 0);
        // The index goes up for the last wave too, from 4 to 5, before the experience and the
        // result are sent.
        engine->enemyWaveIndex = 4;
        const size_t draws = random->DrawCount();
        const size_t mark = Mark();
        engine->ContinueGame();
        EXPECT_THAT(LinesSince(mark), ElementsAre("WaveRefresh 0.5 [5]", c.victory,
                                                  "GameResult 0 [true, " + std::to_string(c.stage) + ", StageDegree(0)]"));
        EXPECT_EQ(DrawsSince(draws), 0u);
    }
}

TEST_F(CommandsContinueTest, LosingAStoryStageDrawsOneOfItsCampsDefeatScenes) {
    struct Case {
        int32_t stage;
        proto::StageDegree degree;
        std::vector<uint32_t> charaList;
        int32_t min;  // 0: no draw
        int32_t scene;
    };
    // The scene comes from five in a row: a lower bound of 20 allows 20 to 24, and 10 allows 10 to
    // 14. The degree does not change the range, and the last stage has no defeat scene and so
    // makes no draw.
    const Case cases[] = {{105, proto::SD_Eazy, {}, 20, 23}, {105, proto::SD_Hard, {}, 20, 20},
                          {100, proto::SD_Eazy, {}, 20, 24}, {205, proto::SD_Eazy, {}, 10, 14},
                          {1003, proto::SD_Eazy, {110, 111}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + (c.degree == proto::SD_Hard ? " hard" : ""));
        StageInput input;
        input.degree = c.degree;
        input.charaList = c.charaList;
        // Leaves a wave id in the list to show that a loss ends the stage even with waves still to
        // come.
        Fresh(c.stage, {2}, input);
        const size_t draws = random->DrawCount();
        if (c.min != 0) {
            random->Expect(c.min, c.min + 5, c.scene);
        }
        const size_t mark = Mark();
        engine->ContinueGame();
        random->ExpectAllUsed();
        EXPECT_EQ(DrawsSince(draws), c.min != 0 ? 1u : 0u);
        std::vector<std::string> expected{"None 1 []"};
        if (c.min != 0) {
            expected.push_back("DramaShow 0 [Drama#" + std::to_string(c.scene) + "]");
        }
        expected.push_back("GameResult 0 [false, " + std::to_string(c.stage) + ", StageDegree(" +
                           std::to_string(static_cast<int32_t>(c.degree)) + ")]");
        EXPECT_EQ(LinesSince(mark), expected);
        EXPECT_EQ(engine->EnemyWaveIndex(), 0);
        // A defeat scene is shown, never counted as read.
        for (const DramaConfig* read : engine->readDramas) {
            EXPECT_NE(read->ID(), c.scene);
        }
    }
}

TEST_F(CommandsContinueTest, AWonWaveWithWavesLeftAnnouncesTheNextWave) {
    Fresh(105, {2});
    PutChara(110, 0, 0);
    const size_t mark = Mark();
    engine->ContinueGame();
    // The finished wave is counted and its scene shown before the next wave is drawn; GameStage
    // with true closes the sequence. The cells are not scripted here, so mostly types are
    // compared.
    EXPECT_THAT(TypesSince(mark),
                ElementsAre(BtlEvtType::WaveRefresh, BtlEvtType::DramaShow, BtlEvtType::None, BtlEvtType::StepRefresh,
                            BtlEvtType::EnemyInfo, BtlEvtType::EnemyInfo, BtlEvtType::EnemyInfo, BtlEvtType::EnemyInfo,
                            BtlEvtType::EnemyPosition, BtlEvtType::None, BtlEvtType::GameStage));
    EXPECT_EQ(Line(*Since(mark)[1]), "DramaShow 0 [Drama#31]");
    EXPECT_EQ(Line(*Since(mark)[2]), "None 1 []");
    EXPECT_EQ(Line(*Since(mark)[9]), "None 0.5 []");
    EXPECT_EQ(Line(*Since(mark)[10]), "GameStage 1.5 [true]");
    EXPECT_EQ(engine->lastEnemy, 2);
    EXPECT_NE(engine->nextRound.at(0)->AsBoss(), nullptr);
}

TEST_F(CommandsContinueTest, ScenesReadInTheStageAreSavedAgainAtEveryBattleEnd) {
    Fresh(105, {2});
    PutChara(110, 0, 0);
    // One scene, 30, was already read when the stage was built.
    ASSERT_EQ(engine->readDramas.size(), 1u);
    engine->ContinueGame();
    // Scene 31 is shown during this same call but is missing here: saving comes before the next
    // wave's scene is read.
    EXPECT_THAT(record.stories(), ElementsAre(30u));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(engine->readDramas.size(), 2u);

    // Emptying the list makes the second wave count as beaten, so another battle end follows.
    engine->nextRound.clear();
    engine->ContinueGame();
    // The list of read scenes is not emptied by a save, so 30 is written a second time together
    // with 31. Whoever reads the record must cope with duplicates.
    EXPECT_THAT(record.stories(), ElementsAre(30u, 30u, 31u));
    EXPECT_EQ(saves, 2);

    // Nothing read, nothing saved.
    Fresh(103, {});
    PutChara(110, 0, 0);
    engine->ContinueGame();
    EXPECT_EQ(saves, 2);
}

TEST_F(CommandsContinueTest, FightingEarlyPaysItsStepsOnlyOnceThePlayerStillHasCharacters) {
    Fresh(103, {1});
    PutChara(110, 0, 0);
    // Stands for a battle started with 7 steps left. Here each step is worth 3 experience, so 7 x
    // 3 = 21, paid before the wave index moves. The record is then set to zero so that it cannot
    // be paid twice.
    engine->restStepRecord = 7;
    size_t mark = Mark();
    engine->ContinueGame();
    EXPECT_EQ(Line(*Since(mark)[0]), "VictoryExp 0 [21u]");
    EXPECT_EQ(Line(*Since(mark)[1]), "Achieve_Step 0 [7]");
    EXPECT_EQ(Line(*Since(mark)[2]), "WaveRefresh 0.5 [1]");
    EXPECT_EQ(engine->restStepRecord, 0);

    // Lost: the record waits for a later battle.
    Fresh(103, {1});
    engine->restStepRecord = 7;
    // The one draw of a lost battle, for its defeat scene.
    random->Expect(20, 25, 20);
    mark = Mark();
    engine->ContinueGame();
    EXPECT_EQ(CountSince(mark, BtlEvtType::VictoryExp), 0u);
    EXPECT_EQ(CountSince(mark, BtlEvtType::Achieve_Step), 0u);
    EXPECT_EQ(engine->restStepRecord, 7);

    // Both sides still standing: the battle did not end the wave, nothing follows.
    Fresh(103, {1});
    engine->CreateNextRound();
    // Both lookups finish before the piece is placed, so row and column belong to the same cell.
    PutChara(110, CellAwayFromTheWave()[0], CellAwayFromTheWave()[1]);
    mark = Mark();
    engine->ContinueGame();
    EXPECT_THAT(TypesSince(mark), IsEmpty());
}

TEST_F(CommandsContinueTest, BetweenWavesTheHelperAndItsCopiesDieAndTheHelperRevives) {
    StageInput withHelper;
    withHelper.stageBuffs = {13};
    Fresh(105, {2}, withHelper);
    CheChara* helper = engine->Helper();
    ASSERT_NE(helper, nullptr);
    CheChara* ally = PutChara(110, 0, 0);
    // The coordinates have to be set first, since the helper is then entered on the board at the
    // cell it holds itself.
    helper->ChangePositon(2, 2);
    engine->AddCheChara(helper, engine->allCharas);
    // A separate piece made from the helper's own row, as a copy would be. It is removed with the
    // helper but, unlike it, stays dead.
    CheChara* copy = engine->NewPiece<CheChara>(helper->Cfg(), 2, 3, 1.0, 0, 0, 0, engine.get());
    engine->AddCheChara(copy, engine->allCharas);
    // Well below the maximum, so that the full hit points at the end prove a revival and not just
    // an untouched helper.
    helper->hitPoint.SetFinalValue(5);

    engine->ContinueGame();
    EXPECT_THAT(engine->allCharas, ElementsAre(ally));
    EXPECT_EQ(engine->GetChess(2, 2), nullptr);
    EXPECT_EQ(engine->GetChess(2, 3), nullptr);
    EXPECT_EQ(copy->State(), CharaState::Dead);
    EXPECT_EQ(helper->State(), CharaState::Alive);
    EXPECT_EQ(helper->HP(), helper->MaxHP());
}

// Works with the wave that Build has drawn, so these tests call Build and do not use Fresh, which
// would discard it. RecallGame draws from lastEnemy and leaves the ids still to come alone.
class CommandsRecallTest : public CommandsWavesTest {};

TEST_F(CommandsRecallTest, ARecallBringsGoldAndTheSameWaveAnew) {
    Build(105);
    ClearBoard();
    // Puts the first wave on the board without a battle, so its enemies stand there like the
    // survivors of a lost one.
    engine->EnemyArrive();
    const std::vector<CheChara*> survivors = engine->nextRound;
    engine->rsrcGold = 10;
    const size_t draws = random->DrawCount();
    // Fixes the leader's draw; the later draws are left free, so their number is checked only as
    // more than one.
    random->Expect(0, 1, 0);
    const size_t mark = Mark();
    engine->RecallGame();
    random->ExpectAllUsed();

    EXPECT_EQ(engine->lastEnemy, 1);
    // Wave 2 is still waiting: the recall repeats wave 1 and takes no id from the list.
    EXPECT_THAT(engine->allEnemies, ElementsAre(2));
    EXPECT_EQ(engine->RsrcGold(), 160);
    EXPECT_GT(DrawsSince(draws), 1u);
    EXPECT_THAT(TypesSince(mark),
                ElementsAre(BtlEvtType::GoldRefresh, BtlEvtType::RemoveChess, BtlEvtType::RemoveChess,
                            BtlEvtType::RemoveChess, BtlEvtType::StepRefresh, BtlEvtType::EnemyInfo,
                            BtlEvtType::EnemyInfo, BtlEvtType::EnemyInfo, BtlEvtType::EnemyInfo,
                            BtlEvtType::EnemyPosition, BtlEvtType::None, BtlEvtType::GameStage));
    // The recall's grant of 150 comes on top of the 10 already held.
    EXPECT_EQ(Line(*Since(mark)[0]), "GoldRefresh 0.1 [160, 150]");
    // Removal runs from the end of the list, as it does for a newly drawn wave.
    EXPECT_EQ(Since(mark)[1]->Source(), survivors[2]);
    EXPECT_EQ(Line(*Since(mark)[4]), "StepRefresh 0.1 [3]");
    EXPECT_EQ(Line(*Since(mark)[10]), "None 0.5 []");
    EXPECT_EQ(Line(*Since(mark)[11]), "GameStage 1.5 [true]");
    ASSERT_EQ(engine->nextRound.size(), 3u);
    // The repeated wave consists of new pieces, so damage or effects on the old ones do not carry
    // over.
    for (const CheChara* enemy : engine->nextRound) {
        EXPECT_EQ(std::find(survivors.begin(), survivors.end(), enemy), survivors.end());
    }
}

TEST_F(CommandsRecallTest, AHelperThatDiedInTheLostBattleComesBackAlive) {
    StageInput withHelper;
    withHelper.stageBuffs = {13};
    Build(105, withHelper);
    CheChara* helper = engine->Helper();
    ASSERT_NE(helper, nullptr);
    // Hit points and state are set together by hand, because writing the value alone is not relied
    // on to kill the piece.
    helper->hitPoint.SetFinalValue(0);
    helper->state = CharaState::Dead;
    const size_t mark = Mark();
    engine->RecallGame();
    EXPECT_EQ(helper->State(), CharaState::Alive);
    EXPECT_EQ(helper->HP(), helper->MaxHP());
    // The revival is silent: no event names the helper, which waits off the board until the
    // enemies arrive.
    for (const BattleEvent* event : Since(mark)) {
        EXPECT_NE(event->Source(), helper);
    }
}

TEST_F(CommandsRecallTest, AnEarlyFightsStepsSurviveALossAndArePaidByTheNextWonBattle) {
    Build(105);
    ClearBoard();
    // Fighting with 3 steps left stores them in restStepRecord. No player character is on the
    // board, so this battle is lost and the steps are not paid.
    engine->restStep = 3;
    engine->GoBattle();
    EXPECT_EQ(engine->restStepRecord, 3);
    EXPECT_EQ(engine->Events.back().Type(), BtlEvtType::BattleData);
    EXPECT_EQ(First(0, BtlEvtType::GameResult).GetBool(0), false);
    EXPECT_EQ(CountSince(0, BtlEvtType::Achieve_Step), 0u);

    engine->RecallGame();
    // Has to follow the recall, which draws the wave whose cells these characters must keep clear
    // of.
    StrongPlayer(2);
    const size_t mark = Mark();
    engine->SetRestStep(0);
    // The 3 steps come from the earlier, lost battle; at this stage each is worth 5 experience, so
    // 15. The battle now won had none left of its own.
    EXPECT_EQ(Line(First(mark, BtlEvtType::VictoryExp)), "VictoryExp 0 [15u]");
    EXPECT_EQ(Line(First(mark, BtlEvtType::Achieve_Step)), "Achieve_Step 0 [3]");
    EXPECT_EQ(engine->restStepRecord, 0);
    EXPECT_EQ(engine->EnemyWaveIndex(), 1);
}

}  // namespace
}  // namespace CommandsTest
