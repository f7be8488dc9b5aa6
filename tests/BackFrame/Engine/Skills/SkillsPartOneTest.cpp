// The boss skills 100 to 111 on small boards: the targets they choose, what they change,
// their events with delays in order and their draws in order. The boss is row 450 (attack
// 50, 1000 hit points) on the enemy side at the centre of a 5 x 5 board unless a case says
// otherwise; the fixture's skill rows carry the parameters the cases name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Engine/Skills/SkillsTestSupport.h"
#include "Config/CharaConfigMgr.h"

namespace SkillsTest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

// Describe writes a piece as its row id and its cell as (row,column), so this text fits only a
// boss at (2,2). The healer case, with its boss at (3,3), spells the text out itself.
const std::string kBoss = "450@(2,2)";

// Distance counts steps along rows and columns, so (4,4) is 2 + 2 = 4 away, the number its
// CharaShake carries. Events run by rising distance, not in board order. The friend at (1,2) is as
// near as the first target and gets no event.
TEST(SkillsPartOne, TauntPausesBeforeEachNewRingAndSparesWeakOrStealthedAttack) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {100});
    // Rows of the scan: a friend at distance 1, enemies at 2 (attack 11), 2 (stealthed),
    // 1 (attack 10) and 4 (attack 1). p0 = 50.
    CheChara* far = Put(engine, 310, 0, 2, Side::Player, {.atk = 11});
    CheChara* friendly = Put(engine, 310, 1, 2, Side::Enemy);
    CheChara* hidden = Put(engine, 310, 2, 0, Side::Player);
    hidden->stealth = true;
    CheChara* near = Put(engine, 310, 2, 3, Side::Player);
    CheChara* weak = Put(engine, 310, 4, 4, Side::Player, {.atk = 1});
    ScriptedRandomSource& draws = Script(engine);

    SkillOf(*boss).Execute();

    const std::string mocked = "[\"Battle/chaofeng_2_SkeletonData\", \"Battle/BeenMocked\", false, 0.7f, true, 0f]";
    // The attack cut depends on the target: 10 becomes 5 and 11 becomes 6, so the odd half stays
    // with the target. The stealthed piece loses its stealth instead of attack. ElementsAre also
    // fixes the length, so a stray AtkRefresh for it or for the weak piece fails here.
    EXPECT_THAT(
        Describe(engine),
        ElementsAre(
            "SkillName 0 " + kBoss + " - [\"Skill 100\"]",
            "GameAnime 0.2 " + kBoss + " - [\"Battle/chaofeng_SkeletonData\", \"Skill/Mock\", false, 0.9f, true, 0f]",
            // Distance 1: no pause before the first ring.
            "CharaShake 0 310@(2,3) - [1]", "GameAnime 0 310@(2,3) - " + mocked, "AtkRefresh 0 310@(2,3) - [5]",
            // Distance 2: a pause, then both enemies of the ring in scan order.
            "None 0.2 - - []", "CharaShake 0 310@(0,2) - [2]", "GameAnime 0 310@(0,2) - " + mocked,
            "AtkRefresh 0 310@(0,2) - [6]", "CharaShake 0 310@(2,0) - [2]", "GameAnime 0 310@(2,0) - " + mocked,
            "CharaStealth 0 310@(2,0) - [false]", "None 0.2 - - []", "CharaShake 0 310@(4,4) - [4]",
            "GameAnime 0 310@(4,4) - " + mocked, "None 1 - - []"));
    for (CheChara* enemy : {far, hidden, near, weak}) {
        EXPECT_THAT(enemy->nextTargets, ElementsAre(boss));
    }
    EXPECT_TRUE(friendly->nextTargets.empty());
    EXPECT_FALSE(hidden->Stealth());
    EXPECT_EQ(hidden->Atk(), 10);
    EXPECT_EQ(weak->Atk(), 1);
    EXPECT_EQ(draws.DrawCount(), 0u);
}

