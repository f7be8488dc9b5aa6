// The replay a game of random play leaves behind, played by the replay runner: it must
// append the game's events command by command, or a failing game's file reproduces
// nothing. And the entry that plays such a file again with the random-play checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Engine/Replay/ReplayFile.h"
#include "BackFrame/Engine/Replay/ReplayRun.h"
#include "BackFrame/Engine/Stress/EngineInvariants.h"
#include "BackFrame/Engine/Stress/EventCatalogue.h"
#include "BackFrame/Engine/Stress/StressPlay.h"
#include "Config/ConfigTables.h"
#include "Support/TestEnv.h"

namespace StressTest {
namespace {

using Velmont::BtlEvtType;

// The event types of each block of a replay runner's log, the set-up's first: an event's
// line starts with its type's name, and a run of equal lines is one line ending in
// "(<n> times)". Saves and an exception that stopped the run are no events.
std::vector<std::vector<std::string>> LoggedTypes(const std::vector<std::string>& iLog) {
    std::vector<std::vector<std::string>> blocks;
    const std::string times = " times)";
    for (const std::string& line : iLog) {
        if (line.rfind("== ", 0) == 0) {
            blocks.emplace_back();
            continue;
        }
        if (blocks.empty() || line.rfind("-- ", 0) == 0 || line.rfind("!! ", 0) == 0) {
            continue;
        }
        size_t count = 1;
        const size_t open = line.rfind(" (");
        if (line.size() > times.size() && line.compare(line.size() - times.size(), times.size(), times) == 0 &&
            open != std::string::npos) {
            const char* first = line.data() + open + 2;
            const char* last = line.data() + line.size() - times.size();
            const auto [end, ec] = std::from_chars(first, last, count);
            if (ec != std::errc() || end != last) {
                ADD_FAILURE() << "a log line with a bad count: " << line;
                count = 1;
            }
        }
        blocks.back().insert(blocks.back().end(), count, line.substr(0, line.find(' ')));
    }
    return blocks;
}

std::vector<std::string> Names(const std::vector<BtlEvtType>& iTypes) {
    std::vector<std::string> names;
    for (const BtlEvtType type : iTypes) {
        names.push_back(Velmont::BtlEvtTypeName(type));
    }
    return names;
}

struct ReplayCase {
    const char* name;
    StressGame (*game)(uint32_t iSeed);
};

std::string CaseName(const ::testing::TestParamInfo<ReplayCase>& iInfo) { return iInfo.param.name; }
void PrintTo(const ReplayCase& iCase, std::ostream* oStream) { *oStream << iCase.name; }

class StressReplayTest : public ::testing::TestWithParam<ReplayCase> {
protected:
    void SetUp() override { Velmont::ConfigTables::InitAll(); }

