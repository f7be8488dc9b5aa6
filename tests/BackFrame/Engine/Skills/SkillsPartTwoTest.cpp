// The boss skills 112 to 123 on small boards: targets, changes, summons and
// transformations, events with their delays in order, and draws in order. The boss is row
// 450 (attack 50, 1000 hit points) on the enemy side at the centre of a 5 x 5 board unless
// a case says otherwise.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/BattleFrame/Skill/Skl_119.h"
#include "BackFrame/Engine/Skills/SkillsTestSupport.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"

namespace SkillsTest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

// Name and Hit build this text in, so their lines fit a boss at (2,2). The chain lightning case
// has its boss at (4,4) and must replace the text in what Hit returns.
const std::string kBoss = "450@(2,2)";

std::string Name(int32_t iSkill) { return "SkillName 0 " + kBoss + " - [\"Skill " + std::to_string(iSkill) + "\"]"; }

// Two event lines joined by a newline, so a list that holds a Hit must go through Split before it
// is compared with Describe, which gives one line per event. iHP is what is left after the damage.
// The pair fits a hit that meets no armor; with armor an ArmorRefresh stands between the two.
std::string Hit(const std::string& iPiece, int32_t iDamage, int32_t iHP, int32_t iMax) {
    return "CreateValue 0 " + iPiece + " " + kBoss + " [" + std::to_string(iDamage) + "]\nHPRefresh 0 " + iPiece +
           " - [-" + std::to_string(iDamage) + ", " + std::to_string(iHP) + ", " + std::to_string(iMax) + ", true]";
}

// The event lines with the two lines of each Hit split apart.
Lines Split(const Lines& iLines) {
    Lines lines;
    for (const std::string& line : iLines) {
        size_t start = 0;
        // Each pass cuts at the next newline and moves start past it. The push after the loop adds
        // the rest, which is the whole line when it held no newline.
        for (size_t end = line.find('\n'); end != std::string::npos; end = line.find('\n', start)) {
            lines.push_back(line.substr(start, end - start));
            start = end + 1;
        }
        lines.push_back(line.substr(start));
    }
    return lines;
}

// The square lies around the drawn enemy and not around the boss: answer 0 picks (0,0), whose
// square also holds (0,1) and the friend at (1,1). The friend is spared, (4,4) is out of reach,
// and neither the boss's place nor its distance matters.
TEST(SkillsPartTwo, BlastHitsTheEnemiesAroundARandomEnemy) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {112});  // p0 = 3: radius 1
    Put(engine, 310, 0, 0, Side::Player);
    Put(engine, 310, 0, 1, Side::Player);
    CheChara* far = Put(engine, 310, 4, 4, Side::Player);
    CheChara* friendly = Put(engine, 310, 1, 1, Side::Enemy);
    ScriptedRandomSource& draws = Script(engine);
    draws.Expect(0, 3, 0);

    SkillOf(*boss).Execute();

    draws.ExpectAllUsed();
    EXPECT_THAT(Describe(engine),
                ElementsAreArray(Split({Name(112), "ScreenShake 0 - - [1, 0.566f, 50f, 3000f]",
                                        "GameAnime 1.5 310@(0,0) - [\"SkillEffect/yunshishu_SkeletonData\", "
                                        "\"Skill/BigBoom\", false, 3.5f, true, 0f]",
                                        Hit("310@(0,0)", 50, 50, 100), Hit("310@(0,1)", 50, 50, 100)})));
    EXPECT_EQ(far->HP(), 100);
    EXPECT_EQ(friendly->HP(), 100);
}

