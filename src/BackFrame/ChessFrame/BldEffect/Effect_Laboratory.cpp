/*
 * Gathers the resources on the building's row that can still rise and lets the shared try loop
 * rank up the ones it picks. The chance comes from entry 0 and the number of tries from entry 1.
 */
#include "BackFrame/ChessFrame/BldEffect/Effect_Laboratory.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/Effect_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/ResourceConfig.h"

namespace Velmont::ChessGame {

using BldFrame::Para;
using BldFrame::NewRank;
using BldFrame::RunTries;

namespace {

// Rank 5 is the top of every resource.
constexpr int32_t HighestRankedUp = 4;

}  // namespace

void Effect_Laboratory::Execute(int32_t, int32_t) {
    const int32_t chance = Para(*this, 0);
    const int32_t limit = Para(*this, 1);
    std::vector<CheRsrc*> candidates;
    for (CheBase* piece : chessEngine->GetChesses(building->rowIdx)) {
        CheRsrc* resource = piece->AsRsrc();
        // With ranks 2, 4 and 5 on the row, the first two become candidates and the last is left
        // out.
        if (resource != nullptr && resource->cfg->Rank() <= HighestRankedUp) {
            candidates.push_back(resource);
        }
    }
    // No merge check follows the rank-up.
    RunTries(*chessEngine, std::move(candidates), chance, limit, [](CheRsrc* iResource) { iResource->RankUp(); });
}

void Effect_Laboratory::RankUp(CheBldng* iSource) {
    // The chance reaches its end value at rank 3; ranks 4 and 5 each add a try, so a limit of 1
    // ends at 3.
    switch (NewRank(*this, iSource)) {
        case 2: Para(*this, 0) = 75; break;
        case 3: Para(*this, 0) = 100; break;
        case 4:
        case 5: Para(*this, 1) = SatAdd(Para(*this, 1), 1); break;
        default: break;
    }
}

}  // namespace Velmont::ChessGame
