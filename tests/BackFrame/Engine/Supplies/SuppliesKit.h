#pragma once

// What the supply and building tests share: the fixture tables, a story or wild engine over
// them with a draw source that tests script, a cleared board to build positions on, the
// real cards and building effects of the engine, and views of the events a step appended.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Engine/EngineKit.h"
#include "BackFrame/Engine/ScriptedRandomSource.h"
#include "Support/TestEnv.h"
#include "shared.pb.h"

namespace SuppliesTest {

using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::ChessEngine;

class SuppliesFixture : public ::testing::Test {
public:
    // Public, so that the position builders of case tables can use them.
    SuppliesFixture();

    // A new engine for the stage over the fixture tables (wild stages get iBuildings). Its
    // draws come from a fallback-seeded source: draws scripted after the set-up steer the
    // next draws. The board is cleared and the stocks are set to 100 each without events.
    ChessEngine& Build(int32_t iStageID, std::vector<uint32_t> iBuildings = {});

    // Pieces put on an empty cell without a merge check: a character on the player's side
    // (or the wave's), a resource.
    Velmont::ChessGame::CheChara* PutChara(int32_t iCharaID, int32_t iRow, int32_t iCol, bool iPlayer = true);
    Velmont::ChessGame::CheRsrc* PutRsrc(int32_t iRsrcID, int32_t iRow, int32_t iCol);
    // A building of the row, with its own effect, in the slot of row iRow, raised to iRank.
    Velmont::ChessGame::CheBldng* PutBuilding(int32_t iBuildingID, int32_t iRow, int32_t iRank = 1);
    // The engine's card of that supply id; fails the test when the stage has none.
    Velmont::ChessGame::BaseSupply* Card(int32_t iSupplyID) const;

    size_t Mark() const { return engine->Events.size(); }
    size_t DrawMark() const { return random->DrawCount(); }
    std::vector<const BattleEvent*> Since(size_t iMark) const;
    std::vector<BtlEvtType> TypesSince(size_t iMark) const;
    // The events since the mark as "Type delay <source> [extras]" lines.
    std::vector<std::string> LinesSince(size_t iMark) const;
    // The draws made since the mark as "[min,max)=value".
    std::vector<std::string> DrawsSince(size_t iDrawMark) const;

    TestSupport::ScopedDataEnv env;
    proto::UserData record;
    int saves = 0;
    EngineTest::ScriptedRandomSource* random = nullptr;
    std::unique_ptr<ChessEngine> engine;
};

// "Type delay [extras]", with "<id@row,col>" before the extras for an event with a source.
std::string Line(const BattleEvent& iEvent);
using EngineTest::SupplyCommand;
using EngineTest::BuildCommand;
using EngineTest::MoveCommand;
// The colour markup of a filled description mark.
std::string Shown(int32_t iValue);

}  // namespace SuppliesTest
