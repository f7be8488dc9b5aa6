#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Class buff 314, before an attack: an Archer's hit grows by distance x (p1 + p2 x rank) x p0
// percent.
class Buff_314 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
