// The tables the game ships: every one loads through the real managers, and every id a row
// names leads somewhere.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ChatConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/DramaConfigMgr.h"
#include "Config/EnemyConfigMgr.h"
#include "Config/LanguageConfigMgr.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "Config/SupplyConfigMgr.h"
#include "PB/GameParameter.h"
#include "Support/TestEnv.h"

namespace {

class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_.UseResourceRoot(TestSupport::ShippedAssets());
        Velmont::ConfigTables::InitAll();
    }

    template <class Mgr, class Fn>
    static void ForEachRow(Fn&& iFn) {
        const auto& mgr = Mgr::Instance();
        for (int32_t key : mgr.allKeys) {
            iFn(mgr.Get(key));
        }
    }

    TestSupport::ScopedDataEnv env_;
};

template <class Mgr>
void ExpectAll(const std::vector<int32_t>& iIds, const std::string& iWhat) {
    for (int32_t id : iIds) {
        EXPECT_TRUE(Mgr::Instance().Contains(id)) << iWhat << " names missing id " << id;
    }
}

TEST_F(ShippedContentTest, EveryTableHasRows) {
    for (const auto& table : Velmont::ConfigTables::Summary()) {
        EXPECT_GT(table.rows, 0u) << table.resource;
    }
}

TEST_F(ShippedContentTest, EveryTextExistsInAllNineLanguages) {
    ForEachRow<LanguageConfigMgr>([](const LanguageConfig& row) {
        const std::string* texts[] = {&row.SChinese(), &row.TChinese(), &row.English(), &row.Japanese(), &row.EYu(),
                                      &row.XiYu(),     &row.PuYu(),     &row.DeYu(),    &row.FaYu()};
        for (const std::string* text : texts) {
            EXPECT_FALSE(text->empty()) << "text " << row.ID();
        }
        // Translations, not copies: Chinese and English differ from each other.
        EXPECT_NE(row.SChinese(), row.English()) << "text " << row.ID();
    });
}

