/*
 * Heals the owner for part of what it has lost and books the amount as a skill record.
 */
#include "BackFrame/BattleFrame/Buff/Buff_8.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

bool Buff_8::Execute(CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) {
    CheChara* leader = BuffFrame::CharaOf(owner);
    if (leader == nullptr) {
        return false;
    }
    BuffFrame::Label(*this, leader, BuffFrame::LabelKill);
    const int32_t missing = BuffFrame::Missing(*leader);
    // One missing point is too little to heal, yet the label has been shown and the use still
    // reports success.
    if (missing <= 1) {
        return true;
    }
    const int32_t cure = PercentOf(BuffFrame::Para(*this, "Buff_8", 0), missing);
    leader->DoCure(leader, cure);
    BuffFrame::SkillRecord(*this, leader, 8, cure, DataOf::Cure);
    return true;
}

}  // namespace Velmont::ChessGame
