#pragma once

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// Buff 3, one use, in the piece's own after-move list: takes back a supply's move-range
// bonus after the piece's next own move. paras: [-bonus]. Without a moved piece the use
// does not count.
class Buff_ChgCheRange final : public BaseBuff {
public:
    using BaseBuff::BaseBuff;

    bool Execute(CheBase* iTarget, const BuffExtras& iExtras) override;
};

}  // namespace Velmont::ChessGame
