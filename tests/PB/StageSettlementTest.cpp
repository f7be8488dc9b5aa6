/*
 * Checks what a won or lost stage does to the player record in the story run, the wild run and the
 * RPG stages. Story and wild settlements look up the following id in the stage table: a win moves
 * on if that id exists and otherwise ends the run, while a defeat leaves it in place. A case
 * installs its table and fills the record before settling, then compares memory with the save
 * file.
 */
#include <gtest/gtest.h>
#include <google/protobuf/util/message_differencer.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BackFrame/Common/DataErrors.h"
#include "PB/GameParameter.h"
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
    proto::UserData stored;
    if (!stored.ParseFromString(ReadAll(iEnv.SaveFile()))) {
        return ::testing::AssertionFailure() << "save file does not parse";
    }
    const proto::UserData& live = GameParameter::Instance().playerData;
    if (google::protobuf::util::MessageDifferencer::Equals(stored, live)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "file:\n" << stored.DebugString() << "memory:\n" << live.DebugString();
}

// The id alone varies, since the cases depend on which ids exist and not on the rest of the row.
std::string StageRow(int iId) { return std::to_string(iId) + "/6|6/7|7/110/110/100/1/2/1/2/10|100|100/20|120|120"; }

// Stage table with the given id ranges (inclusive).
std::string StageTable(const std::vector<std::pair<int, int>>& iRanges) {
    std::string text;
    for (const auto& [first, last] : iRanges) {
        for (int id = first; id <= last; ++id) {
            text += StageRow(id) + "\n";
        }
    }
    return text;
}

// The gaps matter: 106, 206 and 1010 are missing, so 105, 205 and 1009 are the last stages of
// their runs.
const std::vector<std::pair<int, int>> kFullTable{{1, 1}, {100, 105}, {200, 205}, {1000, 1009}};

std::vector<uint32_t> List(const google::protobuf::RepeatedField<uint32_t>& iField) {
    return {iField.begin(), iField.end()};
}

}  // namespace

// No case loads the table first: settling must load it itself, or every stage would look
// like the last one.
TEST(StageSettlementTest, SettleStageAdvancesOrEndsTheStoryRun) {
    // Here 104 is missing although 200 exists, so the lookup must ask for the stage id plus one,
    // not for the next row. Winning 103 ends the run, but the flags and defeat counts stay, as
    // they belong to 105 and 205.
    const std::vector<std::pair<int, int>> shortCampaign{{100, 103}, {200, 205}};
    // A win at 105 sets first_for_bk and raises defeat_dg_count from 6 to 7; a win at 205 sets
    // first_for_dg and raises defeat_bk_count from 5 to 6. Flag and count name opposite sides, so
    // keep the crossing when adding rows.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> table;
        uint32_t stage;
        bool victory;
        uint32_t wantStage;
        bool runEnds, wantFirstBk, wantFirstDg;
        uint32_t wantDefeatBk, wantDefeatDg;
    } cases[] = {
        {"next stage exists", kFullTable, 104, true, 105, false, false, false, 5, 6},
        {"camp-1 campaign ends at 105", kFullTable, 105, true, 0, true, true, false, 5, 7},
        {"camp-2 campaign ends at 205", kFullTable, 205, true, 0, true, false, true, 6, 6},
        {"defeat keeps the stage", kFullTable, 105, false, 105, false, false, false, 5, 6},
        {"table ends early: run ends, no campaign mark", shortCampaign, 103, true, 0, true, false, false, 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDataEnv env;
        env.UseTables({{"Csv/Stage", StageTable(c.table)}});
        GameParameter& game = GameParameter::Instance();
        proto::UserData& data = game.playerData;
        data.set_stage_id(c.stage);
        data.set_stage_degree(proto::SD_Hard);
        data.add_stage_buffs(3);
        data.add_stage_buffs(4);
        data.mutable_career()->set_defeat_bk_count(5);
        data.mutable_career()->set_defeat_dg_count(6);
        data.set_wild_stage_id(1004);
        data.add_wild_stage_buffs(8);
        data.set_user_exp(9);  // not saved yet: the settlement saves it

        game.SettleStage(c.victory);
        EXPECT_EQ(data.stage_id(), c.wantStage);
        EXPECT_EQ(data.stage_degree(), c.runEnds ? proto::SD_Eazy : proto::SD_Hard);
        EXPECT_EQ(List(data.stage_buffs()), (c.runEnds ? std::vector<uint32_t>{} : std::vector<uint32_t>{3, 4}));
        EXPECT_EQ(data.first_for_bk(), c.wantFirstBk);
        EXPECT_EQ(data.first_for_dg(), c.wantFirstDg);
        EXPECT_EQ(data.career().defeat_bk_count(), c.wantDefeatBk);
        EXPECT_EQ(data.career().defeat_dg_count(), c.wantDefeatDg);
        EXPECT_EQ(data.wild_stage_id(), 1004u);
        EXPECT_EQ(List(data.wild_stage_buffs()), std::vector<uint32_t>{8});
        // Holds for the defeat row too: the run does not change there, but user_exp still has to
        // reach the file.
        EXPECT_TRUE(Saved(env));
    }
}