// The victim is removed before the new piece is created, since both use cell (5,5). The newcomer,
// row 317 from the second parameter, takes over its side and its place at index 1 of allCharas.
// The second draw is made for the new piece.
TEST(SkillsPartTwo, TransformationReplacesARandomEnemyOnItsCellAndSide) {
    SkillTables tables;
    auto world = MakeStoryWorld(proto::SD_Eazy);
    ChessEngine& engine = *world->engine;
    CheBoss* boss = PutBoss(engine, 450, 3, 3, Side::Enemy, {113});  // [0, 317]
    Put(engine, 310, 0, 0, Side::Player);
    CheChara* victim = Put(engine, 320, 5, 5, Side::Player);
    // The victim had taunted the boss.
    boss->nextTargets.push_back(victim);
    ScriptedRandomSource& draws = Script(engine);
    draws.Expect(0, 2, 1).Expect(-10, 11, 0);

    SkillOf(*boss).Execute();

    draws.ExpectAllUsed();
    EXPECT_THAT(Describe(engine), ElementsAre("SkillName 0 450@(3,3) - [\"Skill 113\"]", "RemoveChess 0 320@(5,5) - []",
                                              "CreateChess 0.5 317@(5,5) - [true, 1, 40]"));
    ASSERT_EQ(engine.allCharas.size(), 2u);
    EXPECT_EQ(engine.allCharas[1]->id, 317);
    EXPECT_EQ(engine.GetChess(5, 5), engine.allCharas[1]);
    // Out of the battle without a death; its taunt lapses.
    EXPECT_EQ(victim->State(), CharaState::Dead);
    // CheckTarget hands back the piece it is asked about when no taunt holds. With the old taunt
    // still in force it would answer with the victim, which is out of the battle.
    EXPECT_EQ(boss->CheckTarget(engine.allCharas[0]), engine.allCharas[0]);
}

// A dying piece still counts as a candidate, hence the range of two with the bomb at index 0.
// Replacing it must also cancel its pending death: the entry was made before the skill ran, and
// settling it in RunBattle would bring the explosion after all.
TEST(SkillsPartTwo, ATransformedDyingBombNeverExplodes) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {113});
    CheChara* bomb = Put(engine, 339, 0, 0, Side::Player, {.hp = 0, .maxHP = 30});
    bomb->state = CharaState::WaitingToDie;
    BattleEngine& battle = *engine.BtlEngine();
    battle.WaitingToDieList.push_back(bomb);
    CheChara* neighbour = Put(engine, 310, 0, 1, Side::Player);
    ScriptedRandomSource& draws = Script(engine);
    draws.Expect(0, 2, 0).Expect(-10, 11, 0);

    SkillOf(*boss).Execute();
    // A tick in which nobody acts only settles the deaths.
    const size_t mark = engine.Events.size();
    battle.RunBattle();

    draws.ExpectAllUsed();
    EXPECT_EQ(Count(engine, BtlEvtType::ScreenShake, mark), 0u);
    // Counting starts at the mark because the replacement itself already sends one RemoveChess
    // during Execute.
    EXPECT_EQ(Count(engine, BtlEvtType::RemoveChess, mark), 0u);
    EXPECT_EQ(neighbour->HP(), 100);
    EXPECT_EQ(engine.GetChess(0, 0)->id, 317);
    EXPECT_EQ(engine.GetChess(0, 0)->AsChara()->HP(), 40);
}

