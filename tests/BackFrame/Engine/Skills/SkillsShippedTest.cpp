// The shipped tables and the skill classes agree: every active skill id has its class and
// a row that carries what the class reads, every boss can take its skills, and every boss
// uses each of its skills in a fight; one boss wave of a shipped stage is fought to its end
// with skills in play.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <typeindex>

#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/BattleFrame/Skill/SkillFactory.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/Engine/Skills/SkillsTestSupport.h"
#include "Config/CharaConfigMgr.h"
#include "Config/EnemyConfigMgr.h"
#include "Config/SkillConfigMgr.h"

namespace SkillsTest {
namespace {

constexpr int32_t kFirstSkill = 100;
constexpr int32_t kLastSkill = 123;

// How many parameters each class reads (107 and 120 hand theirs to their buff).
const std::map<int32_t, size_t> kParaCounts = {
    {100, 1}, {101, 2}, {102, 1}, {103, 1}, {104, 1}, {105, 1}, {106, 1}, {107, 1},
    {108, 1}, {109, 1}, {110, 4}, {111, 1}, {112, 1}, {113, 2}, {114, 1}, {115, 2},
    {116, 2}, {117, 1}, {118, 1}, {119, 1}, {120, 1}, {121, 1}, {122, 1}, {123, 1},
};

bool IsActiveSkillID(int32_t iID) { return iID >= kFirstSkill && iID <= kLastSkill; }

// The avatars (camps 4 and 5) and every wave leader of rank 4 or more: the bosses.
std::vector<const CharaConfig*> ShippedBosses() {
    std::set<int32_t> ids;
    for (const CharaConfig* row : CharaConfigMgr::Instance().GetAllBosses()) {
        ids.insert(row->ID());
    }
    const EnemyConfigMgr& waves = EnemyConfigMgr::Instance();
    for (int32_t wave : waves.allKeys) {
        for (int32_t id : waves.Get(wave).BossPool()) {
            if (CharaConfigMgr::Instance().Get(id).Rank() > 3) {
                ids.insert(id);
            }
        }
    }
    std::vector<const CharaConfig*> rows;
    for (int32_t id : ids) {
        rows.push_back(&CharaConfigMgr::Instance().Get(id));
    }
    return rows;
}

// Ten rank-1 characters of the two playable camps on rows 0 and 1.
void PutPlayerSide(BaseEngine& ioEngine) {
    int32_t col = 0;
    for (int32_t id : {110, 111, 112, 113, 114, 210, 211, 212, 213, 214}) {
        Put(ioEngine, id, col / 5, col % 5, Side::Player);
        ++col;
    }
}

class SkillsShipped : public ::testing::Test {
protected:
    SkillTables tables{TestSupport::ShippedAssets()};
};

TEST_F(SkillsShipped, EveryActiveSkillHasItsClassAndARowItCanRead) {
    SkillsEngine engine;
    CheBoss* boss = PutBoss(engine, ShippedBosses().at(0)->ID(), 2, 2, Side::Enemy, {});
    const SkillConfigMgr& skills = SkillConfigMgr::Instance();
    for (int32_t id = kFirstSkill; id <= kLastSkill; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(skills.Contains(id));
        const SkillConfig& row = skills.Get(id);
        EXPECT_EQ(row.Type(), SkillType::Active);
        EXPECT_NO_THROW((row.Name(), row.Des()));
        EXPECT_GE(row.Paras().size(), kParaCounts.at(id));
        std::unique_ptr<BaseSkill> skill = MakeSkill(row, boss);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(std::type_index(typeid(*skill)), std::type_index(SkillClass(id)));
    }
    // An id outside the range makes no skill.
    for (int32_t id : skills.allKeys) {
        if (!IsActiveSkillID(id)) {
            EXPECT_EQ(MakeSkill(skills.Get(id), boss), nullptr) << id;
        }
    }
}

TEST_F(SkillsShipped, SkillParametersNameRowsThatExist) {
    const SkillConfigMgr& skills = SkillConfigMgr::Instance();
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    // Squares of side p0 need a side of at least 1.
    for (int32_t id : {103, 112, 117}) {
        EXPECT_GE(skills.Get(id).Paras().at(0), 1) << id;
    }
    // The healers' levels p1 to p2 (and 1 on the easy degree) name rows 211, 221, ...: the
    // level draw needs p1 <= p2 + 1.
    const std::vector<int32_t>& healers = skills.Get(110).Paras();
    EXPECT_GE(healers.at(0), 1);
    EXPECT_LE(healers.at(1), healers.at(2) + 1);
    EXPECT_GE(healers.at(1), 1);
    EXPECT_LE(healers.at(2), 5);
    for (int32_t level = 1; level <= std::max(1, healers.at(2)); ++level) {
        EXPECT_TRUE(charas.Contains(level * 10 + 201)) << "level " << level;
    }
    EXPECT_GE(healers.at(3), 1);
    // The transformation, the two summons.
    EXPECT_TRUE(charas.Contains(skills.Get(113).Paras().at(1)));
    EXPECT_TRUE(charas.Contains(skills.Get(114).Paras().at(0)));
    EXPECT_TRUE(charas.Contains(skills.Get(115).Paras().at(1)));
}

TEST_F(SkillsShipped, EveryBossTakesAsManySkillsAsItMay) {
    const std::vector<const CharaConfig*> bosses = ShippedBosses();
    ASSERT_FALSE(bosses.empty());
    for (const CharaConfig* row : bosses) {
        SCOPED_TRACE(row->ID());
        const std::vector<int32_t>& ids = row->ASkls();
        EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), IsActiveSkillID));
        EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
        // Avatars take 3 in the role-playing engine; a story boss takes rank - 3.
        const bool avatar = row->Camp() == proto::Cp_ChiefNpc || row->Camp() == proto::Cp_BossNpc;
        EXPECT_GE(ids.size(), avatar ? 3u : static_cast<size_t>(row->Rank() - 3));

