// Characters and resources: values derived from the id and the queries the engines use.

#include <gtest/gtest.h>

#include <vector>

#include "BackFrame/Common/DataErrors.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Support/TestEnv.h"

namespace {

using TestSupport::ScopedDataEnv;
using Velmont::CharaType;
using Velmont::RsrcType;

// Turns row pointers into ids without sorting, so the expectations below also fix the order in
// which a query returns its rows.
template <class Row>
std::vector<int32_t> Ids(const std::vector<const Row*>& iRows) {
    std::vector<int32_t> ids;
    for (const Row* row : iRows) {
        ids.push_back(row->ID());
    }
    return ids;
}

class PieceTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.UseResourceRoot(TestSupport::FixturePath("tables"));
        CharaConfigMgr::Instance().Init();
        ResourceConfigMgr::Instance().Init();
    }

    ScopedDataEnv env;
    // Both references are bound when the fixture is constructed, before SetUp runs. Init then
    // fills the same objects, so the tests see the loaded tables through them.
    CharaConfigMgr& charas = CharaConfigMgr::Instance();
    ResourceConfigMgr& resources = ResourceConfigMgr::Instance();
};

TEST_F(PieceTablesTest, CharacterColumnsAndDigits) {
    // The id carries three values: in 214 the 2 is the camp, the 1 the rank and the 4 the class.
    // CateID joins camp and class into 24 and so drops the rank.
    const CharaConfig& row = charas.Get(214);
    EXPECT_EQ(row.Camp(), proto::Cp_GodOfDeath);
    EXPECT_EQ(row.Rank(), 1);
    EXPECT_EQ(row.Type(), CharaType::Knight_Reaper);
    EXPECT_EQ(row.CateID(), 24);
    EXPECT_EQ(row.Range(), 1);
    EXPECT_EQ(row.Atk(), 100);
    EXPECT_EQ(row.HP(), 900);
    EXPECT_EQ(row.Spd(), 600);
    EXPECT_EQ(row.NextID(), 224);
    EXPECT_TRUE(row.ASkls().empty());
    EXPECT_EQ(row.SourceID(), 214);

    // Class digits beyond the named ones are kept as they are.
    EXPECT_EQ(static_cast<int32_t>(charas.Get(339).Type()), 9);
    EXPECT_EQ(charas.Get(412).ASkls(), (std::vector<int32_t>{1, 2}));
    // An empty next-rank field means there is none.
    EXPECT_EQ(charas.Get(124).NextID(), -1);
}

TEST(CharaConfigTest, DigitsComeFromTheNumberNotTheText) {
    // " 214" and "+214" are legal integers; the camp must not be read from a space or sign.
    for (const char* id : {" 214", "+214", "214 "}) {
        // The row is built straight from a record, so this test needs neither tables nor a
        // manager. Only the id text changes between the rounds.
        const CharaConfig row(Velmont::CsvRecord{id, "1", "2", "1", "1", "1", "1", "", "", "214"});
        EXPECT_EQ(row.ID(), 214) << '"' << id << '"';
        EXPECT_EQ(row.Camp(), proto::Cp_GodOfDeath) << '"' << id << '"';
        EXPECT_EQ(row.CateID(), 24) << '"' << id << '"';
    }
    // An id must be a positive number of three digits. 99 and 1000 lie just outside that range,
    // and -214 has the right digits but the wrong sign.
    for (const char* id : {"-214", "99", "1000", "0"}) {
        EXPECT_THROW(CharaConfig(Velmont::CsvRecord{id, "1", "2", "1", "1", "1", "1", "", "", "1"}),
                     Velmont::FieldError)
            << id;
    }
}

TEST_F(PieceTablesTest, CheckCategoryComparesKindAcrossRanks) {
    // 214 and 224 share category 24 although their ranks differ. Below, 114 and 214 give 14
    // against 24, and 110 and 114 give 10 against 14.
    EXPECT_TRUE(charas.CheckCategory(214, 224));
    EXPECT_TRUE(charas.CheckCategory(114, 124));
    EXPECT_FALSE(charas.CheckCategory(114, 214));  // same class digit, other camp
    EXPECT_FALSE(charas.CheckCategory(110, 114));
    // An unknown id is an error, not a plain "different".
    EXPECT_THROW(charas.CheckCategory(214, 999), Velmont::MissingIdError);
}

