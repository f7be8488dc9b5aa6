/*
 * Works on whatever engine it is handed and keeps no state of its own: tiles, pools, the enemy
 * list and the combo count all live in that engine. A player's command enters at GuardedMove,
 * which lets MovePieceAndMerge check it and carry it out, then runs the caller's follow-up. Merges
 * go back through the engine's virtual CheckConnection, so the engine decides what a merge yields.
 * CreatePoolPiece works in a similar way: it picks the table row, the caller's function builds a
 * character from it, and the engine's AddChess places it.
 */
#include "BackFrame/ChessFrame/RPGEngineBoard.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/BoardMerge.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/EngineError.h"

namespace Velmont::ChessGame {
namespace {

// Any type other than Chara and Rsrc gives false, so a search for such a type ends with the
// starting piece alone.
bool SameFamily(CheBase* iMember, CheBase* iNeighbour, ChessType iType) {
    switch (iType) {
        case ChessType::Chara:
            return iMember->AsChara() != nullptr && iNeighbour->AsChara() != nullptr;
        case ChessType::Rsrc:
            return iMember->AsRsrc() != nullptr && iNeighbour->AsRsrc() != nullptr;
        default:
            return false;
    }
}

}  // namespace

void UnlockFromCentre(BaseEngine& ioEngine) {
    const int32_t rows = ioEngine.rowCount;
    const int32_t cols = ioEngine.colCount;
    if (rows <= 0 || cols <= 0) {
        return;
    }
    int32_t top = rows / 2;
    int32_t bottom = top;
    int32_t left = cols / 2;
    int32_t right = left;
    int32_t direction = 0;
    int32_t laps = 0;
    // On an 8 x 6 board the sweep starts at (4, 3) and lastLap is 4, so it ends right after the
    // fifth rightward run. By then top has gone 4, 3, 2, 1, 0, and that last run unlocks row 0.
    // With one lap fewer the top row would stay locked.
    const int32_t lastLap = std::max(rows, cols) / 2;
    do {
        switch (direction) {
            case 0:
                for (int32_t col = left; col <= right; ++col) {
                    ioEngine.GetTile(top, col).UnLockTile(0);
                }
                // Each side moves the next side's bound before handing over, so the next run
                // already covers the new column or row. At the edge the bound stays put and the
                // run repeats cells that are already unlocked.
                right = std::min(cols - 1, right + 1);
                direction = 3;
                ++laps;
                break;
            case 3:
                for (int32_t row = top; row <= bottom; ++row) {
                    ioEngine.GetTile(row, right).UnLockTile(3);
                }
                bottom = std::min(rows - 1, bottom + 1);
                direction = 1;
                break;
            case 1:
                for (int32_t col = right; col >= left; --col) {
                    ioEngine.GetTile(bottom, col).UnLockTile(1);
                }
                left = std::max(0, left - 1);
                direction = 2;
                break;
            default:
                for (int32_t row = bottom; row >= top; --row) {
                    ioEngine.GetTile(row, left).UnLockTile(2);
                }
                top = std::max(0, top - 1);
                direction = 0;
                break;
        }
    } while (lastLap >= laps);
}

std::vector<CheBase*> FindMergeGroup(const BaseEngine& iEngine, CheBase* iChess, ChessType iType) {
    if (iChess == nullptr) {
        throw EngineError("merge check without a piece (stage " + std::to_string(iEngine.stageID) + ")");
    }
    std::vector<CheBase*> group{iChess};
    std::vector<CheBase*> frontier{iChess};
    while (!frontier.empty()) {
        // The ring is moved out so that frontier can collect the next one while this one is
        // walked; clear() puts the moved-from vector into a known empty state.
        const std::vector<CheBase*> current = std::move(frontier);
        frontier.clear();
        for (CheBase* member : current) {
            for (CheBase* neighbour : iEngine.GetChesses(member->rowIdx, member->colIdx, 1, false, true)) {
                // The search through group is what ends the loop: two equal neighbours would
                // otherwise keep adding each other.
                if (neighbour->id != member->id || !SameFamily(member, neighbour, iType) ||
                    std::find(group.begin(), group.end(), neighbour) != group.end()) {
                    continue;
                }
                group.push_back(neighbour);
                frontier.push_back(neighbour);
            }
        }
    }
    return group;
}

namespace {

// The coordinates are compared as unsigned numbers before they are narrowed: 4294967295 is refused
// here, whereas a cast first would turn it into -1. Clamping the board size at 0 keeps a negative
// size from becoming a huge limit.
bool OnBoard(const BaseEngine& iEngine, const proto::Position& iPos) {
    return iPos.row_idx() < static_cast<uint32_t>(std::max(iEngine.rowCount, 0)) &&
           iPos.col_idx() < static_cast<uint32_t>(std::max(iEngine.colCount, 0)) &&
           iEngine.IsOnBoard(static_cast<int32_t>(iPos.row_idx()), static_cast<int32_t>(iPos.col_idx()));
}

bool IsEnemy(const BaseEngine& iEngine, const CheBase* iPiece) {
    const CheChara* chara = iPiece->AsChara();
    return chara != nullptr && std::find(iEngine.nextRound.begin(), iEngine.nextRound.end(), chara) !=
                                   iEngine.nextRound.end();
}

void CheckMerge(BaseEngine& ioEngine, CheBase* iPiece) {
    if (iPiece->AsChara() != nullptr) {
        ioEngine.CheckConnection(iPiece, ChessType::Chara);
    } else if (iPiece->AsRsrc() != nullptr) {
        ioEngine.CheckConnection(iPiece, ChessType::Rsrc);
    }
}

}  // namespace

bool MovePieceAndMerge(BaseEngine& ioEngine, const proto::ChessInput& iInput) {
    const proto::Position& oldPos = iInput.old_pos();
    const proto::Position& newPos = iInput.new_pos();
    // A position off the board is a command that cannot be made, not an error.
    if (!OnBoard(ioEngine, oldPos) || !OnBoard(ioEngine, newPos)) {
        return false;
    }
    const int32_t oldRow = static_cast<int32_t>(oldPos.row_idx());
    const int32_t oldCol = static_cast<int32_t>(oldPos.col_idx());
    const int32_t newRow = static_cast<int32_t>(newPos.row_idx());
    const int32_t newCol = static_cast<int32_t>(newPos.col_idx());
    CheBase* piece = ioEngine.GetChess(oldRow, oldCol);
    if (piece == nullptr) {
        return false;
    }
    CheBase* other = ioEngine.GetChess(newRow, newCol);
    // An enemy left on the board after its fight is not the player's to move or to swap.
    if (IsEnemy(ioEngine, piece) || (other != nullptr && IsEnemy(ioEngine, other))) {
        return false;
    }
    // Distance counts rows plus columns, not a straight line: from (2, 1) to (3, 3) it is 1 + 2 =
    // 3, so a piece with a final range of 2 is refused.
    const int32_t distance = std::abs(newRow - oldRow) + std::abs(newCol - oldCol);
    // A pinned piece has range 0: it cannot move and cannot be swapped away.
    if (piece->FinalRange() < distance || (other != nullptr && other->range == 0)) {
        return false;
    }
    // All refusals come before the first MoveChessOnly, so a false result from this function
    // leaves the board as it was.
    if (newRow == oldRow && newCol == oldCol) {
        return false;
    }
    if (other != nullptr) {
        ioEngine.MoveChessOnly(piece, newRow, newCol, -1, -1, true);
        ioEngine.MoveChessOnly(other, oldRow, oldCol, -1, -1, false);
    } else {
        ioEngine.MoveChessOnly(piece, newRow, newCol, oldRow, oldCol, true);
    }
    CheckMerge(ioEngine, piece);
    // The first merge may have consumed the swapped piece.
    if (other != nullptr && ioEngine.GetChess(oldRow, oldCol) == other) {
        // Only the pointer found on the board is compared, so other is not read before it is known
        // to be there. The cell may by now be empty or hold a new piece that the first merge
        // brought in.
        CheckMerge(ioEngine, other);
    }
    return true;
}

// False covers two cases: a refused move, and one that threw, possibly after pieces had already
// moved. iAfterMove runs inside the same try, so its exceptions are reported as well.
// ReportMoveFault is given no exception and is therefore called within the handler, while the
// exception is still current.
bool GuardedMove(BaseEngine& ioEngine, const proto::ChessInput& iInput, const std::function<void()>& iAfterMove) {
    ioEngine.comboCount = 1;
    try {
        if (!MovePieceAndMerge(ioEngine, iInput)) {
            return false;
        }
        iAfterMove();
        return true;
    } catch (...) {
        ReportMoveFault(ioEngine);
    }
    return false;
}

CheBase* CreatePoolPiece(BaseEngine& ioEngine, int32_t iRowIdx, int32_t iColIdx, ChessType iType,
                         bool iCheckConnection, const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer,
                         const std::function<CheChara*(const CharaConfig&)>& iMakeChara) {
    // The cell is checked before anything is drawn, so a taken or locked cell uses up no random
    // number. A row given by the caller skips the draw too.
    const ChessTile& tile = ioEngine.GetTile(iRowIdx, iColIdx);
    if (tile.Chess != nullptr || tile.locked) {
        return nullptr;
    }
    CheBase* piece = nullptr;
    switch (iType) {
        case ChessType::Chara: {
            const CharaConfig* cfg = iChara;
            if (cfg == nullptr) {
                // A role-playing effect may have emptied the pool: nothing can be made then.
                if (ioEngine.charaPool.empty()) {
                    return nullptr;
                }
                cfg = ioEngine.charaPool.at(static_cast<size_t>(
                    ioEngine.RandomCalculate(0, static_cast<int32_t>(ioEngine.charaPool.size()))));
            }
            piece = iMakeChara(*cfg);
            break;
        }
        // The four resource types share one path, and iType does not narrow the draw: RsrcGold
        // without a row still draws from the whole resourcePool.
        case ChessType::Rsrc:
        case ChessType::RsrcGold:
        case ChessType::RsrcWood:
        case ChessType::RsrcIron: {
            const ResourceConfig* cfg = iRsrc;
            if (cfg == nullptr) {
                // Likewise for resources; the training stage has none to draw from.
                if (ioEngine.resourcePool.empty()) {
                    return nullptr;
                }
                cfg = ioEngine.resourcePool.at(static_cast<size_t>(
                    ioEngine.RandomCalculate(0, static_cast<int32_t>(ioEngine.resourcePool.size()))));
            }
            piece = ioEngine.NewPiece<CheRsrc>(*cfg, iRowIdx, iColIdx, &ioEngine);
            break;
        }
        default:
            return nullptr;
    }
    ioEngine.AddChess(piece, iCheckConnection, isPlayer);
    return piece;
}

}  // namespace Velmont::ChessGame
