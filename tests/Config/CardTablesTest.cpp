// Buildings, supplies, effects, stage modifiers, role-playing effects and skills.

#include <gtest/gtest.h>

#include <vector>

#include "BackFrame/Common/DataErrors.h"
#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/SupplyConfigMgr.h"
#include "PB/GameParameter.h"
#include "Support/TestEnv.h"

namespace {

using TestSupport::ScopedDataEnv;
using Velmont::SkillType;
using Velmont::SupplyTarget;

// Reduces a query result to its ids in the order they came back, so that one vector comparison
// checks membership, order and repeats together. The pointers are followed without a check, so a
// null row would crash the test rather than fail it.
template <class Row>
std::vector<int32_t> Ids(const std::vector<const Row*>& iRows) {
    std::vector<int32_t> ids;
    for (const Row* row : iRows) {
        ids.push_back(row->ID());
    }
    return ids;
}

// Tests reach the tables through the managers' Instance() calls, so nothing is passed from SetUp
// to a test body except the state those shared objects hold.
class CardTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root must be set before the Init calls, because they are what reads the tables from
        // it.
        env.UseResourceRoot(TestSupport::FixturePath("tables"));
        BuffConfigMgr::Instance().Init();
        BuildingConfigMgr::Instance().Init();
        RPGEftConfigMgr::Instance().Init();
        SkillConfigMgr::Instance().Init();
        StageBuffConfigMgr::Instance().Init();
        SupplyConfigMgr::Instance().Init();
    }

    ScopedDataEnv env;
};