// The hit goes to (2,3), one step away, and not to (0,0), which comes first in scan order with the
// same 500 hit points. The boss's attack of 50 plays no part in the damage: 500 - 117 = 383.
TEST(SkillsPartOne, ShieldBlowTruncatesTheSumOnceAndCountsAsABossAttack) {
    SkillTables tables;
    SkillsEngine engine;
    // 5% of 2010 + 50% of 33 = 100.5 + 16.5 = 117 (two truncations would give 116).
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {101}, {.hp = 2010, .armor = 33});
    Put(engine, 310, 0, 0, Side::Player, {.hp = 500});
    Put(engine, 310, 2, 3, Side::Player, {.hp = 500});
    Script(engine);

    SkillOf(*boss).Execute();

    EXPECT_THAT(
        Describe(engine),
        ElementsAre("SkillName 0 450@(2,2) - [\"Skill 101\"]", "ScreenShake 0 - - [1, 0.3f, 30f, 1800f]",
                    "GameAnime 0.5 310@(2,3) - [\"SkillEffect/dunpaimengji_SkeletonData\", "
                    "\"Skill/ShieldAttack\", false, 0.7f, true, 0f]",
                    "CreateValue 0 310@(2,3) 450@(2,2) [117]", "HPRefresh 0 310@(2,3) - [-117, 383, 500, true]"));
    // The blow raises the boss's attack counter by one. Damage alone does not move it: the cold
    // storm of skill 116 hurts the whole board and leaves it at 0.
    EXPECT_EQ(boss->atkCount, 1);
}

// Each of these skills must settle on a target before it shakes the screen, animates or draws.
// Looking for the target later in Execute would leave stray events behind SkillName.
TEST(SkillsPartOne, TargetedSkillsWithoutAnEnemyOnlyAnnounceThemselves) {
    for (int32_t id : {101, 104, 106, 108, 111}) {
        SCOPED_TRACE(id);
        SkillTables tables;
        SkillsEngine engine;
        CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {id});
        // A stealthed enemy cannot be locked; for 104 an unhurt one finds no wound.
        Put(engine, 310, 0, 0, Side::Player)->stealth = true;
        if (id == 104) {
            Put(engine, 310, 4, 4, Side::Player);
        }
        ScriptedRandomSource& draws = Script(engine);

        SkillOf(*boss).Execute();

        EXPECT_THAT(Types(engine), ElementsAre(BtlEvtType::SkillName));
        // An empty candidate list must be caught before the draw. Asking for an index among 0
        // candidates would count as a draw and shift the random sequence for what follows.
        EXPECT_EQ(draws.DrawCount(), 0u);
    }
}

TEST(SkillsPartOne, ArmorFromWoundsOnlyWhenHurt) {
    struct Case {
        int32_t hp;
        Lines events;
    };
    const std::string anime =
        "GameAnime 2.3 " + kBoss +
        " - [\"SkillEffect/mibutoufeng_SkeletonData\", \"Skill/CanDefense\", false, 2.3f, true, 0f]";
    const std::vector<Case> cases = {
        {600, {"ArmorRefresh 0 " + kBoss + " - [200, 200]", anime}},  // 50% of 400 missing
        {1000, {anime}},                                              // unhurt: only the animation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        SkillTables tables;
        SkillsEngine engine;
        // Giving hp alone also sets the maximum, as the 383 of 500 in the shield blow case shows,
        // so maxHP has to be named for the boss to count as wounded at 600.
        CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {102}, {.hp = c.hp, .maxHP = 1000});
        Script(engine);
        SkillOf(*boss).Execute();
        Lines expected = {"SkillName 0 " + kBoss + " - [\"Skill 102\"]"};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_THAT(Describe(engine), ElementsAreArray(expected));
    }
}

// The square goes by the larger of row and column offset: (1,1) is two steps away by the taunt's
// count and is still hit at radius 1. The friend at (3,2) stands inside and is spared. Shake and
// animation are sent once, then each target takes the boss's attack of 50.
TEST(SkillsPartOne, WhirlHitsEveryEnemyInItsSquareOnly) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {103});  // p0 = 3: radius 1
    Put(engine, 310, 1, 1, Side::Player);
    Put(engine, 310, 2, 3, Side::Player);
    CheChara* friendly = Put(engine, 310, 3, 2, Side::Enemy);
    CheChara* outside = Put(engine, 310, 0, 0, Side::Player);
    Script(engine);

    SkillOf(*boss).Execute();

    EXPECT_THAT(
        Describe(engine),
        ElementsAre("SkillName 0 450@(2,2) - [\"Skill 103\"]", "ScreenShake 0 - - [10, 0f, 50f, 3000f]",
                    "GameAnime 1.5 " + kBoss +
                        " - [\"SkillEffect/siwangxuanfeng_SkeletonData\", \"Skill/DeadSlash\", false, 2f, true, "
                        "0f]",
                    "CreateValue 0 310@(1,1) 450@(2,2) [50]", "HPRefresh 0 310@(1,1) - [-50, 50, 100, true]",
                    "CreateValue 0 310@(2,3) 450@(2,2) [50]", "HPRefresh 0 310@(2,3) - [-50, 50, 100, true]"));
    EXPECT_EQ(friendly->HP(), 100);
    EXPECT_EQ(outside->HP(), 100);
    EXPECT_EQ(boss->atkCount, 2);
}

