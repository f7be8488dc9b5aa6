/*
 * Builds training engines whose random draws are scripted, and plays the guided opening on them.
 * Draws are queued in the order the engine will ask for them, always ahead of the call that uses
 * them: the first step's before the constructor, the later ones before each move. The engine owns
 * the draw source and random only points into it, so that pointer lasts until the next Build
 * replaces the engine.
 */
#include "BackFrame/Engine/Training/TrainingKit.h"

#include <utility>

#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "Config/ConfigTables.h"

namespace TrainingTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

proto::GameInput TrainingInput(uint32_t iSeed) {
    proto::GameInput input;
    input.set_rand_seed(iSeed);
    input.set_stage_id(1);
    input.set_stage_degree(proto::SD_Eazy);
    return input;
}

TrainingFixture::TrainingFixture(const char* iTables) {
    // Comparing with a std::string compares the text, not the two pointers.
    env.UseResourceRoot(iTables == std::string("assets") ? TestSupport::ShippedAssets()
                                                         : TestSupport::FixturePath(iTables));
    ConfigTables::InitAll();
}

TrainingEngine& TrainingFixture::Build(uint32_t iSeed, ScriptedRandomSource::Mode iMode) {
    auto source = std::make_unique<ScriptedRandomSource>(iMode, static_cast<int32_t>(iSeed));
    // Taken before the source is moved into the setup, after which the local pointer is empty.
    random = source.get();
    ScriptStepOne();
    EngineSetup setup;
    setup.Random = std::move(source);
    setup.Player = PlayerRecordLink{[this]() -> proto::UserData& { return record; }, [this] { ++saves; }};
    engine = std::make_unique<TrainingEngine>(TrainingInput(iSeed), std::move(setup));
    return *engine;
}

void TrainingFixture::ScriptStepOne() {
    for (int i = 0; i < 3; ++i) {
        random->Expect(0, 1, 0).Expect(-10, 11, 0);
    }
}

void TrainingFixture::PlayGuidedMerges() {
    // The first merge: the skip roll (0 %), the rank-2 piece's speed; then step 2: two
    // pinned pieces (pick and speed), the given 120 (speed only), the free piece.
    random->Roll(1).Expect(-10, 11, 0);
    // Queued before the move because that one call runs both the merge and the script step after
    // it.
    random->Expect(0, 1, 0).Expect(-10, 11, 0).Expect(0, 1, 0).Expect(-10, 11, 0);
    random->Expect(-10, 11, 0);
    random->Expect(0, 1, 0).Expect(-10, 11, 0);
    ASSERT_TRUE(engine->MoveChess(Move(3, 4, 3, 3)));
    // The second: the skip roll, the 120's speed, the chained 130's, the enemy's.
    random->Roll(1).Expect(-10, 11, 0).Expect(-10, 11, 0).Expect(-10, 11, 0);
    ASSERT_TRUE(engine->MoveChess(Move(4, 2, 3, 2)));
    random->ExpectAllUsed();
}

std::vector<std::string> TrainingFixture::LinesSince(size_t iMark) const {
    return EngineTest::LinesSince(engine->Events, iMark, Line);
}

std::vector<BtlEvtType> TrainingFixture::TypesSince(size_t iMark) const {
    return EngineTest::TypesSince(engine->Events, iMark);
}

size_t TrainingFixture::CountSince(size_t iMark, BtlEvtType iType) const {
    return EngineTest::CountSince(engine->Events, iMark, iType);
}

}  // namespace TrainingTest
