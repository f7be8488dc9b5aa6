#include "BackFrame/ChessFrame/RPGEngineBoard.h"

#include <algorithm>
#include <string>
#include <utility>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/Common/EngineError.h"

namespace Velmont::ChessGame {
namespace {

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
    const int32_t lastLap = std::max(rows, cols) / 2;
    do {
        switch (direction) {
            case 0:
                for (int32_t col = left; col <= right; ++col) {
                    ioEngine.GetTile(top, col).UnLockTile(0);
                }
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
        const std::vector<CheBase*> current = std::move(frontier);
        frontier.clear();
        for (CheBase* member : current) {
            for (CheBase* neighbour : iEngine.GetChesses(member->rowIdx, member->colIdx, 1, false, true)) {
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

}  // namespace Velmont::ChessGame
