// Story stages 100 and 200 and wild stage 1000 played on the shipped tables from their
// input to a victory and to a defeat, by commands alone. The shipped content changes as it
// is tuned, so no outcome is pinned to a seed: over a few seeds every game must end
// cleanly, the careful player must win at least once and the reckless one lose at least
// once.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "BackFrame/Engine/Shipped/ShippedPlay.h"
#include "Config/ConfigTables.h"
#include "Config/DramaConfig.h"
#include "Config/DramaConfigMgr.h"
#include "Config/StageConfig.h"
#include "Config/StageConfigMgr.h"
#include "Support/TestEnv.h"

namespace ShippedTest {
namespace {

using namespace Velmont;

// Seeds tried per stage, degree and player: 16, or VELMONT_SHIPPED_SEEDS for a longer run
// after the content changed.
uint32_t SeedCount() {
    const char* text = std::getenv("VELMONT_SHIPPED_SEEDS");
    uint32_t count = 16;
    if (text != nullptr) {
        const std::string_view value(text);
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
        if (ec != std::errc() || end != value.data() + value.size() || count == 0) {
            ADD_FAILURE() << "VELMONT_SHIPPED_SEEDS is not a positive number: \"" << value << "\"";
            count = 16;
        }
    }
    return count;
}
uint32_t Seeds() {
    static const uint32_t count = SeedCount();
    return count;
}
// A stage has three waves of at most ten steps; a game that needs more commands than this
// does not end.
constexpr int kMaxCommands = 400;

struct StageCase {
    uint32_t stage;
    proto::StageDegree degree;
};

std::string CaseName(const ::testing::TestParamInfo<StageCase>& iInfo) {
    return "Stage" + std::to_string(iInfo.param.stage) + (iInfo.param.degree == proto::SD_Hard ? "Hard" : "Easy");
}

std::string Transcript(const Play& iPlay) {
    std::string text;
    for (const std::string& command : iPlay.Commands()) {
        text += "\n    " + command;
    }
    return text;
}

class ShippedStageTest : public ::testing::TestWithParam<StageCase> {
protected:
    void SetUp() override { ConfigTables::InitAll(); }

    // Plays one seed to its end and checks what every game must satisfy; returns the
    // results.
    std::vector<bool> PlaySeed(Bot& ioBot, uint32_t iSeed, const std::vector<uint32_t>& iStageBuffs = {}) {
        const StageCase stage = GetParam();
        Play play(StageInput(stage.stage, stage.degree, iSeed, iStageBuffs));
        PlayOut(play, ioBot, kMaxCommands);
        const std::string where = ioBot.Name() + " player, seed " + std::to_string(iSeed);
        EXPECT_TRUE(play.Faults().empty()) << where << ":\n  " << ::testing::PrintToString(play.Faults())
                                           << "\n  commands:" << Transcript(play);
        EXPECT_FALSE(play.Results().empty()) << where << ": no result after " << play.Commands().size()
                                             << " commands:" << Transcript(play);
        EXPECT_LT(play.Commands().size(), static_cast<size_t>(kMaxCommands)) << where;
        CheckScenes(play, where);
        return play.Results();
    }

    // The story scenes: on the easy degree the stage's own scenes, each once, in the order
    // read, the closing scene of the way the stage ended, and every fight's save holding
    // them; on the hard degree none and no save. A lost story stage shows one of its five
    // closing scenes that is never saved.
    void CheckScenes(const Play& iPlay, const std::string& iWhere) {
        const StageConfig& stage = StageConfigMgr::Instance().Get(static_cast<int32_t>(GetParam().stage));
        const ChessEngine& engine = iPlay.Engine();
        std::vector<int32_t> read;
        for (const DramaConfig* drama : engine.readDramas) {
            read.push_back(drama->ID());
        }
        EXPECT_EQ(iPlay.ScenesShown(), read) << iWhere;
        const bool victory = std::find(iPlay.Results().begin(), iPlay.Results().end(), true) != iPlay.Results().end();
        const bool defeat = std::find(iPlay.Results().begin(), iPlay.Results().end(), false) != iPlay.Results().end();
        const bool story = GetParam().stage <= 299;
        EXPECT_EQ(iPlay.LostScenes().size(),
                  story ? static_cast<size_t>(std::count(iPlay.Results().begin(), iPlay.Results().end(), false)) : 0u)
            << iWhere;

        if (GetParam().degree == proto::SD_Hard || stage.Story().empty()) {
            EXPECT_TRUE(read.empty()) << iWhere;
            EXPECT_EQ(iPlay.Saves(), 0) << iWhere;
            EXPECT_EQ(iPlay.Record().stories_size(), 0) << iWhere;
            return;
        }
        // A new player holds no scene, so the stage plays its first list.
        const std::vector<int32_t>& scenes = stage.Story();
        for (int32_t id : read) {
            EXPECT_EQ(std::count(scenes.begin(), scenes.end(), id), 1) << iWhere << ": scene " << id;
            EXPECT_EQ(std::count(read.begin(), read.end(), id), 1) << iWhere << ": scene " << id;
        }
        for (int32_t id : scenes) {
            const DramaConfig& drama = DramaConfigMgr::Instance().Get(id);
            if (drama.Timing() != ShowTiming::GameEnd || drama.Paras().empty()) {
                continue;
            }
            const bool shown = std::find(read.begin(), read.end(), id) != read.end();
            EXPECT_EQ(shown, drama.Paras().front() == 1 ? victory : defeat) << iWhere << ": closing scene " << id;
        }
        EXPECT_GT(iPlay.Saves(), 0) << iWhere;
        EXPECT_LE(iPlay.Saves(), iPlay.Battles()) << iWhere;
        // What each save appended is checked as the command returns; here only that nothing
        // else came in.
        for (uint32_t id : iPlay.Record().stories()) {
            EXPECT_NE(std::find(read.begin(), read.end(), static_cast<int32_t>(id)), read.end())
                << iWhere << ": saved scene " << id << " was not read";
        }
    }

