#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Class buff 309, death rattle: with a chance of p0 + p1 x rank, a dying Guard replays the
// first moves of the player's characters until p2 of them succeeded.
class Buff_309 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
