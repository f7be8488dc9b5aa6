// The training stage: its opening, the guided merges and their script steps, the enemy,
// the steps, the fight and its result.

#include <gtest/gtest.h>

#include <algorithm>

#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Engine/Training/TrainingKit.h"

namespace TrainingTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

// Adds nothing to the fixture; it gives these tests their own suite name and the default training
// tables.
class TrainingScriptTest : public TrainingFixture {};

TEST_F(TrainingScriptTest, TheOpeningUnlocksTheBoardAndPlacesTheFirstStep) {
    Build(3, ScriptedRandomSource::Mode::Strict);
    // Together with the count below, this pins the opening to three pairs of pick and speed: no
    // scripted draw is left over and no other is made.
    random->ExpectAllUsed();
    EXPECT_EQ(random->DrawCount(), 6u);
    const std::vector<std::string> lines = LinesSince(0);
    // The 35 lines are two at the start, one unlock for each cell of the 5 by 5 board, the pause
    // and the stage title, then six for the first script step. The slices below rely on this
    // length.
    ASSERT_EQ(lines.size(), 2u + 25u + 2u + 6u);
    EXPECT_EQ(lines[0], "GameInit [Board, false] @0.2");
    EXPECT_EQ(lines[1], "UnlockAudio");
    // The unlocks spiral outwards from the centre: right, down, left and so on. Only the first
    // four and the last five are compared; the spiral ends by crossing row 0 from left to right.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 6),
              (std::vector<std::string>{"UnlockTile [2, 2, 0] @0.05", "UnlockTile [2, 3, 3] @0.05",
                                        "UnlockTile [3, 3, 1] @0.05", "UnlockTile [3, 2, 1] @0.05"}));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 22, lines.begin() + 27),
              (std::vector<std::string>{"UnlockTile [0, 0, 0] @0.05", "UnlockTile [0, 1, 0] @0.05",
                                        "UnlockTile [0, 2, 0] @0.05", "UnlockTile [0, 3, 0] @0.05",
                                        "UnlockTile [0, 4, 0] @0.05"}));
    // The first two pieces are followed by CloseEftList and the third is not, which marks it as
    // the piece the player may move.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 27, lines.end()),
              (std::vector<std::string>{
                  "None @1",
                  "GameStage [true] @1.5",
                  "DramaShow [1] @0.5",
                  "CreateChess #110@(2,2) [true, 10, 100] @0.5",
                  "CloseEftList #110@(2,2)",
                  "CreateChess #110@(2,3) [true, 10, 100] @0.5",
                  "CloseEftList #110@(2,3)",
                  "CreateChess #110@(3,4) [true, 10, 100] @0.5",
              }));
    // A pinned piece is one whose range is 0, while the free piece keeps its range of 2.
    EXPECT_EQ(engine->GetTile(2, 2).Chess->Range(), 0);
    EXPECT_EQ(engine->GetTile(3, 4).Chess->Range(), 2);
    // Two steps, set without an event; the script waits for the first merge.
    EXPECT_EQ(engine->RestStep(), 2);
    // The counter names the script step still to come: 2 after the opening, 3 after the first
    // guided merge, 4 after the second, and -1 once the fight is over.
    EXPECT_EQ(engine->trainingStep, 2);
    EXPECT_TRUE(engine->nextRound.empty());
    EXPECT_TRUE(engine->resourcePool.empty());
    for (const auto& row : engine->chessBoard) {
        for (const ChessTile& tile : row) {
            EXPECT_FALSE(tile.Locked());
        }
    }
}

