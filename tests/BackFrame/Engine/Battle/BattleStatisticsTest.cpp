// The damage meter's records: one per character line of the player side, children for the
// buffs and skills acting in a line's name, and the largest value of the whole stage.

#include <gtest/gtest.h>

#include <climits>

#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/Engine/Battle/BattleTestSupport.h"

namespace BattleTest {
namespace {

// Members are built in this order and destroyed in reverse: the tables are loaded before the
// engine exists and outlive it, and the reference binds to an engine that is already built.
class BattleStatistics : public ::testing::Test {
protected:
    BattleTables tables;
    TestEngine engine{5, 5};
    BattleEngine& battle = *engine.BtlEngine();
};

TEST_F(BattleStatistics, OnlyThePlayerSideIsCounted) {
    CheChara* player = Make(engine, 110, 0, 0, Side::Player);
    CheChara* enemy = Make(engine, 310, 0, 1, Side::Enemy);
    // Side::None leaves the piece off the board and out of both side lists, so it counts for no
    // side, just like a null source.
    CheChara* gone = Make(engine, 111, 0, 2, Side::None);
    battle.CollectData(enemy, 310, DataType::Chara, 50, DataOf::Damage);
    battle.CollectData(gone, 111, DataType::Chara, 50, DataOf::Damage);
    battle.CollectData(nullptr, 110, DataType::Chara, 50, DataOf::Damage);
    EXPECT_TRUE(battle.CharaData.empty());
    battle.CollectData(player, 110, DataType::Chara, 50, DataOf::Damage);
    ASSERT_EQ(battle.CharaData.size(), 1u);
    EXPECT_EQ(battle.CharaData[0]->Damage(), 50);
    EXPECT_EQ(battle.LargestBattleValue, 50);
}

// Rows 110, 120 and 130 form one line; 111 and 112 belong to others. The record starts as 110,
// rises to 130 when the higher row reports, and does not fall back when the low row reports again.
TEST_F(BattleStatistics, OneRecordPerLineShowingItsHighestRowMet) {
    CheChara* low = Make(engine, 110, 0, 0, Side::Player);
    CheChara* high = Make(engine, 130, 0, 1, Side::Player);
    CheChara* other = Make(engine, 111, 0, 2, Side::Player);
    battle.CollectData(low, low->id, DataType::Chara, 10, DataOf::Damage);
    battle.CollectData(other, other->id, DataType::Chara, 7, DataOf::Armor);
    battle.CollectData(high, high->id, DataType::Chara, 20, DataOf::Damage);
    battle.CollectData(low, low->id, DataType::Chara, 5, DataOf::Cure);
    ASSERT_EQ(battle.CharaData.size(), 2u);
    const DataCollector& line = *battle.CharaData[0];
    EXPECT_EQ(line.DataID(), 130);
    EXPECT_EQ(line.Damage(), 30);
    EXPECT_EQ(line.Cure(), 5);
    EXPECT_EQ(battle.CharaData[1]->DataID(), 111);
    EXPECT_EQ(battle.CharaData[1]->Armor(), 7);
    // Row 120 never reported, yet it finds the record because the lookup goes by line.
    EXPECT_EQ(battle.FindCharaData(120), &line);
    EXPECT_EQ(battle.FindCharaData(112), nullptr);
    // The largest value is taken per counter: damage 10 + 20 = 30 counts, not 35 with the cure
    // added.
    EXPECT_EQ(battle.LargestBattleValue, 30);
}

// A child is found by id and type together, so buff 300 and skill 300 stay apart while the two
// cures of buff 300 add up to 42. The line's own counters stay at 0, and a child's value can still
// become the largest. A value of unknown type changes none of the checked counters.
TEST_F(BattleStatistics, BuffAndSkillValuesGoToChildrenOfTheSourcesLine) {
    CheChara* healer = Make(engine, 111, 0, 0, Side::Player);
    battle.CollectData(healer, 300, DataType::Buff, 40, DataOf::Cure);
    battle.CollectData(healer, 300, DataType::Buff, 2, DataOf::Cure);
    battle.CollectData(healer, 301, DataType::Buff, 9, DataOf::Armor);
    battle.CollectData(healer, 300, DataType::Skill, 6, DataOf::Damage);
    battle.CollectData(healer, 300, static_cast<DataType>(9), 6, DataOf::Damage);
    ASSERT_EQ(battle.CharaData.size(), 1u);
    const DataCollector& line = *battle.CharaData[0];
    EXPECT_EQ(line.DataID(), 111);
    EXPECT_EQ(line.Type(), DataType::Chara);
    EXPECT_EQ(line.Damage() + line.Cure() + line.Armor(), 0);
    ASSERT_EQ(line.BuffData.size(), 2u);
    EXPECT_EQ(line.BuffData[0]->DataID(), 300);
    EXPECT_EQ(line.BuffData[0]->Type(), DataType::Buff);
    EXPECT_EQ(line.BuffData[0]->Cure(), 42);
    EXPECT_EQ(line.BuffData[1]->Armor(), 9);
    ASSERT_EQ(line.SkillData.size(), 1u);
    EXPECT_EQ(line.SkillData[0]->Damage(), 6);
    EXPECT_EQ(line.SkillData[0]->Type(), DataType::Skill);
    EXPECT_EQ(battle.LargestBattleValue, 42);
}

// SetData adds to a counter, and the sum is clamped at both ends of the int range instead of
// wrapping. Going from 10 down to -15 leaves the largest value at 10, since it only moves up. An
// unknown counter kind is ignored.
TEST_F(BattleStatistics, CountersTakeNegativeValuesAndSaturate) {
    DataCollector* record = battle.NewDataCollector(110, DataType::Chara);
    record->SetData(10, DataOf::Damage);
    record->SetData(-25, DataOf::Damage);
    EXPECT_EQ(record->Damage(), -15);
    EXPECT_EQ(battle.LargestBattleValue, 10);
    record->SetData(INT_MAX, DataOf::Cure);
    record->SetData(INT_MAX, DataOf::Cure);
    EXPECT_EQ(record->Cure(), INT_MAX);
    record->SetData(INT_MIN, DataOf::Armor);
    record->SetData(-1, DataOf::Armor);
    EXPECT_EQ(record->Armor(), INT_MIN);
    record->SetData(5, static_cast<DataOf>(7));
    EXPECT_EQ(record->Damage(), -15);
    EXPECT_EQ(battle.LargestBattleValue, INT_MAX);
    EXPECT_EQ(record->FindChildData(1, DataType::Chara), nullptr);
    EXPECT_EQ(record->FindChildData(1, DataType::Buff), record->FindChildData(1, DataType::Buff));
}

// The damage recorded is the full blow of 100, though the enemy had only 50 hit points. The next
// battle starts new records, but its 20 does not lower the largest value.
TEST_F(BattleStatistics, TheLargestValueOutlivesTheBattleItCameFrom) {
    CheChara* player = Make(engine, 110, 0, 0, Side::Player, {.atk = 100, .spd = 10000});
    player->lockWay = LockChara::MostHPEnemy;
    Make(engine, 310, 0, 1, Side::Enemy, {.hp = 50, .spd = 0});
    Script(engine);
    battle.CreateBattle();
    ASSERT_EQ(battle.CharaData.size(), 1u);
    EXPECT_EQ(battle.CharaData[0]->Damage(), 100);
    DataCollector* shown = battle.CharaData[0];

    player->attack.SetFinalValue(20);
    // The first enemy died and left the board, so its cell is free for a new one.
    Make(engine, 310, 0, 1, Side::Enemy, {.hp = 10, .spd = 0});
    battle.CreateBattle();
    ASSERT_EQ(battle.CharaData.size(), 1u);
    EXPECT_NE(battle.CharaData[0], shown);
    EXPECT_EQ(battle.CharaData[0]->Damage(), 20);
    EXPECT_EQ(shown->Damage(), 100);  // a record still on screen stays intact
    EXPECT_EQ(battle.LargestBattleValue, 100);
}

}  // namespace
}  // namespace BattleTest