// Enemies of the given rows in row 0, columns 0, 1, 2 ..., with the given hit points (their
// maxima are the rows').
std::vector<CheChara*> PutRow(BaseEngine& ioEngine, const std::vector<int32_t>& iRows,
                              const std::vector<int32_t>& iHPs) {
    std::vector<CheChara*> enemies;
    for (size_t i = 0; i < iRows.size(); ++i) {
        // The maximum comes from the configured row, which is what makes a piece wounded: row 310
        // with 40 stands at 40 of 100. iHPs is indexed in step with iRows, so it must be at least
        // as long.
        const int32_t maxHP = CharaConfigMgr::Instance().Get(iRows[i]).HP();
        enemies.push_back(
            Put(ioEngine, iRows[i], 0, static_cast<int32_t>(i), Side::Player, {.hp = iHPs[i], .maxHP = maxHP}));
    }
    return enemies;
}

// One board and the exact outcome of a repeating skill on it. rows and hps run in parallel, one
// entry per column. answers feed the draws in order, and ranges holds the bounds of those draws,
// upper bound excluded.
struct RepeatCase {
    std::string name;
    std::vector<int32_t> rows;
    std::vector<int32_t> hps;
    std::vector<int32_t> answers;
    std::vector<std::vector<int32_t>> ranges;
    Lines events;  // after the name
};

// Shared by skills 104 and 106, which repeat up to p0 times and pick by a draw. A repetition too
// many or too few shows in the used-up check, the ranges or the event lines.
void RunRepeatCase(int32_t iSkill, const RepeatCase& iCase) {
    SCOPED_TRACE(iCase.name);
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {iSkill});  // p0 = 2
    std::vector<CheChara*> enemies = PutRow(engine, iCase.rows, iCase.hps);
    ScriptedRandomSource& draws = Script(engine);
    for (int32_t answer : iCase.answers) {
        draws.Answer(answer);
    }

    SkillOf(*boss).Execute();

    draws.ExpectAllUsed();
    EXPECT_EQ(Ranges(draws), iCase.ranges);
    Lines expected = {"SkillName 0 " + kBoss + " - [\"Skill " + std::to_string(iSkill) + "\"]"};
    expected.insert(expected.end(), iCase.events.begin(), iCase.events.end());
    EXPECT_THAT(Describe(engine), ElementsAreArray(expected));
    // No damage is dealt: whoever is left keeps its hit points.
    for (size_t i = 0; i < enemies.size(); ++i) {
        // Pieces taken off the board are read as well: the victim at (0,0) in the first 104 case
        // still has its 50, because the kill is a removal and not damage.
        EXPECT_EQ(enemies[i]->HP(), iCase.hps[i]);
    }
}

// An answer is an index into the list of wounded, not a column. With 50, 100 and 99 of 100 that
// list is columns 0 and 2, so answer 1 means (0,2); one missing hit point is enough. For the next
// repetition just (0,0) is left.
TEST(SkillsPartOne, ExecutionKillsRandomWoundedEnemiesAtOnce) {
    const std::string shake = "ScreenShake 0 - - [1, 0.23f, 50f, 3000f]";
    auto anime = [](const std::string& iPiece) {
        return "GameAnime 0.35 " + iPiece +
               " - [\"SkillEffect/gehou_SkeletonData\", \"Skill/KillToDeath\", false, 0.7f, true, 0f]";
    };
    const std::vector<RepeatCase> cases = {
        // Two wounded of three: each draw runs over the wounded ones left.
        {"two wounded",
         {310, 310, 310},
         {50, 100, 99},
         {1, 0},
         {{0, 2}, {0, 1}},
         {shake, anime("310@(0,2)"), "RemoveChess 0 310@(0,2) - []", shake, anime("310@(0,0)"),
          "RemoveChess 0 310@(0,0) - []"}},
        // One wounded: the second repetition finds nobody and draws nothing.
        {"one wounded",
         {310, 310},
         {100, 40},
         {0},
         {{0, 1}},
         {shake, anime("310@(0,1)"), "RemoveChess 0 310@(0,1) - []"}},
    };
    for (const RepeatCase& c : cases) {
        RunRepeatCase(104, c);
    }
}