TEST_F(ShippedContentTest, EveryNameAndDescriptionResolvesInEveryLanguage) {
    for (int language = proto::SL_SChinese; language <= proto::SL_Fa_Yu; ++language) {
        GameParameter::Instance().playerData.set_language(static_cast<proto::Language>(language));
        SCOPED_TRACE("language " + std::to_string(language));
        ForEachRow<CharaConfigMgr>([](const CharaConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<ResourceConfigMgr>([](const ResourceConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<BuildingConfigMgr>([](const BuildingConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<SupplyConfigMgr>([](const SupplyConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<BuffConfigMgr>([](const BuffConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<StageBuffConfigMgr>([](const StageBuffConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<RPGEftConfigMgr>([](const RPGEftConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<SkillConfigMgr>([](const SkillConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<ChatConfigMgr>([](const ChatConfig& r) { EXPECT_NO_THROW(r.Content()) << r.ID(); });
    }
}

// A mark the rule cannot fill would show raw braces to the player.
TEST_F(ShippedContentTest, DescriptionsHaveNoUnfilledMarks) {
    GameParameter::Instance().playerData.set_language(proto::SL_English);
    auto check = [](const std::string& iText, const std::string& iWhat) {
        EXPECT_EQ(iText.find('{'), std::string::npos) << iWhat << ": " << iText;
    };
    ForEachRow<BuildingConfigMgr>([&](const BuildingConfig& r) { check(r.Des(), "building " + std::to_string(r.ID())); });
    ForEachRow<SupplyConfigMgr>([&](const SupplyConfig& r) { check(r.Des(), "supply " + std::to_string(r.ID())); });
    ForEachRow<BuffConfigMgr>([&](const BuffConfig& r) { check(r.Des(), "buff " + std::to_string(r.ID())); });
    ForEachRow<StageBuffConfigMgr>([&](const StageBuffConfig& r) { check(r.Des(), "stage buff " + std::to_string(r.ID())); });
    ForEachRow<RPGEftConfigMgr>([&](const RPGEftConfig& r) { check(r.Des(), "rpg effect " + std::to_string(r.ID())); });
    ForEachRow<SkillConfigMgr>([&](const SkillConfig& r) { check(r.Des(), "skill " + std::to_string(r.ID())); });
}

TEST_F(ShippedContentTest, StagesNameExistingPiecesWavesAndScenes) {
    ForEachRow<StageConfigMgr>([](const StageConfig& s) {
        const std::string what = "stage " + std::to_string(s.ID());
        for (const auto* size : {&s.EasySize(), &s.HardSize()}) {
            ASSERT_GE(size->size(), 2u) << what;
            EXPECT_GE(size->at(0), 3) << what;
            EXPECT_GE(size->at(1), 3) << what;
        }
        EXPECT_EQ(s.EasyCoe().size(), 3u) << what;
        EXPECT_EQ(s.HardCoe().size(), 3u) << what;
        EXPECT_FALSE(s.Resources().empty()) << what;
        EXPECT_FALSE(s.EasyEnemies().empty()) << what;
        EXPECT_FALSE(s.HardEnemies().empty()) << what;
        if (s.ID() < 300) {
            EXPECT_FALSE(s.Charas().empty()) << what;
        }
        ExpectAll<CharaConfigMgr>(s.Charas(), what);
        ExpectAll<ResourceConfigMgr>(s.Resources(), what);
        ExpectAll<BuildingConfigMgr>(s.Buildings(), what);
        ExpectAll<DramaConfigMgr>(s.Story(), what);
        ExpectAll<DramaConfigMgr>(s.SecStory(), what);
        ExpectAll<EnemyConfigMgr>(s.EasyEnemies(), what);
        ExpectAll<EnemyConfigMgr>(s.HardEnemies(), what);
    });
    // Both campaigns and the wild run are there, without gaps.
    for (int32_t first : {100, 200, 1000}) {
        EXPECT_TRUE(StageConfigMgr::Instance().CheckStage(first)) << first;
    }
    for (int32_t id : {101, 102, 103, 104, 105, 201, 202, 203, 204, 205, 1001, 1009}) {
        EXPECT_TRUE(StageConfigMgr::Instance().CheckStage(id)) << id;
    }
    EXPECT_FALSE(StageConfigMgr::Instance().CheckStage(106));
    EXPECT_FALSE(StageConfigMgr::Instance().CheckStage(206));
    EXPECT_FALSE(StageConfigMgr::Instance().CheckStage(1010));
}

TEST_F(ShippedContentTest, WavesHaveStepsAndPools) {
    ForEachRow<EnemyConfigMgr>([](const EnemyConfig& e) {
        const std::string what = "wave " + std::to_string(e.ID());
        EXPECT_GE(e.RestSteps(), 1) << what;
        EXPECT_FALSE(e.BossPool().empty()) << what;
        if (e.MinionNumber() > 0) {
            EXPECT_FALSE(e.MinionPool().empty()) << what;
        }
        ExpectAll<CharaConfigMgr>(e.BossPool(), what);
        ExpectAll<CharaConfigMgr>(e.MinionPool(), what);
    });
}

TEST_F(ShippedContentTest, PiecesChainToExistingRows) {
    ForEachRow<CharaConfigMgr>([](const CharaConfig& c) {
        const std::string what = "character " + std::to_string(c.ID());
        if (c.NextID() != -1) {
            EXPECT_TRUE(CharaConfigMgr::Instance().Contains(c.NextID())) << what;
        }
        EXPECT_TRUE(CharaConfigMgr::Instance().Contains(c.SourceID())) << what;
        ExpectAll<SkillConfigMgr>(c.ASkls(), what);
    });
    // The two playable camps have every class at every rank, each rank merging into the next.
    for (int32_t camp : {1, 2}) {
        for (int32_t type = 0; type <= 4; ++type) {
            for (int32_t rank = 1; rank <= 5; ++rank) {
                const int32_t id = camp * 100 + rank * 10 + type;
                ASSERT_TRUE(CharaConfigMgr::Instance().Contains(id)) << id;
                EXPECT_EQ(CharaConfigMgr::Instance().Get(id).NextID(), rank < 5 ? id + 10 : -1) << id;
            }
        }
    }
    ForEachRow<ResourceConfigMgr>([](const ResourceConfig& r) {
        const std::string what = "resource " + std::to_string(r.ID());
        EXPECT_TRUE(ResourceConfigMgr::Instance().Contains(r.NextID())) << what;
        EXPECT_TRUE(ResourceConfigMgr::Instance().Contains(r.SourceID())) << what;
        if (r.Rank() == 1) {
            EXPECT_TRUE(ResourceConfigMgr::Instance().Contains(r.ID() + 1)) << what;
        }
    });
}

TEST_F(ShippedContentTest, ScenesAndCardsNameExistingRows) {
    ForEachRow<DramaConfigMgr>([](const DramaConfig& d) {
        const std::string what = "scene " + std::to_string(d.ID());
        EXPECT_FALSE(d.Chats().empty()) << what;
        ExpectAll<ChatConfigMgr>(d.Chats(), what);
        if (d.MutualExclusionStroy() != 0) {
            EXPECT_TRUE(DramaConfigMgr::Instance().Contains(d.MutualExclusionStroy())) << what;
        }
    });
    ForEachRow<BuffConfigMgr>([](const BuffConfig& b) {
        const std::string what = "buff " + std::to_string(b.ID());
        ExpectAll<CharaConfigMgr>(b.Related(), what);
        ExpectAll<BuffConfigMgr>(b.MutualExclusion(), what);
        for (int32_t keyword : b.Keywords()) {
            EXPECT_TRUE(LanguageConfigMgr::Instance().Contains(keyword)) << what;
            EXPECT_TRUE(LanguageConfigMgr::Instance().Contains(keyword + 100)) << what << " keyword explanation";
        }
    });
    ForEachRow<SkillConfigMgr>([](const SkillConfig& s) {
        ExpectAll<SkillConfigMgr>(s.MutualExclusion(), "skill " + std::to_string(s.ID()));
    });
    // The demolish card is looked up directly.
    EXPECT_TRUE(BuildingConfigMgr::Instance().Contains(1));
}

}  // namespace
