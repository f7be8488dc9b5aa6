// The undo buff of a supply's range bonus, the leaders' passives and the bosses' buffs: their
// owners, lists, gates, values, events, results and (in the role-playing engine) statistics.

#include <gtest/gtest.h>

#include <typeinfo>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/BattleFrame/Buff/Buff_10.h"
#include "BackFrame/BattleFrame/Buff/Buff_107.h"
#include "BackFrame/BattleFrame/Buff/Buff_110.h"
#include "BackFrame/BattleFrame/Buff/Buff_120.h"
#include "BackFrame/BattleFrame/Buff/Buff_4.h"
#include "BackFrame/BattleFrame/Buff/Buff_5.h"
#include "BackFrame/BattleFrame/Buff/Buff_6.h"
#include "BackFrame/BattleFrame/Buff/Buff_7.h"
#include "BackFrame/BattleFrame/Buff/Buff_8.h"
#include "BackFrame/BattleFrame/Buff/Buff_9.h"
#include "BackFrame/BattleFrame/Buff/Buff_ChgCheRange.h"
#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/Engine/Buffs/BuffsTestSupport.h"
#include "Config/SkillConfigMgr.h"

namespace BuffsTest {
namespace {

using Lines = std::vector<std::string>;

// The skill child record of a character line; null when missing.
const DataCollector* SkillChild(const BattleEngine& iBattle, int32_t iCharaID, int32_t iID) {
    // The search does not stop at the first line with the character's id: if that line lacks the
    // skill, later lines with the same id are still tried.
    for (const DataCollector* line : iBattle.CharaData) {
        if (line->DataID() == iCharaID) {
            for (const DataCollector* child : line->SkillData) {
                if (child->DataID() == iID) {
                    return child;
                }
            }
        }
    }
    // Callers assert on the pointer before reading through it, unless an earlier check has already
    // made sure of the child.
    return nullptr;
}

// Members are built in the order written and destroyed in reverse, so the tables exist before the
// stage and outlast it. Tests with several cases build a local Stage for each one, which keeps
// pieces, lists and events from leaking between cases.
class BuffsLeaders : public ::testing::Test {
protected:
    BuffTables tables;
    Stage s;
    // A reference into the stage, so it has to stay declared after s.
    BattleEngine& battle = s.battle;