TEST_F(TrainingScriptTest, TheGuidedMergesRunTheScriptAndAnnounceTheEnemy) {
    Build();
    size_t mark = Mark();
    // The draws of PlayGuidedMerges are written out here because the events of each merge are
    // checked separately.
    random->Roll(1).Expect(-10, 11, 0);
    random->Expect(0, 1, 0).Expect(-10, 11, 0).Expect(0, 1, 0).Expect(-10, 11, 0).Expect(-10, 11, 0);
    random->Expect(0, 1, 0).Expect(-10, 11, 0);
    ASSERT_TRUE(engine->MoveChess(Move(3, 4, 3, 3)));
    // The moved piece lands first, then the three 110s are gathered onto (3, 3) and removed, the
    // moved one before the pinned ones. The 120 appears only after that, and the script step
    // follows within the same call.
    EXPECT_EQ(LinesSince(mark), (std::vector<std::string>{
                                    "MoveChess #110@(3,3) [3, 3, true]",
                                    "GameAudio [\"Chess/ChessMove\"]",
                                    "MoveChess #110@(3,3) [3, 3, false]",
                                    "RemoveChess #110@(3,3)",
                                    "GameAudio [\"Chess/ChessMove\"]",
                                    "MoveChess #110@(2,3) [3, 3, false]",
                                    "RemoveChess #110@(2,3)",
                                    "GameAudio [\"Chess/ChessMove\"]",
                                    "MoveChess #110@(2,2) [3, 3, false]",
                                    "RemoveChess #110@(2,2)",
                                    "ConflateAudio #120@(3,3) [0]",
                                    "CreateChess #120@(3,3) [true, 30, 300] @0.5",
                                    "DramaShow [2] @0.5",
                                    "CloseEftList #120@(3,3)",
                                    "CreateChess #110@(2,3) [true, 10, 100] @0.5",
                                    "CloseEftList #110@(2,3)",
                                    "CreateChess #110@(2,2) [true, 10, 100] @0.5",
                                    "CloseEftList #110@(2,2)",
                                    "CreateChess #120@(4,3) [true, 30, 300] @0.5",
                                    "CloseEftList #120@(4,3)",
                                    "CreateChess #110@(4,2) [true, 10, 100] @0.5",
                                }));
    EXPECT_EQ(engine->trainingStep, 3);
    // The guided merge has cost no step.
    EXPECT_EQ(engine->RestStep(), 2);

    mark = Mark();
    random->Roll(1).Expect(-10, 11, 0).Expect(-10, 11, 0).Expect(-10, 11, 0);
    ASSERT_TRUE(engine->MoveChess(Move(4, 2, 3, 2)));
    random->ExpectAllUsed();
    const std::vector<std::string> lines = LinesSince(mark);
    // The three 110s give a 120 whose chain with the two pinned 120s gives a 130 with the
    // bonus exponent 1 (1.3f widened): 90 -> 116, 900 -> 1169.
    const std::vector<std::string> tail(lines.end() - 8, lines.end());
    // The float 1.3f is slightly less than 1.3, so 90 gives 116.99999 and 900 gives 1169.99996,
    // and both are cut down to whole numbers. The bonus line holds the differences: 116 - 90 = 26
    // and 1169 - 900 = 269.
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "RemoveChess #120@(4,3)",
                        "ConflateAudio #130@(3,2) [1]",
                        "CreateChess #130@(3,2) [true, 116, 1169] @0.5",
                        "ConflateInfo #130@(3,2) [1, 3] @0.5",
                        "BonusInfo #130@(3,2) [26, 269] @0.5",
                        "DramaShow [3] @0.5",
                        "EnemyPosition [3, 2] @0.5",
                        "StepRefresh [1] @0.1",
                    }));
    EXPECT_EQ(engine->trainingStep, 4);
    EXPECT_EQ(engine->RestStep(), 1);
    // The earlier pieces have all been merged away, so the 130 is the only fighter left.
    ASSERT_EQ(engine->allCharas.size(), 1u);
    CheChara* fighter = engine->allCharas[0];
    EXPECT_EQ(fighter->id, 130);
    // The enemy already exists with its position, which is the cell of the last merge, but it
    // waits in nextRound until the steps run out.
    ASSERT_EQ(engine->nextRound.size(), 1u);
    const CheChara* enemy = engine->nextRound[0];
    EXPECT_EQ(enemy->id, 320);
    EXPECT_EQ(enemy->rowIdx, 3);
    EXPECT_EQ(enemy->colIdx, 2);
    EXPECT_EQ(engine->GetChess(3, 2), fighter);  // the enemy waits off the board
}