// The draw happens even when one candidate is left, as the {0, 1} ranges show. In the first case
// both repetitions fall on row 310 pieces, (0,2) and then (0,1), and the row 320 piece is not
// eaten. Current and maximum hit points of the boss rise together: 1000, 1100, 1200.
TEST(SkillsPartOne, DevourEatsTheLowestRanksAndGainsTheirMaximum) {
    const std::string shake = "ScreenShake 0 - - [1, 1.2f, 50f, 3000f]";
    auto anime = [](const std::string& iPiece) {
        return "GameAnime 0.8 " + iPiece +
               " - [\"SkillEffect/woele_SkeletonData\", \"Skill/Hungry\", false, 2.5f, true, 0f]";
    };
    const std::vector<RepeatCase> cases = {
        // Two of rank 1 share the lowest rank: one draw among them; then the rank-2 one.
        {"ranks",
         {320, 310, 310},
         {150, 100, 100},
         {1, 0},
         {{0, 2}, {0, 1}},
         {shake, anime("310@(0,2)"), "HPRefresh 0 " + kBoss + " - [100, 1100, 1100, false]",
          "RemoveChess 0 310@(0,2) - []", shake, anime("310@(0,1)"),
          "HPRefresh 0 " + kBoss + " - [100, 1200, 1200, false]", "RemoveChess 0 310@(0,1) - []"}},
        // A single enemy: the maximum, not the current hit points; then nobody is left.
        {"one enemy",
         {330},
         {10},
         {0},
         {{0, 1}},
         {shake, anime("330@(0,0)"), "HPRefresh 0 " + kBoss + " - [300, 1300, 1300, false]",
          "RemoveChess 0 330@(0,0) - []"}},
    };
    for (const RepeatCase& c : cases) {
        RunRepeatCase(106, c);
    }
}

// p0 is a percentage of the attack and not a flat amount: 20% of 50 is 10, giving 60. The new
// value is sent after the animation.
TEST(SkillsPartOne, SharpeningRaisesTheBossAttack) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {105});  // p0 = 20
    Script(engine);
    SkillOf(*boss).Execute();
    EXPECT_THAT(
        Describe(engine),
        ElementsAre("SkillName 0 " + kBoss + " - [\"Skill 105\"]",
                    "GameAnime 0.5 " + kBoss +
                        " - [\"SkillEffect/lirendamo_SkeletonData\", \"Skill/ShapeSword\", false, 1.1f, true, 0f]",
                    "AtkRefresh 0 " + kBoss + " - [60]"));
}

// Before each charge the enemy with the most hit points at that moment is looked up: after the
// first hit 40 beats 10, so the second goes to (0,1). Its death ends the skill although (0,0)
// still stands. Hit points stop at 0 while CreateValue shows the full 50.
TEST(SkillsPartOne, ChargeRetargetsTheSturdiestAndStopsAtAKill) {
    const std::string fly =
        "[\"SkillEffect/dachongzhuang_SkeletonData\", \"Skill/SoftImpact_Fly\", "
        "\"Skill/SoftImpact\", 800f, 0.7f, true]";
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {108});  // p0 = 3
    Put(engine, 310, 0, 0, Side::Player, {.hp = 60});
    Put(engine, 310, 0, 1, Side::Player, {.hp = 40});
    ScriptedRandomSource& draws = Script(engine);

    SkillOf(*boss).Execute();

    // 60 -> 10, then the sturdiest is the other one, which dies: two charges of three.
    EXPECT_THAT(
        Describe(engine),
        ElementsAre("SkillName 0 " + kBoss + " - [\"Skill 108\"]", "MoveAnime 0.5 " + kBoss + " 310@(0,0) " + fly,
                    "CreateValue 0 310@(0,0) " + kBoss + " [50]", "HPRefresh 0 310@(0,0) - [-50, 10, 60, true]",
                    "MoveAnime 0.5 " + kBoss + " 310@(0,1) " + fly, "CreateValue 0 310@(0,1) " + kBoss + " [50]",
                    "HPRefresh 0 310@(0,1) - [-50, 0, 40, true]"));
    EXPECT_EQ(boss->atkCount, 2);
    EXPECT_EQ(draws.DrawCount(), 0u);
}

