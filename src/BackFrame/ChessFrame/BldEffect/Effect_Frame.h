#pragma once

// What the building effects share: reads of their own parameter list, the rank just
// reached, tries over a shrinking list of candidates, and their animation values.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/Common/BattleEvent.h"

namespace Velmont::ChessGame::BldFrame {

// The parameter entry of this building's own list; a row without it is broken content
// (EngineError naming the building and the entry).
int32_t& Para(BaseBldEffect& iEffect, std::size_t iIndex);

// The rank the building has just reached.
int32_t NewRank(const BaseBldEffect& iEffect, const CheBldng* iSource);

// The animation values every building effect uses: not looped, always created, no start delay.
EventExtras Anime(const char* iSkeleton, const char* iSound, float iLifetime);

// Tries: while candidates remain, one chance draw, and on a success a pick draw, the action
// and the pick's removal. The limit counts tries, so a limit of 0 or less still makes one.
template <class T, class Act>
void RunTries(ChessEngine& ioEngine, std::vector<T*> iCandidates, int32_t iChance, int32_t iLimit, Act iAct) {
    int32_t tries = 0;
    while (!iCandidates.empty()) {
        if (ioEngine.RateCal(iChance)) {
            const auto index =
                static_cast<std::size_t>(ioEngine.RandomCalculate(0, static_cast<int32_t>(iCandidates.size())));
            T* picked = iCandidates.at(index);
            iCandidates.erase(iCandidates.begin() + static_cast<std::ptrdiff_t>(index));
            iAct(picked);
        }
        if (++tries >= iLimit) {
            break;
        }
    }
}

}  // namespace Velmont::ChessGame::BldFrame