TEST_F(TrainingScriptTest, PinnedPiecesStayAndMovesAreFreeUntilTheEnemyIsAnnounced) {
    Build();
    // All of these start from the opening board: pinned pieces on (2, 2) and (2, 3), the free one
    // on (3, 4), rows and columns from 0 to 4.
    const struct {
        const char* name;
        proto::ChessInput move;
    } refused[] = {
        {"a pinned piece", Move(2, 2, 1, 2)},
        {"onto a pinned piece", Move(3, 4, 2, 3)},
        {"beyond the range of 2", Move(3, 4, 0, 4)},
        {"onto its own cell", Move(3, 4, 3, 4)},
        {"from an empty cell", Move(0, 0, 0, 1)},
        {"off the board", Move(3, 4, 5, 4)},
    };
    for (const auto& c : refused) {
        const size_t mark = Mark();
        EXPECT_FALSE(engine->MoveChess(c.move)) << c.name;
        // A refused move must leave no event behind, not even a sound.
        EXPECT_EQ(Mark(), mark) << c.name;
    }
    // Wandering around costs nothing.
    for (int i = 0; i < 3; ++i) {
        // The direction alternates so that each move starts where the last one ended: to (4, 4),
        // back to (3, 4), and to (4, 4) again.
        ASSERT_TRUE(engine->MoveChess(i % 2 == 0 ? Move(3, 4, 4, 4) : Move(4, 4, 3, 4)));
    }
    EXPECT_EQ(engine->RestStep(), 2);
    // Counted from the very first event, so this also shows that the opening set its two steps
    // silently.
    EXPECT_EQ(CountSince(0, BtlEvtType::StepRefresh), 0u);
    EXPECT_EQ(engine->trainingStep, 2);
}

TEST_F(TrainingScriptTest, TheNextMoveBringsTheEnemyAndTheFightIsWon) {
    Build();
    PlayGuidedMerges();
    const size_t mark = Mark();
    // This move uses the last step, which starts the fight within the same call. It also takes the
    // fighter off the cell announced for the enemy.
    ASSERT_TRUE(engine->MoveChess(Move(3, 2, 3, 4)));
    const std::vector<std::string> lines = LinesSince(mark);
    // The slices below need at least this many lines. The fight in between is not compared, so the
    // result is read from the end of the list.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"MoveChess #130@(3,4) [3, 4, true]", "StepRefresh [0] @0.1", "ClearMark @0.5",
                                        "CreateChess #320@(3,2) [false, 5, 200] @0.5", "None [1.3f] @0.5"}));
    EXPECT_EQ(lines[lines.size() - 3], "None [1f] @1");
    EXPECT_EQ(lines[lines.size() - 2], "GameResult [true, 1]");
    EXPECT_EQ(lines[lines.size() - 1], "BattleData");
    EXPECT_EQ(engine->trainingStep, -1);
    EXPECT_TRUE(engine->nextRound.empty());
    // The beaten enemy no longer occupies its cell.
    EXPECT_EQ(engine->GetChess(3, 2), nullptr);
    // The save callback has not run once, even though the stage was won.
    EXPECT_EQ(saves, 0);

    // The stage is over: moves no longer count steps.
    ASSERT_TRUE(engine->MoveChess(Move(3, 4, 2, 4)));
    EXPECT_EQ(engine->RestStep(), 0);
    // No second result appears, so a move made with 0 steps left does not start the fight again.
    EXPECT_EQ(CountSince(mark, BtlEvtType::GameResult), 1u);
}

TEST_F(TrainingScriptTest, ALostFightPausesBeforeItsResult) {
    Build();
    PlayGuidedMerges();
    // Raised while the enemy is still waiting in nextRound; the same object enters the fight, so
    // the value counts there.
    engine->nextRound.at(0)->attack.SetFinalValue(100000);
    ASSERT_TRUE(engine->MoveChess(Move(3, 2, 3, 4)));
    const std::vector<std::string> lines = LinesSince(0);
    // The pause before a lost result carries no value, unlike the "None [1f] @1" of a won fight.
    EXPECT_EQ(lines[lines.size() - 3], "None @1");
    EXPECT_EQ(lines[lines.size() - 2], "GameResult [false, 1]");
    EXPECT_TRUE(engine->allCharas.empty());
}

