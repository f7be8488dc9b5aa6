#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Boss skill 107, on every hit on the boss: the hit loses p0 percent of its damage. Each
// use of the skill adds one more; they cut in creation order.
class Buff_107 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
