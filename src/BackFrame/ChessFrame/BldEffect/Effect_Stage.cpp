#include "BackFrame/ChessFrame/BldEffect/Effect_Stage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/Effect_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using BldFrame::Para;
using BldFrame::NewRank;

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
