/*
 * Trades maximum hit points between the buff's owner and the enemy that LockTarget names, by
 * adding opposite differences to both.
 */
#include "BackFrame/BattleFrame/Buff/Buff_4.h"

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

bool Buff_4::Execute(CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) {
    CheChara* leader = BuffFrame::CharaOf(owner);
    if (leader == nullptr) {
        return false;
    }
    CheChara* sturdiest = BuffFrame::Battle(*this, "Buff_4").LockTarget(leader, LockChara::MostHPEnemy);
    // A tie is no gain either, so it also ends with false and no label.
    if (sturdiest == nullptr || !(leader->MaxHP() < sturdiest->MaxHP())) {
        return false;
    }
    // The label shows over the enemy that loses out.
    BuffFrame::Label(*this, sturdiest, BuffFrame::LabelFirstMove);
    // Both values are read before either changes: 30 against 50 gives +20 and -20. Reading the
    // second one later would give a wrong difference.
    const int32_t theirs = sturdiest->MaxHP();
    const int32_t mine = leader->MaxHP();
    leader->ChangeProperty(SatSub(theirs, mine), PropertyType::MaxHP);
    sturdiest->ChangeProperty(SatSub(mine, theirs), PropertyType::MaxHP);
    return true;
}

}  // namespace Velmont::ChessGame