// Skill 114 puts its piece on the side facing the caster and 115 on the caster's own, so for the
// avatar both results flip. onPlayerSide decides the first value of CreateChess as well as the
// list that is checked.
TEST(SkillsPartTwo, SummonsTakeAFreeCellOutsideTheFootprintForTheirSide) {
    struct Case {
        std::string name;
        int32_t skill;
        EngineKind kind;
        Side bossSide;
        int32_t row;
        bool onPlayerSide;
    };
    const std::vector<Case> cases = {
        {"114 by an enemy boss", 114, EngineKind::Chess, Side::Enemy, 339, true},
        {"115 by an enemy boss", 115, EngineKind::Chess, Side::Enemy, 316, false},
        {"114 by the avatar", 114, EngineKind::RPG, Side::Player, 339, false},
        {"115 by the avatar", 115, EngineKind::RPG, Side::Player, 316, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillTables tables;
        // One of the two owners is filled per case and engine points into it. They are declared
        // outside the branches because an owner inside one would destroy the engine before it is
        // used.
        std::unique_ptr<StoryWorld> world;
        std::unique_ptr<SkillsEngine> own;
        BaseEngine* engine = nullptr;
        if (c.kind == EngineKind::Chess) {
            world = MakeStoryWorld(proto::SD_Eazy);
            engine = world->engine.get();
        } else {
            own = std::make_unique<SkillsEngine>(7, 7, EngineKind::RPG);
            engine = own.get();
        }
        CheBoss* boss = PutBoss(*engine, 450, 3, 3, c.bossSide, {c.skill});
        Put(*engine, 310, 0, 0, c.bossSide == Side::Enemy ? Side::Player : Side::Enemy);
        ScriptedRandomSource& draws = Script(*engine);
        // 49 cells, the boss's nine and one taken: 39 left; the third is (0,3).
        draws.Expect(0, 39, 2).Expect(-10, 11, 0);

        SkillOf(*boss).Execute();

        draws.ExpectAllUsed();
        const CharaConfig& row = CharaConfigMgr::Instance().Get(c.row);
        EXPECT_THAT(Describe(*engine),
                    ElementsAre("SkillName 0 450@(3,3) - [\"Skill " + std::to_string(c.skill) + "\"]",
                                "GameAnime 0.5 - - [\"Battle/zhaohuan_SkeletonData\", \"Skill/Summon\", false, 1.1f, "
                                "true, 0f, 0, 3]",
                                "CreateChess 0.5 " + std::to_string(c.row) + "@(0,3) - [" +
                                    (c.onPlayerSide ? "true" : "false") + ", " + std::to_string(row.Atk()) + ", " +
                                    std::to_string(row.HP()) + "]"));
        const auto& side = c.onPlayerSide ? engine->allCharas : engine->nextRound;
        ASSERT_FALSE(side.empty());
        // A summoned piece joins at the end of its side's list. The emptiness check comes first
        // because back() on an empty list is undefined.
        EXPECT_EQ(side.back()->id, c.row);
    }
}

// The free cells are looked up before the random source is asked, so a full board ends either
// skill after its name and leaves the random sequence untouched.
TEST(SkillsPartTwo, SummonsWithoutAFreeCellDrawNothing) {
    for (int32_t skill : {114, 115}) {
        SCOPED_TRACE(skill);
        SkillTables tables;
        SkillsEngine engine(3, 3);
        CheBoss* boss = PutBoss(engine, 450, 1, 1, Side::Enemy, {skill});
        ScriptedRandomSource& draws = Script(engine);
        SkillOf(*boss).Execute();
        EXPECT_THAT(Types(engine), ElementsAre(BtlEvtType::SkillName));
        EXPECT_EQ(draws.DrawCount(), 0u);
    }
}

// Damage is 10% of a piece's hit points and at least 1, for friends and the boss itself too: 100
// gives 10, the boss's 1000 gives 100. Slowing is narrower, for enemies faster than 100 and by 50,
// so 101 drops to 51 while the friend keeps its 200. Pieces are handled in scan order, and shake
// and animation follow after all of them.
TEST(SkillsPartTwo, ColdStormHurtsEveryoneAndSlowsOnlyFastEnemies) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {116});  // [10, 50]
    CheChara* fast = Put(engine, 310, 0, 0, Side::Player, {.spd = 101});
    CheChara* friendly = Put(engine, 310, 1, 2, Side::Enemy, {.spd = 200});
    CheChara* frail = Put(engine, 310, 3, 3, Side::Player, {.hp = 1, .spd = 100});
    Put(engine, 330, 4, 4, Side::Player, {.spd = 100, .armor = 20});
    Script(engine);

    SkillOf(*boss).Execute();

    // For the armored piece 10% of 300 is 30: the 20 armor go first and 10 reach the hit points.
    // ArmorRefresh gives the armor left and then the full damage, not the part absorbed.
    EXPECT_THAT(
        Describe(engine),
        ElementsAre(Name(116), "CreateValue 0 310@(0,0) " + kBoss + " [10]",
                    "HPRefresh 0 310@(0,0) - [-10, 90, 100, true]", "SpdRefresh 0 310@(0,0) - [51]",
                    "CreateValue 0 310@(1,2) " + kBoss + " [10]", "HPRefresh 0 310@(1,2) - [-10, 90, 100, true]",
                    "CreateValue 0 " + kBoss + " " + kBoss + " [100]",
                    "HPRefresh 0 " + kBoss + " - [-100, 900, 1000, true]",
                    // 1 hit point: at least 1 damage; speed exactly 2 x p1 stays.
                    "CreateValue 0 310@(3,3) " + kBoss + " [1]", "HPRefresh 0 310@(3,3) - [-1, 0, 1, true]",
                    // Armor first.
                    "CreateValue 0 330@(4,4) " + kBoss + " [30]", "ArmorRefresh 0 330@(4,4) - [0, -30]",
                    "HPRefresh 0 330@(4,4) - [-10, 290, 300, true]", "ScreenShake 0 - - [12, 0.33f, 50f, 3000f]",
                    "GameAnime 1.8 - - [\"SkillEffect/baofengxue_SkeletonData\", \"Skill/ColdStorm\", false, "
                    "1.8f, true, 0f]"));
    EXPECT_EQ(fast->Speed(), 51);
    EXPECT_EQ(friendly->Speed(), 200);
    // A piece brought to 0 waits for the settling of deaths; the skill does not remove it, so no
    // RemoveChess line appears above.
    EXPECT_EQ(frail->State(), CharaState::WaitingToDie);
    EXPECT_EQ(boss->atkCount, 0);
}