TEST_F(PieceTablesTest, GetRankUpRaisesOnlyRankOneWhenTheTableHasTheNextRank) {
    // Addresses are compared, so GetRankUp must hand back the table's own row and not an equal
    // copy.
    EXPECT_EQ(&charas.GetRankUp(charas.Get(214)), &charas.Get(224));
    EXPECT_EQ(&charas.GetRankUp(charas.Get(110)), &charas.Get(120));
    // 221 is not in the table.
    EXPECT_EQ(&charas.GetRankUp(charas.Get(211)), &charas.Get(211));
    // Rank 2 stays, even though 130 exists.
    EXPECT_EQ(&charas.GetRankUp(charas.Get(120)), &charas.Get(120));
}

TEST_F(PieceTablesTest, RosterQueriesWalkInFileOrder) {
    // 211 follows 214 because the file lists them so. The rank-1 rows 310 and 317 are absent, so
    // this query does not reach camp 3.
    EXPECT_EQ(Ids(charas.GetAllCharasByRank(1)), (std::vector<int32_t>{110, 114, 214, 211}));
    EXPECT_EQ(Ids(charas.GetAllCharasByRank(2)), (std::vector<int32_t>{120, 124, 224}));
    EXPECT_EQ(Ids(charas.GetAllBosses()), (std::vector<int32_t>{412, 513}));
    // The second argument is an upper limit, not an exact rank: 2 brings ranks 1 and 2, and 0
    // brings nothing.
    EXPECT_EQ(Ids(charas.GetByCamp(proto::Cp_BloodyKnight, 2)), (std::vector<int32_t>{110, 114, 120, 124}));
    EXPECT_EQ(Ids(charas.GetByCamp(proto::Cp_NormalNpc, 3)), (std::vector<int32_t>{310, 317, 339}));
    EXPECT_TRUE(charas.GetByCamp(proto::Cp_BloodyKnight, 0).empty());
}

TEST_F(PieceTablesTest, GetEnemiesByCampReturnsIdsOfOtherCampsWithoutExcludedPieces) {
    // 317 and 339 are within the rank limit but are still left out. With limit 1 below, 224 and
    // 620 drop out too, being rank 2.
    EXPECT_EQ(charas.GetEnemiesByCamp(proto::Cp_BloodyKnight, 3),
              (std::vector<int32_t>{214, 224, 211, 310, 412, 513, 620}));
    EXPECT_EQ(charas.GetEnemiesByCamp(proto::Cp_GodOfDeath, 1), (std::vector<int32_t>{110, 114, 310, 412, 513}));
}

TEST_F(PieceTablesTest, ResourceTypeAndRanks) {
    struct Case {
        int32_t id;
        RsrcType type;
        int32_t rank;
    };
    // In these ids the first digit gives the kind and the last the rank, so 212 is wood of rank 2.
    for (const Case& c : {Case{111, RsrcType::Gold, 1}, Case{212, RsrcType::Wood, 2}, Case{312, RsrcType::Iron, 2}}) {
        EXPECT_EQ(resources.Get(c.id).Type(), c.type) << c.id;
        EXPECT_EQ(resources.Get(c.id).Rank(), c.rank) << c.id;
    }
    const ResourceConfig& gold = resources.Get(111);
    EXPECT_EQ(gold.Range(), 1);
    EXPECT_EQ(gold.NextID(), 112);
    EXPECT_EQ(gold.SourceID(), 111);
    EXPECT_EQ(resources.Get(311).Range(), 0);
}

TEST_F(PieceTablesTest, GetRank2AndGetAll) {
    // A rank-1 row leads to its rank-2 row, while 112, already rank 2, is returned as it is, again
    // by address.
    EXPECT_EQ(&resources.GetRank2(resources.Get(311)), &resources.Get(312));
    EXPECT_EQ(&resources.GetRank2(resources.Get(112)), &resources.Get(112));
    EXPECT_EQ(Ids(resources.GetAll(1)), (std::vector<int32_t>{111, 211, 311}));
    EXPECT_EQ(Ids(resources.GetAll(3)), (std::vector<int32_t>{111, 112, 113, 211, 212, 311, 312}));
}

TEST(ResourceConfigTest, GetRank2NeedsTheNextRow) {
    ScopedDataEnv env;
    // Row 111 names 112 as its next, but the table has no such row. 2147483647 is the largest
    // int32_t, so the id after it cannot be represented, and the call must still end in
    // MissingIdError.
    env.UseTables({{"Csv/Resource", "111/1/2/1/1/112/111\n2147483647/1/2/1/1/1/1\n"}});
    auto& mgr = ResourceConfigMgr::Instance();
    mgr.Init();
    EXPECT_THROW(mgr.GetRank2(mgr.Get(111)), Velmont::MissingIdError);
    EXPECT_THROW(mgr.GetRank2(mgr.Get(2147483647)), Velmont::MissingIdError);
}

}  // namespace
