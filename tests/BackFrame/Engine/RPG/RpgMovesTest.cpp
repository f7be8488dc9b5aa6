// Moves and merges in a role-playing stage: refusals, swaps, resource merges that pay
// gold, character merges that feed the avatar, chains, rank skips, spawns.

#include <gtest/gtest.h>

#include <cmath>

#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Engine/RPG/RpgKit.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"

namespace RpgTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

// Spawns land on the first free cell, row 0, as resources of changing kinds, so that they
// never join a group; the positions under test sit in rows 4 to 7.
class RpgMovesTest : public RpgFixture {
protected:
    // A new engine may already have pieces at random places, so the board is cleared to leave only
    // those the test puts down.
    void SetUp() override {
        Build();
        ClearBoard();
    }

    // Call this after placing characters and after queuing a merge's own draws, since spawns are
    // drawn later than those. The kind runs through pool rows 0, 1, 2 and round again.
    void ScriptSpawns(int32_t iCount) {
        for (int32_t i = 0; i < iCount; ++i) {
            ScriptSpawn(0, false, spawnKind++ % 3);
        }
    }

    // With the spawns in row 0, what is found here is what the test placed or its merges produced,
    // listed row by row.
    std::vector<CheBase*> PiecesBelowRowZero() const {
        std::vector<CheBase*> pieces;
        for (int32_t row = 1; row < engine->rowCount; ++row) {
            for (CheBase* piece : engine->GetChesses(row)) {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }

    // Carries on over calls and over ClearBoard, so the kinds expected in a test depend on how
    // many spawns it has scripted before.
    int32_t spawnKind = 0;
};

TEST_F(RpgMovesTest, RefusedMovesAppendNothingAndDrawNothing) {
    PutChara(110, 4, 0);
    CheChara* pinned = PutChara(111, 4, 1);
    // Range 0 pins the piece: it can neither move nor be swapped away by another one.
    pinned->range = 0;
    struct Case {
        const char* name;
        proto::ChessInput move;
    };
    const Case cases[] = {
        {"beyond the range of 1 + 6", Move(4, 0, 0, 5)},  // distance 9
        {"onto a pinned piece", Move(4, 0, 4, 1)},
        {"a pinned piece itself", Move(4, 1, 5, 1)},
        {"onto its own cell", Move(4, 0, 4, 0)},
        {"from an empty cell", Move(5, 5, 5, 4)},
        {"off the board", Move(4, 0, 8, 0)},
    };
    // All cases share one board. A move that wrongly went through would also disturb the cases
    // after it, so look at the first failure first.
    for (const Case& c : cases) {
        const size_t mark = Mark();
        const size_t draws = random->DrawCount();
        EXPECT_FALSE(engine->MoveChess(c.move)) << c.name;
        EXPECT_EQ(Mark(), mark) << c.name;
        EXPECT_EQ(random->DrawCount(), draws) << c.name;
    }
    // Refused moves cost no step.
    EXPECT_EQ(engine->RestStep(), 100);

    // Seven cells is within the range.
    ScriptSpawns(1);
    // The distance is rows plus columns: 3 + 4 = 7, which equals the range of 1 + 6.
    EXPECT_TRUE(engine->MoveChess(Move(4, 0, 7, 4)));
    EXPECT_EQ(engine->RestStep(), 99);
}

TEST_F(RpgMovesTest, AMoveOntoAnotherPieceSwapsTheTwo) {
    CheChara* mover = PutChara(110, 4, 0);
    // A character and a resource do not merge, so the swap is seen on its own.
    CheRsrc* other = PutRsrc(210, 5, 2);
    ScriptSpawns(1);
    const size_t mark = Mark();
    ASSERT_TRUE(engine->MoveChess(Move(4, 0, 5, 2)));
    random->ExpectAllUsed();
    EXPECT_EQ(engine->GetChess(5, 2), mover);
    EXPECT_EQ(engine->GetChess(4, 0), other);
    const std::vector<std::string> lines = LinesSince(mark);
    ASSERT_GE(lines.size(), 4u);
    // The last extra tells the piece the player moved (true) from the one displaced by it (false).
    EXPECT_EQ(lines[0], "MoveChess #110@(5,2) [5, 2, true]");
    EXPECT_EQ(lines[1], "MoveChess #210@(4,0) [4, 0, false]");
    // This 110 is a resource from pool row 0. Characters and resources have separate tables that
    // share id numbers, so the id alone does not tell the kind.
    EXPECT_EQ(lines[2], "CreateChess #110@(0,0) [true] @0.5");  // the spawn
    EXPECT_EQ(lines[3], "StepRefresh [99] @0.1");
}

TEST_F(RpgMovesTest, ThreeResourcesPayTheirRanksInGoldAndAChainPaysItsBonus) {
    PutRsrc(110, 5, 0);
    PutRsrc(110, 5, 1);
    PutRsrc(110, 6, 2);
    ScriptSpawns(2);  // one after the merge, one after the move
    size_t mark = Mark();
    ASSERT_TRUE(engine->MoveChess(Move(6, 2, 5, 2)));
    // Three members of rank 1 pay 1 each.
    EXPECT_EQ(engine->RsrcGold(), 3);
    // The members are taken one at a time, the moved piece first. A removed member keeps its old
    // cell, so its line shows where it stood, while the extras name the cell of the merge.
    EXPECT_EQ(LinesSince(mark), (std::vector<std::string>{
                                    "MoveChess #110@(5,2) [5, 2, true]",
                                    "GameAudio [\"Chess/ChessMove\"]",
                                    "MoveChess #110@(5,2) [5, 2, false]",
                                    "RemoveChess #110@(5,2)",
                                    "GameAudio [\"Chess/ChessMove\"]",
                                    "MoveChess #110@(5,1) [5, 2, false]",
                                    "RemoveChess #110@(5,1)",
                                    "GameAudio [\"Chess/ChessMove\"]",
                                    "MoveChess #110@(5,0) [5, 2, false]",
                                    "RemoveChess #110@(5,0)",
                                    "GoldRefresh [3, 3] @0.1",
                                    "RsrcInfo [5, 2, 3, 0]",
                                    "ConflateAudio #111@(5,2) [0]",
                                    "CreateChess #111@(5,2) [true] @0.5",
                                    "CreateChess #110@(0,0) [true] @0.5",
                                    "CreateChess #210@(0,1) [true] @0.5",
                                    "StepRefresh [99] @0.1",
                                }));
    random->ExpectAllUsed();

    // Three more make a 111 that chains with two waiting below it: combo 1, X 1.
    ClearBoard();
    PutRsrc(110, 4, 0);
    PutRsrc(110, 4, 1);
    PutRsrc(110, 6, 4);
    // These two are no group yet. The first merge puts a third 111 at (4,2), right above (5,2),
    // and that completes it.
    PutRsrc(111, 5, 2);
    PutRsrc(111, 5, 3);
    // The gold of the first part would otherwise be added to the sum below.
    engine->rsrcGold = 0;
    // One spawn for each of the two merges and one for the move.
    ScriptSpawns(3);
    mark = Mark();
    ASSERT_TRUE(engine->MoveChess(Move(6, 4, 4, 2)));
    random->ExpectAllUsed();
    // Three of rank 1 pay 3, three of rank 2 pay 6, and the chain adds 1. The second GoldRefresh
    // therefore reports a total of 10 and a gain of 7.
    EXPECT_EQ(engine->RsrcGold(), 3 + 6 + 1);
    std::vector<std::string> merges;
    for (const std::string& line : LinesSince(mark)) {
        // rfind with position 0 tests for a prefix. "Conflate" lets both ConflateAudio and
        // ConflateInfo through.
        if (line.rfind("RsrcInfo", 0) == 0 || line.rfind("Conflate", 0) == 0 || line.rfind("BonusInfo", 0) == 0 ||
            line.rfind("GoldRefresh", 0) == 0) {
            merges.push_back(line);
        }
    }
    EXPECT_EQ(merges, (std::vector<std::string>{
                          "GoldRefresh [3, 3] @0.1",
                          "RsrcInfo [4, 2, 3, 0]",
                          "ConflateAudio #111@(4,2) [0]",
                          "GoldRefresh [10, 7] @0.1",
                          "RsrcInfo [4, 2, 6, 1]",
                          "ConflateAudio #112@(4,2) [1]",
                          "ConflateInfo #112@(4,2) [1, 3] @0.5",
                          "BonusInfo #112@(4,2) [1] @0.5",
                      }));
    ASSERT_EQ(PiecesBelowRowZero().size(), 1u);
    EXPECT_EQ(PiecesBelowRowZero()[0]->id, 112);
    // The chain's own spawn comes first, then the outer merge's, then the move's.
    EXPECT_EQ(engine->GetChesses(0).size(), 3u);
}

// One merge and what must come out of it. A skip roll wins when it is at most the chance: at 15 %
// a 15 skips a rank and a 16 does not.
struct CharaMergeCase {
    const char* name;
    int32_t row;          // the row of the four or three members
    int32_t count;        // members: 3 or 4
    int32_t skipRoll;     // the rank-1 skip roll, or 0 for none
    // From 110, the next rank is 120, and a skipped rank leads to 130.
    int32_t resultID;
    int32_t resultAtk;
    // Several lines are joined by ";", each with its extras if it has some.
    const char* bonus;    // the BonusInfo lines after the piece's CreateChess
};

TEST_F(RpgMovesTest, CharacterMergesFollowTheirRankRules) {
    const CharaMergeCase cases[] = {
        // Three rank-1 pieces: X = 0, the roll at 0 % fails, exponent 0.
        {"three rank 1", 110, 3, 1, 120, 100, ""},
        // Four rank-1 pieces: X = 1 gives a 15 % chance to skip a rank; the exponent stays 0.
        {"four rank 1, skip", 110, 4, 15, 130, 300, "BonusInfo;ConflateInfo [0, 4]"},
        {"four rank 1, no skip", 110, 4, 16, 120, 100, "ConflateInfo [0, 4]"},
        // Four rank-2 pieces: exponent 1, 1.3f widened: 300 x 1.2999999523 = 389.
        {"four rank 2", 120, 4, 0, 130, 389, "ConflateInfo [0, 4];BonusInfo [89, 899]"},
    };
    for (const CharaMergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoard();
        PutChara(c.row, 5, 0);
        PutChara(c.row, 5, 1);
        // The fourth member makes a row of three that stays unmerged, because pieces put down by
        // hand trigger no merge check.
        if (c.count == 4) {
            PutChara(c.row, 5, 2);
        }
        PutChara(c.row, 6, 3);
        // Rank-1 members roll even when the chance is 0 %, so three of them need a scripted roll
        // too. Rank-2 members do not roll.
        if (c.skipRoll != 0) {
            random->Roll(c.skipRoll);
        }
        // The new piece draws its speed after the skip roll and before the spawns, so the script
        // must keep this order.
        random->Expect(-10, 11, 0);
        ScriptSpawns(2);
        const size_t mark = Mark();
        // Three members close the row at (5,2). With four, the mover goes to (6,1) and joins the
        // full row from below.
        ASSERT_TRUE(engine->MoveChess(Move(6, 3, c.count == 4 ? 6 : 5, c.count == 4 ? 1 : 2)));
        random->ExpectAllUsed();
        const std::vector<CheBase*> pieces = PiecesBelowRowZero();
        // A single piece left means that every member was used up.
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0]->id, c.resultID);
        EXPECT_EQ(pieces[0]->AsChara()->Atk(), c.resultAtk);
        std::string bonus;
        bool afterCreate = false;
        // Only events of the merged piece after its CreateChess count. For four of rank 2 this
        // gives "ConflateInfo [0, 4];BonusInfo [89, 899]", where 89 is the attack of 389 less the
        // row's 300.
        for (const BattleEvent* event : Since(mark)) {
            if (event->Source() == pieces[0] && event->Type() == BtlEvtType::CreateChess) {
                afterCreate = true;
            } else if (afterCreate && event->Source() == pieces[0]) {
                bonus += (bonus.empty() ? "" : ";") + BtlEvtTypeName(event->Type()) +
                         (event->ExtraCount() > 0 ? " " + event->ExtrasText() : "");
                EXPECT_EQ(event->Delay(), 0.5f);
            }
        }
        EXPECT_EQ(bonus, c.bonus);
    }
}

