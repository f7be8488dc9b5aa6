/*
 * Builds the commands and the bare engine setup that tests start from, and turns an engine's event
 * log into lists and text that can be compared. The input and the setup go into the engine's
 * constructor; OpenBoard comes after it, since it works on a finished engine. The event helpers
 * share one convention: the caller notes the size of the log before a command and passes it as
 * iMark, and the scan runs from there to the end. A mark equal to the size therefore finds
 * nothing.
 */
#include "BackFrame/Engine/EngineKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "BackFrame/Common/EngineFwd.h"
#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/ChessTile.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/Engine/ScriptedRandomSource.h"

namespace EngineTest {

proto::GameInput DegreeInput(proto::StageDegree iDegree) {
    proto::GameInput input;
    input.set_stage_id(0);
    input.set_stage_degree(iDegree);
    return input;
}

Velmont::ChessGame::EngineSetup QuietSetup() {
    Velmont::ChessGame::EngineSetup setup;
    setup.Random = std::make_unique<ScriptedRandomSource>();
    // The record is a static inside the lambda, so every setup made here refers to the same one,
    // and what one test writes into it is still there for the next test in the process. Saving
    // does nothing.
    setup.Player = Velmont::ChessGame::PlayerRecordLink{[]() -> proto::UserData& {
                                                            static proto::UserData record;
                                                            return record;
                                                        },
                                                        [] {}};
    return setup;
}

void OpenBoard(Velmont::ChessGame::BaseEngine& ioEngine, int32_t iRows, int32_t iCols) {
    // BuildBoard takes no arguments, so the size must be set before it, and the tiles exist to be
    // unlocked only after it.
    ioEngine.rowCount = iRows;
    ioEngine.colCount = iCols;
    ioEngine.BuildBoard();
    for (auto& row : ioEngine.chessBoard) {
        for (Velmont::ChessGame::ChessTile& tile : row) {
            tile.locked = false;
        }
    }
    ioEngine.btlEngine =
        std::make_unique<Velmont::ChessGame::BattleEngine>(&ioEngine, ioEngine.allCharas, ioEngine.nextRound);
}

// Nothing is checked here, so a test can also name a cell beyond the board to see the engine
// refuse it.
proto::ChessInput MoveCommand(uint32_t iOldRow, uint32_t iOldCol, uint32_t iNewRow, uint32_t iNewCol) {
    proto::ChessInput input;
    input.mutable_old_pos()->set_row_idx(iOldRow);
    input.mutable_old_pos()->set_col_idx(iOldCol);
    input.mutable_new_pos()->set_row_idx(iNewRow);
    input.mutable_new_pos()->set_col_idx(iNewCol);
    return input;
}

proto::SupplyInput SupplyCommand(uint32_t iID, const std::vector<std::pair<uint32_t, uint32_t>>& iTargets) {
    proto::SupplyInput input;
    input.set_supply_id(iID);
    for (const auto& [row, col] : iTargets) {
        proto::Position* cell = input.add_targets();
        cell->set_row_idx(row);
        cell->set_col_idx(col);
    }
    return input;
}

proto::SupplyInput BuildCommand(uint32_t iID, uint32_t iSlot) {
    return SupplyCommand(iID, {{iSlot, static_cast<uint32_t>(Velmont::BuildingSlotColumn)}});
}

proto::EffectInput EffectCommand(uint32_t iID) {
    proto::EffectInput input;
    input.set_effect_id(iID);
    return input;
}

// The pointers lead into the deque itself. Appending at its end leaves them valid, so a test may
// keep them over further commands.
std::vector<const BattleEvent*> EventsSince(const std::deque<BattleEvent>& iEvents, size_t iMark) {
    std::vector<const BattleEvent*> events;
    for (size_t i = iMark; i < iEvents.size(); ++i) {
        events.push_back(&iEvents[i]);
    }
    return events;
}

std::vector<BtlEvtType> TypesSince(const std::deque<BattleEvent>& iEvents, size_t iMark) {
    std::vector<BtlEvtType> types;
    for (size_t i = iMark; i < iEvents.size(); ++i) {
        types.push_back(iEvents[i].Type());
    }
    return types;
}

size_t CountSince(const std::deque<BattleEvent>& iEvents, size_t iMark, BtlEvtType iType) {
    size_t count = 0;
    for (size_t i = iMark; i < iEvents.size(); ++i) {
        count += iEvents[i].Type() == iType ? 1 : 0;
    }
    return count;
}

const BattleEvent& FirstSince(const std::deque<BattleEvent>& iEvents, size_t iMark, BtlEvtType iType) {
    for (size_t i = iMark; i < iEvents.size(); ++i) {
        if (iEvents[i].Type() == iType) {
            return iEvents[i];
        }
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so a reference still has to be
    // returned; the static event outlives the call.
    ADD_FAILURE() << "no " << Velmont::BtlEvtTypeName(iType) << " event since event " << iMark;
    static const BattleEvent none(nullptr, nullptr, 0.0f, BtlEvtType::None);
    return none;
}

// The cell is read from the piece when the text is made, not when the event was appended. A piece
// that has moved since then shows its present cell in its older events too.
std::string Line(const BattleEvent& iEvent) {
    std::ostringstream text;
    text << Velmont::BtlEvtTypeName(iEvent.Type());
    if (const Velmont::ChessGame::CheBase* source = iEvent.Source()) {
        text << " #" << source->id << "@(" << source->rowIdx << "," << source->colIdx << ")";
    }
    if (iEvent.ExtraCount() > 0) {
        text << " " << iEvent.ExtrasText();
    }
    if (iEvent.Delay() != 0.0f) {
        text << " @" << iEvent.Delay();
    }
    return text.str();
}

std::vector<std::string> Lines(const std::deque<BattleEvent>& iEvents) {
    return LinesSince(iEvents, 0, Line);
}

namespace {

// Pieces without a source or target become "-", which keeps the fields of Describe in fixed
// places.
std::string PieceText(const Velmont::ChessGame::CheBase* iPiece) {
    if (iPiece == nullptr) {
        return "-";
    }
    return std::to_string(iPiece->id) + "@(" + std::to_string(iPiece->rowIdx) + "," + std::to_string(iPiece->colIdx) +
           ")";
}

}  // namespace

std::string Describe(const BattleEvent& iEvent) {
    std::ostringstream text;
    text << Velmont::BtlEvtTypeName(iEvent.Type()) << " " << iEvent.Delay() << " " << PieceText(iEvent.Source())
         << " " << PieceText(iEvent.Target()) << " " << iEvent.ExtrasText();
    return text.str();
}

}  // namespace EngineTest
