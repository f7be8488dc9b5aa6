/*
 * Turns the owner's last landed damage into armor, so RecentActualDmg must be up to date before
 * Execute runs.
 */
#include "BackFrame/BattleFrame/Buff/Buff_9.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

bool Buff_9::Execute(CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) {
    CheChara* leader = BuffFrame::CharaOf(owner);
    // Damage that only went into overkill landed nowhere.
    if (leader == nullptr || !(leader->RecentActualDmg > 0)) {
        return false;
    }
    BuffFrame::Label(*this, leader, BuffFrame::LabelDoubleHit);
    // The damage is above zero here: 40 landed at 50 percent gives 20 armor, the figure also
    // booked below.
    const int32_t gain = PercentOf(BuffFrame::Para(*this, "Buff_9", 0), leader->RecentActualDmg);
    leader->ChangeProperty(gain, PropertyType::Armor);
    BuffFrame::SkillRecord(*this, leader, 9, gain, DataOf::Armor);
    return true;
}

}  // namespace Velmont::ChessGame