// The attack is the larger of what the members give and what the next rank's row has. The rank-2
// values add up to 330, above the row's 300, so a result of 300 also shows that they were not
// summed.
TEST_F(RpgMovesTest, RankThreeMembersAddUpAndOthersGiveTheirBest) {
    const struct {
        int32_t row;
        int32_t atk[3];
        int32_t resultAtk;
    } cases[] = {
        {130, {300, 310, 320}, 930},  // summed: above the rank-4 row's 900
        {120, {100, 110, 120}, 300},  // the best, 120, is below the rank-3 row's 300
    };
    for (const auto& c : cases) {
        ClearBoard();
        CheChara* members[3] = {PutChara(c.row, 5, 0), PutChara(c.row, 5, 1), PutChara(c.row, 6, 2)};
        for (int i = 0; i < 3; ++i) {
            members[i]->attack.SetFinalValue(c.atk[i]);
        }
        // No skip roll is scripted, as these members are above rank 1.
        random->Expect(-10, 11, 0);
        ScriptSpawns(2);
        ASSERT_TRUE(engine->MoveChess(Move(6, 2, 5, 2)));
        random->ExpectAllUsed();
        ASSERT_NE(engine->GetChess(5, 2), nullptr);
        EXPECT_EQ(engine->GetChess(5, 2)->AsChara()->Atk(), c.resultAtk) << c.row;
    }
}

