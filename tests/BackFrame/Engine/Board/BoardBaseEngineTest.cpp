// The board engine base: cell queries, draws, placement and removal, the apart placement,
// story scenes and the steps-left experience.

#include <gtest/gtest.h>

#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Engine/Board/BoardTestSupport.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/DramaConfigMgr.h"
#include "Config/ResourceConfigMgr.h"

namespace BoardTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

class BoardBaseEngineTest : public ::testing::Test {
protected:
    // Being a fixture member, the tables exist before a test body creates its engine and are
    // destroyed after that local engine is gone.
    BoardTables tables;
};

// One query and its expected cells. The asRect flag picks GetPosAsRect for the square, otherwise
// GetPosInRange for the diamond.
struct CellCase {
    const char* name;
    int32_t row, col, range;
    bool asRect;
    CellList expected;
};

TEST_F(BoardBaseEngineTest, SquareAndDiamondAreClippedAndRowMajor) {
    // On this board of 4 rows and 5 columns, the square of range 2 around (3,4) would span rows 1
    // to 5 and columns 2 to 6; clipping leaves rows 1 to 3 and columns 2 to 4, nine cells. The
    // diamond of radius 2 around (2,2) has 13 cells, of which (4,2) falls off the board, so 12
    // remain.
    TestEngine engine(4, 5, nullptr);
    const std::vector<CellCase> cases = {
        {"corner square", 0, 0, 1, true, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"square at the far corner", 3, 4, 2, true,
         {{1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}}},
        {"range 0 is the centre", 2, 2, 0, true, {{2, 2}}},
        {"negative range is nothing", 2, 2, -1, true, {}},
        {"centre wholly off the board", 9, 9, 1, true, {}},
        {"diamond of radius 2", 2, 2, 2, false,
         {{0, 2}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}}},
        {"diamond at a corner", 0, 0, 1, false, {{0, 0}, {0, 1}, {1, 0}}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are compared with their order, so a query that finds the right cells in
        // another order fails too. Scripted draws elsewhere pick a cell by its index and depend on
        // a fixed order.
        const CellList cells = c.asRect ? engine.GetPosAsRect(c.row, c.col, c.range)
                                        : engine.GetPosInRange(c.row, c.col, c.range);
        EXPECT_EQ(cells, c.expected);
    }
}

TEST_F(BoardBaseEngineTest, NeighboursComeUpLeftRightDown) {
    TestEngine engine(3, 3, nullptr);
    CheRsrc* up = PutRsrc(engine, 110, 0, 1);
    CheRsrc* left = PutRsrc(engine, 110, 1, 0);
    CheRsrc* centre = PutRsrc(engine, 110, 1, 1);
    CheRsrc* right = PutRsrc(engine, 110, 1, 2);
    CheRsrc* down = PutRsrc(engine, 110, 2, 1);
    PutRsrc(engine, 110, 0, 0);  // diagonal: never a neighbour

    // The last argument leaves the centre piece out. When it is false, as in the next line, the
    // centre takes its row-major place between left and right.
    EXPECT_EQ(engine.GetChesses(1, 1, 1, false, true), (std::vector<CheBase*>{up, left, right, down}));
    EXPECT_EQ(engine.GetChesses(1, 1, 1, false, false), (std::vector<CheBase*>{up, left, centre, right, down}));
    // A corner has two neighbours at most: above or to the left before right or below.
    EXPECT_EQ(engine.GetChesses(0, 0, 1, false, true), (std::vector<CheBase*>{up, left}));
    EXPECT_EQ(engine.GetChesses(2, 2, 1, false, true), (std::vector<CheBase*>{right, down}));
    // The form with one argument returns the pieces of a whole row, here row 1, from left to
    // right.
    EXPECT_EQ(engine.GetChesses(1), (std::vector<CheBase*>{left, centre, right}));
}