// Winning 1003 finds 1004 and moves on; winning 1009 finds no 1010, so the id, the buffs and both
// wild lists are cleared together. The story run and its first-win flags must stay as they were in
// either case.
TEST(StageSettlementTest, SettleWildStageAdvancesOrEndsTheWildRun) {
    const struct {
        const char* name;
        uint32_t stage;
        bool victory;
        uint32_t wantStage;
        bool runEnds;
    } cases[] = {
        {"next stage exists", 1003, true, 1004, false},
        {"last stage 1009 won", 1009, true, 0, true},
        {"defeat keeps the run", 1009, false, 1009, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDataEnv env;
        env.UseTables({{"Csv/Stage", StageTable(kFullTable)}});
        GameParameter& game = GameParameter::Instance();
        proto::UserData& data = game.playerData;
        data.set_wild_stage_id(c.stage);
        data.add_wild_stage_buffs(8);
        data.add_wild_chara_list(101);
        data.add_wild_chara_list(102);
        data.add_wild_building_list(100);
        data.set_stage_id(103);
        data.add_stage_buffs(2);
        data.set_user_exp(9);

        game.SettleWildStage(c.victory);
        EXPECT_EQ(data.wild_stage_id(), c.wantStage);
        EXPECT_EQ(data.wild_stage_buffs_size(), c.runEnds ? 0 : 1);
        EXPECT_EQ(data.wild_chara_list_size(), c.runEnds ? 0 : 2);
        EXPECT_EQ(data.wild_building_list_size(), c.runEnds ? 0 : 1);
        EXPECT_EQ(data.stage_id(), 103u);
        EXPECT_EQ(data.stage_buffs_size(), 1);
        EXPECT_FALSE(data.first_for_bk());
        EXPECT_FALSE(data.first_for_dg());
        EXPECT_TRUE(Saved(env));
    }
}

TEST(StageSettlementTest, SettleRPGStageRewardsAVictoryAndWritesNothingOnADefeat) {
    ScopedDataEnv env;
    GameParameter& game = GameParameter::Instance();
    proto::RPGData& rpg = *game.playerData.mutable_rpg_data();
    rpg.set_stage_id(10003);
    rpg.set_points(2);
    ASSERT_TRUE(UserManager::Instance().SaveUser());
    const std::string before = ReadAll(env.SaveFile());

    // An unsaved change that would alter the file if the defeat wrote it; a lost RPG stage does
    // not save, unlike a lost story or wild stage. The win adds one to stage and points, and its
    // save takes this 9 along.
    game.playerData.set_user_exp(9);
    game.SettleRPGStage(false);
    EXPECT_EQ(rpg.stage_id(), 10003u);
    EXPECT_EQ(rpg.points(), 2u);
    EXPECT_EQ(ReadAll(env.SaveFile()), before);

    game.SettleRPGStage(true);
    EXPECT_EQ(rpg.stage_id(), 10004u);
    EXPECT_EQ(rpg.points(), 3u);
    EXPECT_TRUE(Saved(env));
}

TEST(StageSettlementTest, MissingStageTableFailsBeforeTheRecordChanges) {
    ScopedDataEnv env;
    // A missing table is an error, not an empty table: taken as empty, it would make 105 look
    // absent and end the run.
    env.UseTables({});
    GameParameter& game = GameParameter::Instance();
    game.playerData.set_stage_id(104);
    game.playerData.set_wild_stage_id(1004);

    EXPECT_THROW(game.SettleStage(true), Velmont::TableLoadError);
    // Has to throw again after the failed load above. Both ids staying put shows that the lookup
    // precedes the change.
    EXPECT_THROW(game.SettleWildStage(true), Velmont::TableLoadError);
    EXPECT_EQ(game.playerData.stage_id(), 104u);
    EXPECT_EQ(game.playerData.wild_stage_id(), 1004u);
}
