/*
 * Checks the singleton that holds the player record: how it loads, how experience, adverts, stages
 * and buffs change it, and which changes reach the save file. A case sets up a ScopedDataEnv,
 * takes GameParameter::Instance(), edits playerData directly and calls the method under test.
 * Results are then read from memory and from the file, which UserManager writes. Loops that build
 * an env per row count on it to bring a fresh record, or values from the row before would leak in.
 */
#include "PB/GameParameter.h"

#include <gtest/gtest.h>
#include <google/protobuf/util/message_differencer.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PB/UserManager.h"
#include "Support/SaveFiles.h"
#include "Support/TestEnv.h"

namespace fs = std::filesystem;
using TestSupport::ScopedDataEnv;
using TestSupport::ParseFile;
using TestSupport::ReadAll;
using TestSupport::SameRecord;
using TestSupport::WriteAll;

namespace {

// The record in memory is what the file holds.
::testing::AssertionResult Saved(const ScopedDataEnv& iEnv) {
    return SameRecord(ParseFile(iEnv.SaveFile()), GameParameter::Instance().playerData);
}

std::vector<uint32_t> List(const google::protobuf::RepeatedField<uint32_t>& iField) {
    return {iField.begin(), iField.end()};
}

}  // namespace

TEST(GameParameterTest, StartsFromTheSaveFileWithTheFlagsDown) {
    ScopedDataEnv env;
    proto::UserData saved = UserManager::NewPlayerRecord("en-US");
    saved.set_user_lv(14);
    saved.set_wild_stage_id(1002);
    // Has to be stored before the Instance() call below, which reads the record on first use.
    // Level 14 and stage 1002 differ from a new player's values, so a newly created record would
    // not match.
    ASSERT_TRUE(UserManager::Instance().SaveUser(saved));

    GameParameter& game = GameParameter::Instance();
    EXPECT_TRUE(SameRecord(game.playerData, saved));
    EXPECT_EQ(&game.PlayerData(), &game.playerData);
    EXPECT_FALSE(game.OpenMenu);
    EXPECT_FALSE(game.OpenCampMenu);
    EXPECT_FALSE(game.BGMStageClear);
}

TEST(GameParameterTest, FirstUseWithoutASaveCreatesOne) {
    ScopedDataEnv env("zh-CN");
    GameParameter& game = GameParameter::Instance();
    EXPECT_TRUE(SameRecord(game.playerData, UserManager::NewPlayerRecord("zh-CN")));
    EXPECT_TRUE(Saved(env));
}

