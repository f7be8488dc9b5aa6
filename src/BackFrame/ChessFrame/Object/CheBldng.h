#pragma once

#include <cstdint>
#include <string>

#include "BackFrame/ChessFrame/Object/CheBase.h"

namespace Velmont::ChessGame {

// A building: it stands in its row's slot, never on a cell (column 999999999), and owns
// the effect object that does its work. Rank 1 to 5.
class CheBldng final : public CheBase {
public:
    // Rank 1; the effect is made by the building effect factory from a copy of the row's
    // parameters (none for an id without an effect class).
    CheBldng(const BuildingConfig& iCfg, int32_t iRowIdx, int32_t iColIdx, ChessEngine* iEngine);

    const BuildingConfig* cfg;
    // Half side of the effect square: (EffectRange - 1) / 2.
    int32_t realRange;
    // Owned by the engine; null for an id without an effect class.
    BaseBldEffect* effect = nullptr;

    const BuildingConfig& Cfg() const { return *cfg; }
    int32_t RealRange() const { return realRange; }
    // The description with its marks filled: a negative mark shows realRange x 2 + 1, a
    // mark k >= 0 the effect's parameter k (-1 past the end). Marks that are not integers,
    // and all marks k >= 0 of a building without an effect, stay as they are.
    std::string RealDes() const;
    // The extra wood of the next rank-up: the row's cost x the current rank.
    int32_t RankUpExtraCost() const;

    // Hands the two hook arguments to the effect, if any.
    void ExecuteEffect(int32_t iOldRowIdx, int32_t iNewRowIdx);
    // Rank + 1, then the effect rewrites its parameters for the new rank.
    void RankUp();
};

}  // namespace Velmont::ChessGame