// A limit of 0 is raised to 1, so the first two cases both give one hit: 800 - 50 = 750. With a
// taunter the piece with 800 is still the one locked, and three hits land elsewhere: 500 - 150 =
// 350.
TEST(SkillsPartOne, ChargeCountsAtLeastOneAndFollowsTheBossTaunter) {
    struct Case {
        std::string name;
        std::vector<int32_t> paras;
        bool taunted;
        size_t charges;
        int32_t targetHP;
        int32_t taunterHP;
    };
    const std::vector<Case> cases = {
        {"limit 0", {0}, false, 1, 750, 500},
        {"limit 1", {1}, false, 1, 750, 500},
        // The hits go to the taunter; the locked target keeps its hit points, so the
        // charges go on up to the limit.
        {"taunted", {3}, true, 3, 800, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillTables tables;
        SkillsEngine engine;
        CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {108});
        CheChara* sturdy = Put(engine, 310, 0, 0, Side::Player, {.hp = 800});
        CheChara* taunter = Put(engine, 310, 4, 4, Side::Player, {.hp = 500});
        if (c.taunted) {
            boss->nextTargets.push_back(taunter);
        }
        SkillOf(*boss).paras = c.paras;
        Script(engine);

        SkillOf(*boss).Execute();

        EXPECT_EQ(Count(engine, BtlEvtType::MoveAnime), c.charges);
        EXPECT_EQ(sturdy->HP(), c.targetHP);
        EXPECT_EQ(taunter->HP(), c.taunterHP);
    }
}

// Enemies count by being on the board and not by hit points, so a piece at 0 that waits for its
// death still adds its 20. Each friend gets the full product; it is not shared out.
TEST(SkillsPartOne, ShieldWallCountsDyingEnemiesAndArmsEveryFriend) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {109});  // p0 = 20
    Put(engine, 310, 0, 0, Side::Player);
    CheChara* dying = Put(engine, 310, 0, 1, Side::Player, {.hp = 0, .maxHP = 100});
    dying->state = CharaState::WaitingToDie;
    engine.BtlEngine()->WaitingToDieList.push_back(dying);
    CheChara* friendly = Put(engine, 310, 3, 3, Side::Enemy);
    Script(engine);

    SkillOf(*boss).Execute();

    // Two enemies on the board: 40 armor for each friend, the boss included, in scan order.
    EXPECT_THAT(
        Describe(engine),
        ElementsAre("SkillName 0 " + kBoss + " - [\"Skill 109\"]",
                    "GameAnime 0.5 " + kBoss +
                        " - [\"SkillEffect/fanghujiejie_SkeletonData\", \"Skill/HolyDefense\", false, 1.4f, true, "
                        "0f]",
                    "ArmorRefresh 0 " + kBoss + " - [40, 40]", "ArmorRefresh 0 310@(3,3) - [40, 40]"));
    EXPECT_EQ(friendly->Armor(), 40);
}

// The damage is a percentage of the target's hit points, so the boss's attack plays no part: 30%
// of 300 is 90. The taunter at (0,1) is left alone, where the charge of skill 108 would have
// struck it.
TEST(SkillsPartOne, PunishmentIsAnExtraHitThatIgnoresTheBossTaunter) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {111});  // p0 = 30
    Put(engine, 310, 0, 0, Side::Player, {.hp = 300});
    CheChara* taunter = Put(engine, 310, 0, 1, Side::Player, {.hp = 100});
    boss->nextTargets.push_back(taunter);
    Script(engine);

    SkillOf(*boss).Execute();

    EXPECT_THAT(
        Describe(engine),
        ElementsAre("SkillName 0 " + kBoss + " - [\"Skill 111\"]", "ScreenShake 0 - - [1, 0.333f, 50f, 3000f]",
                    "GameAnime 1.2 310@(0,0) - [\"SkillEffect/chengji_SkeletonData\", \"Skill/HolyPunish\", "
                    "false, 1.2f, true, 0f]",
                    "CreateValue 0 310@(0,0) " + kBoss + " [90]", "HPRefresh 0 310@(0,0) - [-90, 210, 300, true]"));
    EXPECT_EQ(taunter->HP(), 100);
}

