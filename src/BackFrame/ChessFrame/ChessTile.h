#pragma once

#include <cstdint>

#include "BackFrame/Common/EngineFwd.h"

namespace Velmont::ChessGame {

// One board cell. Engines and the board view read and write Chess directly.
class ChessTile {
public:
    // A new cell is locked: it takes no piece and counts as not free.
    ChessTile(BaseEngine* iEngine, int32_t iRowIdx, int32_t iColIdx);

    bool locked = true;
    // The piece standing here, or null.
    CheBase* Chess = nullptr;
    BaseEngine* engine;
    int32_t rowIdx;
    int32_t colIdx;

    bool Locked() const { return locked; }

    // Unlocks a locked cell and appends UnlockTile [row, col, iDirection] (delay 0.05);
    // an unlocked cell stays as it is and nothing is appended. The direction (0 to 3)
    // only tells the screen which way the opening sweep runs.
    void UnLockTile(int32_t iDirection);
};

}  // namespace Velmont::ChessGame
