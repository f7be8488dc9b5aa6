#include "BackFrame/BattleFrame/Buff/Buff_107.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

bool Buff_107::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* attacker = BuffFrame::CharaOf(iTarget);
    if (attacker == nullptr) {
        return false;
    }
    // The cut is a percentage of what earlier cuts left, so stacked buffs compound.
    const int32_t cut = PercentOf(BuffFrame::Para(*this, "Buff_107", 0), attacker->RecentDamage);
    attacker->RecentDamage = SatSub(attacker->RecentDamage, cut);
    return true;
}

}  // namespace Velmont::ChessGame
