#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Class buff 403, strike back: an Alchemist that survives a hit spends p0 to p1 gold (at most
// the stock) and strikes the attacker for (p2 + p3 x rank) per gold.
class Buff_403 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
