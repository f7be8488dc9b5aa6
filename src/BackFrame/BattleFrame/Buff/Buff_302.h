#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Class buff 302, death rattle: a dying Guard gives its friends in a p0 x p0 square armor of
// (p1 + p2 x rank) percent of its maximum hit points.
class Buff_302 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
