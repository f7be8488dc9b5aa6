// Moves, merges, spawns and the chess engine's own placement and removal.

#include <gtest/gtest.h>

#include <stdexcept>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/Engine/Board/BoardTestSupport.h"
#include "BackFrame/Common/EngineError.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/SupplyConfigMgr.h"

namespace BoardTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using Texts = std::vector<std::string>;

// Text of the sound event. It comes once for each piece consumed by a merge, so counting it gives
// the size of the group.
const std::string kMergeAudio = "GameAudio [\"Chess/ChessMove\"]";

// Records every firing; the list it waits in is given at construction.
class RecordingBuff final : public BaseBuff {
public:
    // The buff registers itself in the given list through the base constructor, so creating it is
    // enough for the engine to fire it.
    RecordingBuff(BuffList* iList, BaseEngine* iEngine) : BaseBuff(-1, 0, {iList}, {}, nullptr, iEngine) {}
    std::vector<CheBase*> targets;
    bool Execute(CheBase* iTarget, const BuffExtras&) override {
        // Keeps the pointer of the target, so a test can tell which piece fired the buff and how
        // many times.
        targets.push_back(iTarget);
        return true;
    }
};

class BoardMoveTest : public ::testing::Test {
protected:
    BoardTables tables;
    TestRecord record;
    // Declared after the tables and the record, so it is destroyed before them.
    std::unique_ptr<ChessEngine> engine;
    // Set by Start and null before it. SetUp makes a new engine but does not renew this pointer,
    // so a test that calls SetUp again must also call Start before scripting draws.
    ScriptedRandomSource* script = nullptr;

    // Table tests also call this directly, to get a new engine and an empty board for each case.
    void SetUp() override {
        engine = MakeChessEngine(StageInput(102), record);
        ClearBoard(*engine);
    }

    // Pieces are placed with the seeded source; the command under test then runs on a
    // strict script.
    void Start() {
        // Placing the pieces has already produced events; they are dropped so that the expected
        // texts begin with the command under test.
        engine->Events.clear();
        script = InstallScript(*engine);
    }

    // A random spawn of a resource of pool row iPool on free cell iCell out of iFree,
    // after the spawn roll iRoll.
    void ScriptSpawn(int32_t iFree, int32_t iCell, int32_t iPool, int32_t iRoll = 100) {
        // The order of these draws is the order in which a spawn asks for them: copy roll, free
        // cell, kind, pool row, rank. A kind roll of 31 is the lowest that gives a resource, as 30
        // still gives a character. Pool rows 0, 1 and 2 are 110, 210 and 310, and a rank roll of
        // 100 leaves the piece at rank one.
        script->Roll(iRoll).Expect(0, iFree, iCell).Roll(31).Expect(0, 3, iPool).Roll(100);
    }

    Texts Run(const proto::ChessInput& iMove, bool iExpected = true) {
        EXPECT_EQ(engine->MoveChess(iMove), iExpected);
        // Left-over answers fail the test too, so a move that makes too few draws is caught as
        // well as one that makes too many.
        script->ExpectAllUsed();
        return EventTexts(engine->Events);
    }

