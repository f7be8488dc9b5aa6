// Bosses with the real skill classes: which skills they take, how a turn chooses between
// attack and skill by the stage's skill rate under the easy-degree limits, and the skill
// statistics of the role-playing avatar.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <typeindex>

#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/Engine/Skills/SkillsTestSupport.h"
#include "Config/CharaConfigMgr.h"
#include "Config/SkillConfig.h"

namespace SkillsTest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(SkillsBossTurn, BossesTakeSkillObjectsOfTheirRowsSkillIds) {
    struct Case {
        std::string name;
        EngineKind kind;
        int32_t row;
        std::vector<int32_t> answers;  // after the speed jitter
        std::vector<std::vector<int32_t>> ranges;
        std::vector<int32_t> taken;
    };
    const std::vector<Case> cases = {
        // Rank 4: one skill; the passive id 1 in the list gives none and the loop goes on.
        {"rank 4", EngineKind::Chess, 440, {0, 0}, {{-10, 11}, {0, 2}, {0, 1}}, {105}},
        {"rank 5", EngineKind::Chess, 450, {2, 0}, {{-10, 11}, {0, 3}, {0, 2}}, {102, 100}},
        {"avatar", EngineKind::RPG, 450, {1, 1, 0}, {{-10, 11}, {0, 3}, {0, 2}, {0, 1}}, {101, 102, 100}},
        {"other engines", EngineKind::Base, 450, {}, {{-10, 11}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillTables tables;
        std::unique_ptr<StoryWorld> world;
        std::unique_ptr<SkillsEngine> own;
        BaseEngine* engine = nullptr;
        if (c.kind == EngineKind::Chess) {
            world = MakeStoryWorld(proto::SD_Eazy);
            engine = world->engine.get();
        } else {
            own = std::make_unique<SkillsEngine>(5, 5, c.kind);
            engine = own.get();
        }
        ScriptedRandomSource& draws = Script(*engine);
        draws.Answer(0);
        for (int32_t answer : c.answers) {
            draws.Answer(answer);
        }
        const CharaConfig& row = CharaConfigMgr::Instance().Get(c.row);
        CheBoss* boss = engine->NewPiece<CheBoss>(row, 2, 2, row.Atk(), row.HP(), row.Spd(), engine);

        draws.ExpectAllUsed();
        EXPECT_EQ(Ranges(draws), c.ranges);
        ASSERT_EQ(boss->activeSkill.size(), c.taken.size());
        for (size_t i = 0; i < c.taken.size(); ++i) {
            EXPECT_EQ(boss->AllActive.at(i)->ID(), c.taken[i]);
            const BaseSkill& skill = *boss->activeSkill[i];
            EXPECT_EQ(std::type_index(typeid(skill)), std::type_index(SkillClass(c.taken[i])));
            EXPECT_EQ(skill.self, boss);
            EXPECT_EQ(skill.owner, boss);
            EXPECT_EQ(skill.cfg, boss->AllActive[i]);
        }
    }
}

// One boss turn of the story engine, whose fixture stage has a skill rate of 30.
struct TurnWorld {
    explicit TurnWorld(proto::StageDegree iDegree) : world(MakeStoryWorld(iDegree)), engine(*world->engine) {
        boss = PutBoss(engine, 450, 3, 3, Side::Enemy, {105, 102}, {.hp = 900, .maxHP = 1000});
        Put(engine, 310, 0, 0, Side::Player, {.hp = 100000});
        draws = &Script(engine);
    }

    // Runs the turn; true when a skill was used.
    bool Turn() {
        const size_t before = engine.Events.size();
        engine.BtlEngine()->actOrder = {boss};
        engine.BtlEngine()->ExecuteAct();
        return Count(engine, BtlEvtType::SkillName, before) > 0;
    }

    SkillTables tables;
    std::unique_ptr<StoryWorld> world;
    ChessEngine& engine;
    CheBoss* boss = nullptr;
    ScriptedRandomSource* draws = nullptr;
};

TEST(SkillsBossTurn, TheSkillRollUsesTheStageRate) {
    ASSERT_EQ(TurnWorld(proto::SD_Hard).engine.GetSkillRate(), 30);
    struct Case {
        int32_t roll;
        std::vector<ScriptedRandomSource::Draw> then;
        bool skill;
        std::string name;
    };
    const std::vector<Case> cases = {
        // Success: the skill draw, then the skill itself (armor from wounds: no draw).
        {30, {{0, 2, 1}}, true, "[\"Skill 102\"]"},
        // Failure: the target draw of a normal attack.
        {31, {{0, 1, 0}}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        TurnWorld turn(proto::SD_Hard);
        turn.draws->Roll(c.roll);
        for (const auto& draw : c.then) {
            turn.draws->Expect(draw.min, draw.max, draw.value);
        }
        EXPECT_EQ(turn.Turn(), c.skill);
        turn.draws->ExpectAllUsed();
        EXPECT_EQ(turn.boss->atkCount, c.skill ? 0 : 1);
        EXPECT_EQ(turn.boss->ActCounter, -50000);
        for (const BattleEvent& event : turn.engine.Events) {
            if (event.Type() == BtlEvtType::SkillName) {
                EXPECT_EQ(event.ExtrasText(), c.name);
            }
        }
    }
}

TEST(SkillsBossTurn, OnTheEasyDegreeSkillsWaitForFiveAttacksAndStopAfterTwo) {
    TurnWorld turn(proto::SD_Eazy);
    std::vector<bool> used;
    for (int32_t i = 0; i < 9; ++i) {
        turn.draws->Roll(1);
        // Attacks lock their target (one candidate), skills draw one of two.
        turn.draws->Answer(0);
        used.push_back(turn.Turn());
    }
    turn.draws->ExpectAllUsed();
    EXPECT_THAT(used, ElementsAre(false, false, false, false, false, true, true, false, false));
    EXPECT_EQ(turn.boss->easySklCount, 2);
    EXPECT_EQ(turn.boss->atkCount, 7);
}

TEST(SkillsBossTurn, TheAvatarKnowsNoEasyLimit) {
    SkillTables tables;
    SkillsEngine engine(5, 5, EngineKind::RPG, proto::SD_Eazy);
    engine.skillRate = 100;
    CheBoss* avatar = PutBoss(engine, 450, 2, 2, Side::Player, {105});
    Put(engine, 310, 0, 0, Side::Enemy);
    ScriptedRandomSource& draws = Script(engine);
    draws.Roll(100).Expect(0, 1, 0);
    engine.BtlEngine()->actOrder = {avatar};
    engine.BtlEngine()->ExecuteAct();
    draws.ExpectAllUsed();
    EXPECT_EQ(Count(engine, BtlEvtType::SkillName), 1u);
}

// The avatar's skills record under its own line, one child per skill id; other engines
// record none.
TEST(SkillsBossTurn, OnlyTheRolePlayingEngineKeepsSkillStatistics) {
    for (EngineKind kind : {EngineKind::RPG, EngineKind::Base}) {
        SCOPED_TRACE(static_cast<int32_t>(kind));
        SkillTables tables;
        SkillsEngine engine(5, 5, kind);
        CheBoss* avatar = PutBoss(engine, 450, 2, 2, Side::Player, {103, 102, 109, 106}, {.hp = 600, .maxHP = 1000});
        Put(engine, 310, 1, 1, Side::Enemy);
        Put(engine, 310, 2, 3, Side::Enemy);
        ScriptedRandomSource& draws = Script(engine);
        draws.Expect(0, 2, 0).Expect(0, 1, 0);
        for (size_t i = 0; i < 4; ++i) {
            SkillOf(*avatar, i).Execute();
        }
        draws.ExpectAllUsed();

        DataCollector* line = engine.BtlEngine()->FindCharaData(450);
        ASSERT_NE(line, nullptr);
        // The whirl's two hits count as the avatar's own damage in every engine.
        EXPECT_EQ(line->Damage(), 100);
        std::vector<std::array<int32_t, 4>> children;
        for (const DataCollector* child : line->SkillData) {
            children.push_back({child->DataID(), child->Damage(), child->Armor(), child->Cure()});
        }
        if (kind == EngineKind::RPG) {
            // Whirl 2 x 50; armor 50% of 400; shield wall 2 enemies x 20; devour two maxima of 100.
            EXPECT_THAT(children,
                        ElementsAre(std::array<int32_t, 4>{103, 100, 0, 0}, std::array<int32_t, 4>{102, 0, 200, 0},
                                    std::array<int32_t, 4>{109, 0, 40, 0}, std::array<int32_t, 4>{106, 0, 0, 200}));
        } else {
            EXPECT_TRUE(children.empty());
        }
    }
}

}  // namespace
}  // namespace SkillsTest
