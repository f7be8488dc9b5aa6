// The shipped supply and building rows against their classes: every id has both, and each
// row holds the parameters and target kinds its class reads, in ranges that keep every use
// and every rank of the building free of errors.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/BldEffectFactory.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Supply/SupplyFactory.h"
#include "BackFrame/Common/SupplyTarget.h"
#include "Config/BuildingConfig.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/ResourceConfig.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/StageConfig.h"
#include "Config/StageConfigMgr.h"
#include "Config/SupplyConfig.h"
#include "Config/SupplyConfigMgr.h"
#include "Support/TestEnv.h"
#include "shared.pb.h"

namespace SuppliesTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using Kinds = std::set<SupplyTarget>;

class SuppliesContentTest : public ::testing::Test {
protected:
    SuppliesContentTest() {
        env.UseResourceRoot(TestSupport::ShippedAssets());
        ConfigTables::InitAll();
    }

    TestSupport::ScopedDataEnv env;
};

// A supply row of that id, for asking the factory about ids without a row.
SupplyConfig RowWithID(int32_t iID) {
    return SupplyConfig(CsvRecord{std::to_string(iID), "1", "1", "1", "1", "1", "1", ""});
}

TEST_F(SuppliesContentTest, EverySupplyIdHasItsClassAndItsRow) {
    std::vector<int32_t> rows = SupplyConfigMgr::Instance().allKeys;
    EXPECT_EQ(rows, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (int32_t id = -1; id <= 20; ++id) {
        const SupplyConfig row = RowWithID(id);
        EXPECT_EQ(MakeSupply(row, nullptr) != nullptr, id >= 1 && id <= 8) << "supply " << id;
    }
}

TEST_F(SuppliesContentTest, EveryBuildingIdHasItsClassAndItsRow) {
    std::set<int32_t> rows(BuildingConfigMgr::Instance().allKeys.begin(), BuildingConfigMgr::Instance().allKeys.end());
    EXPECT_EQ(rows, (std::set<int32_t>{1, 100, 101, 102, 103, 104, 105, 106, 200, 201, 202, 203, 204, 205, 206}));
    for (int32_t id = -1; id < 1000; ++id) {
        const bool hasClass = MakeBldEffect(id, nullptr, nullptr, {}) != nullptr;
        EXPECT_EQ(hasClass, rows.count(id) == 1 && id != 1) << "building " << id;
    }
    // The demolish card costs nothing and may always be played once.
    const BuildingConfig& remove = BuildingConfigMgr::Instance().Get(1);
    EXPECT_EQ(remove.Cost(), 0);
    EXPECT_GE(remove.Limit(), 1);

    // Every building is offered by a story stage; the demolish card never is.
    std::set<int32_t> offered;
    for (int32_t key : StageConfigMgr::Instance().allKeys) {
        const StageConfig& stage = StageConfigMgr::Instance().Get(key);
        offered.insert(stage.Buildings().begin(), stage.Buildings().end());
    }
    EXPECT_EQ(offered.count(1), 0u);
    for (int32_t id : rows) {
        if (id != 1) {
            EXPECT_EQ(offered.count(id), 1u) << "building " << id << " is offered by no stage";
        }
    }
}

TEST_F(SuppliesContentTest, SupplyRowsAskForTheTargetsTheirCardReadsWithUsableParameters) {
    using T = SupplyTarget;
    // Per card: the kinds each picked cell may be of, in order. The screen offers only cells
    // of the row's kinds, so these are the kinds whose cells pass the card's conditions.
    const std::vector<std::vector<Kinds>> targets{
        {{T::Empty}},
        {{T::Rsrc}, {T::Empty}},
        {{T::ChessUnRanged, T::Chess}},
        {{T::CharaLv2, T::Chara}},
        {{T::CharaNormal, T::Chara}, {T::CharaDiff, T::Chara}},
        {{T::Tile, T::Empty, T::Chess, T::Chara, T::Rsrc}},
        {{T::Tile}},
        {{T::Tile}},
    };
    const std::vector<size_t> parameterCounts{0, 0, 1, 1, 0, 0, 2, 3};
    for (int32_t id = 1; id <= 8; ++id) {
        SCOPED_TRACE("supply " + std::to_string(id));
        const SupplyConfig& row = SupplyConfigMgr::Instance().Get(id);
        const std::vector<Kinds>& wanted = targets.at(static_cast<size_t>(id - 1));
        ASSERT_EQ(row.Types().size(), wanted.size());
        for (size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_EQ(wanted[i].count(row.Types()[i]), 1u) << "target " << i;
        }
        EXPECT_GE(row.Paras().size(), parameterCounts.at(static_cast<size_t>(id - 1)));
        EXPECT_GT(row.Cost(), 0);
        EXPECT_GE(row.CoolDown(), 0);
        EXPECT_GE(row.EffectRange(), 1);
        EXPECT_EQ(row.EffectRange() % 2, 1);
        EXPECT_EQ(row.Des().find('{'), std::string::npos) << row.Des();
    }
    const auto p = [](int32_t id) { return SupplyConfigMgr::Instance().Get(id).Paras(); };
    EXPECT_GE(p(3).at(0), 1);
    // The screen offers ranks 1 and 2; rank 5 has no next rank.
    EXPECT_GE(p(4).at(0), 2);
    EXPECT_LE(p(4).at(0), 4);
    EXPECT_GE(p(7).at(0), 0);
    EXPECT_LE(p(7).at(0), 90);
    EXPECT_GE(p(7).at(1), 0);
    // The step draw must never be inverted, and a use must add steps.
    EXPECT_GE(p(8).at(0), 1);
    EXPECT_LE(p(8).at(0), p(8).at(1) + 1);
    EXPECT_GE(p(8).at(2), 0);
}

TEST_F(SuppliesContentTest, TheRowsTheCardsComputeExist) {
    // A copy of rank k is the row with the same first two digits ending in k - 1.
    const ResourceConfigMgr& resources = ResourceConfigMgr::Instance();
    for (int32_t key : resources.allKeys) {
        const ResourceConfig& row = resources.Get(key);
        for (int32_t k = 1; k <= row.Rank(); ++k) {
            const int32_t copy = std::stoi(std::to_string(key).substr(0, 2) + std::to_string(k - 1));
            EXPECT_TRUE(resources.Contains(copy)) << "copy of " << key << " at rank " << k;
        }
    }
    // A retrained character of the two playable camps finds its new class at its own rank.
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    for (int32_t donorID : charas.allKeys) {
        for (int32_t learnerID : charas.allKeys) {
            if (donorID >= 300 || learnerID >= 300) {
                continue;
            }
            const CharaConfig& donor = charas.Get(donorID);
            const CharaConfig& learner = charas.Get(learnerID);
            const int32_t id = (learner.Rank() - donor.Rank()) * 10 + donor.ID();
            EXPECT_TRUE(charas.Contains(id)) << learnerID << " learning from " << donorID;
        }
    }
}

TEST_F(SuppliesContentTest, BuildingRowsHoldTheParametersTheirEffectReadsAtEveryRank) {
    struct Rule {
        size_t count;
        std::function<void(const std::vector<int32_t>&)> check;
    };
    const auto percent = [](int32_t v) { return v >= 0 && v <= 100; };
    const std::map<int32_t, Rule> rules{
        {100, {1, [&](const auto& p) { EXPECT_TRUE(percent(p[0])); }}},
        {200, {1, [&](const auto& p) { EXPECT_TRUE(percent(p[0])); }}},
        {101, {1, [](const auto& p) { EXPECT_GE(p[0], 1); }}},
        // A rank-5 character has no next rank.
        {102,
         {3,
          [&](const auto& p) {
              EXPECT_TRUE(percent(p[0]));
              EXPECT_GE(p[1], 1);
              EXPECT_GE(p[2], 1);
              EXPECT_LE(p[2], 4);
          }}},
        {103,
         {4,
          [&](const auto& p) {
              EXPECT_GE(p[0], 1);
              EXPECT_TRUE(percent(p[1]));
              EXPECT_EQ(p[2], 1);
          }}},
        {104,
         {4,
          [&](const auto& p) {
              EXPECT_GE(p[0], 1);
              EXPECT_TRUE(percent(p[1]));
              EXPECT_EQ(p[2], 2);
          }}},
        {105,
         {3,
          [](const auto& p) {
              EXPECT_GE(p[0], 1);
              EXPECT_EQ(p[1], 1);
          }}},
        {106,
         {3,
          [](const auto& p) {
              EXPECT_GE(p[0], 1);
              EXPECT_EQ(p[1], 2);
          }}},
        {201, {1, [&](const auto& p) { EXPECT_TRUE(percent(p[0])); }}},
        // Its draw over [P0, P1 + 1) stays valid when a rank-up raises P0 before P1.
        {202,
         {2,
          [](const auto& p) {
              EXPECT_GE(p[0], 1);
              EXPECT_LE(p[0], p[1]);
          }}},
        {203,
         {2,
          [&](const auto& p) {
              EXPECT_TRUE(percent(p[0]));
              EXPECT_GE(p[1], 1);
          }}},
        {204,
         {2,
          [&](const auto& p) {
              EXPECT_TRUE(percent(p[0]));
              EXPECT_GE(p[1], 1);
          }}},
        {205, {1, [](const auto& p) { EXPECT_GE(p[0], 1); }}},
        {206, {1, [](const auto& p) { EXPECT_GE(p[0], 1); }}},
    };
    // A story stage to stand the buildings in; its descriptions are checked at every rank.
    proto::GameInput input;
    input.set_rand_seed(5);
    input.set_stage_id(105);
    proto::UserData record;
    EngineSetup setup;
    setup.Player = PlayerRecordLink{[&record]() -> proto::UserData& { return record; }, [] {}};
    ChessEngine engine(input, std::move(setup));
    for (const auto& [id, rule] : rules) {
        SCOPED_TRACE("building " + std::to_string(id));
        const BuildingConfig& row = BuildingConfigMgr::Instance().Get(id);
        ASSERT_GE(row.Paras().size(), rule.count);
        rule.check(row.Paras());
        EXPECT_GT(row.Cost(), 0);
        EXPECT_GE(row.Limit(), 1);
        EXPECT_GE(row.EffectRange(), 1);
        EXPECT_EQ(row.EffectRange() % 2, 1);
        CheBldng* building = engine.NewPiece<CheBldng>(row, 0, BuildingSlotColumn, &engine);
        for (int32_t rank = 1; rank <= 5; ++rank) {
            if (rank > 1) {
                building->RankUp();
            }
            // Every mark names a parameter the building has, so none shows -1 or stays.
            const std::string text = building->RealDes();
            EXPECT_EQ(text.find('{'), std::string::npos) << "rank " << rank << ": " << text;
            EXPECT_EQ(text.find(">-1<"), std::string::npos) << "rank " << rank << ": " << text;
        }
        if (id == 202) {
            EXPECT_LE(building->effect->paras[0], building->effect->paras[1] + 1);
        }
    }
}

}  // namespace
}  // namespace SuppliesTest
