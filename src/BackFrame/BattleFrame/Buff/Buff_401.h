#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Class buff 401, double hit: a Priest heals the most wounded friend in a p0 x p0 square by
// (p1 + p2 x rank) percent of its own maximum hit points, at least 1.
class Buff_401 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