    TestSupport::ScopedDataEnv env;
};

TEST_P(ShippedStageTest, TheGreedyPlayerEndsEveryGameAndWinsOne) {
    int victories = 0;
    for (uint32_t seed = 1; seed <= Seeds(); ++seed) {
        GreedyBot bot;
        const std::vector<bool> results = PlaySeed(bot, seed);
        EXPECT_LE(results.size(), 1u) << "seed " << seed;
        victories += std::count(results.begin(), results.end(), true) > 0 ? 1 : 0;
    }
    EXPECT_GT(victories, 0) << "no victory in " << Seeds() << " seeds";
    RecordProperty("victories", victories);
}

TEST_P(ShippedStageTest, TheRecklessPlayerEndsEveryGameAndLosesOne) {
    int defeats = 0;
    for (uint32_t seed = 1; seed <= Seeds(); ++seed) {
        RecklessBot bot;
        const std::vector<bool> results = PlaySeed(bot, seed);
        EXPECT_LE(results.size(), 2u) << "seed " << seed;
        defeats += !results.empty() && !results.front() ? 1 : 0;
    }
    EXPECT_GT(defeats, 0) << "no defeat in " << Seeds() << " seeds";
    RecordProperty("defeats", defeats);
}

TEST_P(ShippedStageTest, ARandomPlayerEndsEveryGame) {
    for (uint32_t seed = 1; seed <= Seeds(); ++seed) {
        // Starting stocks, so that it can pay for cards, and three stage modifiers of its
        // own.
        std::vector<uint32_t> modifiers = {5, 6, 7};
        for (uint32_t i = 0; i < 3; ++i) {
            modifiers.push_back(1 + (seed * 7 + i * 5) % 16);
        }
        RandomBot bot(seed);
        PlaySeed(bot, seed, modifiers);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedStageTest,
                         ::testing::Values(StageCase{100, proto::SD_Eazy}, StageCase{100, proto::SD_Hard},
                                           StageCase{200, proto::SD_Eazy}, StageCase{200, proto::SD_Hard},
                                           StageCase{1000, proto::SD_Hard}),
                         CaseName);

class ShippedDeterminismTest : public ::testing::Test {
protected:
    void SetUp() override { ConfigTables::InitAll(); }
    TestSupport::ScopedDataEnv env;
};

TEST_F(ShippedDeterminismTest, Stage100FromOneInputAndTheSameCommandsGivesTheSameEvents) {
    std::vector<std::vector<std::string>> logs;
    std::vector<std::vector<std::string>> commands;
    for (int run = 0; run < 2; ++run) {
        Play play(StageInput(100, proto::SD_Eazy, 4242));
        GreedyBot bot;
        PlayOut(play, bot, kMaxCommands);
        ASSERT_FALSE(play.Results().empty());
        EXPECT_TRUE(play.Faults().empty()) << ::testing::PrintToString(play.Faults());
        logs.push_back(play.EventLog());
        commands.push_back(play.Commands());
    }
    EXPECT_GT(logs[0].size(), 500u);
    EXPECT_EQ(commands[0], commands[1]);
    ASSERT_EQ(logs[0].size(), logs[1].size());
    for (size_t i = 0; i < logs[0].size(); ++i) {
        ASSERT_EQ(logs[0][i], logs[1][i]) << "event " << i;
    }
}

}  // namespace
}  // namespace ShippedTest