// The skill sends just its name and animation, so its effect shows in the BeforeDamage list. A
// second use appends another buff and does not raise the first one's percentage.
TEST(SkillsPartOne, SoftDefenseStacksOneCutPerUse) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {107});  // p0 = 25
    CheChara* hitter = Put(engine, 310, 0, 0, Side::Player, {.atk = 100});
    Script(engine);

    SkillOf(*boss).Execute();
    EXPECT_THAT(
        Describe(engine),
        ElementsAre("SkillName 0 " + kBoss + " - [\"Skill 107\"]",
                    "GameAnime 0.5 " + kBoss +
                        " - [\"SkillEffect/tanxingzengqiang_SkeletonData\", \"Skill/SoftDefense\", false, 1.1f, "
                        "true, 0f]"));
    ASSERT_EQ(boss->BeforeDamage.size(), 1u);
    EXPECT_EQ(boss->BeforeDamage[0]->paras, std::vector<int32_t>({25}));
    EXPECT_EQ(boss->BeforeDamage[0]->executeCount, -1);
    SkillOf(*boss).Execute();
    ASSERT_EQ(boss->BeforeDamage.size(), 2u);

    // Two cuts of 25%: 100 -> 75 -> 57.
    hitter->DoAttack(boss, 100, true, true);
    // Each cut is truncated by itself: 25% of 75 is 18.75, taken as 18, which leaves 57. Adding
    // the two percentages would leave 50, and truncating the remaining damage instead of the cut
    // would leave 56.
    EXPECT_EQ(boss->HP(), 1000 - 57);
}

// The healing leaders go to the boss's side, on free cells outside its footprint, one cell
// draw each; the hard degree draws the level (2 to 3) and the chief's passives.
TEST(SkillsPartOne, SummonedHealersJoinTheBossSideWithTheirBuff) {
    // answers and ranges list both leaders' draws back to back: two per leader on the easy degree,
    // four on the hard one. rows holds the expected row ids in order of arrival; levels 3 and 2
    // lead to 231 and 221.
    struct Case {
        std::string name;
        proto::StageDegree degree;
        std::vector<int32_t> answers;
        std::vector<std::vector<int32_t>> ranges;
        std::vector<int32_t> rows;
    };
    const std::vector<Case> cases = {
        // Easy: row 211 without a level draw; cell draw, then the chief's speed jitter.
        {"easy", proto::SD_Eazy, {0, 0, 0, 0}, {{0, 39}, {-10, 11}, {0, 38}, {-10, 11}}, {211, 211}},
        // Hard: cell, level over [2, 4), jitter, one passive of three (rank 2 or 3).
        {"hard",
         proto::SD_Hard,
         {0, 3, 0, 0, 0, 2, 0, 1},
         {{0, 39}, {2, 4}, {-10, 11}, {0, 3}, {0, 38}, {2, 4}, {-10, 11}, {0, 3}},
         {231, 221}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillTables tables;
        auto world = MakeStoryWorld(c.degree);
        ChessEngine& engine = *world->engine;
        // The parameters show in the checks: two leaders, levels 2 to 3 on the hard degree, a buff
        // value of 10. Of 49 cells the boss covers nine and the player piece one, hence 39 in the
        // first cell draw.
        CheBoss* boss = PutBoss(engine, 450, 3, 3, Side::Enemy, {110});  // [2, 2, 3, 10]
        Put(engine, 310, 0, 0, Side::Player);
        ScriptedRandomSource& draws = Script(engine);
        for (int32_t answer : c.answers) {
            draws.Answer(answer);
        }

        SkillOf(*boss).Execute();

        draws.ExpectAllUsed();
        EXPECT_EQ(Ranges(draws), c.ranges);
        ASSERT_EQ(engine.nextRound.size(), 3u);
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            CheChief* leader = engine.nextRound[i + 1]->AsChief();
            ASSERT_NE(leader, nullptr);
            EXPECT_EQ(leader->id, c.rows[i]);
            EXPECT_EQ(leader->rowIdx, 0);
            // Free cells are listed row by row: (0,0) is taken, so answer 0 means (0,1), and once
            // that leader stands the next answer 0 means (0,2).
            EXPECT_EQ(leader->colIdx, static_cast<int32_t>(i) + 1);
            ASSERT_EQ(leader->DoubleHit.size(), 1u);
            EXPECT_EQ(leader->DoubleHit[0]->paras, std::vector<int32_t>({10}));
            EXPECT_EQ(leader->DoubleHit[0]->executeCount, -1);
            EXPECT_EQ(leader->AllPassive.size(), c.degree == proto::SD_Hard ? 1u : 0u);
        }
        const std::string first = std::to_string(c.rows[0]) + "@(0,1)";
        const std::vector<std::string> lines = Describe(engine);
        ASSERT_GE(lines.size(), 4u);
        // The first leader's lines are enough to fix the order. The animations name no piece
        // because they come before CreateChess; they carry the cell as their last two values, 0
        // and 1, instead.
        EXPECT_THAT(
            Lines(lines.begin(), lines.begin() + 4),
            ElementsAre("SkillName 0 " + std::string("450@(3,3)") + " - [\"Skill 110\"]",
                        "GameAnime 0.3 - - [\"SkillEffect/shenglin_SkeletonData\", \"Skill/Arrive\", false, "
                        "0.9f, true, 0f, 0, 1]",
                        "GameAnime 0.5 - - [\"Battle/zhaohuan_SkeletonData\", \"Skill/Summon\", false, 1.1f, "
                        "true, 0f, 0, 1]",
                        "CreateChess 0.5 " + first + " - [false, " + std::to_string(engine.nextRound[1]->Atk()) + ", " +
                            std::to_string(engine.nextRound[1]->HP()) + "]"));
    }
}

