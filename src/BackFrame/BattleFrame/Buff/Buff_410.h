#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Class buff 410/411, strike back: with a chance of p0 + p1 x rank, a hit Alchemist replays
// its acid flasks and its battle cry, a hit Priest its double hit.
class Buff_410 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
