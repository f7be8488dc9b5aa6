#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Class buff 404, kill: a Reaper's kill stealths it, or, already stealthed, raises its attack
// by (p0 + p1 x rank) percent, at least 1.
class Buff_404 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