TEST_F(BoardBaseEngineTest, CellsOffTheBoardThrow) {
    TestEngine engine(3, 4, nullptr);
    EXPECT_THROW(engine.GetChess(-1, 0), EngineError);
    EXPECT_THROW(engine.GetChess(3, 0), EngineError);
    EXPECT_THROW(engine.GetChess(0, 4), EngineError);
    // The column used for building slots is not a board column, so asking for a tile there throws
    // like any other column off the board.
    EXPECT_THROW(engine.GetTile(0, BuildingSlotColumn), EngineError);
    EXPECT_THROW(engine.GetChesses(3), EngineError);
    EXPECT_FALSE(engine.IsOnBoard(0, -1));
    // (2,3) is the last cell of a board with 3 rows and 4 columns, the far edge of what is still
    // accepted.
    EXPECT_TRUE(engine.IsOnBoard(2, 3));
    EXPECT_NO_THROW(engine.GetChess(2, 3));
}

TEST_F(BoardBaseEngineTest, DrawsAreOnePerCallOverHalfOpenRanges) {
    auto owned = std::make_unique<ScriptedRandomSource>();
    // The engine takes ownership of the random source, so the raw pointer must be fetched before
    // the move. It stays usable while the engine lives.
    ScriptedRandomSource* script = owned.get();
    TestEngine engine(2, 2, std::move(owned));
    // Expect gives the lower bound, the upper bound and the answer of one draw, and Roll answers
    // one percent roll. A rate succeeds when the roll is not above it: 50 against 50 succeeds, 51
    // against 50 fails, and 1 against 0 fails.
    script->Expect(5, 5, 5).Roll(1).Roll(100).Roll(50).Roll(51);
    EXPECT_EQ(engine.RandomCalculate(5, 5), 5);  // [m, m) is still a draw
    EXPECT_FALSE(engine.RateCal(0));             // 0 percent never succeeds, but draws
    EXPECT_TRUE(engine.RateCal(100));            // 100 percent always succeeds, and draws
    EXPECT_TRUE(engine.RateCal(50));
    EXPECT_FALSE(engine.RateCal(50));
    EXPECT_THROW(engine.RandomCalculate(3, 2), EngineError);  // no draw is made for it
    script->ExpectAllUsed();
    // Five draws for six calls: the reversed range 3 to 2 throws before the source is asked.
    EXPECT_EQ(script->DrawCount(), 5u);
}

TEST_F(BoardBaseEngineTest, RandomEmptySkipsPiecesAndLockedCellsAndDrawsNothingOnAFullBoard) {
    auto owned = std::make_unique<ScriptedRandomSource>();
    ScriptedRandomSource* script = owned.get();
    TestEngine engine(2, 2, std::move(owned));
    engine.GetTile(0, 0).locked = true;
    PutRsrc(engine, 110, 0, 1);
    EXPECT_EQ(engine.GetEmpties(), (CellList{{1, 0}, {1, 1}}));
    // Two cells are left, (1,0) and (1,1), so the draw runs over 0 to 2 exclusive and index 1
    // means (1,1). The locked cell and the occupied one are not part of the range.
    script->Expect(0, 2, 1);
    EXPECT_EQ(engine.GetRandomEmpty(), (Cell{1, 1}));
    PutRsrc(engine, 210, 1, 0);
    PutRsrc(engine, 310, 1, 1);
    // A full board gives no cell and costs no draw; the count below stays at the one draw made
    // earlier.
    EXPECT_EQ(engine.GetRandomEmpty(), std::nullopt);
    script->ExpectAllUsed();
    EXPECT_EQ(script->DrawCount(), 1u);
}