// The first bolt draws among all four enemies; each jump after it draws among unstruck enemies in
// the square around the last one. From (0,0) that leaves (0,1), from there (1,2), and around (1,2)
// stand just a struck piece and the friend, so the chain ends without another draw. MoveAnime
// starts at the last struck piece, but the damage lines keep naming the boss as the source.
TEST(SkillsPartTwo, ChainLightningJumpsWithinTheSquareOfTheLastStruck) {
    const std::string bolt = "[\"SkillEffect/shandianlian_SkeletonData\", \"\", \"Skill/Thunder\", 3000f, 1f, true]";
    struct Case {
        std::string name;
        std::vector<ScriptedRandomSource::Draw> draws;
        Lines events;
    };
    const std::vector<Case> cases = {
        // (0,0) -> (0,1) -> (1,2); the friend at (1,1) and the struck are never candidates.
        {"chain",
         {{0, 4, 0}, {0, 1, 0}, {0, 1, 0}},
         {"MoveAnime 0.5 450@(4,4) 310@(0,0) " + bolt, Hit("310@(0,0)", 50, 50, 100),
          "MoveAnime 0.5 310@(0,0) 310@(0,1) " + bolt, Hit("310@(0,1)", 50, 50, 100),
          "MoveAnime 0.5 310@(0,1) 310@(1,2) " + bolt, Hit("310@(1,2)", 50, 50, 100)}},
        // The lone enemy at (3,0) has nobody in its square: one bolt.
        {"alone", {{0, 4, 3}}, {"MoveAnime 0.5 450@(4,4) 310@(3,0) " + bolt, Hit("310@(3,0)", 50, 50, 100)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillTables tables;
        SkillsEngine engine;
        CheBoss* boss = PutBoss(engine, 450, 4, 4, Side::Enemy, {117});  // p0 = 3: radius 1
        Put(engine, 310, 0, 0, Side::Player);
        Put(engine, 310, 0, 1, Side::Player);
        Put(engine, 310, 1, 2, Side::Player);
        CheChara* taunter = Put(engine, 310, 3, 0, Side::Player);
        Put(engine, 310, 1, 1, Side::Enemy);
        // Extra hits ignore the boss's taunter.
        boss->nextTargets.push_back(taunter);
        ScriptedRandomSource& draws = Script(engine);
        for (const auto& draw : c.draws) {
            draws.Expect(draw.min, draw.max, draw.value);
        }

        SkillOf(*boss).Execute();

        draws.ExpectAllUsed();
        Lines expected = {"SkillName 0 450@(4,4) - [\"Skill 117\"]"};
        for (const std::string& line : c.events) {
            std::string text = line;
            // Hit names the boss at (2,2), so its text is moved to (4,4) here. The search restarts
            // from the front after each replacement and ends because the new text does not contain
            // the old one.
            for (size_t at = text.find(kBoss); at != std::string::npos; at = text.find(kBoss)) {
                text.replace(at, kBoss.size(), "450@(4,4)");
            }
            expected.push_back(text);
        }
        EXPECT_THAT(Describe(engine), ElementsAreArray(Split(expected)));
    }
}

// Friends and enemies alike are lowered, and a piece already at 0 still sends its line. The boss
// is the exception: with attack 1 it is left as it is and sends none, while the player piece with
// attack 1 does fall to 0. The animation comes last.
TEST(SkillsPartTwo, DarkRoarLowersEveryoneButAWeakBoss) {
    struct Case {
        std::string name;
        int32_t bossAtk;
        Lines events;
    };
    const std::string roar =
        "GameAnime 2 - - [\"SkillEffect/heianlongzhao_SkeletonData\", \"Skill/DarkRoar\", false, 2f, true, 0f]";
    const std::vector<Case> cases = {
        // 15% of 50 is 7; of 10 is 1; of 1 is 0, floored to 1; attack 0 goes nowhere.
        {"strong boss",
         50,
         {"AtkRefresh 0 310@(0,0) - [0]", "AtkRefresh 0 310@(0,1) - [0]", "AtkRefresh 0 310@(1,2) - [9]",
          "AtkRefresh 0 " + kBoss + " - [43]", roar}},
        {"weak boss",
         1,
         {"AtkRefresh 0 310@(0,0) - [0]", "AtkRefresh 0 310@(0,1) - [0]", "AtkRefresh 0 310@(1,2) - [9]", roar}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillTables tables;
        SkillsEngine engine;
        CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {118}, {.atk = c.bossAtk});  // p0 = 15
        Put(engine, 310, 0, 0, Side::Player, {.atk = 1});
        Put(engine, 310, 0, 1, Side::Player, {.atk = 0});
        Put(engine, 310, 1, 2, Side::Enemy);
        Script(engine);

        SkillOf(*boss).Execute();

        Lines expected = {Name(118)};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_THAT(Describe(engine), ElementsAreArray(expected));
        EXPECT_EQ(boss->Atk(), c.bossAtk == 1 ? 1 : 43);
    }
}

// Within one use the picks differ, as the range shrinks from 3 to 2. Marked pieces remain
// candidates in later uses: drawing an unmarked piece marks it, drawing a marked one kills it and
// costs the boss that piece's hit points. In the second use answer 0 is the marked (0,0), and
// answer 1 over (0,1) and (4,4) marks the latter.
TEST(SkillsPartTwo, MarksAreKeptAcrossUsesAndAMarkedPickDies) {
    const std::string wind =
        "GameAnime 0 - - [\"SkillEffect/zhuiruheian_2_SkeletonData\", \"Skill/BigWind\", false, 1.2f, true, 0f]";
    const std::string shake = "ScreenShake 0 - - [1, 0f, 50f, 3000f]";
    auto dark = [](const std::string& iPiece) {
        return "GameAnime 0.3 " + iPiece +
               " - [\"SkillEffect/zhuiruheian_SkeletonData\", \"Skill/GoToDark\", false, 1.5f, true, 0f]";
    };
    auto mark = [](const std::string& iPiece, bool iDead) {
        return "GameAnimeOnChess 0 " + iPiece + " - [\"tieti\", \"SkillEffect/jiantayinji_SkeletonData\", " +
               (iDead ? "\"dead\", false]" : "\"stand\", true]");
    };
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {119});  // p0 = 2
    CheChara* first = Put(engine, 310, 0, 0, Side::Player, {.hp = 80, .maxHP = 100});
    CheChara* second = Put(engine, 310, 0, 1, Side::Player);
    Put(engine, 310, 2, 3, Side::Enemy);
    CheChara* third = Put(engine, 310, 4, 4, Side::Player);
    ScriptedRandomSource& draws = Script(engine);
    draws.Expect(0, 3, 1).Expect(0, 2, 0);

    SkillOf(*boss).Execute();

    draws.ExpectAllUsed();
    EXPECT_THAT(Describe(engine), ElementsAre(Name(119), wind, shake, dark("310@(0,1)"), mark("310@(0,1)", false),
                                              shake, dark("310@(0,0)"), mark("310@(0,0)", false)));
    // The marks live in the concrete class. The cast to a reference throws std::bad_cast if the
    // skill is of another type, so the test cannot go on with a wrong one.
    auto& skill = dynamic_cast<Skl_119&>(SkillOf(*boss));
    EXPECT_THAT(skill.marked, ElementsAre(second, first));

    // Healed in between, still marked: the boss pays what it has now.
    first->SettleHP(20);
    const size_t before = engine.Events.size();
    draws.Expect(0, 3, 0).Expect(0, 2, 1);
    SkillOf(*boss).Execute();

    draws.ExpectAllUsed();
    EXPECT_THAT(Describe(engine, before),
                ElementsAre(Name(119), wind, shake, dark("310@(0,0)"), mark("310@(0,0)", true),
                            "HPRefresh 0 " + kBoss + " - [-100, 900, 1000, true]", "RemoveChess 0 310@(0,0) - []",
                            shake, dark("310@(4,4)"), mark("310@(4,4)", false)));
    EXPECT_EQ(first->State(), CharaState::Dead);
    // The killed piece keeps its place in the list, so an entry in marked is no sign that the
    // piece is still on the board.
    EXPECT_THAT(skill.marked, ElementsAre(second, first, third));
}

TEST(SkillsPartTwo, MarksRunOutOfCandidatesAndADyingPickCostsNothing) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {119});
    CheChara* dying = Put(engine, 310, 0, 0, Side::Player, {.hp = 0, .maxHP = 100});
    dying->state = CharaState::WaitingToDie;
    auto& skill = dynamic_cast<Skl_119&>(SkillOf(*boss));
    // Marked by hand so that the first pick already takes the killing path; an unmarked piece
    // would just be marked, and the cost of 0 would not be reached.
    skill.marked.push_back(dying);
    skill.paras = {5};
    ScriptedRandomSource& draws = Script(engine);
    draws.Expect(0, 1, 0);

    skill.Execute();

    // One candidate for five picks: one draw; the boss pays 0 and keeps its hit points.
    draws.ExpectAllUsed();
    EXPECT_EQ(boss->HP(), 1000);
    EXPECT_EQ(Count(engine, BtlEvtType::HPRefresh), 0u);
    EXPECT_EQ(dying->State(), CharaState::Dead);
    EXPECT_EQ(Count(engine, BtlEvtType::ScreenShake), 1u);
}

