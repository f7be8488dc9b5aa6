#include "BackFrame/ChessFrame/BldEffect/Effect_Stage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {
namespace {

// The parameter entry of this building's own list; a row without it is broken content.
int32_t& Para(BaseBldEffect& iEffect, size_t iIndex) {
    if (iIndex >= iEffect.paras.size()) {
        throw EngineError("table \"Csv/Building\", id " + std::to_string(iEffect.building->id) +
                          ", field Paras: the effect needs entry " + std::to_string(iIndex) + ", the building has " +
                          std::to_string(iEffect.paras.size()));
    }
    return iEffect.paras[iIndex];
}

// The rank the building has just reached.
int32_t NewRank(const BaseBldEffect& iEffect, const CheBldng* iSource) {
    return iSource != nullptr ? iSource->rank : iEffect.building->rank;
}

}  // namespace

void Effect_Stage::Execute(int32_t iRowIdx, int32_t iNewIdx) {
    // The queried piece's cell: a piece whose cell is off the board gains nothing here.
    if (iRowIdx != building->rowIdx || !chessEngine->IsOnBoard(iRowIdx, iNewIdx)) {
        return;
    }
    CheBase* piece = chessEngine->GetChess(iRowIdx, iNewIdx);
    // Unmovable pieces stay unmovable.
    if (piece == nullptr || piece->range <= 0) {
        return;
    }
    piece->tempRange = SatAdd(piece->tempRange, Para(*this, 0));
}

void Effect_Stage::RankUp(CheBldng* iSource) {
    const int32_t rank = NewRank(*this, iSource);
    if (rank >= 2 && rank <= 5) {
        Para(*this, 0) = SatAdd(Para(*this, 0), 1);
    }
}

}  // namespace Velmont::ChessGame