    static Texts Join(std::initializer_list<Texts> iParts) {
        Texts all;
        for (const Texts& part : iParts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }

    // The three events of one consumed piece: the sound, its slide to the merge cell and its
    // removal. The origin is given as the event's extras text, such as [1, 1, false].
    static Texts Absorbed(const std::string& iSource, const std::string& iOrigin) {
        return {kMergeAudio, "MoveChess " + iSource + " " + iOrigin, "RemoveChess " + iSource};
    }
};

TEST_F(BoardMoveTest, RefusedMovesAppendNothingAndDrawNothing) {
    CheChara* pinned = PutChara(*engine, 110, 3, 4);
    PutChara(*engine, 110, 3, 3);
    PutRsrc(*engine, 210, 2, 3);
    // A range of 0 pins the piece. It cannot be pushed aside by a swap either, which the fourth
    // case relies on.
    pinned->range = 0;
    struct Case {
        const char* name;
        proto::ChessInput move;
    };
    const std::vector<Case> cases = {
        {"no piece on the old cell", Move(0, 0, 0, 1)},
        {"beyond the range", Move(3, 3, 1, 3)},
        {"onto its own cell", Move(3, 3, 3, 3)},
        {"a swap with a pinned piece", Move(3, 3, 3, 4)},
        {"old cell off the board", Move(7, 0, 6, 0)},
        {"new cell off the board", Move(2, 3, 2, 7)},
        {"a position past 32 bits of sign", Move(4000000000u, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        EXPECT_TRUE(Run(c.move, false).empty());
        // A refused move must leave the random sequence untouched as well; one stray draw would
        // shift every later result.
        EXPECT_EQ(script->DrawCount(), 0u);
    }
    EXPECT_EQ(engine->moveStep, 0);
    EXPECT_EQ(engine->RestStep(), 1000);
}

TEST_F(BoardMoveTest, APlainMoveSpawnsFiresItsBuffsCoolsTheCardsAndTakesAStep) {
    CheChara* moved = PutChara(*engine, 112, 3, 3);
    auto* buff = engine->NewEffect<RecordingBuff>(&moved->MoveSelf, engine.get());
    BaseSupply* card = engine->NewEffect<BaseSupply>(SupplyConfigMgr::Instance().Get(50), engine.get());
    card->coolDown = 3;
    engine->supplyEffects.push_back(card);
    // Starting at step 1 makes this move step 2, the step count scene 2 waits for, so its drama
    // event closes the list.
    engine->moveStep = 1;
    Start();
    // The character moves two cells; the spawn lands on the first free cell.
    ScriptSpawn(48, 0, 1);
    EXPECT_EQ(Run(Move(3, 3, 3, 5)),
              (Texts{"Achieve_Move [2]", "MoveChess #112@(3,5) [3, 5, true]", "CreateChess #210@(0,0) [true] @0.5",
                     "SupplyCD [Supply]", "StepRefresh [999] @0.1", "DramaShow [Drama#2]"}));
    EXPECT_EQ(engine->GetChess(3, 3), nullptr);
    EXPECT_EQ(engine->GetChess(3, 5), moved);
    EXPECT_EQ(buff->targets, (std::vector<CheBase*>{moved}));
    // The card started at 3 and reads 1 after this single move.
    EXPECT_EQ(card->CoolDown(), 1);
    EXPECT_EQ(engine->moveStep, 2);
    EXPECT_EQ(engine->comboCount, 1);
}

TEST_F(BoardMoveTest, ASwapMovesBothPiecesAndChecksThePartnerWhereItLands) {
    PutRsrc(*engine, 110, 0, 2);
    PutRsrc(*engine, 110, 0, 3);
    CheRsrc* partner = PutRsrc(*engine, 110, 1, 1);
    CheChara* moved = PutChara(*engine, 110, 1, 2);
    Start();
    // The partner lands on (1,2) and joins the pieces at (0,2) and (0,3). Three become one, so the
    // new piece and the moved character leave 47 cells free, and the merge's spawn leaves 46 for
    // the move's own spawn.
    ScriptSpawn(47, 0, 1);  // the merge's spawn
    ScriptSpawn(46, 0, 2);  // the move's spawn
    const Texts texts = Run(Move(1, 2, 1, 1));
    // Only the opening events are compared as text. The merge that follows is checked through the
    // board and the gold stock.
    EXPECT_EQ(Texts(texts.begin(), texts.begin() + 3),
              (Texts{"Achieve_Move [1]", "MoveChess #110@(1,1) [1, 1, true]", "MoveChess #110@(1,2) [1, 2, false]"}));
    EXPECT_EQ(engine->GetChess(1, 1), moved);
    // The partner's own merge check found its two equals from its new cell.
    EXPECT_EQ(partner->rowIdx, 1);
    EXPECT_EQ(partner->colIdx, 2);
    EXPECT_EQ(engine->RsrcGold(), 3);
    EXPECT_EQ(engine->GetChess(1, 2)->id, 111);
}

TEST_F(BoardMoveTest, ThreeRankOneCharactersMergeWithoutBonus) {
    PutChara(*engine, 110, 1, 0);
    PutChara(*engine, 110, 0, 1);
    PutChara(*engine, 110, 1, 2);
    Start();
    // Rank-one characters make a skip roll even in a group of three, so it has to be scripted
    // although its chance is 0. The speed of the new piece is drawn after it.
    script->Roll(1).Expect(-10, 11, 0);  // the skip roll cannot succeed at X = 0; the speed
    ScriptSpawn(48, 0, 0);
    ScriptSpawn(47, 0, 1);
    // The origin is absorbed first, then the piece above it, then the one to its left, following
    // the neighbour order. The new piece has the plain 200 and 2000 of its row, and no
    // ConflateInfo or BonusInfo appears.
    EXPECT_EQ(Run(Move(1, 2, 1, 1)),
              Join({{"Achieve_Move [1]", "MoveChess #110@(1,1) [1, 1, true]"},
                    Absorbed("#110@(1,1)", "[1, 1, false]"),
                    Absorbed("#110@(0,1)", "[1, 1, false]"),
                    Absorbed("#110@(1,0)", "[1, 1, false]"),
                    {"Achieve_Chara", "ConflateAudio #120@(1,1) [0]", "CreateChess #120@(1,1) [true, 200, 2000] @0.5",
                     "CreateChess #110@(0,0) [true] @0.5", "CreateChess #210@(0,1) [true] @0.5",
                     "StepRefresh [999] @0.1"}}));
    EXPECT_EQ(engine->allCharas.size(), 1u);
    // A plain move leaves the combo at 1, and the one merge adds 1.
    EXPECT_EQ(engine->comboCount, 2);
}

TEST_F(BoardMoveTest, CharacterMergeTable) {
    struct Case {
        const char* name;
        int32_t member;     // row of every piece of the group
        int32_t groupSize;  // 3 or 4: the moved piece at (1,2) joins (0,1), (1,0) and (0,0)
        // Only the rank-one groups make a skip roll. The rows of higher rank leave this empty,
        // because an unused answer would fail the script.
        std::vector<int32_t> rolls;
        int32_t resultID;
        Texts tail;  // the events after the result's CreateChess, before the spawns
        int32_t atk, hp;
    };
    // With four members X is 1. Row 130 has 400 attack, and 1.3f lies just below 1.3, so the gain
    // ends at 119 instead of 120 and the total at 519. Three pieces of 130 add up to 1200, which
    // is 400 above the 800 of row 140. The skip chance at X = 1 is 15 percent: 15 passes, 16 does
    // not.
    const std::vector<Case> cases = {
        {"four rank-2: X = 1, factor 1.3", 120, 4, {}, 130,
         {"ConflateInfo #130@(1,1) [0, 4] @0.5", "BonusInfo #130@(1,1) [119, 1199] @0.5"}, 519, 5199},
        {"three rank-3 add up their attack and hit points", 130, 3, {}, 140,
         {"BonusInfo #140@(1,1) [400, 4000] @0.5"}, 1200, 12000},
        {"four rank-1 skip a rank at 15 percent", 110, 4, {15}, 130,
         {"BonusInfo #130@(1,1) @0.5", "ConflateInfo #130@(1,1) [0, 4] @0.5"}, 400, 4000},
        {"four rank-1 without the skip gain no factor", 110, 4, {16}, 120, {"ConflateInfo #120@(1,1) [0, 4] @0.5"}, 200,
         2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PutChara(*engine, c.member, 0, 1);
        PutChara(*engine, c.member, 1, 0);
        if (c.groupSize == 4) {
            // The fourth piece at (0,0) does not touch the origin. It joins the group through
            // (0,1) and (1,0).
            PutChara(*engine, c.member, 0, 0);
        }
        PutChara(*engine, c.member, 1, 2);
        Start();
        for (int32_t roll : c.rolls) {
            script->Roll(roll);
        }
        script->Expect(-10, 11, 0);
        ScriptSpawn(48, 2, 0);
        ScriptSpawn(47, 2, 1);
        const Texts texts = Run(Move(1, 2, 1, 1));
        const std::string created = "CreateChess #" + std::to_string(c.resultID) + "@(1,1) [true, " +
                                    std::to_string(c.atk) + ", " + std::to_string(c.hp) + "] @0.5";
        const auto at = std::find(texts.begin(), texts.end(), created);
        // The text must be found before the slice below is taken, since that starts one past the
        // iterator.
        ASSERT_NE(at, texts.end()) << ::testing::PrintToString(texts);
        EXPECT_EQ(Texts(at + 1, at + 1 + static_cast<std::ptrdiff_t>(c.tail.size())), c.tail);
        // Between the achievement and the CreateChess stands exactly one event, the merge sound of
        // the result.
        EXPECT_EQ(texts.at(static_cast<size_t>(at - texts.begin()) - 2), "Achieve_Chara");
        EXPECT_EQ(std::count(texts.begin(), texts.end(), kMergeAudio), c.groupSize);
    }
}

TEST_F(BoardMoveTest, AChainMergesAtComboOneAndTheFirstMergesBonusesFollowTheChain) {
    PutChara(*engine, 120, 0, 1);
    PutChara(*engine, 120, 1, 0);
    PutChara(*engine, 120, 0, 0);
    PutChara(*engine, 130, 2, 1);
    PutChara(*engine, 130, 3, 1);
    PutChara(*engine, 120, 1, 2);
    Start();
    // The whole chain is resolved before the first merge spawns its piece. Both speeds are
    // therefore drawn first, and the chain's spawn comes before that of the merge that started it.
    script->Answer(0);      // the rank-3 piece's speed
    script->Answer(0);      // the rank-4 piece's speed
    ScriptSpawn(48, 0, 0);  // the chain's spawn
    ScriptSpawn(47, 0, 1);  // the first merge's spawn
    ScriptSpawn(46, 0, 2);  // the move's spawn
    // The first merge gives a 130 with 519 attack, which joins two plain ones of 400. The sum of
    // 1319 times 1.3 is cut to 1714, and 914 of that is above the 800 of row 140. Hit points go
    // the same way: 13199 times 1.3 gives 17158, a bonus of 9158.
    EXPECT_EQ(Run(Move(1, 2, 1, 1)),
              Join({{"Achieve_Move [1]", "MoveChess #120@(1,1) [1, 1, true]"},
                    Absorbed("#120@(1,1)", "[1, 1, false]"),
                    Absorbed("#120@(0,1)", "[1, 1, false]"),
                    Absorbed("#120@(1,0)", "[1, 1, false]"),
                    Absorbed("#120@(0,0)", "[1, 1, false]"),
                    {"Achieve_Chara", "ConflateAudio #130@(1,1) [0]", "CreateChess #130@(1,1) [true, 519, 5199] @0.5"},
                    Absorbed("#130@(1,1)", "[1, 1, false]"),
                    Absorbed("#130@(2,1)", "[1, 1, false]"),
                    Absorbed("#130@(3,1)", "[1, 1, false]"),
                    {"Achieve_Chara", "ConflateAudio #140@(1,1) [1]",
                     "CreateChess #140@(1,1) [true, 1714, 17158] @0.5", "ConflateInfo #140@(1,1) [1, 3] @0.5",
                     "BonusInfo #140@(1,1) [914, 9158] @0.5", "CreateChess #110@(0,0) [true] @0.5",
                     "ConflateInfo #130@(1,1) [0, 4] @0.5", "BonusInfo #130@(1,1) [119, 1199] @0.5",
                     "CreateChess #210@(0,1) [true] @0.5", "CreateChess #310@(0,2) [true] @0.5",
                     "StepRefresh [999] @0.1"}}));
    // One for the move and one for each of the two merges.
    EXPECT_EQ(engine->comboCount, 3);
}

TEST_F(BoardMoveTest, ResourceMergeTable) {
    struct Case {
        const char* name;
        std::vector<int32_t> rows;  // at (1,0), (0,1), [(0,0)], then the moved piece at (1,2)
        int32_t resultID;
        // Stock events come before RsrcInfo, one for each resource that gained.
        Texts stocks;
        std::string info;
        Texts tail;
    };
    // Each member pays its own worth and X is added once: four rank-one wood give 4 + 1 = 5, three
    // 212 give 3 x 3 = 9. RsrcInfo lists the cell, the unbonused gold, wood and iron, and then X,
    // so the second case shows 4 there while the stock gets 5.
    const std::vector<Case> cases = {
        {"three rank-1 gold", {110, 110, 110}, 111, {"GoldRefresh [3, 3] @0.1"}, "RsrcInfo [1, 1, 3, 0, 0, 0]", {}},
        {"four wood pay the bonus", {210, 210, 210, 210}, 211, {"WoodRefresh [5, 5] @0.1"},
         "RsrcInfo [1, 1, 0, 4, 0, 1]", {"ConflateInfo #211@(1,1) [0, 4] @0.5", "BonusInfo #211@(1,1) [1] @0.5"}},
        {"top wood merges into itself", {212, 212, 212}, 212, {"WoodRefresh [9, 9] @0.1"},
         "RsrcInfo [1, 1, 0, 9, 0, 0]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PutRsrc(*engine, c.rows[0], 1, 0);
        PutRsrc(*engine, c.rows[1], 0, 1);
        if (c.rows.size() == 4) {
            PutRsrc(*engine, c.rows[2], 0, 0);
        }
        PutRsrc(*engine, c.rows.back(), 1, 2);
        Start();
        ScriptSpawn(48, 2, 2);
        ScriptSpawn(47, 2, 2);
        const Texts texts = Run(Move(1, 2, 1, 1));
        const size_t members = c.rows.size();
        // Skips the two events of the move itself and the three for each consumed piece, so the
        // slice begins at the stock events whatever the group size.
        const Texts rest(texts.begin() + 2 + 3 * static_cast<std::ptrdiff_t>(members), texts.end());
        Texts want = c.stocks;
        want.push_back(c.info);
        want.push_back("Achieve_Rsrc");
        want.push_back("ConflateAudio #" + std::to_string(c.resultID) + "@(1,1) [0]");
        want.push_back("CreateChess #" + std::to_string(c.resultID) + "@(1,1) [true] @0.5");
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Texts(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(want.size())), want);
        EXPECT_EQ(engine->GetChess(1, 1)->id, c.resultID);
    }
}

TEST_F(BoardMoveTest, AGroupWithoutANextRankStaysOnTheBoard) {
    for (int32_t top : {150, 112}) {
        SCOPED_TRACE(top);
        SetUp();
        const bool chara = top == 150;
        // Both branches must have one common type, so the character pointer is cast to the base
        // and the resource pointer then converts to it.
        const auto put = [&](int32_t r, int32_t c) {
            return chara ? static_cast<CheBase*>(PutChara(*engine, top, r, c)) : PutRsrc(*engine, top, r, c);
        };
        put(1, 0);
        put(0, 1);
        CheBase* moved = put(1, 2);
        Start();
        // All three pieces stay, so 46 of the 49 cells are free and no merge spawn is scripted.
        // Had the group merged, the strict script would fail at the first extra draw.
        ScriptSpawn(46, 0, 1);  // only the move's spawn
        EXPECT_EQ(Run(Move(1, 2, 1, 1)),
                  (Texts{"Achieve_Move [1]", "MoveChess #" + std::to_string(top) + "@(1,1) [1, 1, true]",
                         "CreateChess #210@(0,0) [true] @0.5", "StepRefresh [999] @0.1"}));
        EXPECT_EQ(engine->GetChess(1, 1), moved);
        EXPECT_NE(engine->GetChess(1, 0), nullptr);
        EXPECT_NE(engine->GetChess(0, 1), nullptr);
        // A group that cannot rise does not count towards the combo and pays nothing.
        EXPECT_EQ(engine->comboCount, 1);
        EXPECT_EQ(engine->RsrcGold(), 0);
    }
}

TEST_F(BoardMoveTest, ASetUpMergeCountsComboMinusOne) {
    PutRsrc(*engine, 110, 0, 0);
    PutRsrc(*engine, 110, 0, 1);
    CheRsrc* origin = PutRsrc(*engine, 110, 0, 2);
    // A combo of 0 makes X = -1 for a group of three, where a move starts its merges from 1. The
    // three members are still listed as 3 gold in RsrcInfo, but the stock gets 3 - 1 = 2.
    engine->comboCount = 0;
    Start();
    // Index 47 is the last of 48 free cells, (6,6), far from the merged piece.
    ScriptSpawn(48, 47, 1);
    engine->CheckConnection(origin, ChessType::Rsrc);
    script->ExpectAllUsed();
    const Texts texts = EventTexts(engine->Events);
    // The check is called directly, so there are no move events, and the nine skipped texts are
    // the three for each of three consumed pieces.
    EXPECT_EQ(Texts(texts.begin() + 9, texts.end()),
              (Texts{"GoldRefresh [2, 2] @0.1", "RsrcInfo [0, 2, 3, 0, 0, -1]", "Achieve_Rsrc",
                     "ConflateAudio #111@(0,2) [-1]", "CreateChess #111@(0,2) [true] @0.5",
                     "CreateChess #210@(6,6) [true] @0.5"}));
    EXPECT_EQ(engine->comboCount, 1);
}

TEST_F(BoardMoveTest, TheSpawnCopiesTheMovedPieceAtThePerfectRate) {
    struct Case {
        int32_t rate, roll;
        bool copy;
    };
    for (const Case& c : std::vector<Case>{{100, 100, true}, {50, 50, true}, {50, 51, false}, {0, 1, false}}) {
        SCOPED_TRACE(c.rate * 1000 + c.roll);
        SetUp();
        PutChara(*engine, 122, 3, 3);
        // The rate has to be set after SetUp, which replaces the engine. A roll equal to the rate
        // still copies: 50 against 50 does, 51 against 50 does not, and a rate of 0 never copies
        // even on a roll of 1.
        engine->PerfectMoveRate = c.rate;
        Start();
        if (c.copy) {
            // A character copy takes the row's SourceID: no pool or rank draws, only its speed.
            script->Roll(c.roll).Expect(0, 48, 0).Expect(-10, 11, 0);
        } else {
            ScriptSpawn(48, 0, 0, c.roll);
        }
        const Texts texts = Run(Move(3, 3, 3, 4));
        // Position 2 follows Achieve_Move and MoveChess. The moved 122 is copied as its source row
        // 112, not at its own rank.
        EXPECT_EQ(texts.at(2), c.copy ? "CreateChess #112@(0,0) [true, 120, 800] @0.5"
                                      : "CreateChess #110@(0,0) [true] @0.5");
    }
}

TEST_F(BoardMoveTest, TheSpawnAfterAMergeCopiesTheOriginAndTheConsumedPieceStillFiresItsBuffs) {
    PutChara(*engine, 112, 1, 0);
    PutChara(*engine, 112, 0, 1);
    CheChara* moved = PutChara(*engine, 112, 1, 2);
    auto* buff = engine->NewEffect<RecordingBuff>(&moved->MoveSelf, engine.get());
    engine->PerfectConnRate = 100;
    Start();
    // The group is of rank one, so the skip roll comes first; at 100 it fails and the result is of
    // rank two.
    script->Roll(100).Expect(-10, 11, 0);      // skip roll, the rank-2 piece's speed
    script->Roll(100).Expect(0, 48, 0).Answer(0);  // the copy of the origin: cell, speed
    // The move has its own spawn after the merge's, governed by PerfectMoveRate and not by the
    // rate set above, so it takes the ordinary path.
    ScriptSpawn(47, 0, 1);
    const Texts texts = Run(Move(1, 2, 1, 1));
    // Counted from the end: the copy, the move's own spawn and the closing StepRefresh.
    EXPECT_EQ(texts.at(texts.size() - 3), "CreateChess #112@(0,0) [true, 120, 800] @0.5");
    EXPECT_EQ(buff->targets, (std::vector<CheBase*>{moved}));
    // The moved piece was consumed by the merge before its buff fired, so it must stay readable
    // after it has left the board.
    EXPECT_FALSE(engine->CheckChess(moved));
}

TEST_F(BoardMoveTest, OnAFullBoardTheSpawnRollIsMadeAndNothingComes) {
    // A swap leaves no cell free.
    PutChara(*engine, 112, 3, 3);
    PutRsrc(*engine, 210, 3, 4);
    for (const Cell& cell : engine->GetEmpties()) {
        engine->GetTile(cell[0], cell[1]).locked = true;
    }
    Start();
    // The spawn roll comes before the search for a free cell, so it is used up although no cell is
    // available. No cell draw follows.
    script->Roll(100);
    EXPECT_EQ(Run(Move(3, 3, 3, 4)), (Texts{"Achieve_Move [1]", "MoveChess #112@(3,4) [3, 4, true]",
                                             "MoveChess #210@(3,3) [3, 3, false]", "StepRefresh [999] @0.1"}));
}

TEST_F(BoardMoveTest, AConsumedSwapPartnerIsNotCheckedAgain) {
    struct Case {
        const char* name;
        int32_t partner;
        size_t furnaceCalls;
    };
    // The furnace hook runs once per resource neighbour compared, so it counts the checks:
    // the moved piece's own check compares four times when its group takes the partner (a
    // check of the consumed partner would add its look at the new piece), and three times
    // when it does not (the standing partner's check adds one).
    for (const Case& c : std::vector<Case>{{"consumed", 110, 4}, {"left standing", 210, 3 + 1}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        TestBldEffect* furnace = PutBuilding(*engine, 201, 0);
        PutRsrc(*engine, 110, 2, 2);
        PutRsrc(*engine, c.partner, 2, 3);
        PutRsrc(*engine, 110, 2, 4);
        Start();
        if (c.partner == 110) {
            ScriptSpawn(48, 0, 1);
            // The merged piece and the first spawn leave 47 cells free, and index 46 is the last,
            // (6,6). That keeps the second spawn away from the row being counted.
            ScriptSpawn(47, 48 - 1 - 1, 1);
        } else {
            // With 210 as the partner no three equal pieces meet, so all three stay, 46 cells are
            // free and only the move spawns.
            ScriptSpawn(46, 0, 1);
        }
        Run(Move(2, 2, 2, 3));
        size_t checks = 0;
        for (const HookCall& call : furnace->calls) {
            // The pieces and their checks are in row 2. The spawns land in row 0 or row 6, so
            // filtering by row keeps their own checks out of the count.
            checks += call.row == 2 ? 1 : 0;
        }
        EXPECT_EQ(checks, c.furnaceCalls);
    }
}

TEST_F(BoardMoveTest, AFurnaceMergesResourcesOfEqualRankIntoTheOriginsNextRank) {
    TestBldEffect* furnace = PutBuilding(*engine, 201, 3);
    furnace->OnExecute = [this](int32_t iRow, int32_t) {
        // The hook allows the mixed merge for checks in row 1 only. The spawned pieces land in row
        // 6 and are compared as usual.
        if (iRow == 1) {
            engine->FurnaceCheck = true;
        }
    };
    PutRsrc(*engine, 110, 1, 0);
    PutRsrc(*engine, 210, 0, 1);
    PutRsrc(*engine, 311, 2, 1);  // rank 2: no part of it
    PutRsrc(*engine, 310, 1, 2);
    Start();
    // The result and the old 311 take two cells, so 47 are free. Both spawns go to the last free
    // cell, (6,6) and then (6,5), out of reach of the group.
    ScriptSpawn(47, 46, 0);
    ScriptSpawn(46, 45, 1);
    const Texts texts = Run(Move(1, 2, 1, 1));
    // Skips 2 move events and 3 for each of the three consumed pieces. Each member pays 1 into its
    // own stock, while the result follows the origin: iron 310 becomes 311.
    EXPECT_EQ(Texts(texts.begin() + 11, texts.begin() + 17),
              (Texts{"GoldRefresh [1, 1] @0.1", "WoodRefresh [1, 1] @0.1", "IronRefresh [1, 1] @0.1",
                     "RsrcInfo [1, 1, 1, 1, 1, 0]", "Achieve_Rsrc", "ConflateAudio #311@(1,1) [0]"}));
    // The new rank-2 iron meets the other rank-2 iron: only two, no merge.
    EXPECT_EQ(engine->GetChess(1, 1)->id, 311);
    EXPECT_EQ(engine->GetChess(2, 1)->id, 311);
    EXPECT_EQ(furnace->calls.front().row, 1);
    EXPECT_EQ(furnace->calls.front().newIdx, -1);
    // The flag must be down again after the move. If it stayed set, a later check without the
    // furnace's consent would merge unlike kinds.
    EXPECT_FALSE(engine->FurnaceCheck);
}

TEST_F(BoardMoveTest, AnExceptionEndsTheMoveWithOneDebugEventAndKeepsWhatWasDone) {
    struct Case {
        const char* name;
        // Run from inside the building's hook, to throw in the middle of a move.
        std::function<void()> fail;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a standard exception", [] { throw std::runtime_error("hook failed"); }, "hook failed"},
        {"anything else", [] { throw 42; }, "move failed with an unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The hook captures the case by reference, which holds because the move runs within the
        // same pass of the loop.
        PutBuilding(*engine, 103, 0)->OnExecute = [&](int32_t, int32_t) { c.fail(); };
        CheChara* moved = PutChara(*engine, 112, 3, 3);
        Start();
        ScriptSpawn(48, 0, 1);
        // The hook throws after the spawn. The move and the new piece stay, the Debug event takes
        // the place of StepRefresh, the call reports false, and the step is not counted. A thrown
        // int has no message of its own, so a fixed text is expected.
        EXPECT_EQ(Run(Move(3, 3, 4, 3), false),
                  (Texts{"Achieve_Move [1]", "MoveChess #112@(4,3) [4, 3, true]", "CreateChess #210@(0,0) [true] @0.5",
                         "Debug [\"" + c.message + "\"]"}));
        EXPECT_EQ(engine->GetChess(4, 3), moved);
        EXPECT_EQ(engine->moveStep, 0);
    }
}

class BoardCreateTest : public BoardMoveTest {};

TEST_F(BoardCreateTest, ACharacterRowFollowsTheClassPreferenceSevenTimesInTen) {
    struct Case {
        const char* name;
        CharaType preferred;
        // Scripts only the draws that choose the row. The rank roll and the speed draw are the
        // same for each case and are added in the loop.
        std::function<void(ScriptedRandomSource&)> draws;
        int32_t id;
    };
    const std::vector<Case> cases = {
        {"no preference still rolls", CharaType::Any,
         [](ScriptedRandomSource& s) { s.Roll(1).Expect(0, 3, 0); }, 110},
        {"above 70 the first draw stands", CharaType::Guard_Priest,
         [](ScriptedRandomSource& s) { s.Roll(71).Expect(0, 3, 2); }, 112},
        {"redrawn until the class comes up", CharaType::Guard_Priest,
         [](ScriptedRandomSource& s) { s.Roll(70).Expect(0, 3, 0).Expect(0, 3, 2).Expect(0, 3, 1); }, 111},
        {"a class the pool lacks keeps the first draw", CharaType::Knight_Reaper,
         [](ScriptedRandomSource& s) { s.Roll(1).Expect(0, 3, 2); }, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A roll up to 70 follows the preference and 71 does not. In the third case the first
        // draw, index 0, is not of the class, index 2 is not either, and index 1 gives 111.
        engine->effectExecutor->firstCharaType = c.preferred;
        Start();
        c.draws(*script);
        script->Roll(100).Expect(-10, 11, 0);
        CheBase* piece = engine->CreateChe(5, 5, ChessType::Chara, false, nullptr, nullptr, true);
        script->ExpectAllUsed();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->id, c.id);
        // The next case creates on the same cell, and CreateChe refuses one that is taken.
        engine->RemoveChess(piece);
    }
    engine->CheCharaLvRate = 50;
    Start();
    // The preference left over from the last case is a class the pool lacks, so a single row draw
    // is enough. The rank roll of 50 meets the rate of 50, and 110 becomes 120.
    script->Roll(1).Expect(0, 3, 0).Roll(50).Expect(-10, 11, 0);
    EXPECT_EQ(engine->CreateChe(5, 5, ChessType::Chara, false, nullptr, nullptr, true)->id, 120);
    script->ExpectAllUsed();
}

TEST_F(BoardCreateTest, AResourceKindIsRedrawnAfterDiscardingTheFirstDraw) {
    const ResourceConfigMgr& rows = ResourceConfigMgr::Instance();
    struct Case {
        const char* name;
        std::vector<int32_t> pool;
        ChessType kind;
        int32_t gold, wood;
        std::function<void(ScriptedRandomSource&)> draws;
        int32_t id;
    };
    const std::vector<Case> cases = {
        {"any kind", {110, 210, 310}, ChessType::Rsrc, 0, 0, [](ScriptedRandomSource& s) { s.Expect(0, 3, 2); },
         310},
        {"wood: a first wood is discarded too", {110, 210, 310}, ChessType::RsrcWood, 0, 0,
         [](ScriptedRandomSource& s) { s.Expect(0, 3, 1).Expect(0, 3, 0).Expect(0, 3, 1); }, 210},
        {"no iron: wood while gold leads", {110, 210}, ChessType::RsrcIron, 5, 0,
         [](ScriptedRandomSource& s) { s.Expect(0, 2, 0).Expect(0, 2, 1); }, 210},
        {"no iron: gold otherwise", {110, 210}, ChessType::RsrcIron, 5, 5,
         [](ScriptedRandomSource& s) { s.Expect(0, 2, 0).Expect(0, 2, 0); }, 110},
        {"nothing wanted in the pool: the first draw stands", {310}, ChessType::RsrcGold, 0, 0,
         [](ScriptedRandomSource& s) { s.Expect(0, 1, 0); }, 310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pool belongs to the engine shared by all cases, so it is rebuilt each time.
        engine->resourcePool.clear();
        for (int32_t id : c.pool) {
            engine->resourcePool.push_back(&rows.Get(id));
        }
        engine->rsrcGold = c.gold;
        engine->rsrcWood = c.wood;
        Start();
        // For a particular kind the first draw is made and thrown away. Wanting wood, index 1 is
        // already wood but is dropped, index 0 is gold, and only the next index 1 is taken. Plain
        // Rsrc keeps its first draw.
        c.draws(*script);
        script->Roll(100);
        CheBase* piece = engine->CreateChe(5, 5, c.kind, false, nullptr, nullptr, true);
        script->ExpectAllUsed();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->id, c.id);
        engine->RemoveChess(piece);
    }
    // A given row still makes the rank roll.
    engine->CheRsrcLvRate = 50;
    Start();
    // Resources have no speed draw, so with the row given the rank roll is the only one.
    script->Roll(50);
    EXPECT_EQ(engine->CreateChe(5, 5, ChessType::Rsrc, false, nullptr, &rows.Get(110), true)->id, 111);
    script->ExpectAllUsed();
}

TEST_F(BoardCreateTest, CreationRefusesTakenAndLockedCellsAndOtherKinds) {
    PutRsrc(*engine, 110, 0, 0);
    engine->GetTile(0, 1).locked = true;
    Start();
    EXPECT_EQ(engine->CreateChe(0, 0, ChessType::Rsrc, true, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(engine->CreateChe(0, 1, ChessType::Chara, true, nullptr, nullptr, true), nullptr);
    // Buildings and unknown kinds are refused with a null result, before any draw or event.
    EXPECT_EQ(engine->CreateChe(0, 2, ChessType::Bldng, true, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(engine->CreateChe(0, 2, static_cast<ChessType>(5), true, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(script->DrawCount(), 0u);
    EXPECT_TRUE(engine->Events.empty());
    // With a free cell and a valid kind, an empty pool is treated as an error and throws, unlike
    // the refusals above.
    engine->charaPool.clear();
    EXPECT_THROW(engine->CreateChe(0, 2, ChessType::Chara, true, nullptr, nullptr, true), EngineError);
}

TEST_F(BoardCreateTest, RandomSpawnsAskTheSpawnBuildingsForTheKind) {
    TestBldEffect* first = PutBuilding(*engine, 100, 1);
    // The building overrides the choice by writing RandomResult, which the spawn reads after
    // calling it.
    first->OnExecute = [this](int32_t, int32_t) { engine->RandomResult = ChessType::RsrcIron; };
    Start();
    // On an empty board index 8 is row 1, column 1, as each row has seven cells. The two row draws
    // that follow are the discarded first one and the iron at index 2.
    script->Expect(0, 49, 8).Roll(30);  // a character, until the building changes it
    script->Expect(0, 3, 0).Expect(0, 3, 2).Roll(100);
    engine->CreateRandomChe();
    script->ExpectAllUsed();
    EXPECT_EQ(engine->GetChess(1, 1)->id, 310);
    ASSERT_EQ(first->calls.size(), 1u);
    EXPECT_EQ(first->calls[0].row, 1);
    EXPECT_EQ(first->calls[0].newIdx, 1);

    // A full board: no draw at all.
    for (const Cell& cell : engine->GetEmpties()) {
        engine->GetTile(cell[0], cell[1]).locked = true;
    }
    Start();
    engine->CreateRandomChe();
    // Copying a piece stops at the full board as well, before its cell draw.
    engine->CreateCheByChe(engine->GetChess(1, 1));
    EXPECT_EQ(script->DrawCount(), 0u);
}

TEST_F(BoardCreateTest, ACopySpawnNeedsASourceOfAPieceClassAndTakesItsSourceRow) {
    CheRsrc* rsrc = PutRsrc(*engine, 312, 0, 0);
    CheBldng* building = engine->NewPiece<CheBldng>(BuildingConfigMgr::Instance().Get(100), 1, BuildingSlotColumn,
                                                    engine.get());
    Start();
    // The cell is drawn before the source is looked at, so a null source or a building costs a
    // draw and creates nothing.
    script->Expect(0, 48, 0);
    engine->CreateCheByChe(nullptr);
    script->Expect(0, 48, 0);
    engine->CreateCheByChe(building);
    EXPECT_TRUE(engine->Events.empty());
    script->Expect(0, 48, 0).Roll(100);
    engine->CreateCheByChe(rsrc);
    script->ExpectAllUsed();
    // The copy of a 312 is made from its source row 310, on (0,1), the first free cell after the
    // source piece.
    EXPECT_EQ(engine->GetChess(0, 1)->id, 310);
}

TEST_F(BoardCreateTest, AChiefOfTheWaveTakesTheCoefficientsAndOneOfThePlayerItsRow) {
    engine->npcAtkCoe = 1.5f;
    engine->npcHPCoe = 0.5f;
    Start();
    // One speed draw for each chief, in the order of creation.
    script->Expect(-10, 11, 0).Expect(-10, 11, 0);
    CheChief* enemy = engine->CreateChief(2, 2, CharaConfigMgr::Instance().Get(410), false);
    CheChief* ally = engine->CreateChief(2, 3, CharaConfigMgr::Instance().Get(410), true);
    script->ExpectAllUsed();
    // The attack shows the difference: the enemy gets 50 x 1.5 = 75 and the player's chief keeps
    // the 50 of its row.
    EXPECT_EQ(EventTexts(engine->Events), (Texts{"CreateChess #410@(2,2) [false, 75, 500] @0.5",
                                                 "CreateChess #410@(2,3) [true, 50, 500] @0.5"}));
    EXPECT_EQ(engine->nextRound.back(), enemy);
    EXPECT_EQ(engine->allCharas.back(), ally);
}

TEST_F(BoardCreateTest, PlacementFiresTheBattleCryBeforeTheMergeCheck) {
    // The buff waits in the battle engine's own list instead of a piece's list, so any piece with
    // a battle cry can fire it.
    auto* cry = engine->NewEffect<RecordingBuff>(&engine->btlEngine->BattleCry, engine.get());
    PutChara(*engine, 110, 0, 0);
    EXPECT_TRUE(cry->targets.empty());  // camp 1 class 0 has no battle cry
    CheChara* crier = PutChara(*engine, 210, 0, 1);
    EXPECT_EQ(cry->targets, (std::vector<CheBase*>{crier}));
}

TEST_F(BoardCreateTest, ChessRemovalLeavesAPieceOffItsCellAlone) {
    CheRsrc* rsrc = PutRsrc(*engine, 110, 0, 0);
    CheChara* chara = PutChara(*engine, 110, 0, 1);
    Start();
    chara->ChangePositon(5, 5);
    engine->RemoveChess(chara);
    engine->RemoveChess(nullptr);
    // The base engine announces such a removal; the chess engine stays silent and keeps the piece
    // in its list.
    EXPECT_TRUE(engine->Events.empty());
    EXPECT_EQ(engine->allCharas, (std::vector<CheChara*>{chara}));
    engine->RemoveChess(rsrc);
    EXPECT_EQ(EventTexts(engine->Events), (Texts{"RemoveChess #110@(0,0)"}));
    EXPECT_TRUE(engine->allRsrcs.empty());
}

}  // namespace
}  // namespace BoardTest
