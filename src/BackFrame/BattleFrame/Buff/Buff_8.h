#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Passive 8, after a leader's kill: heals p0 percent of the leader's missing hit points.
class Buff_8 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