        for (int32_t seed = 1; seed <= 3; ++seed) {
            auto world = MakeStoryWorld(proto::SD_Hard, 105, seed);
            CheBoss* boss = world->engine->NewPiece<CheBoss>(*row, 3, 3, 0, 0, 0, world->engine.get());
            EXPECT_EQ(boss->activeSkill.size(), static_cast<size_t>(row->Rank() - 3));
        }
        if (avatar) {
            SkillsEngine engine(5, 5, EngineKind::RPG);
            engine.gameRandom = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback, 1);
            CheBoss* boss = engine.NewPiece<CheBoss>(*row, 2, 2, row->Atk(), row->HP(), row->Spd(), &engine);
            EXPECT_EQ(boss->activeSkill.size(), 3u);
        }
    }
}

// Each boss of the shipped tables, holding one of its skills at a time, fights ten rank-1
// characters of stage 105 on the hard degree with a skill rate of 100 until one side is
// gone: the skill runs with the shipped parameters and the battle ends.
TEST_F(SkillsShipped, EveryBossUsesEachOfItsSkillsInAFight) {
    for (const CharaConfig* row : ShippedBosses()) {
        for (int32_t id : row->ASkls()) {
            SCOPED_TRACE(std::to_string(row->ID()) + " with skill " + std::to_string(id));
            auto world = MakeStoryWorld(proto::SD_Hard, 105, row->ID() + id);
            ChessEngine& engine = *world->engine;
            engine.SkillRate = 100;
            PutPlayerSide(engine);
            CheBoss* boss = PutBoss(engine, row->ID(), 4, 4, Side::Enemy, {id});
            const std::string name = "[\"" + SkillOf(*boss).cfg->Name() + "\"]";

            engine.BtlEngine()->CreateBattle();

            size_t uses = 0;
            for (const BattleEvent& event : engine.Events) {
                EXPECT_NE(event.Type(), BtlEvtType::Debug) << event.ExtrasText();
                if (event.Type() == BtlEvtType::SkillName) {
                    EXPECT_EQ(event.Source(), boss);
                    EXPECT_EQ(event.ExtrasText(), name);
                    ++uses;
                }
            }
            EXPECT_GE(uses, 1u);
            ASSERT_FALSE(engine.Events.empty());
            EXPECT_EQ(engine.Events.back().Type(), BtlEvtType::BattleData);
        }
    }
}

