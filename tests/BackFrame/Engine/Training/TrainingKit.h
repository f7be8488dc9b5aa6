#pragma once

// What the training engine tests share: the fixture tables, an engine built over them with a
// scripted draw source and a record of the test's own, and readable events.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/TrainingEngine.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Engine/EngineKit.h"
#include "BackFrame/Engine/ScriptedRandomSource.h"
#include "Support/TestEnv.h"
#include "shared.pb.h"

namespace TrainingTest {

using EngineTest::ScriptedRandomSource;
using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::TrainingEngine;

// The record a training screen starts: stage 1, easy, no lists, no role-playing data.
proto::GameInput TrainingInput(uint32_t iSeed);

class TrainingFixture : public ::testing::Test {
protected:
    // Tables of tests/fixtures/engine/<iTables>.
    explicit TrainingFixture(const char* iTables = "engine/training");

    // The first step's draws are scripted (see ScriptStepOne); later draws come from further
    // scripts, then (Fallback) from a generator seeded with iSeed.
    TrainingEngine& Build(uint32_t iSeed = 3, ScriptedRandomSource::Mode iMode = ScriptedRandomSource::Mode::Fallback);

    // Scripts the draws of the first step (three pool picks and speeds, no jitter).
    void ScriptStepOne();
    // Plays the two guided merges: the free piece onto (3, 3), then the next free piece
    // onto (3, 2), with no jitter and no rank skip; the enemy is then announced on (3, 2).
    void PlayGuidedMerges();

    size_t Mark() const { return engine->Events.size(); }
    std::vector<std::string> LinesSince(size_t iMark) const;
    std::vector<BtlEvtType> TypesSince(size_t iMark) const;
    size_t CountSince(size_t iMark, BtlEvtType iType) const;

    TestSupport::ScopedDataEnv env;
    proto::UserData record;
    int saves = 0;
    ScriptedRandomSource* random = nullptr;
    std::unique_ptr<TrainingEngine> engine;
};

using EngineTest::Line;
using EngineTest::Lines;
inline constexpr auto& Move = EngineTest::MoveCommand;

}  // namespace TrainingTest
