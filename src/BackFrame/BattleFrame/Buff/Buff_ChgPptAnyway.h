#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Buff 2, one use, after the battle: gives back a battle-start bonus. paras: [change,
// PropertyType]. It applies the change when its owner is a living character and counts the
// use either way.
class Buff_ChgPptAnyway final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