TEST_F(CardTablesTest, BuffColumns) {
    const BuffConfig& row = BuffConfigMgr::Instance().Get(2);
    EXPECT_EQ(row.Keywords(), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(row.Camp(), proto::Cp_BloodyKnight);
    EXPECT_TRUE(row.Unique());
    EXPECT_EQ(row.Related(), (std::vector<int32_t>{114, 124}));
    EXPECT_EQ(row.MutualExclusion(), (std::vector<int32_t>{3}));
    EXPECT_EQ(row.Paras(), (std::vector<int32_t>{5}));
    EXPECT_TRUE(BuffConfigMgr::Instance().Get(4).Unique());  // "TRUE"
}

TEST_F(CardTablesTest, BuffOffersFollowThePool) {
    const auto& buffs = BuffConfigMgr::Instance();
    // pool is the list of character ids handed to GetByStgID, and ids the buffs expected back in
    // file order. Buffs 1 and 4 come back for an empty pool. Buff 2 is related to 114 and 124, and
    // one of them is enough, as the pool of 124 and 214 shows. Id 999 matches nothing and does no
    // harm.
    struct Case {
        bool enable;
        std::vector<int32_t> pool;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {false, {114, 214}, {}},          // disabled even for effects without related characters
        {true, {}, {1, 4}},               // only the unrelated ones
        {true, {114, 124}, {1, 2, 4}},    // related to both: listed once
        {true, {214, 999}, {1, 3, 4}},
        {true, {124, 214}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids(buffs.GetByStgID(c.enable, c.pool)), c.ids) << ::testing::PrintToString(c.pool);
    }
}

TEST_F(CardTablesTest, BuffGetAllPutsUniqueFirstAndKeepsFileOrder) {
    // File order: 1 (not unique), 2 (unique), 3 (not unique), 4 (unique).
    EXPECT_EQ(Ids(BuffConfigMgr::Instance().GetAll()), (std::vector<int32_t>{2, 4, 1, 3}));
}

TEST_F(CardTablesTest, BuildingColumnsAndQueries) {
    const auto& buildings = BuildingConfigMgr::Instance();
    const BuildingConfig& row = buildings.Get(100);
    EXPECT_EQ(row.Cost(), 30);
    EXPECT_EQ(row.Limit(), 2);
    EXPECT_EQ(row.EffectRange(), 3);
    EXPECT_EQ(row.Paras(), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(row.DesForReal(), 11);

    // GetByCount takes a list of ids here, not a number. It returns one row per entry in the order
    // asked, so 102, requested twice, comes back twice.
    EXPECT_EQ(Ids(buildings.GetByCount({102, 1, 102, 100})), (std::vector<int32_t>{102, 1, 102, 100}));
    EXPECT_TRUE(buildings.GetByCount({}).empty());
    // Row 100 exists and 7 does not: one missing id fails the whole call instead of being skipped.
    EXPECT_THROW(buildings.GetByCount({100, 7}), Velmont::MissingIdError);
    // Building 1 was found by id above, yet GetAll leaves it out.
    EXPECT_EQ(Ids(buildings.GetAll()), (std::vector<int32_t>{100, 101, 102}));
}

TEST_F(CardTablesTest, SupplyColumnsAndCounts) {
    const auto& supplies = SupplyConfigMgr::Instance();
    const SupplyConfig& row = supplies.Get(2);
    EXPECT_EQ(row.Cost(), 10);
    EXPECT_EQ(row.Types(), (std::vector<SupplyTarget>{SupplyTarget::Tile, SupplyTarget::Empty}));
    EXPECT_EQ(row.EffectRange(), 3);
    EXPECT_EQ(row.CoolDown(), 2);
    EXPECT_EQ(row.Paras(), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(row.DesInt(), 11);
    EXPECT_EQ(supplies.Get(1).Types(), (std::vector<SupplyTarget>{SupplyTarget::Building}));

    struct Case {
        int32_t count;
        std::vector<int32_t> ids;
    };
    // The count is clamped to the table's three rows: 99 gives them all, 2 gives the first two,
    // and zero or less gives none. INT32_MIN is included because it has no positive counterpart,
    // so negating it would overflow.
    for (const Case& c : {Case{99, {1, 2, 3}}, Case{3, {1, 2, 3}}, Case{2, {1, 2}}, Case{0, {}}, Case{-1, {}},
                          Case{INT32_MIN, {}}}) {
        EXPECT_EQ(Ids(supplies.GetByCount(c.count)), c.ids) << c.count;
    }
}

TEST_F(CardTablesTest, RolePlayingEffectsAndSkills) {
    const RPGEftConfig& effect = RPGEftConfigMgr::Instance().Get(1);
    EXPECT_EQ(effect.Type(), SkillType::Active);
    EXPECT_EQ(effect.LmtCnt(), 3);
    EXPECT_TRUE(effect.MutualExclusion().empty());
    EXPECT_EQ(effect.Paras(), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(Ids(RPGEftConfigMgr::Instance().GetAll()), (std::vector<int32_t>{1, 2}));

    const SkillConfig& skill = SkillConfigMgr::Instance().Get(2);
    EXPECT_EQ(skill.Type(), SkillType::Passive);
    EXPECT_EQ(skill.LmtCnt(), 0);
    EXPECT_EQ(skill.MutualExclusion(), (std::vector<int32_t>{3}));
    EXPECT_EQ(skill.Paras(), (std::vector<int32_t>{5}));
    EXPECT_EQ(Ids(SkillConfigMgr::Instance().GetAllPassive()), (std::vector<int32_t>{2, 3}));
}

TEST_F(CardTablesTest, StageModifiersOutsideRolePlaying) {
    // The rows for false are 1 and 2, while the test below gets 100 to 109 for true: the flag
    // picks between separate sets of rows.
    EXPECT_EQ(Ids(StageBuffConfigMgr::Instance().GetAll(false)), (std::vector<int32_t>{1, 2}));
}

TEST_F(CardTablesTest, RolePlayingUpgradesHideAtTheirCaps) {
    const std::vector<int32_t> all{100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
    // Builds the expected list with a single id left out and the others still in order.
    auto without = [&](int32_t iId) {
        std::vector<int32_t> ids;
        for (int32_t id : all) {
            if (id != iId) {
                ids.push_back(id);
            }
        }
        return ids;
    };
    // set writes one field of the player record, and hidden is the upgrade tied to that field.
    // Despite its name, below is itself the first value at which the upgrade disappears.
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*set)(proto::RPGData&, uint32_t);
        uint32_t below;
        int32_t hidden;
    };
    const Case cases[] = {
        {"spd", [](proto::RPGData& d, uint32_t v) { d.set_spd(v); }, 5000, 102},
        {"skl_rate", [](proto::RPGData& d, uint32_t v) { d.set_skl_rate(v); }, 75, 103},
        {"p_skl_ct", [](proto::RPGData& d, uint32_t v) { d.set_p_skl_ct(v); }, 6, 104},
        {"step_ct", [](proto::RPGData& d, uint32_t v) { d.set_step_ct(v); }, 50, 105},
        {"che_spd", [](proto::RPGData& d, uint32_t v) { d.set_che_spd(v); }, 200, 108},
    };
    const auto& stageBuffs = StageBuffConfigMgr::Instance();
    // This refers to the record inside the shared GameParameter, so writes through it reach
    // GetAll(true), which is given no player data of its own.
    proto::RPGData& live = *GameParameter::Instance().playerData.mutable_rpg_data();
    // A copy, not a reference: it has to keep the starting values while live is changed.
    const proto::RPGData start = live;
    EXPECT_EQ(Ids(stageBuffs.GetAll(true)), all);  // the new-player values are all below the caps
    for (const Case& c : cases) {
        // Without this reset, the cap reached in the previous case would hide a second upgrade.
        live = start;
        // With spd, 4999 still shows upgrade 102, and 5000 hides it.
        c.set(live, c.below - 1);
        EXPECT_EQ(Ids(stageBuffs.GetAll(true)), all) << c.name;
        c.set(live, c.below);
        EXPECT_EQ(Ids(stageBuffs.GetAll(true)), without(c.hidden)) << c.name;
        // Ten times the cap catches a comparison for equality where "at least" is needed.
        c.set(live, c.below * 10);
        EXPECT_EQ(Ids(stageBuffs.GetAll(true)), without(c.hidden)) << c.name;
    }
}

}  // namespace
