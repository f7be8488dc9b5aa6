#pragma once

// Board rules the role-playing engine and the training engine share: the opening sweep
// that unlocks the board from its centre, the search for a group of equal pieces, the
// move step and the creation of a piece from the engine's pools.

#include <cstdint>
#include <functional>
#include <vector>

#include "BackFrame/ChessFrame/ChessType.h"
#include "BackFrame/Common/EngineFwd.h"
#include "shared.pb.h"

namespace Velmont::ChessGame {

// Unlocks every cell of the board in a square spiral from the centre (rowCount / 2,
// colCount / 2): right along the top row (direction 0), down the right column (3), left
// along the bottom row (1), up the left column (2), each bound growing by one cell and
// stopping at the board's edge. Laps are counted at each rightward run; the sweep goes on
// while max(rowCount, colCount) / 2 >= laps. A cell already unlocked is passed over
// silently, every other one appends UnlockTile [row, col, direction] (delay 0.05).
void UnlockFromCentre(BaseEngine& ioEngine);

// The pieces orthogonally connected to iChess that are of iType's family (characters for
// Chara, resources for Rsrc; any other type matches nothing) and carry iChess's id: iChess
// first, then in the order found, ring by ring, each ring's neighbours up, left, right,
// down.
std::vector<CheBase*> FindMergeGroup(const BaseEngine& iEngine, CheBase* iChess, ChessType iType);

// The common part of a move: a move off the board, from an empty cell, beyond the piece's
// range, onto its own cell, onto a pinned piece, of an enemy or onto one is refused (false,
// nothing changed); otherwise the piece moves or swaps and each moved piece still on its
// cell is checked for a merge. What the move costs afterwards is the engine's own.
bool MovePieceAndMerge(BaseEngine& ioEngine, const proto::ChessInput& iInput);

// A whole move of these engines: comboCount starts at 1, then MovePieceAndMerge and, when it
// moved, iAfterMove. An exception on the way ends the move with a Debug event (false).
bool GuardedMove(BaseEngine& ioEngine, const proto::ChessInput& iInput, const std::function<void()>& iAfterMove);

// Creates a piece on a free, unlocked cell and places it with AddChess: a character of
// iChara, or else one drawn from charaPool, built by iMakeChara; a resource (of any resource
// type) of iRsrc, or else one drawn from resourcePool. Nothing (null) on a taken or locked
// cell, for another type, or when the pool to draw from is empty.
CheBase* CreatePoolPiece(BaseEngine& ioEngine, int32_t iRowIdx, int32_t iColIdx, ChessType iType,
                         bool iCheckConnection, const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer,
                         const std::function<CheChara*(const CharaConfig&)>& iMakeChara);

}  // namespace Velmont::ChessGame
