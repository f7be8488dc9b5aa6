/*
 * Holds what the kinds of board pieces share: cell, move range, distance and the casts to the
 * concrete kinds. The stored range is the lasting part, while FinalRange asks the stage buildings
 * and modifiers afresh on each call and leaves the stored range as it was. A stored range of 0
 * doubles as the pinned mark, which ChangeRange respects.
 */
#include "BackFrame/ChessFrame/Object/CheBase.h"

#include <cstdlib>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {
namespace {

// The role-playing avatar's board is small and crowded: every piece there moves further.
constexpr int32_t RPGRangeBonus = 6;

// Runs inside the initializer list because the range already depends on the engine's kind, before
// the constructor body could check the pointer.
BaseEngine* RequireEngine(BaseEngine* iEngine, int32_t iID) {
    if (iEngine == nullptr) {
        throw EngineError("piece of row " + std::to_string(iID) + " created without an engine");
    }
    return iEngine;
}

}  // namespace

CheBase::CheBase(int32_t iID, std::string iName, std::string iDes, int32_t iRank, int32_t iRange, int32_t iRowIdx,
                 int32_t iColIdx, BaseEngine* iEngine)
    : id(iID),
      name(std::move(iName)),
      des(std::move(iDes)),
      rank(iRank),
      range(RequireEngine(iEngine, iID)->Kind() == EngineKind::RPG ? SatAdd(iRange, RPGRangeBonus) : iRange),
      rowIdx(iRowIdx),
      colIdx(iColIdx),
      engine(iEngine) {}

CheBase::~CheBase() = default;

int32_t CheBase::FinalRange() {
    tempRange = 0;
    ChessEngine* chess = engine->Kind() == EngineKind::Chess ? engine->AsChessEngine() : nullptr;
    if (chess == nullptr) {
        return range;
    }
    // The buildings report their bonus through tempRange, so this call has to come after the reset
    // and before the sum. Range 2, a building bonus of 1 and a modifier of 1 give 4.
    chess->ExecuteBuilding(101, rowIdx, colIdx);
    int32_t result = SatAdd(range, tempRange);
    if (AsChara() != nullptr) {
        result = SatAdd(result, chess->CheCharaRangePlus);
    } else if (AsRsrc() != nullptr) {
        result = SatAdd(result, chess->CheRsrcRangePlus);
    }
    return result;
}

void CheBase::ChangePositon(int32_t iNewRowIdx, int32_t iNewColIdx) {
    rowIdx = iNewRowIdx;
    colIdx = iNewColIdx;
}

void CheBase::ChangeRange(int32_t iChangeValue) {
    // A pinned piece stays pinned whatever widens the others.
    if (range == 0) {
        return;
    }
    // The floor of 1 keeps a cut from pinning the piece by accident: range 2 changed by -5 becomes
    // 1, not 0.
    range = std::max(1, SatAdd(range, iChangeValue));
}

int32_t CheBase::DistanceTo(const CheBase* iTarget) const {
    if (iTarget == nullptr) {
        throw EngineError("distance from piece " + std::to_string(id) + " to no piece");
    }
    // Widened to 64 bits so that the subtraction cannot wrap. From (1, 2) to (4, 0) the distance
    // is 3 + 2 = 5.
    const int64_t rows = std::llabs(int64_t{rowIdx} - iTarget->rowIdx);
    const int64_t cols = std::llabs(int64_t{colIdx} - iTarget->colIdx);
    return ClampToInt32(rows + cols);
}

// Later ChangeRange calls cannot undo this, since they leave a range of 0 alone.
void CheBase::SetUnmoveable() {
    range = 0;
    engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::CloseEftList);
}

// These casts go by the dynamic type, so they give null for a derived class whose constructor has
// not started yet.
CheChara* CheBase::AsChara() { return dynamic_cast<CheChara*>(this); }
const CheChara* CheBase::AsChara() const { return dynamic_cast<const CheChara*>(this); }
CheChief* CheBase::AsChief() { return dynamic_cast<CheChief*>(this); }
const CheChief* CheBase::AsChief() const { return dynamic_cast<const CheChief*>(this); }
CheBoss* CheBase::AsBoss() { return dynamic_cast<CheBoss*>(this); }
const CheBoss* CheBase::AsBoss() const { return dynamic_cast<const CheBoss*>(this); }
CheRsrc* CheBase::AsRsrc() { return dynamic_cast<CheRsrc*>(this); }
const CheRsrc* CheBase::AsRsrc() const { return dynamic_cast<const CheRsrc*>(this); }
CheBldng* CheBase::AsBldng() { return dynamic_cast<CheBldng*>(this); }
const CheBldng* CheBase::AsBldng() const { return dynamic_cast<const CheBldng*>(this); }

}  // namespace Velmont::ChessGame
