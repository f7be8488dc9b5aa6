/*
 * Turns the hit points the boss has lost into an additional hit on a target that is not dead, so
 * the hit grows as the boss weakens.
 */
#include "BackFrame/BattleFrame/Buff/Buff_120.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

bool Buff_120::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* target = BuffFrame::CharaOf(iTarget);
    CheChara* boss = BuffFrame::CharaOf(owner);
    if (target == nullptr || boss == nullptr || target->state == CharaState::Dead) {
        return false;
    }
    const float rage = (static_cast<float>(BuffFrame::Para(*this, "Buff_120", 0)) / 100.0f) *
                       static_cast<float>(BuffFrame::Missing(*boss));
    // With p0 = 50 and 5 points missing, rage is 2.5 and the hit deals 2; 2 points missing give
    // exactly 1.0 and no hit.
    if (!(rage > 1.0f)) {
        return false;
    }
    BuffFrame::Label(*this, boss, BuffFrame::LabelDoubleHit);
    const int32_t damage = TruncSat(rage);
    BuffFrame::ExtraHit(*boss, target, damage);
    BuffFrame::SkillRecord(*this, boss, 120, damage, DataOf::Damage);
    return false;
}

}  // namespace Velmont::ChessGame
