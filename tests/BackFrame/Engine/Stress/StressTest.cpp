// Random play of every shipped stage of the three board engines, with random legal and
// illegal commands, the invariants and the event catalogue checked after every command.
//
// Each stage is its own test case, so that ctest spreads them over the cores. The default
// seed counts keep the whole suite short in the sanitizer build; for a long run set
// VELMONT_STRESS_SEEDS to the number of seeds per stage, for example
//   VELMONT_STRESS_SEEDS=500 ./engine_tests --gtest_filter='Stress*'
// Every failure names the game, the seed and the command, with the whole transcript, and
// the replay file the game left below the test's temp folder (::testing::TempDir(), set by
// TEST_TMPDIR), e.g. /tmp/velmont-stress/story-stage-105-hard-seed3.replay. The file holds
// the game's input, its starting record and its commands up to the fault, with notes on
// top on what it leaves out or stops short of. To play it again with the replay runner and
// the random-play checks after each command, its log written to <file>.log:
//   VELMONT_STRESS_REPLAY=<file> ./engine_tests --gtest_filter='StressReplayFile*'
// or in code: ReplayTest::RunReplay(ReplayTest::ReadReplay(path)) gives the runner's log.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "BackFrame/Engine/Stress/StressPlay.h"
#include "Config/ConfigTables.h"
#include "Support/TestEnv.h"

namespace StressTest {
namespace {

using Velmont::ChessGame::EngineKind;

// Seeds per stage: iDefault, or VELMONT_STRESS_SEEDS when it is set.
uint32_t Seeds(uint32_t iDefault) {
    const char* text = std::getenv("VELMONT_STRESS_SEEDS");
    if (text == nullptr) {
        return iDefault;
    }
    const std::string_view value(text);
    uint32_t count = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (ec != std::errc() || end != value.data() + value.size() || count == 0) {
        ADD_FAILURE() << "VELMONT_STRESS_SEEDS is not a positive number: \"" << value << "\"";
        return iDefault;
    }
    return count;
}

// Writes the game's replay file below the test's temp folder; the text for the failure
// message: the file's path, or the replay itself when it cannot be written.
std::string SavedReplay(const StressGame& iGame, const StressOutcome& iOutcome) {
    std::string name;
    for (const char c : iGame.name) {
        name += c == ' ' ? '-' : c;
    }
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "velmont-stress";
    const std::filesystem::path path = folder / (name + "-seed" + std::to_string(iGame.seed) + ".replay");
    const std::string text = iOutcome.ReplayText();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (error || !out) {
        return "the replay (" + path.string() + " cannot be written):\n" + text;
    }
    return "the replay: " + path.string();
}

struct StressCase {
    EngineKind kind;
    uint32_t stage;
    proto::StageDegree degree;
    uint32_t defaultSeeds;
};

std::string CaseName(const ::testing::TestParamInfo<StressCase>& iInfo) {
    const StressCase& c = iInfo.param;
    std::string name = "Stage" + std::to_string(c.stage);
    if (c.kind == EngineKind::Chess && c.stage < 300) {
        name += c.degree == proto::SD_Hard ? "Hard" : "Easy";
    }
    return name;
}

class StressStageTest : public ::testing::TestWithParam<StressCase> {
protected:
    void SetUp() override { Velmont::ConfigTables::InitAll(); }

    StressGame Game(uint32_t iSeed) const {
        const StressCase& c = GetParam();
        switch (c.kind) {
            case EngineKind::RPG:
                return RpgGame(c.stage, iSeed);
            case EngineKind::Training:
                return TrainingGame(iSeed);
            default:
                return c.stage < 300 ? StoryGame(c.stage, c.degree, iSeed) : WildGame(c.stage, iSeed);
        }
    }

    TestSupport::ScopedDataEnv env;
};

TEST_P(StressStageTest, RandomPlayKeepsTheEngineSound) {
    const uint32_t seeds = Seeds(GetParam().defaultSeeds);
    int games = 0, ended = 0, capped = 0, won = 0, battles = 0, recalls = 0, legal = 0, illegal = 0;
    size_t events = 0;
    int failed = 0;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        const StressGame game = Game(seed);
        const StressOutcome outcome = PlayStress(game);
        ++games;
        ended += outcome.ended ? 1 : 0;
        capped += outcome.capReached ? 1 : 0;
        won += outcome.won ? 1 : 0;
        battles += outcome.battles;
        recalls += outcome.recalls;
        legal += outcome.legalCommands;
        illegal += outcome.illegalCommands;
        events += outcome.events;
        if (!outcome.faults.empty()) {
            // The first few failing games in full; the count of the rest.
            if (++failed <= 3) {
                ADD_FAILURE() << ::testing::PrintToString(outcome.faults) << "\n  " << SavedReplay(game, outcome)
                              << "\n  commands:" << outcome.Transcript();
            }
            continue;
        }
        EXPECT_TRUE(outcome.ended) << game.name << ", seed " << seed << ": no result";
    }
    EXPECT_EQ(failed, 0) << failed << " of " << games << " games had faults";
    RecordProperty("games", games);
    RecordProperty("capped", capped);
    RecordProperty("won", won);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::cout << "[stress] " << info->test_suite_name() << "." << info->name() << ": "
              << games << " games, " << ended << " ended, " << won << " won, " << capped << " needed fights to end, "
              << battles << " battles, " << recalls << " recalls, " << legal << " legal and " << illegal
              << " illegal commands, " << events << " events\n";
}

std::vector<StressCase> StoryCases() {
    std::vector<StressCase> cases;
    for (uint32_t camp : {100u, 200u}) {
        for (uint32_t stage = camp; stage <= camp + 5; ++stage) {
            for (proto::StageDegree degree : {proto::SD_Eazy, proto::SD_Hard}) {
                cases.push_back({EngineKind::Chess, stage, degree, 6});
            }
        }
    }
    return cases;
}

std::vector<StressCase> WildCases() {
    std::vector<StressCase> cases;
    for (uint32_t stage = 1000; stage <= 1009; ++stage) {
        cases.push_back({EngineKind::Chess, stage, proto::SD_Eazy, 8});
    }
    return cases;
}

// The first stage with every avatar (the seed picks it), and later stages: a scene's
// stage, the last stage with scenes and more enemies, the first with doubled enemies, and
// one far on.
std::vector<StressCase> RpgCases() {
    std::vector<StressCase> cases;
    for (uint32_t stage : {10000u, 10004u, 10029u, 10098u, 10099u, 10499u}) {
        cases.push_back({EngineKind::RPG, stage, proto::SD_Hard, stage == 10000 ? 24u : 10u});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StressStory, StressStageTest, ::testing::ValuesIn(StoryCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(StressWild, StressStageTest, ::testing::ValuesIn(WildCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(StressRpg, StressStageTest, ::testing::ValuesIn(RpgCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(StressTraining, StressStageTest,
                         ::testing::Values(StressCase{EngineKind::Training, 1, proto::SD_Eazy, 60}), CaseName);

}  // namespace
}  // namespace StressTest