TEST_F(BoardBaseEngineTest, EnemyCellsSkipTheBossAndRepeatsAndStopAfterTheDrawCap) {
    {
        auto owned = std::make_unique<ScriptedRandomSource>();
        ScriptedRandomSource* script = owned.get();
        TestEngine engine(4, 5, std::move(owned));
        // Asking for zero enemies gives no list at all, which differs from an empty list, and it
        // draws nothing.
        EXPECT_EQ(engine.GetEnemiesPos(0, {}), std::nullopt);
        // Row draw, then column draw; the boss cell and a repeat are drawn and passed over.
        script->Expect(0, 4, 1).Expect(0, 5, 1).Expect(0, 4, 3).Expect(0, 5, 0).Expect(0, 4, 3).Expect(0, 5, 0)
            .Expect(0, 4, 0).Expect(0, 5, 4);
        // The four pairs drawn are (1,1), (3,0), (3,0) and (0,4). The first is the boss cell and
        // the third a repeat, so two enemies need eight draws, and the result keeps the order of
        // drawing.
        EXPECT_EQ(engine.GetEnemiesPos(2, {{1, 1}}), (CellList{{3, 0}, {0, 4}}));
        script->ExpectAllUsed();
    }
    {
        auto owned = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback);
        ScriptedRandomSource* script = owned.get();
        TestEngine engine(1, 1, std::move(owned));
        // A board of one cell can never supply two different cells. The search stops at the cap
        // and returns the one cell it has instead of looping forever; each try costs a row draw
        // and a column draw, hence the factor 2 below.
        EXPECT_EQ(engine.GetEnemiesPos(2, {}), (CellList{{0, 0}}));
        EXPECT_EQ(script->DrawCount(), 2u * BaseEngine::MaxEnemyCellDraws);
    }
}

TEST_F(BoardBaseEngineTest, AddChessAnnouncesEachClassInItsOwnFormAndJoinsItsList) {
    TestEngine engine(3, 3, nullptr);
    CheChara* enemy = engine.NewPiece<CheChara>(CharaConfigMgr::Instance().Get(310), 0, 0, 1.0, 0, 0, 0, &engine);
    // The third argument is the side. False sends a character to nextRound and prints as false in
    // its event, while true sends it to allCharas.
    engine.AddChess(enemy, true, false);
    CheChara* ally = engine.NewPiece<CheChara>(CharaConfigMgr::Instance().Get(110), 1, 0, 1.0, 0, 0, 0, &engine);
    engine.AddChess(ally, true, true);
    CheRsrc* rsrc = engine.NewPiece<CheRsrc>(ResourceConfigMgr::Instance().Get(210), 0, 1, &engine);
    engine.AddChess(rsrc, true, true);
    // A piece of the plain base class gets a cell and an event but joins none of the three lists
    // compared below.
    CheBase* other = engine.NewPiece<CheBase>(7, "", "", 1, 0, 0, 2, &engine);
    engine.AddChess(other, true, true);

    // Creating a piece with NewPiece adds no event, so exactly four texts are expected. Characters
    // add attack and hit points after the side flag; the other pieces carry the flag alone.
    EXPECT_EQ(EventTexts(engine.Events),
              (std::vector<std::string>{
                  "CreateChess #310@(0,0) [false, 10, 100] @0.5",
                  "CreateChess #110@(1,0) [true, 100, 1000] @0.5",
                  "CreateChess #210@(0,1) [true] @0.5",
                  "CreateChess #7@(0,2) [true] @0.5",
              }));
    EXPECT_EQ(engine.nextRound, (std::vector<CheChara*>{enemy}));
    EXPECT_EQ(engine.allCharas, (std::vector<CheChara*>{ally}));
    EXPECT_EQ(engine.allRsrcs, (std::vector<CheRsrc*>{rsrc}));
    EXPECT_EQ(engine.GetChess(0, 2), other);

    // AddCheChara always announces the player's form, whatever list it is given.
    CheChara* copy = engine.NewPiece<CheChara>(CharaConfigMgr::Instance().Get(310), 2, 2, 1.0, 0, 0, 0, &engine);
    engine.Events.clear();
    engine.AddCheChara(copy, engine.nextRound);
    EXPECT_EQ(EventTexts(engine.Events), (std::vector<std::string>{"CreateChess #310@(2,2) [true, 10, 100] @0.5"}));
    EXPECT_EQ(engine.nextRound.back(), copy);
    EXPECT_EQ(engine.GetChess(2, 2), copy);
}

