/*
 * Ties a board cell to its engine and coordinates and opens it at most once per lock, so repeated
 * calls append no second event.
 */
#include "BackFrame/ChessFrame/ChessTile.h"

#include "BackFrame/ChessFrame/BaseEngine.h"

namespace Velmont::ChessGame {

ChessTile::ChessTile(BaseEngine* iEngine, int32_t iRowIdx, int32_t iColIdx)
    : engine(iEngine), rowIdx(iRowIdx), colIdx(iColIdx) {}

void ChessTile::UnLockTile(int32_t iDirection) {
    if (!locked) {
        return;
    }
    locked = false;
    engine->AppendEvent(BtlEvtType::UnlockTile, 0.05f, {EvInt(rowIdx), EvInt(colIdx), EvInt(iDirection)});
}

}  // namespace Velmont::ChessGame
