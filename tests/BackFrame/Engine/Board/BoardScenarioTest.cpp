// A whole stage opening and three moves from a fixed seed, compared with a recorded log.
// Set VELMONT_UPDATE_GOLDEN=1 to record the log anew after an intended change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BackFrame/Engine/Board/BoardTestSupport.h"

namespace BoardTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

// Stage 102 with the two rank modifiers and the copy spawn after moves, so that rank-2
// pieces stand on the board early and the third move sets off a chain.
constexpr uint32_t kSeed = 255;

std::filesystem::path GoldenPath() { return TestSupport::FixturePath("engine/board") / "Scenario" / "Stage102.golden"; }

// The events of the opening and of each move, each block headed by the command and its
// result; a piece's cell is the one it stands on when its command has ended.
std::vector<std::string> PlayStage(TestRecord& ioRecord) {
    ChessEngine engine(StageInput(102, proto::SD_Eazy, {3, 4, 15}, kSeed),
                       EngineSetup{.Random = nullptr, .Player = ioRecord.Link()});
    std::vector<std::string> log{"== opening"};
    const auto take = [&] {
        for (const std::string& text : EventTexts(engine.Events)) {
            log.push_back(text);
        }
        engine.Events.clear();
    };
    take();
    const std::vector<proto::ChessInput> moves = {Move(3, 6, 4, 6), Move(5, 5, 5, 4), Move(5, 2, 5, 3)};
    for (const proto::ChessInput& move : moves) {
        const bool done = engine.MoveChess(move);
        log.push_back("== move (" + std::to_string(move.old_pos().row_idx()) + "," +
                      std::to_string(move.old_pos().col_idx()) + ") -> (" + std::to_string(move.new_pos().row_idx()) +
                      "," + std::to_string(move.new_pos().col_idx()) + "): " + (done ? "true" : "false"));
        take();
    }
    return log;
}

class BoardScenarioTest : public ::testing::Test {
protected:
    BoardTables tables;
    TestRecord record;
};

TEST_F(BoardScenarioTest, Stage102OpeningAndThreeMovesMatchTheRecordedLog) {
    const std::vector<std::string> log = PlayStage(record);
    if (std::getenv("VELMONT_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(GoldenPath().parent_path());
        std::ofstream out(GoldenPath());
        for (const std::string& line : log) {
            out << line << '\n';
        }
        GTEST_SKIP() << "recorded " << GoldenPath();
    }
    std::ifstream in(GoldenPath());
    ASSERT_TRUE(in) << "no recorded log at " << GoldenPath();
    std::vector<std::string> golden;
    for (std::string line; std::getline(in, line);) {
        golden.push_back(line);
    }
    ASSERT_EQ(log.size(), golden.size());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i], golden[i]) << "line " << i + 1;
    }
    // The third move is a chain: the piece its merge makes completes a second group.
    const auto third = std::find(log.begin(), log.end(), "== move (5,2) -> (5,3): true");
    ASSERT_NE(third, log.end());
    EXPECT_EQ(std::count_if(third, log.end(), [](const std::string& line) { return line.rfind("ConflateAudio", 0) == 0; }),
              2);
}

TEST_F(BoardScenarioTest, TheSameInputAndCommandsGiveTheSameEvents) {
    TestRecord other;
    EXPECT_EQ(PlayStage(record), PlayStage(other));
}

}  // namespace
}  // namespace BoardTest