TEST_F(BoardBaseEngineTest, BaseRemovalAnnouncesEvenAPieceOffItsCell) {
    TestEngine engine(3, 3, nullptr);
    CheChara* first = PutChara(engine, 110, 0, 0);
    CheChara* second = PutChara(engine, 110, 0, 1);
    CheRsrc* rsrc = PutRsrc(engine, 110, 1, 1);
    CheChara* enemy = engine.NewPiece<CheChara>(CharaConfigMgr::Instance().Get(310), 2, 2, 1.0, 0, 0, 0, &engine);
    engine.AddChess(enemy, false, false);
    engine.Events.clear();

    engine.RemoveChess(first);
    engine.RemoveChess(rsrc);
    engine.RemoveChess(enemy);
    EXPECT_EQ(engine.allCharas, (std::vector<CheChara*>{second}));
    EXPECT_TRUE(engine.allRsrcs.empty());
    EXPECT_TRUE(engine.nextRound.empty());
    EXPECT_EQ(engine.GetChess(0, 0), nullptr);

    // Off its cell: the lists and the board stay, the event still comes.
    second->ChangePositon(2, 0);
    engine.RemoveChess(second);
    engine.RemoveChess(nullptr);
    EXPECT_EQ(engine.allCharas, (std::vector<CheChara*>{second}));
    EXPECT_EQ(engine.GetChess(0, 1), second);
    // Four events for five calls: removing a null pointer is ignored without an event.
    EXPECT_EQ(EventTypes(engine.Events),
              (std::vector<std::string>{"RemoveChess", "RemoveChess", "RemoveChess", "RemoveChess"}));
    EXPECT_EQ(engine.Events.back().Source(), second);
}

TEST_F(BoardBaseEngineTest, MoveChessOnlyEmptiesTheOldCellExceptInASwap) {
    TestEngine engine(2, 3, nullptr);
    CheRsrc* moved = PutRsrc(engine, 110, 0, 0);
    CheRsrc* partner = PutRsrc(engine, 210, 0, 2);
    engine.Events.clear();

    // The arguments are the new cell, then the old cell, then the flag that ends up in the event.
    // Here (0,0) is given as the old cell and is therefore emptied.
    engine.MoveChessOnly(moved, 1, 1, 0, 0, true);
    EXPECT_EQ(engine.GetChess(0, 0), nullptr);
    EXPECT_EQ(engine.GetChess(1, 1), moved);
    EXPECT_EQ(moved->rowIdx, 1);
    EXPECT_EQ(moved->colIdx, 1);

    // A swap: each piece takes the other's cell, and no cell is emptied.
    engine.MoveChessOnly(moved, 0, 2, -1, -1, true);
    engine.MoveChessOnly(partner, 1, 1, -1, -1, false);
    EXPECT_EQ(engine.GetChess(0, 2), moved);
    EXPECT_EQ(engine.GetChess(1, 1), partner);
    ASSERT_EQ(EventTypes(engine.Events), (std::vector<std::string>{"MoveChess", "MoveChess", "MoveChess"}));
    EXPECT_EQ(engine.Events[0].ExtrasText(), "[1, 1, true]");
    EXPECT_EQ(engine.Events[1].ExtrasText(), "[0, 2, true]");
    EXPECT_EQ(engine.Events[2].ExtrasText(), "[1, 1, false]");
    EXPECT_EQ(engine.Events[2].Source(), partner);
    // Row 2 does not exist on a board of two rows, so the move throws even though its old cell is
    // valid.
    EXPECT_THROW(engine.MoveChessOnly(moved, 2, 0, 0, 2, true), EngineError);
}

TEST_F(BoardBaseEngineTest, ATileUnlocksOnce) {
    TestEngine engine(2, 2, nullptr);
    ChessTile& tile = engine.GetTile(1, 0);
    tile.locked = true;
    tile.UnLockTile(2);
    // The second unlock is given a different number, so a repeated event would show up as a second
    // text ending in 3.
    tile.UnLockTile(3);
    EXPECT_FALSE(tile.Locked());
    EXPECT_EQ(EventTexts(engine.Events), (std::vector<std::string>{"UnlockTile [1, 0, 2] @0.05"}));
}

