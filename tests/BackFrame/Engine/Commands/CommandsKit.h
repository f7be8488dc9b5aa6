#pragma once

// What the command, wave and effect-store tests share: the fixture tables, a story or wild
// engine built over them with a recording draw source and a player record of the test's
// own, views of the events a step appended, and small effect classes that stand in for the
// supply cards and building effects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Engine/EngineKit.h"
#include "BackFrame/Engine/ScriptedRandomSource.h"
#include "Support/TestEnv.h"
#include "shared.pb.h"

namespace CommandsTest {

using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::ChessEngine;

struct StageInput {
    uint32_t seed = 7;
    proto::StageDegree degree = proto::SD_Eazy;
    std::vector<uint32_t> stageBuffs;
    std::vector<uint32_t> charaList;
    std::vector<uint32_t> buildingList;
};

// A supply card that records its uses; like every card it runs the common first step.
class TestSupply final : public Velmont::ChessGame::BaseSupply {
public:
    using BaseSupply::BaseSupply;
    void Execute(const std::vector<Velmont::ChessGame::SplyTgtInfo>& iTargets) override;

    std::vector<std::vector<Velmont::ChessGame::SplyTgtInfo>> uses;
};

// A building effect that writes "id@slot:a:b" to a shared log (when given) on every hook;
// it can also announce itself with GameAudio ["hook <id>"] or fail with an EngineError.
class TestBldEffect final : public Velmont::ChessGame::BaseBldEffect {
public:
    TestBldEffect(Velmont::ChessGame::CheBldng* iOwner, ChessEngine* iEngine, std::vector<std::string>* iLog);
    void Execute(int32_t iRowIdx, int32_t iNewIdx) override;

    std::vector<std::string>* log;
    bool announce = false;
    bool fail = false;
};

class CommandsFixture : public ::testing::Test {
protected:
    CommandsFixture();

    // A new engine for the stage over the fixture tables. Its draws come from a
    // fallback-seeded source: scripts added after the set-up steer the next draws.
    ChessEngine& Build(int32_t iStageID, const StageInput& iInput = StageInput());

    // Takes every piece off the board (enemies waiting off the board stay in their list).
    void ClearBoard();
    // Puts a character or resource of the row on an empty cell of the player's side without
    // a merge check (one speed draw for a character).
    Velmont::ChessGame::CheChara* PutChara(int32_t iCharaID, int32_t iRow, int32_t iCol);
    Velmont::ChessGame::CheRsrc* PutRsrc(int32_t iRsrcID, int32_t iRow, int32_t iCol);
    // A building of the row in the slot with a test effect in place of its own.
    TestBldEffect* PutBuilding(int32_t iBuildingID, int32_t iRow, std::vector<std::string>* iLog = nullptr);
    TestSupply* AddSupply(int32_t iSupplyID);

    size_t Mark() const { return engine->Events.size(); }
    std::vector<const BattleEvent*> Since(size_t iMark) const;
    std::vector<BtlEvtType> TypesSince(size_t iMark) const;
    // The events since the mark as "Type delay extras" lines.
    std::vector<std::string> LinesSince(size_t iMark) const;
    // The first event of that type since the mark; fails the test when there is none.
    const BattleEvent& First(size_t iMark, BtlEvtType iType) const;
    size_t CountSince(size_t iMark, BtlEvtType iType) const;
    size_t DrawsSince(size_t iDrawMark) const { return random->DrawCount() - iDrawMark; }

    TestSupport::ScopedDataEnv env;
    proto::UserData record;
    int saves = 0;
    EngineTest::ScriptedRandomSource* random = nullptr;
    std::unique_ptr<ChessEngine> engine;
};

std::string Line(const BattleEvent& iEvent);
using EngineTest::SupplyCommand;
using EngineTest::BuildCommand;
using EngineTest::EffectCommand;

}  // namespace CommandsTest