TEST_F(RpgMovesTest, EveryCharacterMergeFeedsTheAvatar) {
    // ClearBoard does not replace the avatar, so the pointer holds for all cases.
    CheBoss* avatar = engine->Avatar();
    const struct {
        int32_t memberSpeed;
        float speedCoe;
        int32_t speedGain;
    } cases[] = {
        {100, 1.0f, 1},  // the new 120 has the row's speed 110: 1 % is 1.1, truncated to 1
        {50, 0.5f, 1},   // speed 55 gives 0, and the avatar still gains 1
        {500, 1.0f, 5},
    };
    for (const auto& c : cases) {
        ClearBoard();
        // Scales the speed of the piece made by the merge: 110 x 0.5 = 55, of which 1 % truncates
        // to 0 and is raised to the least gain of 1.
        engine->playerCheSpdCoe = c.speedCoe;
        CheChara* members[3] = {PutChara(110, 5, 0), PutChara(110, 5, 1), PutChara(110, 6, 2)};
        for (CheChara* member : members) {
            // In the last case the members' 500 beats the row's speed, and 1 % of it gives the
            // gain of 5.
            member->speed.SetFinalValue(c.memberSpeed);
        }
        // Read anew for each case, because the avatar keeps the gains of the cases before.
        const int32_t atk = avatar->Atk();
        const int32_t maxHP = avatar->MaxHP();
        const int32_t speed = avatar->Speed();
        random->Roll(1).Expect(-10, 11, 0);
        ScriptSpawns(2);
        const size_t mark = Mark();
        ASSERT_TRUE(engine->MoveChess(Move(6, 2, 5, 2)));
        random->ExpectAllUsed();
        const CheChara* merged = engine->GetChess(5, 2)->AsChara();
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(avatar->Atk(), atk + merged->Atk());
        EXPECT_EQ(avatar->MaxHP(), maxHP + merged->HP());
        // The merge also leaves the avatar at full health, whatever it had before.
        EXPECT_EQ(avatar->HP(), avatar->MaxHP());
        EXPECT_EQ(avatar->Speed(), speed + c.speedGain) << c.memberSpeed;
        EXPECT_EQ(First(mark, BtlEvtType::HPRefresh).ExtrasText(),
                  "[1000, " + std::to_string(avatar->HP()) + ", " + std::to_string(avatar->MaxHP()) + ", false]");
        EXPECT_EQ(First(mark, BtlEvtType::AtkRefresh).Source(), avatar);
    }
}