// Rage adds to the same DoubleHit list that holds the summoned healers' buff, with p0 as the
// value. Two uses leave two entries and not one raised entry.
TEST(SkillsPartTwo, RageAddsOneEndlessBuffPerUse) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {120});  // p0 = 10
    Script(engine);
    SkillOf(*boss).Execute();
    EXPECT_THAT(Describe(engine),
                ElementsAre(Name(120), "GameAnime 0.5 " + kBoss +
                                           " - [\"SkillEffect/kuangbao_SkeletonData\", \"Skill/GetMad\", false, 0.9f, "
                                           "true, 0f]"));
    ASSERT_EQ(boss->DoubleHit.size(), 1u);
    EXPECT_EQ(boss->DoubleHit[0]->paras, std::vector<int32_t>({10}));
    SkillOf(*boss).Execute();
    EXPECT_EQ(boss->DoubleHit.size(), 2u);
}

// The price is paid first and the hits use what remains, so a boss that drops from 50 to 40 deals
// 40. With attack 4 nothing is lost, yet AtkRefresh is still sent. Each enemy's damage lines
// precede its own animation, and a single pause closes the skill.
TEST(SkillsPartTwo, SickleGivesUpAttackWithoutAFloorThenHitsEveryEnemy) {
    struct Case {
        int32_t bossAtk;
        int32_t lowered;
    };
    // 20% of 50 is 10; 20% of 4 is 0.8, truncated to 0.
    for (const Case& c : {Case{50, 40}, Case{4, 4}}) {
        SCOPED_TRACE(c.bossAtk);
        SkillTables tables;
        SkillsEngine engine;
        CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {121}, {.atk = c.bossAtk});
        Put(engine, 310, 0, 0, Side::Player);
        Put(engine, 310, 1, 2, Side::Enemy);
        Put(engine, 310, 4, 4, Side::Player);
        Script(engine);

        SkillOf(*boss).Execute();

        auto reap = [](const std::string& iPiece) {
            return "GameAnime 0.05 " + iPiece +
                   " - [\"SkillEffect/duhunzhilian2_SkeletonData\", \"Skill/DGSickle_Kill\", false, 1.8f, true, 0f]";
        };
        const int32_t d = c.lowered;
        EXPECT_THAT(Describe(engine),
                    ElementsAreArray(Split(
                        {Name(121), "AtkRefresh 0 " + kBoss + " - [" + std::to_string(d) + "]",
                         "ScreenShake 0 - - [3, 0.833f, 50f, 3000f]",
                         "GameAnime 0 - - [\"SkillEffect/duhunzhilian_SkeletonData\", \"Skill/DGSickle\", false, 2.5f, "
                         "true, 0f]",
                         Hit("310@(0,0)", d, 100 - d, 100), reap("310@(0,0)"), Hit("310@(4,4)", d, 100 - d, 100),
                         reap("310@(4,4)"), "None 1.5 - - []"})));
    }
}