TEST(SkillsPartOne, SummonedHealersNeedAFreeCellOutsideTheFootprint) {
    SkillTables tables;
    // A 3 x 3 board is all footprint.
    SkillsEngine engine(3, 3);
    CheBoss* boss = PutBoss(engine, 450, 1, 1, Side::Enemy, {110});
    ScriptedRandomSource& draws = Script(engine);
    SkillOf(*boss).Execute();
    EXPECT_THAT(Types(engine), ElementsAre(BtlEvtType::SkillName));
    EXPECT_EQ(draws.DrawCount(), 0u);
    EXPECT_EQ(engine.nextRound.size(), 1u);
}

// Summoning follows the side of the caster: here the healers join allCharas behind the avatar,
// while nextRound keeps the lone enemy. The four zeros answer the easy degree's cell and jitter
// draws, twice.
TEST(SkillsPartOne, AnAvatarSummonsHealersForThePlayer) {
    SkillTables tables;
    SkillsEngine engine(5, 5, EngineKind::RPG, proto::SD_Eazy);
    CheBoss* avatar = PutBoss(engine, 450, 2, 2, Side::Player, {110});
    Put(engine, 310, 0, 0, Side::Enemy);
    ScriptedRandomSource& draws = Script(engine);
    draws.Answer(0).Answer(0).Answer(0).Answer(0);
    SkillOf(*avatar).Execute();
    ASSERT_EQ(engine.allCharas.size(), 3u);
    EXPECT_EQ(engine.allCharas[1]->id, 211);
    EXPECT_EQ(engine.allCharas[2]->id, 211);
    EXPECT_EQ(engine.nextRound.size(), 1u);
}

// A missing parameter surfaces when the skill reads it, so draws made before that point still
// happen: skill 110 gets through cell, level and jitter for its leader before it needs the fourth
// entry.
TEST(SkillsPartOne, ShortParameterListsFailNamingTheSkill) {
    struct Case {
        int32_t skill;
        std::vector<int32_t> paras;
        std::vector<int32_t> answers;
    };
    // 110 reads p3 only once its leader stands.
    const std::vector<Case> cases = {{100, {}, {}}, {101, {5}, {}}, {110, {1, 1, 1}, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        SkillTables tables;
        SkillsEngine engine(7, 7);
        CheBoss* boss = PutBoss(engine, 450, 3, 3, Side::Enemy, {c.skill});
        Put(engine, 310, 3, 4, Side::Player);
        SkillOf(*boss).paras = c.paras;
        ScriptedRandomSource& draws = Script(engine);
        for (int32_t answer : c.answers) {
            draws.Answer(answer);
        }
        try {
            SkillOf(*boss).Execute();
            // Reached only when Execute returns normally; without it a skill that ran through on a
            // short list would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("skill " + std::to_string(c.skill)));
        }
        draws.ExpectAllUsed();
    }
}

}  // namespace
}  // namespace SkillsTest
