// The training stage on the shipped tables: the script's rows and texts exist, and the
// guided play wins whatever the seed.

#include <gtest/gtest.h>

#include <algorithm>

#include "BackFrame/Engine/Training/TrainingKit.h"
#include "Config/CharaConfigMgr.h"
#include "Config/LanguageConfigMgr.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

namespace TrainingTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

// Runs the same fixture on the shipped tables, chosen by the name "assets", in place of the small
// training tables.
class TrainingShippedTest : public TrainingFixture {
protected:
    TrainingShippedTest() : TrainingFixture("assets") {}
};

TEST_F(TrainingShippedTest, TheScriptsRowsAndTextsExist) {
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    // These are the pieces the script places or the merges produce. Each needs a range of at least
    // 1, or the guided moves could not be made.
    for (int32_t id : {110, 120, 130}) {
        ASSERT_TRUE(charas.Contains(id)) << id;
        EXPECT_GE(charas.Get(id).Range(), 1) << id;
    }
    // The links that turn three 110s into a 120 and three 120s into a 130.
    EXPECT_EQ(charas.Get(110).NextID(), 120);
    EXPECT_EQ(charas.Get(120).NextID(), 130);
    // The enemy that the script announces after the second merge.
    ASSERT_TRUE(charas.Contains(320));
    EXPECT_EQ(charas.Get(320).Camp(), proto::Cp_NormalNpc);
    // The guide texts of the three script steps.
    for (int32_t id : {501, 502, 503}) {
        EXPECT_TRUE(LanguageConfigMgr::Instance().Contains(id)) << id;
        EXPECT_FALSE(CmnFuncForUI::GetGameString(id).empty()) << id;
    }
}

TEST_F(TrainingShippedTest, TheGuidedPlayWinsTheStage) {
    // No draw is scripted here, so picks, speeds and skip rolls vary with the seed while the three
    // moves stay the same.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        auto source = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback,
                                                             static_cast<int32_t>(seed));
        EngineSetup setup;
        setup.Random = std::move(source);
        setup.Player = PlayerRecordLink{[this]() -> proto::UserData& { return record; }, [this] { ++saves; }};
        engine = std::make_unique<TrainingEngine>(TrainingInput(seed), std::move(setup));
        for (const proto::ChessInput& move : {Move(3, 4, 3, 3), Move(4, 2, 3, 2), Move(3, 2, 3, 4)}) {
            // The moves build on each other, so the test ends at the first one refused.
            ASSERT_TRUE(engine->MoveChess(move));
        }
        std::vector<std::string> steps;
        std::vector<std::string> results;
        for (const BattleEvent& event : engine->Events) {
            // A Debug event counts as a failure, and its text is shown.
            EXPECT_NE(event.Type(), BtlEvtType::Debug) << event.ExtrasText();
            if (event.Type() == BtlEvtType::DramaShow) {
                steps.push_back(event.ExtrasText());
            } else if (event.Type() == BtlEvtType::GameResult) {
                results.push_back(event.ExtrasText());
            }
        }
        // Each script step shows its text exactly once and in order.
        EXPECT_EQ(steps, (std::vector<std::string>{"[1]", "[2]", "[3]"}));
        EXPECT_EQ(results, (std::vector<std::string>{"[true, 1]"}));
        // The counter is not reset between seeds, so zero here covers all the passes so far.
        EXPECT_EQ(saves, 0);
    }
}

}  // namespace
}  // namespace TrainingTest
