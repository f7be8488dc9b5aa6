/*
 * Exchanges attack between the buff's owner and the enemy that LockTarget names, as a pair of
 * opposite changes.
 */
#include "BackFrame/BattleFrame/Buff/Buff_5.h"

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

bool Buff_5::Execute(CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) {
    CheChara* leader = BuffFrame::CharaOf(owner);
    if (leader == nullptr) {
        return false;
    }
    CheChara* strongest = BuffFrame::Battle(*this, "Buff_5").LockTarget(leader, LockChara::MostAtkEnemy);
    // Having no enemy, or one whose attack is equal or lower, returns false and leaves both sides
    // untouched.
    if (strongest == nullptr || !(leader->Atk() < strongest->Atk())) {
        return false;
    }
    // The label shows over the enemy that loses out.
    BuffFrame::Label(*this, strongest, BuffFrame::LabelFirstMove);
    // Both attacks are stored first because the next changes alter them: 8 against 12 becomes +4
    // and -4, leaving 12 and 8.
    const int32_t theirs = strongest->Atk();
    const int32_t mine = leader->Atk();
    leader->ChangeProperty(SatSub(theirs, mine), PropertyType::Atk);
    strongest->ChangeProperty(SatSub(mine, theirs), PropertyType::Atk);
    return true;
}

}  // namespace Velmont::ChessGame