    // A wave leader that took the passive row.
    CheChief* Leader(int32_t iPassive, int32_t iRow, int32_t iCol, Stats iStats = {}) {
        // The piece goes into the shared stage, so tests that need a separate board make their
        // leader by hand. The passive's numbers come from its skill row and not from the test,
        // which is why the expected values below depend on that row.
        CheChief* leader = Make<CheChief>(s.engine, 430, iRow, iCol, Side::Enemy, iStats);
        leader->ExecutePassive(SkillConfigMgr::Instance().Get(iPassive));
        return leader;
    }
};

TEST_F(BuffsLeaders, PassivesJoinTheirLeadersOwnListsAsTheirClasses) {
    struct Case {
        int32_t passive;
        // A pointer to member lets one loop body read whichever of the three lists the passive is
        // meant to join.
        BuffList CheChief::*list;
        // A type_info cannot be copied, so the case keeps a reference. That is sound because
        // typeid results live until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {4, &CheChief::FirstMove, typeid(Buff_4)},   {5, &CheChief::FirstMove, typeid(Buff_5)},
        {6, &CheChief::KillOver, typeid(Buff_6)},    {7, &CheChief::KillOver, typeid(Buff_7)},
        {8, &CheChief::KillOver, typeid(Buff_8)},    {9, &CheChief::DoubleHit, typeid(Buff_9)},
        {10, &CheChief::DoubleHit, typeid(Buff_10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("passive " + std::to_string(c.passive));
        Stage local;
        CheChief* leader = Make<CheChief>(local.engine, 430, 0, 0, Side::Enemy);
        leader->ExecutePassive(SkillConfigMgr::Instance().Get(c.passive));
        // The list must hold exactly one buff. A passive that registered twice would fire twice
        // for each event.
        const BuffList& list = leader->*c.list;
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(typeid(*list.front()), c.type);
        EXPECT_EQ(list.front()->Owner(), leader);
        EXPECT_EQ(list.front()->executeCount, -1);
        EXPECT_EQ(list.front()->paras, SkillConfigMgr::Instance().Get(c.passive).Paras());
    }
}

TEST_F(BuffsLeaders, Buff3TakesBackTheRangeBonusAfterThePiecesOwnMove) {
    CheChara* piece = s.Put(110, 2, 2, Side::Player);
    // Set by hand to what a piece of range 1 would have after a supply bonus of 2, so taking 2
    // back must end at 1.
    piece->range = 3;
    // The count here is 1, where the leaders' lasting buffs pass -1. After serving the piece once,
    // the buff is gone from MoveSelf, so the bonus cannot be taken back twice.
    BaseBuff* buff = s.engine.EffectExecutor()->CreateBuff(piece, 3, BuffTiming::AfMoveSelf, 1, -1, {-2});
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(typeid(*buff), typeid(Buff_ChgCheRange));
    s.ClearEvents();
    // Fired without a piece it waits for the next move.
    battle.BuffTrigger(piece->MoveSelf, nullptr);
    // The call without a piece did not use up the single execution, otherwise the bonus would stay
    // for good.
    EXPECT_EQ(piece->MoveSelf, BuffList{buff});
    battle.BuffTrigger(piece->MoveSelf, piece);
    EXPECT_EQ(s.NewEvents(), Lines{"SupplyEffect 0 110@(2,2) - [3, -2]"});
    EXPECT_EQ(piece->range, 1);
    EXPECT_TRUE(piece->MoveSelf.empty());

    // A pinned piece stays pinned; the range of a moved piece never drops below 1.
    CheChara* pinned = s.Put(111, 3, 3, Side::Player);
    // Range 0 is the special case: a plain lower limit of 1 would turn 0 - 2 into 1 and free the
    // piece.
    pinned->range = 0;
    s.engine.EffectExecutor()->CreateBuff(pinned, 3, BuffTiming::AfMoveSelf, 1, -1, {-2});
    battle.BuffTrigger(pinned->MoveSelf, pinned);
    EXPECT_EQ(pinned->range, 0);
    CheChara* small = s.Put(112, 4, 4, Side::Player);
    // 2 - 5 gives -3, which is raised to the limit of 1.
    small->range = 2;
    s.engine.EffectExecutor()->CreateBuff(small, 3, BuffTiming::AfMoveSelf, 1, -1, {-5});
    battle.BuffTrigger(small->MoveSelf, small);
    EXPECT_EQ(small->range, 1);
}

TEST_F(BuffsLeaders, Buff4And5SwapWithTheStrongestEnemyOnlyWhenItHasMore) {
    struct Case {
        const char* name;
        int32_t passive;
        Stats leader;
        Lines events;
    };
    // In the first case the leader gains 2000 - 1500 = 500 and the enemy loses the same 500. The
    // third number of each HPRefresh shows that the maximum is exchanged along with the current
    // value. Equal values give no events at all, not even the label, so the comparison is strict.
    const std::vector<Case> cases = {
        {"hit points",
         4,
         {.atk = 10, .hp = 1500},
         {R"(Timing 0.2 110@(0,0) - ["XianShou"])", "HPRefresh 0 430@(3,3) - [500, 2000, 2000, false]",
          "HPRefresh 0 110@(0,0) - [-500, 1500, 1500, false]"}},
        {"equal hit points", 4, {.atk = 10, .hp = 2000}, {}},
        {"attack",
         5,
         {.atk = 10, .hp = 100},
         {R"(Timing 0.2 111@(0,1) - ["XianShou"])", "AtkRefresh 0 430@(3,3) - [70]", "AtkRefresh 0 111@(0,1) - [10]"}},
        {"equal attack", 5, {.atk = 70, .hp = 100}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local;
        CheChief* leader = Make<CheChief>(local.engine, 430, 3, 3, Side::Enemy, c.leader);
        leader->ExecutePassive(SkillConfigMgr::Instance().Get(c.passive));
        // The two enemies lead in different values: 110 has the most hit points (2000 against 500)
        // and 111 the most attack (70 against 20). Choosing by the wrong value would put the label
        // on the wrong piece.
        local.Put(110, 0, 0, Side::Player, {.atk = 20, .hp = 2000});
        local.Put(111, 0, 1, Side::Player, {.atk = 70, .hp = 500});
        local.ClearEvents();
        local.battle.BuffTrigger(leader->FirstMove, leader);
        EXPECT_EQ(local.NewEvents(), c.events);
    }
}

TEST_F(BuffsLeaders, Buff6AddsTheSameShareOfTheFirstKillsSpeedEveryKill) {
    CheChief* leader = Leader(6, 3, 3, {.atk = 100, .spd = 100});
    // The cast gives access to oldSpd, which the test reads at the end.
    auto* buff = dynamic_cast<Buff_6*>(leader->KillOver.front());
    ASSERT_NE(buff, nullptr);
    for (int32_t kill = 1; kill <= 2; ++kill) {
        CheChara* victim = s.Put(110, 3, 4, Side::Player, {.hp = 1});
        s.ClearEvents();
        // 100 attack against 1 hit point makes this a kill, which is what fires the KillOver list.
        leader->DoAttack(victim, leader->Atk(), false, false);
        // 59 percent of 100 is 58 in single precision.
        const Lines events = s.NewEvents();
        // Just the last two events are compared; the ones before them belong to the hit. Speed
        // goes 100, 158, 216: a share taken from the current speed would add far more than 58 on
        // the second kill.
        EXPECT_EQ(Lines(events.end() - 2, events.end()),
                  (Lines{R"(Timing 0.2 430@(3,3) - ["ZhanSha"])",
                         "SpdRefresh 0 430@(3,3) - [" + std::to_string(100 + 58 * kill) + "]"}));
        // The next round puts a new victim on the same tile, so this one is taken through its
        // death first.
        victim->ExecuteDeath();
    }
    // The speed of the first kill is remembered in the buff and must not be overwritten by the
    // second one.
    EXPECT_EQ(buff->oldSpd, 100);
}

TEST_F(BuffsLeaders, Buff7DrainsEveryoneStillStrongOnBothSides) {
    CheChief* leader = Leader(7, 3, 3, {.atk = 100, .hp = 1000});
    // Starting at half of the maximum leaves room for both heals, so neither is cut off at 1000.
    leader->hitPoint.SetFinalValue(500);
    CheChara* victim = s.Put(110, 3, 4, Side::Player, {.hp = 1});
    CheChara* strong = s.Put(111, 0, 0, Side::Player, {.hp = 1000});
    s.Put(112, 0, 1, Side::Player, {.hp = 50});  // not above 50: spared
    CheChara* ally = s.Put(310, 6, 6, Side::Enemy, {.hp = 300});
    s.ClearEvents();
    leader->DoAttack(victim, leader->Atk(), false, false);
    const Lines events = s.NewEvents();
    // The first three events come from the attack itself and are left out.
    const Lines tail(events.begin() + 3, events.end());
    // The drain is 5 percent: 50 from 1000 and 15 from 300. Each target is drained and the leader
    // healed by the same amount before the next target is handled, so the leader goes 500, 550,
    // 565. The leader is not drained itself, although it stands above 50, and the killed victim
    // does not appear either.
    EXPECT_EQ(tail, (Lines{
                        R"(Timing 0.2 430@(3,3) - ["ZhanSha"])",
                        "CreateValue 0 111@(0,0) 430@(3,3) [50]",
                        "HPRefresh 0 111@(0,0) - [-50, 950, 1000, true]",
                        "CharaCure 0 430@(3,3) 430@(3,3) [50]",
                        "HPRefresh 0 430@(3,3) - [50, 550, 1000, true]",
                        "CreateValue 0 310@(6,6) 430@(3,3) [15]",
                        "HPRefresh 0 310@(6,6) - [-15, 285, 300, true]",
                        "CharaCure 0 430@(3,3) 430@(3,3) [15]",
                        "HPRefresh 0 430@(3,3) - [15, 565, 1000, true]",
                    }));
    EXPECT_EQ(strong->HP(), 950);
    EXPECT_EQ(ally->HP(), 285);

    // A drain share below 1 still takes 1.
    Stage local;
    CheChief* weak = Make<CheChief>(local.engine, 430, 0, 0, Side::Enemy);
    BaseBuff* buff = local.engine.EffectExecutor()->CreateBuff(weak, 7, BuffTiming::NPCKillOver, -1, -1, {0, 1});
    CheChara* target = local.Put(110, 1, 1, Side::Player, {.hp = 50});
    // Execute works without a target here, because this buff finds its targets on the board. The
    // drain worked out from 50 hit points is below 1, yet the target still loses 1.
    EXPECT_TRUE(buff->Execute(nullptr, {}));
    EXPECT_EQ(target->HP(), 49);
}

TEST_F(BuffsLeaders, Buff8HealsAShareOfWhatIsMissing) {
    struct Case {
        int32_t hp;  // of 1000
        Lines tail;
    };
    // With 999 of 1000 the missing point gives 0.53, which is cut to 0, so no heal event follows.
    // Unlike the drain of Buff 7, the amount is not raised to 1.
    const std::vector<Case> cases = {
        // 53 percent of 200 is 105.
        {800, {"CharaCure 0 430@(3,3) 430@(3,3) [105]", "HPRefresh 0 430@(3,3) - [105, 905, 1000, true]"}},
        {999, {}},
        {1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Stage local;
        CheChief* leader = Make<CheChief>(local.engine, 430, 3, 3, Side::Enemy, {.hp = 1000});
        leader->ExecutePassive(SkillConfigMgr::Instance().Get(8));
        // This lowers the current value alone; the maximum stays 1000, as the expected refresh
        // shows.
        leader->hitPoint.SetFinalValue(c.hp);
        local.ClearEvents();
        EXPECT_TRUE(leader->KillOver.front()->Execute(nullptr, {}));
        // The label and the true result come in every case, even for a leader with nothing to
        // heal. The heal events alone depend on the wound.
        Lines expected{R"(Timing 0.2 430@(3,3) - ["ZhanSha"])"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(local.NewEvents(), expected);
    }
}

TEST_F(BuffsLeaders, Buff9TurnsTheDamageThatLandedIntoArmor) {
    struct Case {
        const char* name;
        int32_t targetHP;
        int32_t targetArmor;
        int32_t armor;
    };
    // In the second case armor takes 60 of the 100 and hit points the other 40, and the whole 100
    // still counts, giving the same 52 as without armor. In the third the target has just 40 to
    // lose, and 53 percent of 40 is 21.2, cut to 21.
    const Case cases[] = {
        {"a full hit", 1000, 0, 52},  // 53 percent of 100 is 52
        {"armor takes part of it", 1000, 60, 52},
        {"overkill does not count", 40, 0, 21},  // 53 percent of the 40 that landed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local;
        CheChief* leader = Make<CheChief>(local.engine, 430, 3, 3, Side::Enemy, {.atk = 100});
        leader->ExecutePassive(SkillConfigMgr::Instance().Get(9));
        CheChara* target = local.Put(110, 3, 4, Side::Player, {.hp = c.targetHP});
        target->armor.SetFinalValue(c.targetArmor);
        local.ClearEvents();
        leader->DoAttack(target, leader->Atk(), false, false);
        EXPECT_EQ(leader->Armor(), c.armor);
        EXPECT_EQ(Labels(local.engine), Lines{R"(["LianJi"])"});
    }
    // Everything went into overkill: nothing landed, no label.
    Stage local;
    CheChief* leader = Make<CheChief>(local.engine, 430, 3, 3, Side::Enemy, {.atk = 100});
    leader->ExecutePassive(SkillConfigMgr::Instance().Get(9));
    CheChara* dying = local.Put(110, 3, 4, Side::Player, {.hp = 1});
    // The piece stays on the board with 0 hit points, so the attack can still be carried out but
    // finds nothing to take.
    dying->hitPoint.SetFinalValue(0);
    local.ClearEvents();
    leader->DoAttack(dying, leader->Atk(), false, false);
    EXPECT_EQ(leader->RecentActualDmg, 0);
    // Where nothing landed, the buff stays fully silent. This differs from Buff 8, which shows its
    // label even when its heal comes to 0.
    EXPECT_EQ(leader->Armor(), 0);
    EXPECT_TRUE(Labels(local.engine).empty());
}

TEST_F(BuffsLeaders, Buff10StealsAttackFromAStrongerVictim) {
    CheChief* leader = Leader(10, 3, 3, {.atk = 10});
    CheChara* strong = s.Put(110, 3, 4, Side::Player, {.atk = 20, .hp = 1000});
    s.ClearEvents();
    // The victim has 1000 hit points and survives a hit of 10, so its attack value is still there
    // to be stolen.
    leader->DoAttack(strong, leader->Atk(), false, false);
    const Lines events = s.NewEvents();
    // 3 points change hands: 10 + 3 = 13 and 20 - 3 = 17, so the sum stays 30. The leader is
    // refreshed before the victim.
    EXPECT_EQ(Lines(events.end() - 3, events.end()),
              (Lines{R"(Timing 0.2 430@(3,3) - ["LianJi"])", "AtkRefresh 0 430@(3,3) - [13]",
                     "AtkRefresh 0 110@(3,4) - [17]"}));
    // The 13 matches the leader's attack after the theft. Equal attack is not enough: Execute
    // returns false and nothing moves.
    CheChara* equal = s.Put(111, 2, 3, Side::Player, {.atk = 13, .hp = 1000});
    EXPECT_FALSE(leader->DoubleHit.front()->Execute(equal, {}));
    EXPECT_EQ(leader->Atk(), 13);
}

TEST_F(BuffsLeaders, Buff107CutsEveryHitOnTheBossAndStacks) {
    struct Case {
        std::vector<int32_t> cuts;
        int32_t hit;
        int32_t taken;
    };
    // The cut is rounded down, not the damage left over: 25 percent of 10 is 2.5, so 2 is taken
    // off and 8 lands. Two cuts of 53 work one after the other, 100 to 48 and then 48 - 25 = 23;
    // added together they would exceed 100 percent and leave nothing.
    const Case cases[] = {
        {{53}, 100, 48},      // 53 percent of 100 is 52
        {{53, 53}, 100, 23},  // then 53 percent of the 48 left
        {{25}, 10, 8},
    };
    for (const Case& c : cases) {
        Stage local;
        CheBoss* boss = Make<CheBoss>(local.engine, 550, 3, 3, Side::Enemy, {.hp = 3000});
        // Both buffs join the same boss, so creating a second one with the same id must not
        // replace the first.
        for (int32_t cut : c.cuts) {
            BaseBuff* buff =
                local.engine.EffectExecutor()->CreateBuff(boss, 107, BuffTiming::BossBeforeDmg, -1, -1, {cut});
            EXPECT_EQ(typeid(*buff), typeid(Buff_107));
        }
        CheChara* attacker = local.Put(110, 3, 5, Side::Player, {.atk = c.hit});
        local.ClearEvents();
        attacker->DoAttack(boss, attacker->Atk(), false, false);
        EXPECT_EQ(boss->HP(), 3000 - c.taken);
        // The cut is silent: it changes the damage without showing a label.
        EXPECT_TRUE(Labels(local.engine).empty());
        // Extra hits are cut as well.
        attacker->DoAttack(boss, c.hit, false, true);
        // The second hit loses exactly as much as the first, so the buffs are not used up by a
        // hit.
        EXPECT_EQ(boss->HP(), 3000 - 2 * c.taken);
    }
    // Only a character's hit can be cut.
    CheBoss* boss = Make<CheBoss>(s.engine, 550, 3, 3, Side::Enemy);
    BaseBuff* buff = s.engine.EffectExecutor()->CreateBuff(boss, 107, BuffTiming::BossBeforeDmg, -1, -1, {50});
    EXPECT_FALSE(buff->Execute(nullptr, {}));
}

TEST_F(BuffsLeaders, Buff110HealsTheMostWoundedLivingFriendOnTheWholeBoard) {
    // The wound is measured in missing points. The boss lacks 200 of 3000 and the leader 100 of
    // 1000, so the boss is chosen, although the leader has both the lower hit points and the lower
    // percentage. The two stand in opposite corners, so distance does not matter.
    CheBoss* boss = Make<CheBoss>(s.engine, 550, 0, 0, Side::Enemy, {.hp = 3000});
    boss->hitPoint.SetFinalValue(2800);
    CheChief* leader = Make<CheChief>(s.engine, 430, 6, 6, Side::Enemy, {.atk = 10, .hp = 1000});
    leader->hitPoint.SetFinalValue(900);
    BaseBuff* buff = s.engine.EffectExecutor()->CreateBuff(leader, 110, BuffTiming::NPCDoubleHit, -1, -1, {10});
    ASSERT_EQ(leader->DoubleHit, BuffList{buff});
    CheChara* enemy = s.Put(110, 6, 5, Side::Player, {.hp = 1000});
    enemy->hitPoint.SetFinalValue(10);  // hurt worst, but no friend
    s.ClearEvents();
    leader->DoAttack(enemy, leader->Atk(), false, false);
    const Lines events = s.NewEvents();
    // The tail shows one heal, for the boss alone: the leader's own wound and the far worse one of
    // the enemy are passed over.
    EXPECT_EQ(Lines(events.end() - 3, events.end()),
              (Lines{R"(Timing 0.2 430@(6,6) - ["LianJi"])", "CharaCure 0 430@(6,6) 550@(0,0) [100]",
                     "HPRefresh 0 550@(0,0) - [100, 2900, 3000, true]"}));
    // Its result never counts as a use.
    EXPECT_FALSE(buff->Execute(enemy, {}));
}

TEST_F(BuffsLeaders, Buff110AndPassivesKeepSkillStatisticsInTheRolePlayingEngineOnly) {
    // A heal share of 0 still heals 1, and the record keeps the 0.
    TestEngine rpg(7, 7, EngineKind::RPG);
    // The leader is at full health here, which leaves the hurt piece as the one friend to heal.
    CheChief* leader = Make<CheChief>(rpg, 430, 3, 3, Side::Player, {.hp = 1000});
    CheChara* hurt = Make(rpg, 110, 0, 0, Side::Player, {.hp = 1000});
    hurt->hitPoint.SetFinalValue(500);
    BaseBuff* heal = rpg.EffectExecutor()->CreateBuff(leader, 110, BuffTiming::NPCDoubleHit, -1, -1, {0});
    rpg.Events.clear();
    EXPECT_FALSE(heal->Execute(nullptr, {}));
    EXPECT_EQ(hurt->HP(), 501);
    // Asserted first because the next check reads through the pointer. The record is a child of
    // the leader's line and is found by the buff's own id.
    ASSERT_NE(SkillChild(*rpg.BtlEngine(), 430, 110), nullptr);
    EXPECT_EQ(SkillChild(*rpg.BtlEngine(), 430, 110)->Cure(), 0);

    BaseBuff* feast = rpg.EffectExecutor()->CreateBuff(leader, 8, BuffTiming::NPCKillOver, -1, -1, {53});
    // The leader is wounded only now, after the first heal has run; earlier it would have been a
    // candidate for that heal itself. Missing 200 gives 105, as in the test of Buff 8.
    leader->hitPoint.SetFinalValue(800);
    EXPECT_TRUE(feast->Execute(nullptr, {}));
    // The two buffs of the same leader keep separate records, 110 with 0 and 8 with 105.
    EXPECT_EQ(SkillChild(*rpg.BtlEngine(), 430, 8)->Cure(), 105);

    // The story engine keeps no record of them.
    CheChief* storyLeader = Make<CheChief>(s.engine, 430, 3, 3, Side::Player, {.hp = 1000});
    storyLeader->hitPoint.SetFinalValue(800);
    BaseBuff* storyFeast = s.engine.EffectExecutor()->CreateBuff(storyLeader, 8, BuffTiming::NPCKillOver, -1, -1, {53});
    EXPECT_TRUE(storyFeast->Execute(nullptr, {}));
    // The heal took place, as the true result shows, but not even a line for the character was
    // created.
    EXPECT_TRUE(battle.CharaData.empty());
}

TEST_F(BuffsLeaders, Buff120StrikesInProportionToTheBossesWounds) {
    struct Case {
        int32_t hp;  // of 1000
        Lines tail;
    };
    // The target ends at 989 because the boss's own hit of 10 comes first: 1000 - 10 - 1. The
    // threshold is tested before rounding, so 1.5 passes and strikes for 1.
    const std::vector<Case> cases = {
        // 10 percent of 15 missing is 1.5: a hit of 1.
        {985,
         {R"(Timing 0.2 550@(3,3) - ["LianJi"])", "CreateValue 0 110@(3,4) 550@(3,3) [1]",
          "HPRefresh 0 110@(3,4) - [-1, 989, 1000, true]"}},
        {990, {}},  // exactly 1.0 is not enough
        {1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Stage local;
        CheBoss* boss = Make<CheBoss>(local.engine, 550, 3, 3, Side::Enemy, {.atk = 10, .hp = 1000});
        // The wound has to be set before the attack, since the size of the strike follows from the
        // boss's missing hit points.
        boss->hitPoint.SetFinalValue(c.hp);
        BaseBuff* rage = local.engine.EffectExecutor()->CreateBuff(boss, 120, BuffTiming::NPCDoubleHit, -1, -1, {10});
        ASSERT_EQ(boss->DoubleHit, BuffList{rage});
        CheChara* target = local.Put(110, 3, 4, Side::Player, {.hp = 1000});
        local.ClearEvents();
        boss->DoAttack(target, boss->Atk(), false, false);
        const Lines events = local.NewEvents();
        // After the three events of the attack nothing may follow in the empty cases, so a strike
        // that is too small shows no label either.
        EXPECT_EQ(Lines(events.begin() + 3, events.end()), c.tail);
        target->state = CharaState::Dead;
        // The target still has hit points left, so in the first case it is the Dead state that
        // makes the buff refuse it.
        EXPECT_FALSE(rage->Execute(target, {}));
    }
}

}  // namespace
}  // namespace BuffsTest