// Each avatar, holding one of its skills at a time, fights the first role-playing stage's
// group with a skill rate of 100 in the role-playing engine: its summons come from that
// engine's own piece creation, and the skills that strike, heal or arm record their
// statistics under the avatar's line.
TEST_F(SkillsShipped, EveryAvatarUsesEachOfItsSkillsInARolePlayingFight) {
    const std::set<int32_t> recording = {101, 106, 108, 109, 111, 112, 117, 121, 122};
    for (const CharaConfig* row : CharaConfigMgr::Instance().GetAllBosses()) {
        for (int32_t id : row->ASkls()) {
            SCOPED_TRACE(std::to_string(row->ID()) + " with skill " + std::to_string(id));
            proto::UserData record;
            proto::RPGData& data = *record.mutable_rpg_data();
            data.set_stage_id(10000);
            data.set_atk(100);
            data.set_hp(2000);
            data.set_spd(500);
            data.set_skl_rate(100);
            data.set_p_skl_ct(1);
            data.set_step_ct(10);
            data.set_che_atk(100);
            data.set_che_hp(100);
            data.set_che_spd(100);
            proto::GameInput input;
            input.set_rand_seed(static_cast<uint32_t>(row->ID() + id));
            input.set_stage_id(10000);
            input.set_avatar_id(static_cast<uint32_t>(row->ID()));
            // 443 to 445 and 551 lead the second camp.
            const bool second = (row->ID() >= 443 && row->ID() <= 445) || row->ID() == 551;
            input.set_player_camp(second ? proto::Cp_GodOfDeath : proto::Cp_BloodyKnight);
            input.set_stage_degree(proto::SD_Hard);
            *input.mutable_rpg_input() = data;
            EngineSetup setup;
            setup.Player = PlayerRecordLink{[&record]() -> proto::UserData& { return record; }, [] {}};
            RPGEngine engine(input, std::move(setup));
            CheBoss* avatar = engine.Avatar();
            ASSERT_NE(avatar, nullptr);
            ASSERT_EQ(avatar->activeSkill.size(), 3u);
            const SkillConfig& skillRow = SkillConfigMgr::Instance().Get(id);
            avatar->activeSkill = {engine.AdoptEffect(MakeSkill(skillRow, avatar))};
            avatar->AllActive = {&skillRow};
            const size_t start = engine.Events.size();

            engine.GoBattle();

            size_t uses = 0;
            size_t results = 0;
            for (size_t i = start; i < engine.Events.size(); ++i) {
                const BattleEvent& event = engine.Events[i];
                EXPECT_NE(event.Type(), BtlEvtType::Debug) << event.ExtrasText();
                uses += event.Type() == BtlEvtType::SkillName && event.Source() == avatar ? 1 : 0;
                results += event.Type() == BtlEvtType::GameResult ? 1 : 0;
            }
            EXPECT_GE(uses, 1u);
            EXPECT_EQ(results, 1u);
            if (recording.count(id) > 0) {
                const DataCollector* line = engine.BtlEngine()->FindCharaData(avatar->id);
                ASSERT_NE(line, nullptr);
                EXPECT_TRUE(std::any_of(line->SkillData.begin(), line->SkillData.end(),
                                        [&](const DataCollector* child) { return child->DataID() == id; }));
            }
        }
    }
}

// The last wave of stage 105 (boss 551 and its minions) fought from the step that brings
// it to the end of the battle and the stage's result, on both degrees and several seeds.
struct WaveResult {
    std::vector<std::string> events;
    size_t skills = 0;
    bool easyLimitsHeld = true;
};

WaveResult FightLastWave(proto::StageDegree iDegree, int32_t iSeed) {
    proto::UserData record;
    proto::GameInput input;
    input.set_rand_seed(static_cast<uint32_t>(iSeed));
    input.set_stage_id(105);
    input.set_stage_degree(iDegree);
    EngineSetup setup;
    setup.Player = PlayerRecordLink{[&record]() -> proto::UserData& { return record; }, [] {}};
    // The shipped draw source; the opening's pieces stay on the board.
    ChessEngine stage(input, std::move(setup));
    const int32_t wave = iDegree == proto::SD_Hard ? 1059 : 1054;
    stage.nextRound.clear();
    stage.allEnemies = {wave};
    stage.CreateNextRound();
    CheBoss* boss = stage.nextRound.at(0)->AsBoss();
    EXPECT_NE(boss, nullptr);
    EXPECT_EQ(boss != nullptr ? boss->id : 0, 551);
    const size_t start = stage.Events.size();
    stage.SetRestStep(0);

    WaveResult result;
    int32_t bossAttacks = 0;
    for (size_t i = start; i < stage.Events.size(); ++i) {
        const BattleEvent& event = stage.Events[i];
        EXPECT_NE(event.Type(), BtlEvtType::Debug) << event.ExtrasText();
        if (event.Type() == BtlEvtType::CharaAttack && event.Source() == boss) {
            ++bossAttacks;
        }
        if (event.Type() == BtlEvtType::SkillName) {
            ++result.skills;
            if (iDegree == proto::SD_Eazy && (bossAttacks < 5 || result.skills > 2)) {
                result.easyLimitsHeld = false;
            }
        }
        result.events.push_back(Describe(event));
    }
    EXPECT_EQ(stage.Events.back().Type(), BtlEvtType::BattleData);
    EXPECT_TRUE(stage.allCharas.empty() || stage.nextRound.empty());
    return result;
}

TEST_F(SkillsShipped, TheLastWaveOfAStageIsFoughtToItsEndWithSkills) {
    for (proto::StageDegree degree : {proto::SD_Hard, proto::SD_Eazy}) {
        size_t skills = 0;
        for (int32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::to_string(degree) + " seed " + std::to_string(seed));
            const WaveResult result = FightLastWave(degree, seed);
            EXPECT_TRUE(result.easyLimitsHeld);
            skills += result.skills;
        }
        EXPECT_GT(skills, 0u) << degree;
    }
    // The same input gives the same fight.
    EXPECT_EQ(FightLastWave(proto::SD_Hard, 3).events, FightLastWave(proto::SD_Hard, 3).events);
}

}  // namespace
}  // namespace SkillsTest
