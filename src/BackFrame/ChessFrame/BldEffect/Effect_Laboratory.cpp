#include "BackFrame/ChessFrame/BldEffect/Effect_Laboratory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/ResourceConfig.h"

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

// Tries: while candidates remain, one chance draw, and on a success a pick draw, the action
// and the pick's removal. The limit counts tries, so a limit of 0 or less still makes one.
template <class T, class Act>
void RunTries(ChessEngine& ioEngine, std::vector<T*> iCandidates, int32_t iChance, int32_t iLimit, Act iAct) {
    int32_t tries = 0;
    while (!iCandidates.empty()) {
        if (ioEngine.RateCal(iChance)) {
            const auto index =
                static_cast<size_t>(ioEngine.RandomCalculate(0, static_cast<int32_t>(iCandidates.size())));
            T* picked = iCandidates.at(index);
            iCandidates.erase(iCandidates.begin() + static_cast<std::ptrdiff_t>(index));
            iAct(picked);
        }
        if (++tries >= iLimit) {
            break;
        }
    }
}

// Rank 5 is the top of every resource.
constexpr int32_t HighestRankedUp = 4;

}  // namespace

void Effect_Laboratory::Execute(int32_t, int32_t) {
    const int32_t chance = Para(*this, 0);
    const int32_t limit = Para(*this, 1);
    std::vector<CheRsrc*> candidates;
    for (CheBase* piece : chessEngine->GetChesses(building->rowIdx)) {
        CheRsrc* resource = piece->AsRsrc();
        if (resource != nullptr && resource->cfg->Rank() <= HighestRankedUp) {
            candidates.push_back(resource);
        }
    }
    // No merge check follows the rank-up.
    RunTries(*chessEngine, std::move(candidates), chance, limit, [](CheRsrc* iResource) { iResource->RankUp(); });
}

void Effect_Laboratory::RankUp(CheBldng* iSource) {
    switch (NewRank(*this, iSource)) {
        case 2: Para(*this, 0) = 75; break;
        case 3: Para(*this, 0) = 100; break;
        case 4:
        case 5: Para(*this, 1) = SatAdd(Para(*this, 1), 1); break;
        default: break;
    }
}

}  // namespace Velmont::ChessGame