// The enemy with the fewest hit points is looked up anew each round: 30, then 40, then 500. A
// killed piece stands at 0 and must not be found again, or it would be the weakest each time. The
// loss is truncated: 10% of 45 is 4.5, taken as 4, which leaves 41. The survivor at 500 - 41 = 459
// ends the skill without a further loss.
TEST(SkillsPartTwo, KillingSeasonGoesOnWhileItKills) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {122});  // p0 = 10
    Put(engine, 310, 0, 0, Side::Player, {.hp = 30});
    Put(engine, 310, 0, 1, Side::Player, {.hp = 40});
    Put(engine, 330, 4, 4, Side::Player, {.hp = 500});
    ScriptedRandomSource& draws = Script(engine);

    SkillOf(*boss).Execute();

    auto season = [](const std::string& iPiece) {
        return "ScreenShake 0 - - [1, 0.333f, 50f, 3000f]\nGameAnime 0.3 " + iPiece +
               " - [\"SkillEffect/shougejijie_SkeletonData\", \"Skill/KillSeason\", false, 1.2f, true, 0f]";
    };
    // Each kill costs 10% of the attack: 50 -> 45 -> 41; the third target survives.
    EXPECT_THAT(
        Describe(engine),
        ElementsAreArray(
            Split({Name(122), season("310@(0,0)"), "CharaAttack 0 " + kBoss + " 310@(0,0) [50]",
                   "CreateValue 0 310@(0,0) " + kBoss + " [50]", "HPRefresh 0 310@(0,0) - [-50, 0, 30, true]",
                   "None 0.1 - - []", "AtkRefresh 0 " + kBoss + " - [45]", season("310@(0,1)"),
                   "CharaAttack 0 " + kBoss + " 310@(0,1) [45]", "CreateValue 0 310@(0,1) " + kBoss + " [45]",
                   "HPRefresh 0 310@(0,1) - [-45, 0, 40, true]", "None 0.1 - - []", "AtkRefresh 0 " + kBoss + " - [41]",
                   season("330@(4,4)"), "CharaAttack 0 " + kBoss + " 330@(4,4) [41]", Hit("330@(4,4)", 41, 459, 500),
                   "None 0.1 - - []"})));
    EXPECT_EQ(boss->atkCount, 3);
    EXPECT_EQ(draws.DrawCount(), 0u);
}