TEST_F(BoardBaseEngineTest, ContainAndCellChecks) {
    TestEngine engine(2, 2, nullptr);
    CheChara* ally = PutChara(engine, 110, 0, 0);
    EXPECT_TRUE(engine.CheckContain(ally, true));
    EXPECT_FALSE(engine.CheckContain(ally, false));
    EXPECT_TRUE(engine.CheckChess(ally));
    ally->ChangePositon(1, 1);
    // A piece counts as placed only if the cell named by its own indices holds it. Once they point
    // at (1,1), which is empty, the check fails although (0,0) still has the piece.
    EXPECT_FALSE(engine.CheckChess(ally));
    ally->ChangePositon(-1, -1);
    // Indices off the board give false here, where GetChess would throw for the same cell.
    EXPECT_FALSE(engine.CheckChess(ally));
    EXPECT_FALSE(engine.CheckChess(nullptr));
    const CellList cells{{0, 1}, {1, 0}};
    EXPECT_TRUE(BaseEngine::CheckPosExist(1, 0, &cells));
    EXPECT_FALSE(BaseEngine::CheckPosExist(0, 0, &cells));
    EXPECT_FALSE(BaseEngine::CheckPosExist(0, 1, nullptr));
}

TEST_F(BoardBaseEngineTest, ApartPlacementRedrawsNextToAPairAndSettlesAfterTheCap) {
    {
        auto owned = std::make_unique<ScriptedRandomSource>();
        ScriptedRandomSource* script = owned.get();
        TestEngine engine(3, 3, std::move(owned));
        // The script is strict, so each character placed needs its speed draw answered before the
        // draws that matter here.
        script->Answer(0).Answer(0).Answer(0);  // the speed draws of the placed characters
        PutChara(engine, 110, 0, 0);
        PutChara(engine, 110, 0, 1);
        PutChara(engine, 111, 2, 2);
        script->Answer(0);
        // The piece starts at (-1,-1) because CreateCharaCheApart chooses its cell.
        CheChara* chara = engine.NewPiece<CheChara>(CharaConfigMgr::Instance().Get(110), -1, -1, 1.0, 0, 0, 0, &engine);
        engine.Events.clear();
        // Free cells: (0,2) (1,0) (1,1) (1,2) (2,0) (2,1). (0,2) would join the pair; (1,2)
        // touches only the other line's piece.
        script->Expect(0, 6, 0).Expect(0, 6, 3);
        EXPECT_TRUE(engine.CreateCharaCheApart(chara));
        EXPECT_EQ(engine.GetChess(1, 2), chara);
        EXPECT_EQ(engine.allCharas.back(), chara);
        EXPECT_EQ(EventTypes(engine.Events), (std::vector<std::string>{"CreateChess"}));
        script->ExpectAllUsed();
    }
    {
        // Every free cell would make a group of three: the last drawn cell is taken.
        auto owned = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback);
        ScriptedRandomSource* script = owned.get();
        TestEngine engine(1, 3, std::move(owned));
        PutRsrc(engine, 110, 0, 0);
        PutRsrc(engine, 110, 0, 2);
        // Only the difference counts, since placing the two pieces may already have used the
        // source.
        const size_t before = script->DrawCount();
        EXPECT_TRUE(engine.CreateRsrcCheApart(ResourceConfigMgr::Instance().Get(110)));
        // The middle cell touches both equal pieces, so every try is refused. Exactly
        // MaxApartDraws draws are made, and the piece is placed anyway.
        EXPECT_EQ(script->DrawCount() - before, static_cast<size_t>(BaseEngine::MaxApartDraws));
        EXPECT_EQ(engine.GetChess(0, 1)->id, 110);
        // A full board places nothing and draws nothing.
        const size_t full = script->DrawCount();
        EXPECT_FALSE(engine.CreateRsrcCheApart(ResourceConfigMgr::Instance().Get(210)));
        EXPECT_EQ(script->DrawCount(), full);
        EXPECT_EQ(engine.allRsrcs.size(), 3u);
    }
}

