#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Class buff 412/413, battle cry: with a chance of p0 + p1 x rank, a newcomer of class p3
// replays the kill features of the player's characters until p2 of them succeeded.
class Buff_412 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
