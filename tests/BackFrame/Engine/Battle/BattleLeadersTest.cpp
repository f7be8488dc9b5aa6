// Wave leaders and bosses: the passives of hard-degree leaders, the draws of a boss's
// active skills, the easy-degree skill rule and the boss footprint.

#include <gtest/gtest.h>

#include <algorithm>

#include "BackFrame/Engine/Battle/BattleTestBuffs.h"
#include "BackFrame/Engine/Battle/BattleTestSupport.h"
#include "Config/SkillConfigMgr.h"

namespace BattleTest {
namespace {

using Draws = std::vector<std::array<int32_t, 2>>;

// Keeps the bounds of each logged draw, in draw order. The upper bound is exclusive, so {0, 3} is
// a pick among three candidates and {0, 1} has a single outcome.
Draws RangesOf(const ScriptedRandomSource& iSource) {
    Draws ranges;
    for (const auto& draw : iSource.Log()) {
        ranges.push_back({draw.min, draw.max});
    }
    return ranges;
}

std::vector<int32_t> IdsOf(const std::vector<const SkillConfig*>& iRows) {
    std::vector<int32_t> ids;
    for (const SkillConfig* row : iRows) {
        ids.push_back(row->ID());
    }
    return ids;
}

// The middle digit of the id is the rank, so 450 takes three passives, 440 two and 430 one. The
// picks are indexes into the pool that is left, not passive ids. For 450, index 0 of ten takes 1
// and drops 2 and 3; index 2 of the remaining 4 to 10 takes 6 and drops 7; index 3 of 4, 5, 8, 9,
// 10 takes 9.
TEST(BattleLeaders, HardLeadersDrawRankMinusTwoPassivesWithoutExclusions) {
    BattleTables tables;
    struct Case {
        int32_t id;
        std::vector<int32_t> picks;
        Draws ranges;
        std::vector<int32_t> taken;
        LockChara lockWay;
    };
    // Exclusion also works backwards. For 440, index 9 takes 10, and row 9, which names 10, leaves
    // the pool with it. The second range is therefore 8 rather than 9, and index 1 is row 2.
    const std::vector<Case> cases = {
        // Row 1 excludes 2 and 3, 6 excludes 7, 9 excludes 10: the pool shrinks by both.
        {450, {0, 2, 3}, {{-10, 11}, {0, 10}, {0, 7}, {0, 5}}, {1, 6, 9}, LockChara::LeastHPEnemy},
        {440, {9, 1}, {{-10, 11}, {0, 10}, {0, 8}}, {10, 2}, LockChara::LeastDisEnemy},
        {430, {4}, {{-10, 11}, {0, 10}}, {5}, LockChara::RandomEnemy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto world = MakeChessWorld(proto::SD_Hard);
        ChessEngine& engine = *world->engine;
        ScriptedRandomSource& draws = Script(engine);
        // The constructor draws the speed jitter first, so its answer has to be queued ahead of
        // the passive picks.
        draws.Answer(0);
        for (int32_t pick : c.picks) {
            draws.Answer(pick);
        }
        CheChief* chief =
            engine.NewPiece<CheChief>(CharaConfigMgr::Instance().Get(c.id), -1, -1, 0, 0, 0, &engine);
        draws.ExpectAllUsed();
        EXPECT_EQ(RangesOf(draws), c.ranges);
        EXPECT_EQ(IdsOf(chief->AllPassive), c.taken);
        EXPECT_EQ(chief->LockWay(), c.lockWay);
    }
}

TEST(BattleLeaders, NoPassiveTakenExcludesAnEarlierOne) {
    BattleTables tables;
    auto world = MakeChessWorld(proto::SD_Hard);
    ChessEngine& engine = *world->engine;
    for (int32_t seed = 1; seed <= 40; ++seed) {
        engine.gameRandom = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback, seed);
        CheChief* chief = engine.NewPiece<CheChief>(CharaConfigMgr::Instance().Get(450), -1, -1, 0, 0, 0, &engine);
        // The exact count comes first: with fewer than two passives the pair loops below would
        // compare nothing and pass.
        ASSERT_EQ(chief->AllPassive.size(), 3u) << seed;
        // Both orders of a pair are checked, so an exclusion listed on just one of the two rows is
        // still caught.
        for (size_t i = 0; i < chief->AllPassive.size(); ++i) {
            for (size_t j = 0; j < chief->AllPassive.size(); ++j) {
                if (i == j) {
                    continue;
                }
                const auto& excluded = chief->AllPassive[i]->MutualExclusion();
                EXPECT_EQ(std::count(excluded.begin(), excluded.end(), chief->AllPassive[j]->ID()), 0) << seed;
                EXPECT_NE(chief->AllPassive[i], chief->AllPassive[j]) << seed;
            }
        }
    }
}

// Kind and degree must both fit: the chess engine here is on the easy degree, and the two hard
// engines are of another kind. Row 450 would take three passives if both held.
TEST(BattleLeaders, OnlyTheHardStoryEngineGivesPassives) {
    BattleTables tables;
    auto easy = MakeChessWorld(proto::SD_Eazy);
    TestEngine baseHard(5, 5, EngineKind::Base, proto::SD_Hard);
    TestEngine rpgHard(5, 5, EngineKind::RPG, proto::SD_Hard);
    for (BaseEngine* engine : std::vector<BaseEngine*>{easy->engine.get(), &baseHard, &rpgHard}) {
        ScriptedRandomSource& draws = Script(*engine);
        draws.Expect(-10, 11, 0);
        CheChief* chief = engine->NewPiece<CheChief>(CharaConfigMgr::Instance().Get(450), -1, -1, 0, 0, 0, engine);
        draws.ExpectAllUsed();
        EXPECT_TRUE(chief->AllPassive.empty());
    }
}

TEST(BattleLeaders, APassiveIsRecordedAndSetsATargetingRule) {
    BattleTables tables;
    TestEngine engine;
    // A Base engine gives no passives at creation, so the list checked at the end holds just the
    // rows executed here.
    CheChief* chief = Make<CheChief>(engine, 430, 0, 0, Side::Enemy);
    const SkillConfigMgr& skills = SkillConfigMgr::Instance();
    chief->ExecutePassive(skills.Get(3));
    EXPECT_EQ(chief->LockWay(), LockChara::LeastLvEnemy);
    chief->ExecutePassive(skills.Get(200));  // no rule: only recorded
    // A later rule replaces the earlier one, while the record keeps all rows in call order.
    chief->ExecutePassive(skills.Get(2));
    EXPECT_EQ(chief->LockWay(), LockChara::LeastDisEnemy);
    EXPECT_EQ(IdsOf(chief->AllPassive), (std::vector<int32_t>{3, 200, 2}));
    EXPECT_TRUE(engine.Events.empty());
}

// After the jitter, a boss in the story or role-playing engine draws its candidates without
// replacement: ranges of 3, 2, 1 at rank 5 and 2, 1 at rank 4. The Base engine stops after the
// jitter.
TEST(BattleLeaders, ABossDrawsItsSkillCandidatesByEngineAndRank) {
    BattleTables tables;
    struct Case {
        const char* name;
        std::function<BaseEngine*()> engine;
        int32_t id;
        std::vector<int32_t> answers;
        Draws ranges;
    };
    // The owners live outside the cases because each factory returns a bare pointer; an engine
    // owned inside the lambda would be gone before the loop used it.
    std::unique_ptr<ChessWorld> easy;
    std::unique_ptr<ChessWorld> hard;
    std::unique_ptr<TestEngine> base;
    std::unique_ptr<TestEngine> rpg;
    auto easyEngine = [&]() -> BaseEngine* {
        easy = MakeChessWorld(proto::SD_Eazy);
        return easy->engine.get();
    };
    const std::vector<Case> cases = {
        // Candidate ids outside 100 to 123 give no skill, so every candidate is drawn.
        {"story rank 5", easyEngine, 550, {0, 2, 1, 0}, {{-10, 11}, {0, 3}, {0, 2}, {0, 1}}},
        {"story rank 4", easyEngine, 540, {0, 1, 0}, {{-10, 11}, {0, 2}, {0, 1}}},
        {"story, no candidates", easyEngine, 551, {0}, {{-10, 11}}},
        {"story hard rank 4: passives first",
         [&]() -> BaseEngine* {
             // Rank 4 gives two passives: index 0 takes row 1, which drops 2 and 3 and leaves 7 of
             // 10. The two skill candidates are drawn after that.
             hard = MakeChessWorld(proto::SD_Hard);
             return hard->engine.get();
         },
         540, {0, 0, 0, 0, 0}, {{-10, 11}, {0, 10}, {0, 7}, {0, 2}, {0, 1}}},
        {"other engine",
         [&]() -> BaseEngine* {
             base = std::make_unique<TestEngine>();
             return base.get();
         },
         550, {0}, {{-10, 11}}},
        {"role-playing engine",
         [&]() -> BaseEngine* {
             // The jitter is answered with 10 in this case, so the speed of 99 checked below shows
             // that it has no effect here.
             rpg = std::make_unique<TestEngine>(5, 5, EngineKind::RPG);
             return rpg.get();
         },
         550, {10, 0, 0, 0}, {{-10, 11}, {0, 3}, {0, 2}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseEngine* engine = c.engine();
        ScriptedRandomSource& draws = Script(*engine);
        for (int32_t answer : c.answers) {
            draws.Answer(answer);
        }
        CheBoss* boss = engine->NewPiece<CheBoss>(CharaConfigMgr::Instance().Get(c.id), -1, -1, 77, 888, 99, engine);
        draws.ExpectAllUsed();
        EXPECT_EQ(RangesOf(draws), c.ranges);
        EXPECT_TRUE(boss->activeSkill.empty());
        EXPECT_TRUE(boss->AllActive.empty());
        if (engine->Kind() == EngineKind::RPG) {
            // The avatar keeps exactly the given values, whatever the row and the jitter say.
            EXPECT_EQ(boss->Atk(), 77);
            EXPECT_EQ(boss->HP(), 888);
            EXPECT_EQ(boss->MaxHP(), 888);
            EXPECT_EQ(boss->Speed(), 99);
        } else {
            // The 888 and 99 passed in do not show up on these engines: maximum hit points and
            // speed are 1000 and 100, with the jitter answered by 0.
            EXPECT_EQ(boss->Atk(), 77);
            EXPECT_EQ(boss->MaxHP(), 1000);
            EXPECT_EQ(boss->Speed(), 100);
        }
    }
}

// The attack count is compared, not spent: a skill leaves atkCount alone and raises easySklCount
// on the easy degree only. Four attacks lead to a fifth, five to a skill, and after two skills the
// boss attacks again. Without skills it does neither.
TEST(BattleLeaders, OnTheEasyDegreeABossAttacksUntilItHasAttackedFiveTimes) {
    BattleTables tables;
    struct Case {
        const char* name;
        bool easy;
        int32_t skills;
        int32_t atkCount;
        int32_t easyUsed;
        bool usesSkill;
        int32_t easyUsedAfter;
    };
    const std::vector<Case> cases = {
        {"normal degree", false, 2, 0, 0, true, 0},
        {"easy, 4 attacks", true, 2, 4, 0, false, 0},
        {"easy, 5 attacks", true, 2, 5, 0, true, 1},
        {"easy, second skill", true, 2, 9, 1, true, 2},
        {"easy, skills used up", true, 2, 9, 2, false, 2},
        {"no skills", false, 0, 0, 0, false, 0},
        {"easy, no skills", true, 0, 9, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine engine;
        CheBoss* boss = Make<CheBoss>(engine, 551, 2, 2, Side::Enemy, {.atk = 10});
        CheChara* target = Make(engine, 110, 0, 0, Side::Player, {.hp = 100});
        // This rule finds its target without a draw, which leaves the skill index as the one draw
        // to script.
        boss->lockWay = LockChara::MostHPEnemy;
        std::vector<CountingSkill*> skills;
        for (int32_t i = 0; i < c.skills; ++i) {
            skills.push_back(engine.NewEffect<CountingSkill>(SkillConfigMgr::Instance().Get(200 + i), boss));
            boss->activeSkill.push_back(skills.back());
        }
        boss->atkCount = c.atkCount;
        boss->easySklCount = c.easyUsed;
        ScriptedRandomSource& draws = Script(engine);
        if (c.usesSkill) {
            // Index 1 of two skills: row 201 has to run and row 200 must not.
            draws.Expect(0, 2, 1);
        }
        boss->DoSkill(c.easy);
        draws.ExpectAllUsed();
        const bool attacked = c.skills > 0 && !c.usesSkill;
        EXPECT_EQ(target->HP(), attacked ? 90 : 100);
        EXPECT_EQ(boss->atkCount, c.atkCount + (attacked ? 1 : 0));
        EXPECT_EQ(boss->easySklCount, c.easyUsedAfter);
        if (c.usesSkill) {
            EXPECT_EQ(skills.at(1)->uses, 1);
            EXPECT_EQ(skills.at(0)->uses, 0);
            EXPECT_EQ(Describe(engine), std::vector<std::string>{"SkillName 0 551@(2,2) - [\"Slash\"]"});
        }
    }
}

// The square reaches one cell from the boss in each direction. At (0,0) only (0,0), (0,1), (1,0)
// and (1,1) lie on the board, so 16 cells less 4 leave 12.
TEST(BattleLeaders, TheFootprintIsTheClippedSquareAroundTheBoss) {
    BattleTables tables;
    TestEngine engine(4, 4);
    CheBoss* corner = Make<CheBoss>(engine, 551, 0, 0, Side::Enemy);
    CellList cells = engine.GetPosAsRect(1, 1, 3);
    cells.push_back({1, 1});
    corner->RemovePositionAroundBoss(cells);
    EXPECT_EQ(cells, (CellList{{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 0}, {3, 1}, {3, 2},
                               {3, 3}}));

    ScriptedRandomSource& draws = Script(engine);
    // The draw is an index into those twelve cells, and 11 is the last one, (3,3).
    draws.Expect(0, 12, 11);
    EXPECT_EQ(corner->FindEmptyByBoss(), (Cell{3, 3}));
    draws.ExpectAllUsed();

    TestEngine small(3, 3);
    // From the centre of a 3 by 3 board the square covers all nine cells, so there is nothing to
    // draw from and the source gets no answers.
    CheBoss* centre = Make<CheBoss>(small, 551, 1, 1, Side::Enemy);
    Script(small);
    EXPECT_EQ(centre->FindEmptyByBoss(), std::nullopt);
}

}  // namespace
}  // namespace BattleTest