TEST_F(BoardBaseEngineTest, RandomCreationByTypeDrawsACellOnlyWhenNoneIsGiven) {
    auto owned = std::make_unique<ScriptedRandomSource>();
    ScriptedRandomSource* script = owned.get();
    TestEngine engine(1, 2, std::move(owned));
    // The base CreateChe makes nothing, so only the cell draw shows.
    engine.CreateRandomCheByType(ChessType::Rsrc, Cell{0, 0}, nullptr, nullptr);
    script->Expect(0, 2, 1);
    engine.CreateRandomCheByType(ChessType::Rsrc, std::nullopt, nullptr, nullptr);
    script->ExpectAllUsed();
    EXPECT_TRUE(engine.Events.empty());
}

class BoardDramaTest : public BoardBaseEngineTest {
protected:
    // Returns the address of the manager's own row. Scenes are compared by address in these tests,
    // so they must come from the manager and not from copies.
    const DramaConfig* Scene(int32_t id) { return &DramaConfigMgr::Instance().Get(id); }
};

TEST_F(BoardDramaTest, OnlyTheFirstOfTwoMatchingScenesShowsPerCall) {
    TestEngine engine(1, 1, nullptr);
    // Scenes 2 and 3 both answer step count 2 and scene 4 does not. The first call with 2 shows
    // scene 2, the second shows scene 3 and the third finds nothing, because a shown scene moves
    // from allDramas to readDramas.
    engine.allDramas = {Scene(4), Scene(2), Scene(3)};
    engine.CheckDrama(ShowTiming::StepCount, {DramaValue(1)});
    EXPECT_TRUE(engine.Events.empty());
    engine.CheckDrama(ShowTiming::StepCount, {DramaValue(2)});
    engine.CheckDrama(ShowTiming::StepCount, {DramaValue(2)});
    engine.CheckDrama(ShowTiming::StepCount, {DramaValue(2)});
    EXPECT_EQ(EventTexts(engine.Events), (std::vector<std::string>{"DramaShow [Drama#2]", "DramaShow [Drama#3]"}));
    EXPECT_EQ(engine.allDramas, (std::vector<const DramaConfig*>{Scene(4)}));
    EXPECT_EQ(engine.readDramas, (std::vector<const DramaConfig*>{Scene(2), Scene(3)}));
}

