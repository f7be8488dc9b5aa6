// Whole battles on a hand-built board, compared event by event with the expected log.

#include <gtest/gtest.h>

#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/Engine/Battle/BattleTestSupport.h"

namespace BattleTest {
namespace {

class BattleScenarioTest : public ::testing::Test {
protected:
    BattleTables tables;
    TestEngine engine{5, 5};
    BattleEngine& battle = *engine.BtlEngine();
};

// Two against three. The swordman acts every 5 ticks on the weakest enemy, the archer and the
// first minion every 10, the second minion every 20; the chief picks at random, as does the
// archer, who may hit an enemy that is already dying.
TEST_F(BattleScenarioTest, TwoAgainstThree) {
    CheChara* sword = Make(engine, 110, 2, 0, Side::Player, {.atk = 30, .hp = 100, .spd = 10000});
    CheChara* archer = Make(engine, 112, 3, 0, Side::Player, {.atk = 20, .hp = 80, .spd = 5000});
    CheChara* minion1 = Make(engine, 310, 1, 4, Side::Enemy, {.atk = 10, .hp = 50, .spd = 5000});
    CheChara* minion2 = Make(engine, 310, 2, 4, Side::Enemy, {.atk = 10, .hp = 60, .spd = 2500});
    CheChief* chief = Make<CheChief>(engine, 430, 3, 4, Side::Enemy, {.atk = 25, .hp = 70, .spd = 5000});
    sword->lockWay = LockChara::LeastHPEnemy;
    sword->armor.SetFinalValue(15);
    archer->lockWay = LockChara::RandomEnemy;
    minion1->lockWay = LockChara::MostAtkEnemy;
    minion2->lockWay = LockChara::LeastDisEnemy;
    chief->lockWay = LockChara::RandomEnemy;

    ScriptedRandomSource& draws = Script(engine);
    draws.Expect(0, 2, 1);  // tick 10: the chief picks the archer
    draws.Expect(0, 3, 0);  // the archer picks the dying first minion
    draws.Expect(0, 2, 0);  // tick 20: the chief picks the swordman
    draws.Expect(0, 2, 1);  // the archer picks the chief
    draws.Expect(0, 1, 0);  // tick 30: the archer's only candidate, dying
    battle.CreateBattle();
    draws.ExpectAllUsed();

    EXPECT_EQ(Folded(engine), R"(None 0.5 - - [1.3f]
GameStage 1.5 - - [false]
None 0.02 - - [] x4
CharaAttack 0 110@(2,0) 310@(1,4) [30]
CreateValue 0 310@(1,4) 110@(2,0) [30]
HPRefresh 0 310@(1,4) - [-30, 20, 50, true]
None 0.02 - - [] x5
CharaAttack 0 110@(2,0) 310@(1,4) [30]
CreateValue 0 310@(1,4) 110@(2,0) [30]
HPRefresh 0 310@(1,4) - [-30, 0, 50, true]
CharaAttack 0 430@(3,4) 112@(3,0) [25]
CreateValue 0 112@(3,0) 430@(3,4) [25]
HPRefresh 0 112@(3,0) - [-25, 55, 80, true]
CharaAttack 0 112@(3,0) 310@(1,4) [20]
CreateValue 0 310@(1,4) 112@(3,0) [20]
HPRefresh 0 310@(1,4) - [-20, 0, 50, true]
RemoveChess 0 310@(1,4) - []
None 0.02 - - [] x5
CharaAttack 0 110@(2,0) 310@(2,4) [30]
CreateValue 0 310@(2,4) 110@(2,0) [30]
HPRefresh 0 310@(2,4) - [-30, 30, 60, true]
None 0.02 - - [] x5
CharaAttack 0 110@(2,0) 310@(2,4) [30]
CreateValue 0 310@(2,4) 110@(2,0) [30]
HPRefresh 0 310@(2,4) - [-30, 0, 60, true]
CharaAttack 0 430@(3,4) 110@(2,0) [25]
CreateValue 0 110@(2,0) 430@(3,4) [25]
ArmorRefresh 0 110@(2,0) - [0, -25]
HPRefresh 0 110@(2,0) - [-10, 90, 100, true]
CharaAttack 0 112@(3,0) 430@(3,4) [20]
CreateValue 0 430@(3,4) 112@(3,0) [20]
HPRefresh 0 430@(3,4) - [-20, 50, 70, true]
RemoveChess 0 310@(2,4) - []
None 0.02 - - [] x5
CharaAttack 0 110@(2,0) 430@(3,4) [30]
CreateValue 0 430@(3,4) 110@(2,0) [30]
HPRefresh 0 430@(3,4) - [-30, 20, 70, true]
None 0.02 - - [] x5
CharaAttack 0 110@(2,0) 430@(3,4) [30]
CreateValue 0 430@(3,4) 110@(2,0) [30]
HPRefresh 0 430@(3,4) - [-30, 0, 70, true]
CharaAttack 0 112@(3,0) 430@(3,4) [20]
CreateValue 0 430@(3,4) 112@(3,0) [20]
HPRefresh 0 430@(3,4) - [-20, 0, 70, true]
RemoveChess 0 430@(3,4) - []
None 0.02 - - []
ArmorRefresh 0 110@(2,0) - [0, 0]
ArmorRefresh 0 112@(3,0) - [0, 0]
None 1 - - [1f]
BattleData 0 - - []
)");
    EXPECT_EQ(battle.timeCount, 30);
    EXPECT_EQ(engine.allCharas, (std::vector<CheChara*>{sword, archer}));
    EXPECT_TRUE(engine.nextRound.empty());
    // The first minion kept its full gauge: it died before its turn came.
    EXPECT_EQ(minion1->ActCounter, BattleEngine::actThreshold);
    ASSERT_EQ(battle.CharaData.size(), 2u);
    EXPECT_EQ(battle.CharaData[0]->DataID(), 110);
    EXPECT_EQ(battle.CharaData[0]->Damage(), 180);
    EXPECT_EQ(battle.CharaData[1]->DataID(), 112);
    EXPECT_EQ(battle.CharaData[1]->Damage(), 60);
    EXPECT_EQ(battle.LargestBattleValue, 180);
}

// Nobody can hurt anybody: only the punishment ends the battle, and its damage keeps
// growing into the next battle of the stage.
TEST_F(BattleScenarioTest, AStalemateEndsOnlyByThePunishment) {
    CheChara* player = Make(engine, 110, 0, 0, Side::Player, {.atk = 0, .hp = 3, .spd = 100});
    CheChara* enemy = Make(engine, 310, 4, 4, Side::Enemy, {.atk = 0, .hp = 3, .spd = 100});
    // They act every 500 ticks, to no effect.
    player->lockWay = LockChara::MostHPEnemy;
    enemy->lockWay = LockChara::MostHPEnemy;
    ScriptedRandomSource& draws = Script(engine);
    draws.Roll(50).Expect(0, 1, 0);  // the player's side
    for (int i = 0; i < 3; ++i) {
        draws.Roll(51).Expect(0, 1, 0);  // the enemy's side
    }
    battle.CreateBattle();
    draws.ExpectAllUsed();
    EXPECT_EQ(battle.timeCount, 1650);
    EXPECT_EQ(Folded(engine), R"(None 0.5 - - [1.3f]
GameStage 1.5 - - [false]
None 0.02 - - [] x1499
ScreenShake 0 - - [1, 0.03f, 50f, 3000f]
GameAnime 0.2 110@(0,0) - ["Battle/tianfa_SkeletonData", "Skill/Tenbatsu", false, 0.7f, true, 0f]
CreateValue 0 110@(0,0) - [1]
HPRefresh 0 110@(0,0) - [-1, 2, 3, true]
None 0.02 - - [] x50
ScreenShake 0 - - [1, 0.03f, 50f, 3000f]
GameAnime 0.2 310@(4,4) - ["Battle/tianfa_SkeletonData", "Skill/Tenbatsu", false, 0.7f, true, 0f]
CreateValue 0 310@(4,4) - [1]
HPRefresh 0 310@(4,4) - [-1, 2, 3, true]
None 0.02 - - [] x50
ScreenShake 0 - - [1, 0.03f, 50f, 3000f]
GameAnime 0.2 310@(4,4) - ["Battle/tianfa_SkeletonData", "Skill/Tenbatsu", false, 0.7f, true, 0f]
CreateValue 0 310@(4,4) - [1]
HPRefresh 0 310@(4,4) - [-1, 1, 3, true]
None 0.02 - - [] x50
ScreenShake 0 - - [1, 0.03f, 50f, 3000f]
GameAnime 0.2 310@(4,4) - ["Battle/tianfa_SkeletonData", "Skill/Tenbatsu", false, 0.7f, true, 0f]
CreateValue 0 310@(4,4) - [1]
HPRefresh 0 310@(4,4) - [-1, 0, 3, true]
RemoveChess 0 310@(4,4) - []
None 0.02 - - []
ArmorRefresh 0 110@(0,0) - [0, 0]
None 1 - - [1f]
BattleData 0 - - []
)");

    // The next battle starts punishing with the grown value.
    engine.Events.clear();
    Make(engine, 310, 4, 4, Side::Enemy, {.atk = 0, .hp = 1, .spd = 100})->lockWay = LockChara::MostHPEnemy;
    ScriptedRandomSource& next = Script(engine);
    next.Roll(51).Expect(0, 1, 0);
    battle.CreateBattle();
    next.ExpectAllUsed();
    EXPECT_EQ(battle.timeCount, 1500);
    const auto values = OfType(engine, BtlEvtType::CreateValue);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0]->GetInt(0), 2);
    EXPECT_EQ(player->HP(), 2);
    EXPECT_TRUE(engine.nextRound.empty());
}

}  // namespace
}  // namespace BattleTest
