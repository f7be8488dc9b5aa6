// One recorded stage per board engine, replayed and compared with its recorded event log
// in tests/fixtures/engine/replay: story stage 105 on the hard degree, the first
// role-playing stage and the training stage.
//
// The stages use the shipped tables (assets/Csv), so a content change changes the logs:
// look at the printed difference, and when it is what the change meant, record the logs
// anew with VELMONT_UPDATE_GOLDEN=1. When the recorded commands no longer fit the new
// content (a build that is no longer paid for, a card that is not ready), also set
// VELMONT_RECORD_REPLAYS=1: the story and role-playing replays are then played anew by the
// bots from the same input and record and written back before their logs are recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BackFrame/Engine/Replay/LineDiff.h"
#include "BackFrame/Engine/Replay/ReplayBot.h"
#include "BackFrame/Engine/Replay/ReplayFile.h"
#include "BackFrame/Engine/Replay/ReplayRun.h"
#include "Config/ConfigTables.h"
#include "Support/TestEnv.h"

namespace ReplayTest {
namespace {

// A story stage ends after five waves and a few recalls; a role-playing stage after its
// steps and the effects that add steps.
constexpr int kMaxBotCommands = 600;

using BotPlay = std::function<void(ReplayRun&, int)>;

struct Stage {
    const char* name;
    // Plays the stage from the replay's input and record when it is recorded anew; none
    // for a hand-written replay.
    BotPlay bot;
};

std::string StageName(const ::testing::TestParamInfo<Stage>& iInfo) { return iInfo.param.name; }
void PrintTo(const Stage& iStage, std::ostream* oStream) { *oStream << iStage.name; }

std::filesystem::path ReplayPath(const Stage& iStage) {
    return TestSupport::FixturePath("engine/replay") / (std::string(iStage.name) + ".replay");
}
std::filesystem::path GoldenPath(const Stage& iStage) {
    return TestSupport::FixturePath("engine/replay") / (std::string(iStage.name) + ".golden");
}

bool EnvSet(const char* iName) { return std::getenv(iName) != nullptr; }

std::vector<std::string> ReadLines(const std::filesystem::path& iPath) {
    std::ifstream in(iPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void WriteText(const std::filesystem::path& iPath, const std::string& iText) {
    std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
    out << iText;
    ASSERT_TRUE(out.good()) << "cannot write " << iPath;
}

std::string Joined(const std::vector<std::string>& iLines) {
    std::string text;
    for (const std::string& line : iLines) {
        text += line + "\n";
    }
    return text;
}

// The bot's game from the replay's input and record, as a replay.
Replay PlayedByBot(const Replay& iStart, const BotPlay& iBot, std::vector<std::string>* oLog = nullptr) {
    Replay start = iStart;
    start.commands.clear();
    ReplayRun run(start);
    iBot(run, kMaxBotCommands);
    if (oLog != nullptr) {
        *oLog = run.Log();
    }
    return run.Played();
}

class ReplayGoldenTest : public ::testing::TestWithParam<Stage> {
protected:
    void SetUp() override { Velmont::ConfigTables::InitAll(); }

    TestSupport::ScopedDataEnv env;
};

TEST_P(ReplayGoldenTest, TheReplayGivesTheRecordedLog) {
    const Stage& stage = GetParam();
    Replay replay = ReadReplay(ReplayPath(stage));
    if (EnvSet("VELMONT_RECORD_REPLAYS") && stage.bot) {
        replay = PlayedByBot(replay, stage.bot);
        WriteText(ReplayPath(stage),
                  WriteReplay(replay, {"Played by the replay bot from this input and record; recorded anew with",
                                       "VELMONT_RECORD_REPLAYS=1 (see ReplayGoldenTest.cpp)."}));
        replay = ReadReplay(ReplayPath(stage));
    }
    const std::vector<std::string> log = RunReplay(replay);
    if (EnvSet("VELMONT_UPDATE_GOLDEN")) {
        WriteText(GoldenPath(stage), Joined(log));
        GTEST_SKIP() << "recorded " << GoldenPath(stage);
    }
    ASSERT_TRUE(std::filesystem::exists(GoldenPath(stage))) << "no recorded log at " << GoldenPath(stage);
    const std::string diff = LineDiff(ReadLines(GoldenPath(stage)), log);
    EXPECT_TRUE(diff.empty()) << "the log of " << ReplayPath(stage).filename() << " differs from "
                              << GoldenPath(stage).filename() << ":\n"
                              << diff;
}

TEST_P(ReplayGoldenTest, TheReplayRunTwiceGivesTheSameLog) {
    const Replay replay = ReadReplay(ReplayPath(GetParam()));
    // One engine destroyed before the next is built, then two alive at once: no state
    // outside the engine may carry over from one game to another.
    const std::vector<std::string> first = RunReplay(replay);
    ReplayRun a(replay);
    ReplayRun b(replay);
    for (size_t i = 0; i < replay.commands.size() && !a.Stopped() && !b.Stopped(); ++i) {
        a.Send(replay.commands[i], replay.Where(i));
        b.Send(replay.commands[i], replay.Where(i));
    }
    EXPECT_EQ(LineDiff(first, a.Log()), "");
    EXPECT_EQ(LineDiff(first, b.Log()), "");
    EXPECT_EQ(a.Saves(), b.Saves());
}

// What the golden logs rely on: the recorded games cover the commands and the course of a
// stage they are meant to cover, so that a re-recording that loses them is noticed.
TEST_P(ReplayGoldenTest, TheRecordedGameCoversItsStage) {
    const Stage& stage = GetParam();
    const Replay replay = ReadReplay(ReplayPath(stage));
    ReplayRun run(replay);
    for (size_t i = 0; i < replay.commands.size() && !run.Stopped(); ++i) {
        run.Send(replay.commands[i], replay.Where(i));
    }
    ASSERT_FALSE(run.Stopped()) << run.Log().back();
    const auto count = [&run](const std::string& iPrefix) {
        return std::count_if(run.Log().begin(), run.Log().end(),
                             [&iPrefix](const std::string& iLine) { return iLine.rfind(iPrefix, 0) == 0; });
    };
    EXPECT_EQ(count("Debug "), 0);
    EXPECT_EQ(count("!! "), 0);
    EXPECT_GE(count("GameResult "), 1) << "the stage ends";
    switch (run.Kind()) {
        case Velmont::ChessGame::EngineKind::Chess:
            EXPECT_GE(count("BldingSet "), 1) << "a building";
            EXPECT_GE(count("SupplyCD "), 1) << "a supply card";
            EXPECT_GE(count("SelectEffect "), 1) << "an effect purchase";
            EXPECT_GE(count("WaveRefresh "), 2) << "several waves";
            EXPECT_GE(count("BattleData "), 3) << "their battles";
            break;
        case Velmont::ChessGame::EngineKind::RPG:
            EXPECT_GE(count("SelectEffect "), 1) << "a purchase";
            EXPECT_EQ(count("BattleData "), 1) << "the one fight";
            EXPECT_EQ(count("GameResult "), 1);
            EXPECT_GE(run.Saves(), 1) << "the fight's end saves the progress";
            break;
        default:
            EXPECT_EQ(count("DramaShow "), 3) << "the three script steps";
            EXPECT_EQ(count("BattleData "), 1) << "the one fight";
            EXPECT_EQ(count("GameResult "), 1);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Replay, ReplayGoldenTest,
                         ::testing::Values(Stage{"Story105Hard", PlayStoryBot}, Stage{"Rpg10000", PlayRpgBot},
                                           Stage{"Training1", nullptr}),
                         StageName);

// A game played by a bot, saved as a replay and read back, replays to the very log the
// game gave: the file keeps everything the commands need.
class ReplayRecordTest : public ::testing::TestWithParam<Stage> {
protected:
    void SetUp() override { Velmont::ConfigTables::InitAll(); }

    TestSupport::ScopedDataEnv env;
};

TEST_P(ReplayRecordTest, ABotGameSavedAsAReplayReplaysToItsLog) {
    const Stage& stage = GetParam();
    std::vector<std::string> played;
    const Replay game = PlayedByBot(ReadReplay(ReplayPath(stage)), stage.bot, &played);
    ASSERT_GT(game.commands.size(), 10u);
    const Replay read = ParseReplay(WriteReplay(game), "bot.replay");
    EXPECT_TRUE(read == game);
    EXPECT_EQ(LineDiff(played, RunReplay(read)), "");
}

INSTANTIATE_TEST_SUITE_P(Replay, ReplayRecordTest,
                         ::testing::Values(Stage{"Story105Hard", PlayStoryBot}, Stage{"Rpg10000", PlayRpgBot}),
                         StageName);

}  // namespace
}  // namespace ReplayTest