// The requirement is 1.2f to the power of the level, computed in double and cut off at 2147483647.
// Widened, 1.2f is 1.2000000476837158, not 1.2. Level 117 gives 1837417323.55; another factor
// would give about 2.2 billion, so 118 is the first capped level.
TEST(GameParameterTest, MaxExpUsesTheSinglePrecisionBaseAndIsCapped) {
    ScopedDataEnv env;
    GameParameter& game = GameParameter::Instance();
    const struct {
        uint32_t level;
        double maxExp;
    } cases[] = {
        {0, 1.0},
        {1, 1.2000000476837158},
        {2, 1.4400001144409202},
        {4, 2.0736003295898633},
        {117, 1837417323.554189},
        {118, 2147483647.0},
        {4294967295u, 2147483647.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        game.playerData.set_user_lv(c.level);
        EXPECT_DOUBLE_EQ(game.MaxExp(), c.maxExp);
    }
    game.playerData.set_user_lv(1);
    EXPECT_EQ(game.MaxExp(), static_cast<double>(1.2f));
    EXPECT_NE(game.MaxExp(), 1.2);
}

// The gain is added first; then, while the experience is at least MaxExp(), a level is taken and
// MaxExp(), rounded down, is subtracted. From level 1 a gain of 10 shrinks to 9, 8, 7, 5, 3 and 1
// against 1.2, 1.44, 1.73, 2.07, 2.49 and 2.99, ending at level 7.
TEST(GameParameterTest, GetUserExpLevelsUpAndAlwaysSaves) {
    // Reaching the cap exactly is enough: 2147483646 plus 1 takes level 118 to 119 with 0 left.
    // The sum is 32 bits wide, so 4294967295 plus 1 becomes 0 before the threshold is tested.
    const struct {
        const char* name;
        uint32_t level, exp, gain;
        uint32_t wantLevel, wantExp;
        bool wantResult;
    } cases[] = {
        {"level 1 needs 2, subtracts 1", 1, 0, 2, 2, 1, true},
        {"one short at level 1", 1, 0, 1, 1, 1, false},
        {"level 2 needs 2, subtracts 1", 2, 0, 2, 3, 1, true},
        {"level 4 needs 3, subtracts 2", 4, 0, 3, 5, 1, true},
        {"2 < 2.07 at level 4 is no level", 4, 0, 2, 4, 2, false},
        {"several levels in one gain", 1, 0, 10, 7, 1, true},
        {"level 117 to 118", 117, 0, 1837417324u, 118, 1, true},
        {"capped from level 118", 118, 2147483646u, 1, 119, 0, true},
        {"nothing gained", 3, 1, 0, 3, 1, false},
        {"wraps at 2^32", 1, 4294967295u, 1, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDataEnv env;
        GameParameter& game = GameParameter::Instance();
        game.playerData.set_user_lv(c.level);
        game.playerData.set_user_exp(c.exp);

        EXPECT_EQ(game.GetUserExp(c.gain), c.wantResult);
        EXPECT_EQ(game.playerData.user_lv(), c.wantLevel);
        EXPECT_EQ(game.playerData.user_exp(), c.wantExp);
        // Rows that return false are stored too, since their experience has changed.
        EXPECT_TRUE(Saved(env));
    }
}

// The count grows up to 20 at level 9 and stays there, so higher levels, even the largest
// uint32_t, have to be held to the last value.
TEST(GameParameterTest, LvUpExpByWardrobeLevel) {
    ScopedDataEnv env;
    GameParameter& game = GameParameter::Instance();
    const uint32_t expected[] = {1, 3, 5, 7, 9, 10, 13, 15, 18, 20, 20};
    for (uint32_t level = 0; level < std::size(expected); ++level) {
        game.playerData.set_ad_lv(level);
        EXPECT_EQ(game.LvUpExp(), expected[level]) << "ad_lv " << level;
    }
    game.playerData.set_ad_lv(4294967295u);
    EXPECT_EQ(game.LvUpExp(), 20u);
}

// An advert adds one to ad_exp; reaching LvUpExp() raises ad_lv, gives one skin_point and returns
// true. Advert 1 meets the 1 needed at level 0, adverts 2 to 4 meet the 3 needed at level 1, and
// advert 5 remains as ad_exp 1 at level 2.
TEST(GameParameterTest, GetAdPointCountsAdvertsTowardTheWardrobeLevel) {
    ScopedDataEnv env;
    GameParameter& game = GameParameter::Instance();
    // Level 0 takes one advert, level 1 three; the rest is taken with the old level's count.
    const bool results[] = {true, false, false, true, false};
    for (size_t i = 0; i < std::size(results); ++i) {
        EXPECT_EQ(game.GetAdPoint(), results[i]) << "advert " << i + 1;
        EXPECT_TRUE(Saved(env)) << "advert " << i + 1;
    }
    EXPECT_EQ(game.playerData.ad_lv(), 2u);
    EXPECT_EQ(game.playerData.ad_exp(), 1u);
    EXPECT_EQ(game.playerData.skin_point(), 2u);

    // Level 12 lies beyond the growing counts and needs 20 adverts. The skin_point of 2 is carried
    // over, hence 3 at the end.
    game.playerData.set_ad_lv(12);
    game.playerData.set_ad_exp(0);
    for (int i = 1; i < 20; ++i) {
        ASSERT_FALSE(game.GetAdPoint()) << "advert " << i;
    }
    EXPECT_TRUE(game.GetAdPoint());
    EXPECT_EQ(game.playerData.ad_lv(), 13u);
    EXPECT_EQ(game.playerData.ad_exp(), 0u);
    EXPECT_EQ(game.playerData.skin_point(), 3u);
    EXPECT_TRUE(Saved(env));
}

// Ids below 300 replace stage_id and stage_degree; 300 and above go to wild_stage_id. The wild
// rows pass SD_Hard and still expect SD_Eazy, because the degree is kept for the story run alone.
TEST(GameParameterTest, SaveStageDataTellsStoryFromWildByTheId) {
    const struct {
        uint32_t stage;
        proto::StageDegree degree;
        uint32_t wantStory;
        proto::StageDegree wantDegree;
        uint32_t wantWild;
    } cases[] = {
        {103, proto::SD_Hard, 103, proto::SD_Hard, 1004},
        {200, proto::SD_Eazy, 200, proto::SD_Eazy, 1004},
        {299, proto::SD_Hard, 299, proto::SD_Hard, 1004},
        {300, proto::SD_Hard, 101, proto::SD_Eazy, 300},
        {1000, proto::SD_Hard, 101, proto::SD_Eazy, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        ScopedDataEnv env;
        GameParameter& game = GameParameter::Instance();
        game.playerData.set_stage_id(101);
        game.playerData.set_wild_stage_id(1004);

        game.SaveStageData(c.stage, c.degree);
        EXPECT_EQ(game.playerData.stage_id(), c.wantStory);
        EXPECT_EQ(game.playerData.stage_degree(), c.wantDegree);
        EXPECT_EQ(game.playerData.wild_stage_id(), c.wantWild);
        EXPECT_TRUE(Saved(env));
    }
}

// The stage argument picks the list, with the same border at 300; the record's own stage ids are
// unset here and play no part.
TEST(GameParameterTest, SelectStageBuffAppendsToTheRunOfTheStage) {
    const struct {
        uint32_t stage;
        bool story;
    } cases[] = {{105, true}, {299, true}, {300, false}, {1003, false}, {10002, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        ScopedDataEnv env;
        GameParameter& game = GameParameter::Instance();
        game.playerData.add_stage_buffs(3);
        game.playerData.add_wild_stage_buffs(4);

        game.SelectStageBuff(7, c.stage);
        EXPECT_EQ(List(game.playerData.stage_buffs()), (c.story ? std::vector<uint32_t>{3, 7} : std::vector<uint32_t>{3}));
        EXPECT_EQ(List(game.playerData.wild_stage_buffs()),
                  (c.story ? std::vector<uint32_t>{4} : std::vector<uint32_t>{4, 7}));
        EXPECT_TRUE(Saved(env));
    }
}

// Both runs are filled first, so that a reset reaching into the other run would show.
TEST(GameParameterTest, ResetsEndOneRunEachAndLeaveSavingToTheCaller) {
    ScopedDataEnv env;
    GameParameter& game = GameParameter::Instance();
    proto::UserData& data = game.playerData;
    data.set_stage_id(104);
    data.set_stage_degree(proto::SD_Hard);
    data.add_stage_buffs(2);
    data.set_wild_stage_id(1006);
    data.add_wild_stage_buffs(5);
    data.add_wild_chara_list(101);
    data.add_wild_building_list(100);
    ASSERT_TRUE(UserManager::Instance().SaveUser());
    const std::string before = ReadAll(env.SaveFile());

    game.ResetData();
    EXPECT_EQ(data.stage_id(), 0u);
    EXPECT_EQ(data.stage_degree(), proto::SD_Eazy);
    EXPECT_EQ(data.stage_buffs_size(), 0);
    EXPECT_EQ(data.wild_stage_id(), 1006u);
    EXPECT_EQ(data.wild_chara_list_size(), 1);

    game.ResetWildData();
    EXPECT_EQ(data.wild_stage_id(), 0u);
    EXPECT_EQ(data.wild_stage_buffs_size(), 0);
    EXPECT_EQ(data.wild_chara_list_size(), 0);
    EXPECT_EQ(data.wild_building_list_size(), 0);

    EXPECT_EQ(ReadAll(env.SaveFile()), before);
}

TEST(GameParameterTest, RecreatePlayerDataStartsOverOnDiskAndInMemory) {
    enum class Start { WithSave, WithoutSave, DeleteFails };
    const struct {
        const char* name;
        Start start;
    } cases[] = {{"save present", Start::WithSave},
                 {"no save file", Start::WithoutSave},
                 {"delete refused", Start::DeleteFails}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDataEnv env("ja-JP");
        GameParameter& game = GameParameter::Instance();
        game.playerData.set_user_lv(40);
        game.playerData.set_language(proto::SL_English);
        game.playerData.mutable_rpg_data()->set_points(6);
        game.OpenMenu = true;
        ASSERT_TRUE(UserManager::Instance().SaveUser());
        if (c.start == Start::WithoutSave) {
            fs::remove(env.SaveFile());
        }
        if (c.start == Start::DeleteFails) {
            UserManager::FileOps& ops = UserManager::Instance().FileOpsForTesting();
            const std::string saveFile = env.SaveFile().string();
            // The init-capture copies the old function before the member is overwritten; calling
            // ops.unlink inside would recurse. The path is copied because the lambda outlives this
            // block. Other files can still be deleted.
            ops.unlink = [real = ops.unlink, saveFile](const char* path) {
                if (saveFile == path) {
                    errno = EBUSY;
                    return -1;
                }
                return real(path);
            };
        }

        // A refused delete must not stop the reset: the old file is still there and the fresh
        // record has to replace it.
        game.RecreatePlayerData();
        const proto::UserData fresh = UserManager::NewPlayerRecord("ja-JP");
        EXPECT_TRUE(SameRecord(game.playerData, fresh));
        EXPECT_TRUE(SameRecord(ParseFile(env.SaveFile()), fresh));
        EXPECT_TRUE(game.OpenMenu);
    }
}
