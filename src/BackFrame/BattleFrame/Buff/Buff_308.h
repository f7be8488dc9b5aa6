#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Class buff 308, double hit: with a chance of p0 + p1 x rank, an Archer replays the death
// rattles of friends in a p0 x p0 square until p3 of them succeeded.
class Buff_308 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
