#pragma once

#include <cstdint>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Passive 6, after a leader's kill: speed + p0 percent of the speed it had at its first kill
// (every kill adds the same amount).
class Buff_6 final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    // The owner's speed when the buff first acted; 0 until then.
    int32_t oldSpd = 0;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