    TestSupport::ScopedDataEnv env;
};

// A few games of each engine: each file's commands are the replay's (up to where the file
// format stops it), and the runner appends the same events for each of them as the game
// did. At least one file must hold a whole game, its result included.
TEST_P(StressReplayTest, TheFileOfAGameAppendsItsEventsCommandByCommand) {
    bool wholeGame = false;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        const StressGame game = GetParam().game(seed);
        SCOPED_TRACE(game.name + ", seed " + std::to_string(seed));
        const StressOutcome outcome = PlayStress(game);
        ASSERT_EQ(outcome.faults, std::vector<std::string>{});
        ASSERT_EQ(outcome.replayEvents.size(), outcome.replay.commands.size() + 1);

        const std::string text = outcome.ReplayText();
        const ReplayTest::Replay file = ReplayTest::ParseReplay(text, game.name + ".replay");
        ASSERT_LE(file.commands.size(), outcome.replay.commands.size());
        ASSERT_TRUE(std::equal(file.commands.begin(), file.commands.end(), outcome.replay.commands.begin()));
        ReplayTest::ReplayRun run(file);
        for (size_t i = 0; i < file.commands.size() && run.Log().back().rfind("!! ", 0) != 0; ++i) {
            run.Send(file.commands[i], file.Where(i));
        }
        ASSERT_NE(run.Log().back().rfind("!! ", 0), 0u) << run.Log().back();
        const std::vector<std::vector<std::string>> logged = LoggedTypes(run.Log());
        ASSERT_EQ(logged.size(), file.commands.size() + 1);
        for (size_t i = 0; i < logged.size(); ++i) {
            const std::vector<std::string> played = Names(outcome.replayEvents.at(i));
            if (logged[i] != played) {
                ADD_FAILURE() << (i == 0 ? std::string("the set-up")
                                         : file.Where(i - 1) + " \"" + CommandText(file.commands[i - 1]) + "\"")
                              << " appended other events in the replay:\n  replay "
                              << ::testing::PrintToString(logged[i]) << "\n  game   "
                              << ::testing::PrintToString(played) << "\n"
                              << text;
                break;
            }
        }
        if (outcome.replayWhole && file.commands.size() == outcome.replay.commands.size() && outcome.ended) {
            wholeGame = true;
        }
    }
    EXPECT_TRUE(wholeGame) << "no file of the first four games holds its game up to the result";
}

INSTANTIATE_TEST_SUITE_P(
    StressReplay, StressReplayTest,
    ::testing::Values(
        ReplayCase{"Story", [](uint32_t iSeed) { return StoryGame(105, proto::SD_Hard, iSeed); }},
        ReplayCase{"Wild", [](uint32_t iSeed) { return WildGame(1003, iSeed); }},
        ReplayCase{"RolePlaying", [](uint32_t iSeed) { return RpgGame(10000, iSeed); }},
        ReplayCase{"Training", [](uint32_t iSeed) { return TrainingGame(iSeed); }}),
    CaseName);

// Plays the replay file VELMONT_STRESS_REPLAY names (see StressTest.cpp) with the checks of
// random play after each command, writes the runner's log to <file>.log, and fails with
// each fault it sees.
TEST(StressReplayFile, PlaysTheFileWithTheChecksOfRandomPlay) {
    const char* path = std::getenv("VELMONT_STRESS_REPLAY");
    if (path == nullptr) {
        GTEST_SKIP() << "set VELMONT_STRESS_REPLAY to a replay file to play it";
    }
    TestSupport::ScopedDataEnv env;
    Velmont::ConfigTables::InitAll();
    const ReplayTest::Replay replay = ReplayTest::ReadReplay(path);
    ReplayTest::ReplayRun run(replay);
    size_t checked = 0;
    const auto check = [&](const std::string& iWhere) {
        if (run.Stopped()) {
            ADD_FAILURE() << iWhere << ": " << run.Log().back();
            return;
        }
        const Velmont::ChessGame::BaseEngine& engine = run.Engine();
        for (const std::string& fault : InvariantFaults(engine)) {
            ADD_FAILURE() << iWhere << ": " << fault;
        }
        for (; checked < engine.Events.size(); ++checked) {
            const Velmont::BattleEvent& event = engine.Events[checked];
            if (const std::optional<std::string> mismatch = CatalogueMismatch(event, engine.Kind())) {
                ADD_FAILURE() << iWhere << ", event " << checked << ": " << *mismatch;
            }
            if (event.Type() == BtlEvtType::Debug) {
                ADD_FAILURE() << iWhere << ": Debug " << event.ExtrasText();
            }
        }
    };
    check("the set-up");
    for (size_t i = 0; i < replay.commands.size() && !run.Stopped(); ++i) {
        run.Send(replay.commands[i], replay.Where(i));
        check(replay.Where(i) + " \"" + CommandText(replay.commands[i]) + "\"");
    }
    const std::string logPath = std::string(path) + ".log";
    std::ofstream log(logPath, std::ios::binary | std::ios::trunc);
    for (const std::string& line : run.Log()) {
        log << line << "\n";
    }
    log.close();
    EXPECT_TRUE(log.good()) << "cannot write " << logPath;
    std::cout << "[stress] the log of " << replay.commands.size() << " commands: " << logPath << "\n";
}

}  // namespace
}  // namespace StressTest