TEST_F(RpgMovesTest, ExtraPiecesFollowEveryMoveAndEveryMerge) {
    // A move brings 1 + extraMove pieces and a merge 1 + extraMerge on top. The last case is (1 +
    // 1) + (1 + 2) = 5.
    const struct {
        int32_t extraMove;
        int32_t extraMerge;
        bool merge;
        size_t spawns;
    } cases[] = {
        {0, 0, false, 1}, {1, 0, false, 2}, {0, 2, true, 4},  // 3 after the merge, 1 after the move
        {1, 2, true, 5},
    };
    for (const auto& c : cases) {
        ClearBoard();
        engine->extraMoveChess = c.extraMove;
        engine->extraConChess = c.extraMerge;
        PutRsrc(110, 5, 0);
        PutRsrc(110, 5, 1);
        PutRsrc(110, 6, 2);
        ScriptSpawns(static_cast<int32_t>(c.spawns));
        // The move without a merge goes down to (7,2), away from the pair in row 5.
        ASSERT_TRUE(engine->MoveChess(c.merge ? Move(6, 2, 5, 2) : Move(6, 2, 7, 2)));
        random->ExpectAllUsed();
        EXPECT_EQ(engine->GetChesses(0).size(), c.spawns);
    }
}

TEST_F(RpgMovesTest, ATopRankGroupStaysAsItIs) {
    // Row 122 has no next rank.
    PutChara(122, 5, 0);
    PutChara(122, 5, 1);
    PutChara(122, 6, 2);
    // Only the move's own spawn is scripted, since no merge takes place.
    ScriptSpawns(1);
    const size_t mark = Mark();
    ASSERT_TRUE(engine->MoveChess(Move(6, 2, 5, 2)));
    random->ExpectAllUsed();
    EXPECT_EQ(PiecesBelowRowZero().size(), 3u);
    EXPECT_EQ(CountSince(mark, BtlEvtType::RemoveChess), 0u);
}

