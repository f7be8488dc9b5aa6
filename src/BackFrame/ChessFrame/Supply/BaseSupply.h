#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BaseEffect.h"
#include "BackFrame/ChessFrame/Supply/SplyTgtInfo.h"

namespace Velmont::ChessGame {

// A supply card of the story and wild engine: bought with gold, acts at once on the picked
// cells, then cools down for a number of moves. One class per supply id derives from it.
// Its parameters and price are its own: uses change them, never the table row.
class BaseSupply : public BaseEffect {
public:
    // No owner; paras a copy of the row's; cost the row's; ready (cool-down 0).
    BaseSupply(const SupplyConfig& iCfg, ChessEngine* iEngine);

    // Moves left until the card is ready again; 0 = ready.
    int32_t coolDown = 0;
    const SupplyConfig* cfg;
    // The current gold price.
    int32_t cost;
    ChessEngine* chessEngine;

    int32_t CoolDown() const { return coolDown; }
    const SupplyConfig& Cfg() const { return *cfg; }
    int32_t Cost() const { return cost; }
    // The card's own parameter at iIndex; a row without it is broken content: EngineError
    // naming the row, the entry and iMeaning.
    int32_t Para(size_t iIndex, const char* iMeaning) const;
    // The description with its marks filled from this card's own parameters (a negative
    // mark shows the row's EffectRange); bad marks stay as they are.
    std::string RealDes() const;

    // Uses the card; the command has already checked the price and readiness and taken the
    // gold. The base is the common first step every card runs before its own work: every
    // card of the engine cools by 1, this one restarts its full cool-down, SupplyCD [this].
    // A target a card needs but did not get is a failed condition, never an error.
    virtual void Execute(const std::vector<SplyTgtInfo>& iTargets);
    // Changes a running cool-down (not below 0) and appends SupplyCD [this]; a ready card
    // stays as it is.
    void ExecuteCoolDown(int32_t iChangeValue);
};

}  // namespace Velmont::ChessGame
