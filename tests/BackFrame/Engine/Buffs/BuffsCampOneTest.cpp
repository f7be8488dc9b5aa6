// The class buffs of camp 1: each class's gate, result, values (single-precision percent),
// events in order, draws and statistics, over the fixture's rows.

#include <gtest/gtest.h>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/Engine/Buffs/BuffsTestSupport.h"

namespace BuffsTest {
namespace {

using Lines = std::vector<std::string>;

// Triggers the camp 1 class buffs on a small board and compares the event log, the random draws
// and the statistics with values worked out by hand. A test buys rows or creates a buff with its
// own parameters, places characters, clears the events this caused, scripts the draws it expects,
// and only then sets the buff off by an attack, a death, a battle start or a direct Execute. In a
// character id the tens digit is the rank and the last digit the class, so 130 is a rank 3
// Swordsman. Table-driven tests build a local Stage per case, so gold, bought buffs and events
// don't carry over.
class BuffsCampOne : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the tables exist before the stage
    // and outlive it, and the reference to the battle binds to a stage that is already there.
    // Local stages and engines inside the tests live within the lifetime of the same tables.
    BuffTables tables;
    Stage s;
    BattleEngine& battle = s.battle;
    ScriptedRandomSource& random() { return *s.random; }

    // A class buff with parameters of its own, filed where the store would file it.
    BaseBuff* Custom(int32_t iID, BuffTiming iTiming, std::vector<int32_t> iParas) {
        return s.engine.EffectExecutor()->CreateBuff(nullptr, iID, iTiming, -1, -1, std::move(iParas));
    }
};

// Left open on purpose: the last two arguments of the animation are the row and column, so a test
// appends for example "2, 2]" for the cell where the newcomer rises.
const char* const Summon = R"(["Battle/zhaohuan_SkeletonData", "Skill/Summon", false, 1.1f, true, 0f, )";

// A dying 130 is replaced by 120, the same class with the rank digit lowered by one, on the cell
// it leaves. The newcomer comes with its own row's values plus the bonuses bought for the battle
// start, not with the dying one's state.
TEST_F(BuffsCampOne, Buff300BringsTheDyingBackOneRankLowerWithTheBattleStartBonuses) {
    // This row is what lifts the newcomer's attack from 100 to 110; the next test leaves it out
    // and sees 100.
    s.Buy(355);
    s.Buy(300);
    CheChara* dying = s.Put(130, 2, 2, Side::Player, {.atk = 100, .hp = 1000});
    s.ClearEvents();
    // The upper bound of a draw is exclusive, so this one covers -10 to 10. It belongs to the
    // creation of the newcomer, and zero keeps the expected numbers plain.
    random().Expect(-10, 11, 0);
    dying->ExecuteDeath();
    // The order matters: the dying one must leave the board before the newcomer is created,
    // because both use cell (2,2).
    EXPECT_EQ(s.NewEvents(), (Lines{
                                 R"(Timing 0.2 130@(2,2) - ["WangYu"])",
                                 "RemoveChess 0 130@(2,2) - []",
                                 std::string("GameAnime 0.2 - - ") + Summon + "2, 2]",
                                 "CreateChess 0.5 120@(2,2) - [true, 100, 1000]",
                                 "AtkRefresh 0 120@(2,2) - [110]",
                                 "HPRefresh 0 120@(2,2) - [0, 1000, 1000, false]",
                                 "SpdRefresh 0 120@(2,2) - [100]",
                             }));
    random().ExpectAllUsed();
    ASSERT_EQ(s.engine.allCharas.size(), 1u);
    CheChara* newcomer = s.engine.allCharas.front();
    EXPECT_EQ(newcomer->id, 120);
    EXPECT_EQ(s.engine.GetChess(2, 2), newcomer);
    // The three entries don't depend on row 355: the next test counts three without it. Running
    // them takes the attack from 110 back to 100, and the list must end up empty so that a bonus
    // isn't taken off twice.
    EXPECT_EQ(dying->state, CharaState::Dead);
    // The newcomer's bonus leaves with the battle, as everyone else's.
    EXPECT_EQ(battle.AfterBattle.size(), 3u);
    battle.BuffTrigger(battle.AfterBattle, nullptr);
    EXPECT_EQ(newcomer->Atk(), 100);
    EXPECT_TRUE(battle.AfterBattle.empty());
}

// The return value tells a replaying buff whether a try counted as a success, so a refusal has to
// be false and must leave no event behind.
TEST_F(BuffsCampOne, Buff300ServesOnlyItsClassAboveItsRankAndASecondCopyFindsTheCellTaken) {
    BaseBuff* buff = s.Buy(300);
    // Rank 1 has no rank below it to come back as. The two others have rank 3 but the wrong class,
    // so each refusal has a single cause.
    CheChara* lowRank = s.Put(110, 1, 1, Side::Player);
    CheChara* guard = s.Put(131, 1, 2, Side::Player);
    CheChara* assassin = s.Put(133, 1, 3, Side::Player);
    for (CheChara* other : {lowRank, guard, assassin}) {
        EXPECT_FALSE(buff->Execute(other, {})) << other->id;
    }
    EXPECT_FALSE(buff->Execute(nullptr, {}));
    EXPECT_TRUE(s.engine.Events.empty());

    // Two copies for the same class: the second comes too late and makes nothing.
    s.Buy(300);
    CheChara* dying = s.Put(130, 2, 2, Side::Player);
    s.ClearEvents();
    // One draw for two copies: the second copy finds the first one's newcomer on the cell and
    // stops before it creates anything. Its label and animation still show, since they come before
    // the creation.
    random().Expect(-10, 11, 0);
    dying->ExecuteDeath();
    EXPECT_EQ(s.NewEvents(), (Lines{
                                 R"(Timing 0.2 130@(2,2) - ["WangYu"])",
                                 "RemoveChess 0 130@(2,2) - []",
                                 std::string("GameAnime 0.2 - - ") + Summon + "2, 2]",
                                 "CreateChess 0.5 120@(2,2) - [true, 100, 1000]",
                                 "AtkRefresh 0 120@(2,2) - [100]",
                                 "HPRefresh 0 120@(2,2) - [0, 1000, 1000, false]",
                                 "SpdRefresh 0 120@(2,2) - [100]",
                                 R"(Timing 0.2 130@(2,2) - ["WangYu"])",
                                 std::string("GameAnime 0.2 - - ") + Summon + "2, 2]",
                             }));
    random().ExpectAllUsed();
    // Three entries rather than six, which confirms that just one newcomer was made.
    EXPECT_EQ(battle.AfterBattle.size(), 3u);
}

// The guard stands at (2,2), so its square takes in (1,1) and (2,3) but not (4,4). The enemy at
// (1,2) is inside and gets nothing. The dying guard still counts as a friend in its own square,
// because the armor is given before it is taken off the board.
TEST_F(BuffsCampOne, Buff302GivesArmorToTheFriendsInItsSquare) {
    s.Buy(302);
    // The armor is a share of the guard's own 200 hit points: 50 + 3 x rank 1 makes 53 percent,
    // and the fraction is dropped.
    CheChara* guard = s.Put(111, 2, 2, Side::Player, {.hp = 200});
    s.Put(113, 1, 1, Side::Player);
    s.Put(310, 1, 2, Side::Enemy);
    s.Put(110, 2, 3, Side::Player);
    s.Put(112, 4, 4, Side::Player);
    s.ClearEvents();
    guard->ExecuteDeath();
    // 53 percent of 200 in single precision is 105.
    EXPECT_EQ(s.NewEvents(), (Lines{
                                 R"(Timing 0.2 111@(2,2) - ["WangYu"])",
                                 "ArmorRefresh 0 113@(1,1) - [105, 105]",
                                 "ArmorRefresh 0 111@(2,2) - [105, 105]",
                                 "ArmorRefresh 0 110@(2,3) - [105, 105]",
                                 "RemoveChess 0 111@(2,2) - []",
                             }));
    const DataCollector* record = BuffRecord(battle, 111, 302);
    ASSERT_NE(record, nullptr);
    // The record sums what was handed out, three times 105, including the share of the dying guard
    // itself.
    EXPECT_EQ(record->Armor(), 315);

    // Class buffs keep statistics in the story engine only.
    TestEngine other;
    // A plain engine gets its buff straight from the executor, with the parameters written out.
    // The armor must come out at the same 105, while no statistics are created at all.
    other.EffectExecutor()->CreateBuff(nullptr, 302, BuffTiming::DeathRattle, -1, -1, {3, 50, 3});
    CheChara* elsewhere = Make(other, 111, 2, 2, Side::Player, {.hp = 200});
    elsewhere->ExecuteDeath();
    EXPECT_EQ(elsewhere->Armor(), 105);
    EXPECT_TRUE(other.BtlEngine()->CharaData.empty());
}

// The target is the enemy with the most hit points: 320 with 800 is chosen over 310 with 500. The
// hit is 53 percent of the shooter's attack of 100, which is 52 in single precision after
// truncation. The three shooters differ in the animation and not in the damage.
TEST_F(BuffsCampOne, Buff303ShootsTheSturdiestEnemyWithTheAnimationOfItsLine) {
    struct Case {
        const char* name;
        int32_t buffID;
        // The third parameter of such a row selects the class by the last digit of the id; with 0
        // it is the Swordsman, for whom the buff shows the label and deals the damage but plays no
        // animation.
        std::vector<int32_t> paras;  // empty: the fixture row
        int32_t shooter;
        Lines events;
    };
    // The mark {s} stands for the shooter's id, the one part of these two lines that changes from
    // case to case.
    const Lines hit = {"CreateValue 0 320@(5,5) {s}@(3,3) [52]", "HPRefresh 0 320@(5,5) - [-52, 748, 800, true]"};
    const std::vector<Case> cases = {
        {"Archer",
         303,
         {},
         112,
         {R"(Timing 0.2 112@(3,3) 320@(5,5) ["XianShou"])",
          R"(GameAnime 0 - - ["ExtraEffect/lengjian_SkeletonData", "Skill/Lengjian", false, 2f, true, 0f, 5, 5])"}},
        {"Knight",
         304,
         {},
         114,
         {R"(Timing 0.2 114@(3,3) 320@(5,5) ["XianShou"])",
          R"(GameAnime 0 - - ["ExtraEffect/jixianfeng_SkeletonData", "Skill/Jinxianfeng", false, 2f, true, 0f, 5, 5])"}},
        {"Swordsman: no picture", 303, {50, 3, 0}, 110, {R"(Timing 0.2 110@(3,3) 320@(5,5) ["XianShou"])"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local;
        if (c.paras.empty()) {
            local.Buy(c.buffID);
        } else {
            local.engine.EffectExecutor()->CreateBuff(nullptr, c.buffID, BuffTiming::FirstMove, -1, -1, c.paras);
        }
        local.Put(c.shooter, 3, 3, Side::Player, {.atk = 100});
        local.Put(310, 0, 0, Side::Enemy, {.hp = 500});
        local.Put(320, 5, 5, Side::Enemy, {.hp = 800});
        local.ClearEvents();
        local.Start();
        Lines expected = c.events;
        // Taken by value, because the mark is replaced in the copy while the shared template must
        // stay intact for the next case.
        for (std::string line : hit) {
            if (const size_t mark = line.find("{s}"); mark != std::string::npos) {
                line.replace(mark, 3, std::to_string(c.shooter));
            }
            expected.push_back(line);
        }
        EXPECT_EQ(local.NewEvents(), expected);
        // Both ids of the class report as the class's first id.
        const DataCollector* record = BuffRecord(local.battle, c.shooter, 303);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Damage(), 52);
        // Looking under the second id as well catches a Knight's damage being filed there, which
        // the check on 303 alone would not explain.
        EXPECT_EQ(BuffRecord(local.battle, c.shooter, 304), nullptr);
    }
}

// A missing enemy and a character of another class both give true although nothing happens; only a
// missing character gives false. Replays rely on this: a try on someone the buff passes over in
// this way still counts as a success.
TEST_F(BuffsCampOne, Buff303DoesNothingWithoutAnEnemyOrOutsideItsClass) {
    BaseBuff* buff = s.Buy(303);
    CheChara* archer = s.Put(112, 3, 3, Side::Player);
    CheChara* knight = s.Put(114, 3, 4, Side::Player);
    s.ClearEvents();
    EXPECT_TRUE(buff->Execute(archer, {}));
    EXPECT_TRUE(buff->Execute(knight, {}));
    EXPECT_FALSE(buff->Execute(nullptr, {}));
    EXPECT_TRUE(s.engine.Events.empty());
}

// The loot equals the killer's rank and not a fixed amount: 123 has rank 2, so a stock of 10
// becomes 12. The refresh events carry the new total followed by the change.
TEST_F(BuffsCampOne, Buff305LootsItsRankOfEachStockInTheStoryEngineOnly) {
    s.Buy(305);
    s.engine.rsrcGold = s.engine.rsrcWood = s.engine.rsrcIron = 10;
    CheChara* assassin = s.Put(123, 3, 3, Side::Player, {.atk = 100});
    // One hit point makes the first hit a kill, which is what sets this buff off.
    CheChara* victim = s.Put(310, 3, 4, Side::Enemy, {.hp = 1});
    s.ClearEvents();
    assassin->DoAttack(victim, assassin->Atk(), false, false);
    EXPECT_EQ(s.NewEvents(), (Lines{
                                 "CharaAttack 0 123@(3,3) 310@(3,4) [100]",
                                 "CreateValue 0 310@(3,4) 123@(3,3) [100]",
                                 "HPRefresh 0 310@(3,4) - [-100, 0, 1, true]",
                                 R"(Timing 0.2 123@(3,3) - ["ZhanSha"])",
                                 "GoldRefresh 0.1 - - [12, 2]",
                                 "WoodRefresh 0.1 - - [12, 2]",
                                 "IronRefresh 0.1 - - [12, 2]",
                                 "RsrcInfo 0 - - [3, 3, 2, 2, 2, 0]",
                             }));

    // Elsewhere there is no stock to fill.
    TestEngine other;
    BaseBuff* buff = other.EffectExecutor()->CreateBuff(nullptr, 305, BuffTiming::KillOver, -1, -1, {0});
    CheChara* elsewhere = Make(other, 123, 0, 0, Side::Player);
    // The plain engine has no stocks, so the buff refuses with false before it shows a label.
    EXPECT_FALSE(buff->Execute(elsewhere, {}));
    EXPECT_TRUE(other.Events.empty());
}

// The heal is 53 percent of the Knight's attack of 100, so 52 for everyone on its side, wherever
// they stand: the Swordsman at (0,0) goes from 500 to 552.
TEST_F(BuffsCampOne, Buff306HealsTheWholeSideAfterAKnightsKill) {
    s.Buy(306);
    CheChara* knight = s.Put(114, 3, 3, Side::Player, {.atk = 100});
    CheChara* hurt = s.Put(110, 0, 0, Side::Player, {.hp = 1000});
    hurt->hitPoint.SetFinalValue(500);
    CheChara* victim = s.Put(310, 3, 4, Side::Enemy, {.hp = 1});
    s.ClearEvents();
    knight->DoAttack(victim, knight->Atk(), false, false);
    const Lines events = s.NewEvents();
    // Skips the three events of the killing blow itself: the attack, the damage value and the
    // victim's hit points.
    const Lines tail(events.begin() + 3, events.end());
    EXPECT_EQ(tail, (Lines{
                        R"(Timing 0.2 114@(3,3) - ["ZhanSha"])",
                        "CharaCure 0 114@(3,3) 114@(3,3) [52]",
                        "HPRefresh 0 114@(3,3) - [52, 1000, 1000, true]",
                        "CharaCure 0 114@(3,3) 110@(0,0) [52]",
                        "HPRefresh 0 110@(0,0) - [52, 552, 1000, true]",
                    }));
    // Twice 52, although the Knight was at full health and gained nothing. The statistics count
    // the heal given, not the hit points won.
    EXPECT_EQ(BuffRecord(battle, 114, 306)->Cure(), 104);
}

// The counter is measured by the Swordsman's own attack, 53 percent of 100, and not by the 50 it
// has just taken. It strikes after the hit has been settled, so the attacker goes from 500 to 448
// once the defender stands at 950.
TEST_F(BuffsCampOne, Buff307StrikesBackALivingAttacker) {
    BaseBuff* buff = s.Buy(307);
    CheChara* swordsman = s.Put(110, 3, 3, Side::Player, {.atk = 100, .hp = 1000});
    CheChara* attacker = s.Put(310, 3, 4, Side::Enemy, {.atk = 50, .hp = 500});
    s.ClearEvents();
    attacker->DoAttack(swordsman, attacker->Atk(), false, false);
    EXPECT_EQ(
        s.NewEvents(),
        (Lines{
            "CharaAttack 0 310@(3,4) 110@(3,3) [50]",
            "CreateValue 0 110@(3,3) 310@(3,4) [50]",
            "HPRefresh 0 110@(3,3) - [-50, 950, 1000, true]",
            R"(Timing 0.2 110@(3,3) - ["FanJi"])",
            R"(GameAnime 0 - - ["ExtraEffect/jianshudashi_SkeletonData", "Skill/Jianshudashi", false, 2f, true, 0f, 3, 4])",
            "CreateValue 0 310@(3,4) 110@(3,3) [52]",
            "HPRefresh 0 310@(3,4) - [-52, 448, 500, true]",
        }));
    EXPECT_EQ(BuffRecord(battle, 110, 307)->Damage(), 52);

    // A dead or missing attacker leaves nothing to strike.
    attacker->state = CharaState::Dead;
    s.ClearEvents();
    EXPECT_TRUE(buff->Execute(swordsman, {attacker}));
    EXPECT_TRUE(buff->Execute(swordsman, {}));
    EXPECT_TRUE(s.engine.Events.empty());
}

// Adds nothing to the fixture. It gives the buffs that fire other buffs a suite name of their own,
// so they can be run as a group, with fresh tables and a fresh stage for each test.
class BuffsReplay : public BuffsCampOne {};

// An attack by the Archer makes a nearby friend's death rattle go off while that friend is alive.
// With buff 300 the friend is really exchanged: 120 leaves the board and 110 takes its cell.
TEST_F(BuffsReplay, Buff308ReplaysAFriendsDeathRattleOnTheLivingFriend) {
    s.Buy(308);
    s.Buy(300);
    CheChara* archer = s.Put(112, 3, 3, Side::Player, {.atk = 100});
    CheChara* swordsman = s.Put(120, 3, 1, Side::Player);
    s.Put(113, 0, 0, Side::Player);  // an Assassin too far away
    CheChara* enemy = s.Put(310, 3, 4, Side::Enemy, {.hp = 1000});
    s.ClearEvents();
    // Three draws in a fixed order: the chance, where 8 is the highest roll that passes (5 + 3 x
    // rank 1), then the choice among the friends in reach, then the draw for the newcomer. The
    // bound of 1 shows that neither the Archer itself nor the distant Assassin is a candidate.
    random().Roll(8).Expect(0, 1, 0).Expect(-10, 11, 0);
    archer->DoAttack(enemy, archer->Atk(), false, false);
    const Lines events = s.NewEvents();
    const Lines tail(events.begin() + 3, events.end());
    EXPECT_EQ(tail, (Lines{
                        R"(Timing 0.2 112@(3,3) - ["LianJi"])",
                        R"(Timing 0.2 120@(3,1) - ["WangYu"])",
                        "RemoveChess 0 120@(3,1) - []",
                        std::string("GameAnime 0.2 - - ") + Summon + "3, 1]",
                        "CreateChess 0.5 110@(3,1) - [true, 100, 1000]",
                        "AtkRefresh 0 110@(3,1) - [100]",
                        "HPRefresh 0 110@(3,1) - [0, 1000, 1000, false]",
                        "SpdRefresh 0 110@(3,1) - [100]",
                    }));
    random().ExpectAllUsed();
    // The replay takes the friend off the board without killing it: its state stays Alive, yet the
    // engine no longer contains it. Code holding a pointer to it can't tell from the state alone
    // that it is gone.
    EXPECT_EQ(swordsman->state, CharaState::Alive);
    EXPECT_FALSE(s.engine.CheckContain(swordsman, true));
    EXPECT_EQ(s.engine.GetChess(3, 1)->id, 110);
}

// The last parameter is the number of successes wanted. The loop tests it after a try, so even 0
// costs one try, and it gives up after 99 tries. The roll happens in any case, and without a
// bought death rattle nothing follows it, not even the label.
TEST_F(BuffsReplay, Buff308CountsItsTriesAndDrawsOncePerTry) {
    struct Case {
        const char* name;
        std::vector<int32_t> paras;
        std::vector<int32_t> rattles;  // death-rattle rows bought
        int32_t roll;
        int32_t tries;  // candidate draws after the roll; -1: nothing after the roll
        bool label;
    };
    const std::vector<Case> cases = {
        {"the chance fails", {5, 3, 0, 1}, {300}, 9, -1, false},
        {"no death rattle bought", {5, 3, 0, 1}, {}, 8, -1, false},
        {"no success wanted: one try", {5, 3, 0, 0}, {301}, 8, 1, true},
        // The Assassin buff passes the Swordsman on; the Guard's replay buff says yes to anyone.
        {"a success without an effect", {5, 3, 0, 1}, {301, 309}, 8, 1, true},
        // After the first success the friend is off the board: every further try draws and calls nothing.
        {"the friend left the board", {5, 3, 0, 2}, {300}, 8, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local;
        local.engine.EffectExecutor()->CreateBuff(nullptr, 308, BuffTiming::DoubleHit, -1, -1, c.paras);
        for (int32_t id : c.rattles) {
            local.Buy(id);
        }
        CheChara* archer = local.Put(112, 3, 3, Side::Player, {.atk = 100});
        local.Put(120, 3, 2, Side::Player);
        CheChara* enemy = local.Put(310, 3, 4, Side::Enemy, {.hp = 1000});
        local.ClearEvents();
        // The fallback mode lets draws beyond the scripted roll go through and logs them, which a
        // case with 99 tries needs; only the roll is fixed by hand.
        ScriptedRandomSource& script = local.Rescript(ScriptedRandomSource::Mode::Fallback);
        script.Roll(c.roll);
        archer->DoAttack(enemy, archer->Atk(), false, false);
        std::vector<int32_t> candidateDraws;
        for (const auto& draw : script.Log()) {
            // With a single friend in reach, a choice of candidate has exactly this range. That
            // separates it from the roll and from the draw of a newcomer in the case with buff
            // 300.
            if (draw.min == 0 && draw.max == 1) {
                candidateDraws.push_back(draw.value);
            }
        }
        EXPECT_EQ(static_cast<int32_t>(candidateDraws.size()), std::max(0, c.tries));
        if (c.tries < 0) {
            EXPECT_EQ(script.DrawCount(), 1u);
        }
        const Lines labels = Labels(local.engine);
        EXPECT_EQ(!labels.empty() && labels.front() == R"(["LianJi"])", c.label);
    }
}

// The third parameter is the number of successes wanted, and each case scripts just the draws it
// may use. A success doesn't have to act: in the second case two tries fall on the Guard and
// count, and the third makes the Archer shoot, so three successes show one shot.
TEST_F(BuffsReplay, Buff309ReplaysFirstMovesForExactlyItsSuccesses) {
    struct Case {
        const char* name;
        std::vector<int32_t> paras;
        std::vector<int32_t> draws;  // after the roll
        Lines labels;
    };
    const std::vector<Case> cases = {
        {"the Archer shoots again", {20, 10, 1}, {1}, {R"(["WangYu"])", R"(["XianShou"])"}},
        // The Guard itself is a candidate; the Archer's buff says yes to it without acting.
        {"three tries, three successes", {20, 10, 3}, {0, 0, 1}, {R"(["WangYu"])", R"(["XianShou"])"}},
        {"no success wanted: one try", {20, 10, 0}, {0}, {R"(["WangYu"])"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local;
        local.engine.EffectExecutor()->CreateBuff(nullptr, 309, BuffTiming::DeathRattle, -1, -1, c.paras);
        local.Buy(303);
        CheChara* guard = local.Put(111, 3, 3, Side::Player);
        local.Put(112, 3, 2, Side::Player, {.atk = 100});
        local.Put(113, 0, 0, Side::Player);  // an Assassin makes no first move
        local.Put(310, 5, 5, Side::Enemy, {.hp = 500});
        local.ClearEvents();
        // The chance is 20 + 10 x rank 1, so 30 is the highest roll that still passes; the check
        // after the loop takes 31.
        local.random->Roll(30);
        for (int32_t draw : c.draws) {
            // The bound of 2 proves that the Guard and the Archer are the candidates and the
            // Assassin is left out. The index follows the order of placing: 0 is the Guard and 1
            // the Archer, although the Archer stands further left.
            local.random->Expect(0, 2, draw);
        }
        guard->ExecuteDeath();
        local.random->ExpectAllUsed();
        EXPECT_EQ(Labels(local.engine), c.labels);
    }

    // 20 + 10 x rank 1 is 30: a roll of 31 fails and nothing more is drawn.
    BaseBuff* buff = s.Buy(309);
    CheChara* guard = s.Put(111, 1, 1, Side::Player);
    s.ClearEvents();
    random().Roll(31);
    EXPECT_TRUE(buff->Execute(guard, {}));
    random().ExpectAllUsed();
    EXPECT_TRUE(s.engine.Events.empty());
}

// Two enemies lie in the square around (3,3), at (1,1) and (3,4), so the choice is drawn from 0 to
// 1; the friend at (3,2) isn't counted. Taunting means that the guard is put into the enemy's list
// of next targets.
TEST_F(BuffsCampOne, Buff310TauntsAnUntauntedEnemyInItsSquare) {
    s.Buy(310);
    CheChara* guard = s.Put(111, 3, 3, Side::Player);
    s.Put(110, 3, 2, Side::Player);
    CheChara* far = s.Put(320, 1, 1, Side::Enemy);
    CheChara* near = s.Put(310, 3, 4, Side::Enemy);
    s.Put(330, 0, 6, Side::Enemy);  // outside the square
    s.ClearEvents();
    random().Expect(0, 2, 1);
    s.Start();
    EXPECT_EQ(
        s.NewEvents(),
        (Lines{
            R"(Timing 0.2 111@(3,3) - ["XianShou"])",
            R"(GameAnime 0.2 111@(3,3) - ["Battle/chaofeng_SkeletonData", "Skill/Mock", false, 0.9f, true, 0f])",
            R"(GameAnime 0 310@(3,4) - ["Battle/chaofeng_2_SkeletonData", "Battle/BeenMocked", false, 0.7f, true, 0f])",
        }));
    EXPECT_EQ(near->nextTargets, std::vector<CheChara*>{guard});
    EXPECT_TRUE(far->nextTargets.empty());
    random().ExpectAllUsed();
}

// An enemy that already has a next target is drawn again, but not without end: the ninth pick
// stands whoever it hits. The guard is then added behind the existing target, so the older taunt
// keeps its place in front.
TEST_F(BuffsCampOne, Buff310PicksNineTimesAtMostWhenEveryoneIsTaunted) {
    BaseBuff* buff = s.Buy(310);
    CheChara* guard = s.Put(111, 3, 3, Side::Player);
    CheChara* other = s.Put(110, 0, 0, Side::Player);
    CheChara* first = s.Put(320, 2, 2, Side::Enemy);
    CheChara* second = s.Put(310, 3, 4, Side::Enemy);
    first->nextTargets.push_back(other);
    second->nextTargets.push_back(other);
    s.ClearEvents();
    // Nine picks, the last of them 1, so the enemy placed second must be the one that gets the
    // guard while the other keeps its list unchanged.
    for (int32_t pick : {0, 1, 0, 1, 0, 1, 0, 1, 1}) {
        random().Expect(0, 2, pick);
    }
    EXPECT_TRUE(buff->Execute(guard, {}));
    random().ExpectAllUsed();
    EXPECT_EQ(second->nextTargets, (std::vector<CheChara*>{other, guard}));
    EXPECT_EQ(first->nextTargets, std::vector<CheChara*>{other});

    // Nothing but friends around: no label and no draw.
    Stage alone;
    BaseBuff* lonely = alone.Buy(310);
    CheChara* guard2 = alone.Put(111, 3, 3, Side::Player);
    alone.Put(110, 3, 4, Side::Player);
    alone.ClearEvents();
    EXPECT_TRUE(lonely->Execute(guard2, {}));
    EXPECT_TRUE(alone.engine.Events.empty());
}

// These rows work on the whole side at once, so they are run without a character. The Alchemist
// shares the last digit 3 with the Assassin but belongs to camp 2, and the enemy Assassin to the
// other side; both must keep the default rule. The Archer of rank 2 shows that rank plays no part.
TEST_F(BuffsCampOne, Buff312SetsTheTargetingRuleOfItsClassAndCampFromTheRow) {
    BaseBuff* assassins = s.Buy(312);
    BaseBuff* archers = s.Buy(313);
    CheChara* assassin = s.Put(113, 0, 0, Side::Player);
    CheChara* alchemist = s.Put(213, 0, 1, Side::Player);
    CheChara* archer = s.Put(122, 0, 2, Side::Player);
    CheChara* enemyAssassin = s.Put(113, 6, 6, Side::Enemy);
    s.ClearEvents();
    EXPECT_TRUE(assassins->Execute(nullptr, {}));
    EXPECT_TRUE(archers->Execute(nullptr, {}));
    EXPECT_EQ(assassin->lockWay, LockChara::LeastHPEnemy);
    EXPECT_EQ(archer->lockWay, LockChara::MostDisEnemy);
    EXPECT_EQ(alchemist->lockWay, LockChara::RandomEnemy);
    EXPECT_EQ(enemyAssassin->lockWay, LockChara::RandomEnemy);
    EXPECT_TRUE(s.engine.Events.empty());
}

// The percentage is multiplied by the distance before the fraction is dropped. Three cells give
// 159 percent of 100 and so 159, where three separately truncated shares would give 156.
TEST_F(BuffsCampOne, Buff314AddsItsShareOfTheHitPerCellOfDistance) {
    struct Case {
        int32_t col;
        int32_t hit;  // 100 plus distance x 53 percent of 100
        int32_t bonus;
    };
    for (const Case& c : {Case{4, 152, 52}, Case{6, 259, 159}}) {
        SCOPED_TRACE("enemy in column " + std::to_string(c.col));
        Stage local;
        local.Buy(314);
        CheChara* archer = local.Put(112, 3, 3, Side::Player, {.atk = 100});
        CheChara* enemy = local.Put(310, 3, c.col, Side::Enemy, {.hp = 1000});
        local.ClearEvents();
        archer->DoAttack(enemy, archer->Atk(), false, false);
        const std::string target = "310@(3," + std::to_string(c.col) + ")";
        // The attack event still shows the plain 100; the bonus is first seen in the damage value.
        // There is no label for this buff.
        EXPECT_EQ(local.NewEvents(), (Lines{
                                         "CharaAttack 0 112@(3,3) " + target + " [100]",
                                         "CreateValue 0 " + target + " 112@(3,3) [" + std::to_string(c.hit) + "]",
                                         "HPRefresh 0 " + target + " - [-" + std::to_string(c.hit) + ", " +
                                             std::to_string(1000 - c.hit) + ", 1000, true]",
                                     }));
        // Only the added part is credited to the buff, 52 of the 152, because the other 100
        // belongs to the attack.
        EXPECT_EQ(BuffRecord(local.battle, 112, 314)->Damage(), c.bonus);
    }
}

}  // namespace
}  // namespace BuffsTest
