// Stages, waves and story scenes.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Config/ChatConfigMgr.h"
#include "Config/DramaConfigMgr.h"
#include "Config/EnemyConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "Support/TestEnv.h"

namespace {

using TestSupport::ScopedDataEnv;
using Velmont::ShowTiming;

// Each test reads the fixture tables through the managers' singletons. SetUp sets the resource
// root before the first Init, because Init is what reads a table, and a table that is already
// loaded is not read again.
class StoryTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.UseResourceRoot(TestSupport::FixturePath("tables"));
        StageConfigMgr::Instance().Init();
        EnemyConfigMgr::Instance().Init();
        DramaConfigMgr::Instance().Init();
        ChatConfigMgr::Instance().Init();
    }

    ScopedDataEnv env;
};

// The fixture has four stages: 100, 101, 102 and 1000. The argument of GetStageCount need not be
// one of them: 1004 still counts stage 1000, and 205 gives 0 instead of failing.
TEST_F(StoryTablesTest, StageCountAndEndOfCampaign) {
    const auto& stages = StageConfigMgr::Instance();
    EXPECT_EQ(stages.GetStageCount(102), 3);   // 100, 101, 102
    EXPECT_EQ(stages.GetStageCount(1004), 1);  // 1000 only
    EXPECT_EQ(stages.GetStageCount(205), 0);
    EXPECT_TRUE(stages.CheckStage(102));
    EXPECT_FALSE(stages.CheckStage(103));
    EXPECT_EQ(stages.Get(101).SecStory(), (std::vector<int32_t>{2}));
    EXPECT_EQ(stages.Get(100).HardCoe(), (std::vector<int32_t>{60, 120, 120}));
}

TEST_F(StoryTablesTest, WaveAndChatColumns) {
    const EnemyConfig& wave = EnemyConfigMgr::Instance().Get(1);
    EXPECT_EQ(wave.RestSteps(), 10);
    EXPECT_EQ(wave.BossPool(), (std::vector<int32_t>{412, 513}));
    EXPECT_EQ(wave.MinionNumber(), 3);
    EXPECT_EQ(wave.MinionPool(), (std::vector<int32_t>{310, 317}));
    // A wave may have no minions; its pool is then an empty list and the row still loads.
    EXPECT_TRUE(EnemyConfigMgr::Instance().Get(2).MinionPool().empty());

    const ChatConfig& line = ChatConfigMgr::Instance().Get(2);
    EXPECT_EQ(line.Name(), "Villain");
    EXPECT_EQ(line.videoName(), "Intro");
    EXPECT_EQ(ChatConfigMgr::Instance().Get(1).videoName(), "");
}

TEST_F(StoryTablesTest, SceneColumns) {
    const DramaConfig& first = DramaConfigMgr::Instance().Get(1);
    EXPECT_EQ(first.LeadRoleName(), "Hero");
    EXPECT_EQ(first.Chats(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(first.Timing(), ShowTiming::GameBegin);
    // An empty list field becomes an empty vector and an empty number field becomes 0, so callers
    // cannot tell an empty number from a written 0.
    EXPECT_TRUE(first.Paras().empty());
    EXPECT_EQ(first.MutualExclusionStroy(), 0);  // empty field

    const DramaConfig& second = DramaConfigMgr::Instance().Get(2);
    EXPECT_EQ(second.Timing(), ShowTiming::RsrcConflate);
    EXPECT_EQ(second.Paras(), (std::vector<int32_t>{2}));
    EXPECT_EQ(second.MutualExclusionStroy(), 1);
}

// Scenes are tried by id from 1000 upward, and the walk ends at the first id without a row, so a
// gap in the ids hides every later scene. The result points at the manager's own row, which is why
// it can be compared with the address of what Get returns.
TEST_F(StoryTablesTest, FindRPGStoryWalksConsecutiveScenesFrom1000) {
    const auto& dramas = DramaConfigMgr::Instance();
    EXPECT_EQ(dramas.FindRPGStory(10000), &dramas.Get(1000));
    EXPECT_EQ(dramas.FindRPGStory(10001), &dramas.Get(1001));
    // 1002 is missing, so 1003 is never looked at.
    EXPECT_EQ(dramas.FindRPGStory(10003), nullptr);
    EXPECT_EQ(dramas.FindRPGStory(0), nullptr);
}

TEST(DramaConfigTest, FindRPGStoryRefusesASceneWithoutStageId) {
    ScopedDataEnv env;
    // The stage id is the second piece of the parameter list, 10000 in "0|10000". Scene 1001 has
    // an empty list. A search for 10000 returns at scene 1000 before reaching it, while a search
    // for 10001 has to read it and throws.
    env.UseTables({{"Csv/Drama", "1000/Hero/1/0/0|10000/\n1001/Hero/1/0/0/\n"}});
    DramaConfigMgr::Instance().Init();
    EXPECT_EQ(DramaConfigMgr::Instance().FindRPGStory(10000), &DramaConfigMgr::Instance().Get(1000));
    try {
        DramaConfigMgr::Instance().FindRPGStory(10001);
        FAIL() << "a scene too short for its stage id should fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("1001"), std::string::npos) << e.what();
    }
}

}  // namespace
