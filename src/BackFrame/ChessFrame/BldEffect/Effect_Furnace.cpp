/*
 * Rolls a chance for the building's row and, on a hit, raises a flag on the engine.
 */
#include "BackFrame/ChessFrame/BldEffect/Effect_Furnace.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/Effect_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"

namespace Velmont::ChessGame {

using BldFrame::Para;
using BldFrame::NewRank;

void Effect_Furnace::Execute(int32_t iRowIdx, int32_t) {
    // The engine clears the flag at the start of each merge check.
    if (iRowIdx == building->rowIdx && chessEngine->RateCal(Para(*this, 0))) {
        // A miss does not write false, so a flag raised earlier in the same check stays up.
        chessEngine->FurnaceCheck = true;
    }
}

void Effect_Furnace::RankUp(CheBldng* iSource) {
    // Each rank replaces the chance outright; other ranks leave it as it is.
    switch (NewRank(*this, iSource)) {
        case 2: Para(*this, 0) = 50; break;
        case 3: Para(*this, 0) = 65; break;
        case 4: Para(*this, 0) = 80; break;
        case 5: Para(*this, 0) = 100; break;
        default: break;
    }
}

}  // namespace Velmont::ChessGame
