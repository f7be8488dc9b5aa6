// The shipped tables against the buff classes: every buff id has its row or its maker, every
// effect row has a class or a bonus of the store, every class row reads parameters that exist
// and can serve a class its timing lets through, and the story stages' leaders take passives.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"
#include "BackFrame/Engine/Buffs/BuffsTestSupport.h"
#include "Config/BuffConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/SkillConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "PB/GameParameter.h"

namespace BuffsTest {
namespace {

class BuffsContent : public ::testing::Test {
protected:
    void SetUp() override {
        env_.UseResourceRoot(TestSupport::ShippedAssets());
        Velmont::ConfigTables::InitAll();
    }

    static std::set<int32_t> FactoryIDs() {
        std::set<int32_t> ids;
        for (const auto& entry : FactoryTable()) {
            ids.insert(entry.first);
        }
        return ids;
    }

    TestSupport::ScopedDataEnv env_;
};

// The effects the store turns into counters instead of buffs.
bool IsStoreBonus(int32_t iID) {
    return (iID >= 100 && iID <= 104) || (iID >= 200 && iID <= 202) || (iID >= 350 && iID <= 369) ||
           (iID >= 450 && iID <= 469);
}

// Buffs made by code: undo buffs, leaders' passives and bosses' skills, which have no effect row.
bool IsCodeMade(int32_t iID) {
    return iID == 2 || iID == 3 || (iID >= 4 && iID <= 10) || iID == 107 || iID == 110 || iID == 120;
}

// How many parameters each class reads (a class that reads none still gets one entry).
int32_t ParasRead(int32_t iID) {
    static const std::map<int32_t, int32_t> reads = {
        {300, 2}, {301, 2}, {302, 3}, {303, 3}, {304, 3}, {305, 1}, {306, 2}, {307, 2}, {308, 4}, {309, 3},
        {310, 3}, {311, 3}, {312, 3}, {313, 3}, {314, 3}, {400, 1}, {401, 3}, {402, 1}, {403, 4}, {404, 2},
        {405, 3}, {406, 3}, {407, 3}, {408, 3}, {409, 3}, {410, 2}, {411, 2}, {412, 4}, {413, 4}, {414, 2},
    };
    auto it = reads.find(iID);
    return it != reads.end() ? it->second : 1;
}

TEST_F(BuffsContent, EveryBuffIdHasItsRowOrItsMakerAndEveryRowItsClassOrBonus) {
    const BuffConfigMgr& buffs = BuffConfigMgr::Instance();
    const SkillConfigMgr& skills = SkillConfigMgr::Instance();
    for (int32_t id : FactoryIDs()) {
        SCOPED_TRACE("buff " + std::to_string(id));
        if (!IsCodeMade(id)) {
            EXPECT_TRUE(buffs.Contains(id));
            continue;
        }
        // A row for a code-made id would be an offer that buys nothing.
        EXPECT_FALSE(buffs.Contains(id));
        if (id >= 4 && id <= 10) {
            ASSERT_TRUE(skills.Contains(id));
            EXPECT_EQ(skills.Get(id).Type(), SkillType::Passive);
        } else if (id >= 100) {
            ASSERT_TRUE(skills.Contains(id));
            EXPECT_EQ(skills.Get(id).Type(), SkillType::Active);
        }
    }
    const std::set<int32_t> classes = FactoryIDs();
    for (int32_t id : buffs.allKeys) {
        EXPECT_TRUE(classes.count(id) == 1 || IsStoreBonus(id)) << "effect row " << id << " does nothing";
    }
}

TEST_F(BuffsContent, EffectRowsReadParametersTheyHaveAndNameRowsThatExist) {
    const BuffConfigMgr& buffs = BuffConfigMgr::Instance();
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    for (int32_t id : buffs.allKeys) {
        SCOPED_TRACE("effect " + std::to_string(id));
        const BuffConfig& row = buffs.Get(id);
        EXPECT_GE(static_cast<int32_t>(row.Paras().size()), ParasRead(id));
        for (int32_t related : row.Related()) {
            ASSERT_TRUE(charas.Contains(related)) << related;
            EXPECT_EQ(charas.Get(related).Rank(), 1) << related;
        }
        for (int32_t excluded : row.MutualExclusion()) {
            EXPECT_TRUE(buffs.Contains(excluded)) << excluded;
        }
        if (id >= 300 && id < 400) {
            EXPECT_EQ(row.Camp(), proto::Cp_BloodyKnight);
        } else if (id >= 400 && id < 500) {
            EXPECT_EQ(row.Camp(), proto::Cp_GodOfDeath);
        }
        // A class feature is bought once.
        EXPECT_EQ(row.Unique(), !IsStoreBonus(id) || id < 200);
    }
}

TEST_F(BuffsContent, ClassRowsServeAClassTheirTimingLetsThrough) {
    const BuffConfigMgr& buffs = BuffConfigMgr::Instance();
    auto p = [&](int32_t iID, size_t iIndex) { return buffs.Get(iID).Paras().at(iIndex); };
    auto in = [](int32_t iValue, std::set<int32_t> iAllowed) { return iAllowed.count(iValue) == 1; };
    // Death rattles of camp 1: Swordsman, Guard, Assassin; two copies must serve different
    // classes, or the second finds the cell already taken.
    EXPECT_TRUE(in(p(300, 1), {0, 1, 3}));
    EXPECT_TRUE(in(p(301, 1), {0, 1, 3}));
    EXPECT_NE(p(300, 1), p(301, 1));
    // First moves of camp 1: every class but the Assassin.
    for (int32_t id : {303, 304, 310, 311}) {
        EXPECT_TRUE(in(p(id, 2), {0, 1, 2, 4})) << id;
    }
    // The pictures of the opening shot belong to Archers and Knights.
    EXPECT_TRUE(in(p(303, 2), {2, 4}));
    EXPECT_TRUE(in(p(304, 2), {2, 4}));
    for (int32_t id : {312, 313}) {
        EXPECT_TRUE(in(p(id, 0), {0, 1, 2, 3, 4, 5, 6, 50})) << id;
        EXPECT_TRUE(in(p(id, 1), {0, 1, 2, 3, 4})) << id;
        EXPECT_TRUE(in(p(id, 2), {1, 2})) << id;
    }
    for (int32_t id : {405, 406, 407}) {
        EXPECT_TRUE(in(p(id, 2), {0, 1, 2, 3, 4})) << id;
    }
    // Double hits of camp 2: Priest and Reaper; the record id follows the Priest's digit.
    EXPECT_EQ(p(408, 2), 1);
    EXPECT_EQ(p(409, 2), 4);
    // Battle cries of camp 2: Wizard, Psychic, Alchemist.
    EXPECT_TRUE(in(p(412, 3), {0, 2, 3}));
    EXPECT_TRUE(in(p(413, 3), {0, 2, 3}));
    // Draw ranges that cannot be inverted, even at rank 1.
    EXPECT_LE(p(403, 0), p(403, 1) + 1);
    EXPECT_LE(p(408, 0), p(408, 1) + 1);
    EXPECT_LE(p(409, 0), p(409, 1) + 1);
}

TEST_F(BuffsContent, TheCharacterRowsTheClassesComputeExist) {
    const BuffConfigMgr& buffs = BuffConfigMgr::Instance();
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    for (int32_t id : {300, 301}) {
        const int32_t ranks = buffs.Get(id).Paras().at(0);
        const int32_t type = buffs.Get(id).Paras().at(1);
        for (int32_t rank = ranks + 1; rank <= 5; ++rank) {
            const int32_t dying = 100 + rank * 10 + type;
            EXPECT_TRUE(charas.Contains(dying - 10 * ranks)) << "effect " << id << " at rank " << rank;
        }
    }
    // The servant a Psychic of any rank raises.
    for (int32_t rank = 1; rank <= 5; ++rank) {
        EXPECT_TRUE(charas.Contains(rank * 10 + 303)) << rank;
    }
}

TEST_F(BuffsContent, PassiveRowsAreExactlyTheTenWithTheirParameters) {
    const SkillConfigMgr& skills = SkillConfigMgr::Instance();
    const std::map<int32_t, size_t> reads = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
                                             {6, 1}, {7, 2}, {8, 1}, {9, 1}, {10, 1}};
    std::set<int32_t> passives;
    for (const SkillConfig* row : skills.GetAllPassive()) {
        passives.insert(row->ID());
        SCOPED_TRACE("passive " + std::to_string(row->ID()));
        ASSERT_EQ(reads.count(row->ID()), 1u);
        EXPECT_GE(row->Paras().size(), reads.at(row->ID()));
        // Exclusions would also be compared with the role-playing effects 1 to 7.
        EXPECT_TRUE(row->MutualExclusion().empty());
    }
    EXPECT_EQ(passives.size(), reads.size());
    for (int32_t id : {1, 2, 3}) {
        const int32_t rule = skills.Get(id).Paras().at(0);
        EXPECT_TRUE(rule >= 0 && (rule <= 6 || rule == 50)) << id;
    }
}

TEST_F(BuffsContent, DescriptionsFillEveryMarkInEveryLanguage) {
    for (int language = proto::SL_SChinese; language <= proto::SL_Fa_Yu; ++language) {
        GameParameter::Instance().playerData.set_language(static_cast<proto::Language>(language));
        SCOPED_TRACE("language " + std::to_string(language));
        for (int32_t id : BuffConfigMgr::Instance().allKeys) {
            const BuffConfig& row = BuffConfigMgr::Instance().Get(id);
            EXPECT_FALSE(row.Name().empty()) << id;
            EXPECT_EQ(row.Des().find('{'), std::string::npos) << id << ": " << row.Des();
        }
        for (const SkillConfig* row : SkillConfigMgr::Instance().GetAllPassive()) {
            EXPECT_FALSE(row->Name().empty()) << row->ID();
            EXPECT_EQ(row->Des().find('{'), std::string::npos) << row->ID() << ": " << row->Des();
        }
    }
    GameParameter::Instance().playerData.set_language(proto::SL_English);
}

TEST_F(BuffsContent, TheLeadersOfEveryStoryStageTakePassivesOnTheHardDegree) {
    int32_t leaders = 0;
    for (int32_t stage : StageConfigMgr::Instance().allKeys) {
        if (stage < 100 || stage > 299) {
            continue;
        }
        SCOPED_TRACE("stage " + std::to_string(stage));
        proto::GameInput input;
        input.set_rand_seed(static_cast<uint32_t>(stage) * 7u + 1u);
        input.set_stage_id(static_cast<uint32_t>(stage));
        input.set_stage_degree(proto::SD_Hard);
        proto::UserData record;
        EngineSetup setup;
        setup.Player = PlayerRecordLink{[&record]() -> proto::UserData& { return record; }, [] {}};
        ChessEngine engine(input, std::move(setup));
        for (CheChara* enemy : engine.nextRound) {
            const CheChief* leader = enemy->AsChief();
            if (leader == nullptr) {
                continue;
            }
            ++leaders;
            ASSERT_FALSE(leader->AllPassive.empty()) << leader->id;
            size_t buffs = 0;
            for (const SkillConfig* passive : leader->AllPassive) {
                buffs += passive->ID() >= 4 ? 1 : 0;
            }
            EXPECT_EQ(leader->FirstMove.size() + leader->KillOver.size() + leader->DoubleHit.size(), buffs)
                << leader->id;
        }
    }
    EXPECT_GT(leaders, 0);
}

}  // namespace
}  // namespace BuffsTest