TEST_F(BoardDramaTest, EachTimingComparesItsOwnValues) {
    struct Case {
        const char* name;
        ShowTiming timing;
        DramaParas values;
        // Id of the one scene expected, with 0 for none. This works because no scene in the list
        // below has id 0.
        int32_t shown;  // 0: none
    };
    const std::vector<Case> cases = {
        {"before the start, timing alone", ShowTiming::BeforeBegin, {}, 1},
        {"game start", ShowTiming::GameBegin, {}, 4},
        {"character merge", ShowTiming::CharaConflate, {}, 11},
        {"lost stage", ShowTiming::GameEnd, {DramaValue(false)}, 7},
        {"won stage", ShowTiming::GameEnd, {DramaValue(true)}, 9},
        {"battle start of wave 1", ShowTiming::BattleBegin, {DramaValue(1)}, 10},
        {"battle start of wave 0", ShowTiming::BattleBegin, {DramaValue(0)}, 0},
        {"won battle 1", ShowTiming::BattleEnd, {DramaValue(1), DramaValue(true)}, 5},
        {"lost battle 1", ShowTiming::BattleEnd, {DramaValue(1), DramaValue(false)}, 0},
        {"wood merge", ShowTiming::RsrcConflate, {DramaValue(RsrcType::Wood)}, 6},
        {"gold merge", ShowTiming::RsrcConflate, {DramaValue(RsrcType::Gold)}, 0},
        {"a timing no scene answers", static_cast<ShowTiming>(7), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh engine, since showing a scene takes it out of the waiting list
        // and would change the next case.
        TestEngine engine(1, 1, nullptr);
        for (int32_t id : {1, 4, 5, 6, 7, 9, 10, 11}) {
            engine.allDramas.push_back(Scene(id));
        }
        engine.CheckDrama(c.timing, c.values);
        if (c.shown == 0) {
            EXPECT_TRUE(engine.Events.empty());
            // A scene that does not match must not be marked as read either.
            EXPECT_TRUE(engine.readDramas.empty());
        } else {
            ASSERT_EQ(engine.Events.size(), 1u);
            EXPECT_EQ(engine.Events.front().Get<const DramaConfig*>(0), Scene(c.shown));
            EXPECT_EQ(engine.readDramas, (std::vector<const DramaConfig*>{Scene(c.shown)}));
        }
    }
}

TEST_F(BoardDramaTest, AValueOfTheWrongKindThrows) {
    TestEngine engine(1, 1, nullptr);
    engine.allDramas = {Scene(2)};
    // Each timing reads values of fixed kinds and positions: step count wants an int, game end a
    // bool, battle end an int followed by a bool, and a resource merge a RsrcType. A missing value
    // throws like a wrong one, and the plain int 2 is not accepted as a RsrcType.
    EXPECT_THROW(engine.CheckDrama(ShowTiming::StepCount, {DramaValue(true)}), EngineError);
    EXPECT_THROW(engine.CheckDrama(ShowTiming::StepCount, {}), EngineError);
    EXPECT_THROW(engine.CheckDrama(ShowTiming::GameEnd, {DramaValue(1)}), EngineError);
    EXPECT_THROW(engine.CheckDrama(ShowTiming::BattleEnd, {DramaValue(1)}), EngineError);
    EXPECT_THROW(engine.CheckDrama(ShowTiming::RsrcConflate, {DramaValue(2)}), EngineError);
    EXPECT_TRUE(engine.Events.empty());
    // The scene still waits after the failed checks, so a throwing call has not used it up.
    EXPECT_EQ(engine.allDramas.size(), 1u);
}

TEST_F(BoardBaseEngineTest, StepsLeftExperienceByStage) {
    struct Case {
        int32_t stage;
        int32_t steps;
        bool withCharacter;
        std::vector<std::string> events;
    };
    // Seven steps left are worth 0, 21, 35 and 28 in the first four stages, that is 0, 3, 5 and 4
    // for each step. A stage worth 0 still sends its event, while no steps left or no character on
    // the board sends none.
    const std::vector<Case> cases = {
        {100, 7, true, {"VictoryExp [0u]"}},
        {103, 7, true, {"VictoryExp [21u]"}},
        {1005, 7, true, {"VictoryExp [35u]"}},
        {10003, 7, true, {"VictoryExp [28u]"}},
        {103, 0, true, {}},
        {103, 7, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        TestEngine engine(1, 1, nullptr, c.stage);
        if (c.withCharacter) {
            PutChara(engine, 110, 0, 0);
        }
        // The steps must be set before GoBattle. Events are cleared after it so that only those of
        // ContinueGame are compared, and the recorded step count must match even in the cases
        // without an event.
        engine.restStep = c.steps;
        engine.GoBattle();
        engine.Events.clear();
        engine.ContinueGame();
        EXPECT_EQ(EventTexts(engine.Events), c.events);
        EXPECT_EQ(engine.restStepRecord, c.steps);
    }
}

TEST_F(BoardBaseEngineTest, BaseOperationsThatDoNothing) {
    auto owned = std::make_unique<ScriptedRandomSource>();
    ScriptedRandomSource* script = owned.get();
    TestEngine engine(2, 2, std::move(owned));
    // The base version reports success although the board is empty and nothing moves.
    EXPECT_TRUE(engine.MoveChess(Move(0, 0, 1, 1)));
    EXPECT_EQ(engine.CreateChe(0, 0, ChessType::Chara, true, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(engine.CreateChief(0, 0, CharaConfigMgr::Instance().Get(410), false), nullptr);
    engine.RecallGame();
    engine.CreateNextRound();
    engine.CreateRandomChe();
    engine.EnemyArrive();
    EXPECT_TRUE(engine.Events.empty());
    EXPECT_EQ(script->DrawCount(), 0u);
}

}  // namespace
}  // namespace BoardTest