TEST_F(TrainingScriptTest, AFighterLeftOnTheEnemysCellFightsFromThere) {
    for (const bool enemyWins : {true, false}) {
        SCOPED_TRACE(enemyWins);
        // Each pass replaces the engine, so the two piece pointers below are fetched again after
        // it.
        Build();
        PlayGuidedMerges();
        CheChara* fighter = engine->allCharas.at(0);
        CheChara* enemy = engine->nextRound.at(0);
        if (enemyWins) {
            enemy->attack.SetFinalValue(100000);
        }
        // The fight starts with the fighter still on (3, 2).
        engine->SetRestStep(0);
        // The result is the last event but one, because BattleData closes the list.
        EXPECT_EQ(engine->Events.at(engine->Events.size() - 2).ExtrasText(),
                  enemyWins ? "[false, 1]" : "[true, 1]");
        if (enemyWins) {
            // The dead fighter left its side although the cell names the enemy.
            EXPECT_TRUE(engine->allCharas.empty());
            EXPECT_EQ(fighter->State(), CharaState::Dead);
            // Both stood on (3, 2), and the cell refers to the enemy that entered later. Removing
            // the fighter must therefore not depend on finding it through its cell.
            EXPECT_EQ(engine->GetChess(3, 2), enemy);
        } else {
            EXPECT_EQ(engine->allCharas, (std::vector<CheChara*>{fighter}));
            EXPECT_EQ(enemy->State(), CharaState::Dead);
        }
    }
}

TEST_F(TrainingScriptTest, ThreeRankTwoPiecesMergedLaterGiveAPlainRankThree) {
    Build();
    // The first guided merge again, with the same draws as in PlayGuidedMerges.
    random->Roll(1).Expect(-10, 11, 0);
    random->Expect(0, 1, 0).Expect(-10, 11, 0).Expect(0, 1, 0).Expect(-10, 11, 0).Expect(-10, 11, 0);
    random->Expect(0, 1, 0).Expect(-10, 11, 0);
    ASSERT_TRUE(engine->MoveChess(Move(3, 4, 3, 3)));
    // The free 110 joins the pinned pair from the other side: a free 120 on (2,1).
    ASSERT_TRUE(engine->MoveChess(Move(4, 2, 3, 1)));
    // From (2, 1) it touches the pinned pair on (2, 2) and (2, 3), and the merge uses a skip roll
    // and a speed.
    random->Roll(1).Expect(-10, 11, 0);
    ASSERT_TRUE(engine->MoveChess(Move(3, 1, 2, 1)));
    EXPECT_EQ(engine->GetChess(2, 1)->id, 120);
    // Another 120 does not advance the script, which waits for the 130, and no step is spent.
    EXPECT_EQ(engine->trainingStep, 3);
    EXPECT_EQ(engine->RestStep(), 2);
    // It joins the two pinned 120s: no chain, exponent 0, the row's values.
    random->Expect(-10, 11, 0).Expect(-10, 11, 0);
    ASSERT_TRUE(engine->MoveChess(Move(2, 1, 3, 2)));
    random->ExpectAllUsed();
    const CheChara* fighter = engine->GetChess(3, 2)->AsChara();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->id, 130);
    // The plain value of the row. The chained merge of the guided play gives 116 instead.
    EXPECT_EQ(fighter->Atk(), 90);
    EXPECT_EQ(engine->trainingStep, 4);
    EXPECT_EQ(engine->RestStep(), 1);
    // The enemy is announced where the 130 was made, also when the player got there by another
    // route.
    EXPECT_EQ(engine->nextRound.at(0)->rowIdx, 3);
    EXPECT_EQ(engine->nextRound.at(0)->colIdx, 2);
}

TEST_F(TrainingScriptTest, TheSameSeedAndMovesGiveTheSameGame) {
    // Builds the engine itself because Build would script the first step's draws; here all of them
    // come from the seeded generator.
    const auto playOnce = [&](uint32_t iSeed) {
        auto source = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback,
                                                             static_cast<int32_t>(iSeed));
        EngineSetup setup;
        setup.Random = std::move(source);
        setup.Player = PlayerRecordLink{[this]() -> proto::UserData& { return record; }, [this] { ++saves; }};
        engine = std::make_unique<TrainingEngine>(TrainingInput(iSeed), std::move(setup));
        for (const proto::ChessInput& move : {Move(3, 4, 3, 3), Move(4, 2, 3, 2), Move(3, 2, 3, 4)}) {
            // A fatal assertion cannot be used in a lambda that returns a value, so a refused move
            // is only noted and the play goes on.
            EXPECT_TRUE(engine->MoveChess(move));
        }
        return Lines(engine->Events);
    };
    const std::vector<std::string> first = playOnce(21);
    EXPECT_EQ(playOnce(21), first);
    // Another seed must change the events; otherwise the equality above would also hold for an
    // engine that ignored its seed.
    EXPECT_NE(playOnce(22), first);
    EXPECT_EQ(std::count(first.begin(), first.end(), "GameResult [true, 1]"), 1);
}

}  // namespace
}  // namespace TrainingTest
