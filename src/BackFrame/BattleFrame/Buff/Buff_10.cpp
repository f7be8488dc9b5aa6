/*
 * Compares the attack of the buff's owner with that of the target and, when the owner's is lower,
 * shifts a fixed amount across.
 */
#include "BackFrame/BattleFrame/Buff/Buff_10.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

bool Buff_10::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* leader = BuffFrame::CharaOf(owner);
    CheChara* victim = BuffFrame::CharaOf(iTarget);
    // Equal attack steals nothing: 5 against 5 returns false.
    if (leader == nullptr || victim == nullptr || !(leader->Atk() < victim->Atk())) {
        return false;
    }
    BuffFrame::Label(*this, leader, BuffFrame::LabelDoubleHit);
    const int32_t stolen = BuffFrame::Para(*this, "Buff_10", 0);
    leader->ChangeProperty(stolen, PropertyType::Atk);
    // Plain negation would overflow for the lowest int32_t.
    victim->ChangeProperty(SatNeg(stolen), PropertyType::Atk);
    return true;
}

}  // namespace Velmont::ChessGame