TEST_F(RpgMovesTest, AFailureInsideAMoveEndsItWithDebug) {
    PutChara(110, 5, 0);
    PutChara(110, 5, 1);
    PutChara(110, 6, 2);
    // Cleared after the pieces are placed, so the failure arises during the move, once the merge
    // turns to the avatar.
    engine->avatar = nullptr;  // nothing to feed
    random->Roll(1).Expect(-10, 11, 0);
    const size_t mark = Mark();
    // The caller sees a false return and a closing Debug event with a text, not an exception.
    EXPECT_FALSE(engine->MoveChess(Move(6, 2, 5, 2)));
    EXPECT_EQ(engine->Events.back().Type(), BtlEvtType::Debug);
    EXPECT_TRUE(engine->Events.back().Holds<std::string>(0));
    // What was done before stays done: the merge happened.
    EXPECT_GT(CountSince(mark, BtlEvtType::RemoveChess), 0u);
    // The failed move has not used up a step, although the board has changed.
    EXPECT_EQ(engine->RestStep(), 100);
}

TEST_F(RpgMovesTest, ASpawnOnAFullBoardDrawsNothing) {
    for (int32_t row = 0; row < engine->rowCount; ++row) {
        for (int32_t col = 0; col < engine->colCount; ++col) {
            // The two kinds alternate like a chessboard, so no piece has an orthogonal neighbour
            // of its own kind.
            PutRsrc((row + col) % 2 == 0 ? 110 : 210, row, col);
        }
    }
    const size_t draws = random->DrawCount();
    engine->CreateRandomChe();
    // The lack of a free cell is noticed before the first draw, so a full board does not shift the
    // draws that follow.
    EXPECT_EQ(random->DrawCount(), draws);

    // A character spawn draws its cell, its kind, its pool row and its speed.
    ClearBoard();
    ScriptSpawn(0, true, 2);
    engine->CreateRandomChe();
    random->ExpectAllUsed();
    ASSERT_NE(engine->GetChess(0, 0), nullptr);
    EXPECT_EQ(engine->GetChess(0, 0)->id, engine->charaPool.at(2)->ID());
}

TEST_F(RpgMovesTest, ChiefsOfEitherSideGetTheirSidesMultipliers) {
    engine->playerCheAtkCoe = 1.5f;
    engine->npcAtkCoe = 2.0f;
    engine->npcHPCoe = 3.0f;
    engine->npcSpdCoe = 1.1f;
    const CharaConfig& row = CharaConfigMgr::Instance().Get(110);
    // One speed draw for each chief, both adding nothing, so the speeds below come from the row
    // and the multiplier alone.
    random->Expect(-10, 11, 0).Expect(-10, 11, 0);
    CheChief* mine = engine->CreateChief(5, 0, row, true);
    CheChief* theirs = engine->CreateChief(5, 1, row, false);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    // The row's attack is 10: times 1.5 for the player's side gives 15, times 2 for the other side
    // 20. Health and speed of the player's chief stay at the row's values, as only its attack
    // factor was changed.
    EXPECT_EQ(mine->Atk(), 15);
    EXPECT_EQ(mine->HP(), row.HP());
    EXPECT_EQ(mine->Speed(), row.Spd());
    EXPECT_EQ(theirs->Atk(), 20);
    EXPECT_EQ(theirs->HP(), 3 * row.HP());
    // The product is taken in single precision and then truncated, and the expectation repeats
    // that exactly.
    EXPECT_EQ(theirs->Speed(), static_cast<int32_t>(1.1f * static_cast<float>(row.Spd())));
    // Each chief must be listed under its own side, which the second argument selects.
    EXPECT_TRUE(engine->CheckContain(mine, true));
    EXPECT_TRUE(engine->CheckContain(theirs, false));
    EXPECT_TRUE(engine->CheckChess(theirs));
}

}  // namespace
}  // namespace RpgTest
