#pragma once

// Small pieces every engine test kit needs: the commands as the screens build them, and
// views of the events a command appended.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/EngineSetup.h"
#include "BackFrame/Common/BattleEvent.h"
#include "shared.pb.h"

namespace Velmont::ChessGame {
class BaseEngine;
}

namespace EngineTest {

using Velmont::BattleEvent;
using Velmont::BtlEvtType;

// A bare engine's start: an input of stage 0 on the degree, strict scripted draws with an
// empty script, and a player record nobody sees.
proto::GameInput DegreeInput(proto::StageDegree iDegree);
Velmont::ChessGame::EngineSetup QuietSetup();
// Gives a bare engine a board of that size with every cell open, and its battle engine.
void OpenBoard(Velmont::ChessGame::BaseEngine& ioEngine, int32_t iRows, int32_t iCols);

proto::ChessInput MoveCommand(uint32_t iOldRow, uint32_t iOldCol, uint32_t iNewRow, uint32_t iNewCol);
proto::SupplyInput SupplyCommand(uint32_t iID, const std::vector<std::pair<uint32_t, uint32_t>>& iTargets);
// A building card names the slot by its row in the building column.
proto::SupplyInput BuildCommand(uint32_t iID, uint32_t iSlot);
proto::EffectInput EffectCommand(uint32_t iID);

// The events from index iMark on.
std::vector<const BattleEvent*> EventsSince(const std::deque<BattleEvent>& iEvents, size_t iMark);
std::vector<BtlEvtType> TypesSince(const std::deque<BattleEvent>& iEvents, size_t iMark);
size_t CountSince(const std::deque<BattleEvent>& iEvents, size_t iMark, BtlEvtType iType);
// The first event of the type from iMark on; fails the test when there is none.
const BattleEvent& FirstSince(const std::deque<BattleEvent>& iEvents, size_t iMark, BtlEvtType iType);
template <class LineOf>
std::vector<std::string> LinesSince(const std::deque<BattleEvent>& iEvents, size_t iMark, LineOf iLine) {
    std::vector<std::string> lines;
    for (size_t i = iMark; i < iEvents.size(); ++i) {
        lines.push_back(iLine(iEvents[i]));
    }
    return lines;
}

// "Type #id@(row,col) [extras] @delay": the source piece, the extras and a delay other
// than 0.
std::string Line(const BattleEvent& iEvent);
std::vector<std::string> Lines(const std::deque<BattleEvent>& iEvents);
// "Type delay id@(row,col) id@(row,col) [extras]": both pieces ("-" for none).
std::string Describe(const BattleEvent& iEvent);

}  // namespace EngineTest