// The rule mirrors the charge of skill 108: that one stops at a kill, this one stops without one,
// and both judge by the locked target and not by the piece struck. Here the 50 damage is enough
// for the taunter's 40.
TEST(SkillsPartTwo, KillingSeasonStopsWhenTheTauntSavesItsTarget) {
    SkillTables tables;
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {122});
    CheChara* weakest = Put(engine, 310, 0, 0, Side::Player, {.hp = 30});
    CheChara* taunter = Put(engine, 330, 4, 4, Side::Player, {.hp = 40});
    boss->nextTargets.push_back(taunter);
    Script(engine);

    SkillOf(*boss).Execute();

    // The taunter dies, the locked target keeps its hit points: no attack lost, no more.
    EXPECT_EQ(weakest->HP(), 30);
    EXPECT_EQ(taunter->HP(), 0);
    EXPECT_EQ(boss->Atk(), 50);
    EXPECT_EQ(Count(engine, BtlEvtType::CharaAttack), 1u);
}

// The weakest enemy changes sides alive and keeps its 30 hit points. The cost is p0 percent of the
// boss's hit points, 200 of 1000 for 20, and is taken after the switch. No floor protects the
// boss: at 100 it falls to 0 and waits for its death.
TEST(SkillsPartTwo, DeathContractTurnsTheWeakestAtACost) {
    struct Case {
        std::vector<int32_t> paras;
        int32_t bossHP;
    };
    for (const Case& c : {Case{{20}, 800}, Case{{100}, 0}}) {
        SCOPED_TRACE(c.paras[0]);
        SkillTables tables;
        SkillsEngine engine;
        CheBoss* boss = PutBoss(engine, 450, 2, 2, Side::Enemy, {123});
        CheChara* weakest = Put(engine, 310, 0, 0, Side::Player, {.hp = 30});
        CheChara* other = Put(engine, 310, 0, 1, Side::Player, {.hp = 40});
        SkillOf(*boss).paras = c.paras;
        Script(engine);

        SkillOf(*boss).Execute();

        const int32_t paid = 1000 - c.bossHP;
        EXPECT_THAT(Describe(engine),
                    ElementsAre(Name(123),
                                "GameAnime 0.7 310@(0,0) - [\"SkillEffect/shengsiqiyue_SkeletonData\", "
                                "\"Skill/DeathContract\", false, 1.4f, true, 0f]",
                                "InfoRefresh 0 310@(0,0) - [false, 30]",
                                "HPRefresh 0 " + kBoss + " - [-" + std::to_string(paid) + ", " +
                                    std::to_string(c.bossHP) + ", 1000, true]"));
        // The lists are compared by pointer, so the turned piece is the same object moved from one
        // side to the other, unlike the transformation of skill 113, which creates a new one.
        EXPECT_THAT(engine.allCharas, ElementsAre(other));
        EXPECT_THAT(engine.nextRound, ElementsAre(boss, weakest));
        EXPECT_EQ(boss->State(), c.bossHP == 0 ? CharaState::WaitingToDie : CharaState::Alive);
    }
}

}  // namespace
}  // namespace SkillsTest
