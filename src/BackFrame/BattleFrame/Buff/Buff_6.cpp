#include "BackFrame/BattleFrame/Buff/Buff_6.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

bool Buff_6::Execute(CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) {
    CheChara* leader = BuffFrame::CharaOf(owner);
    if (leader == nullptr) {
        return false;
    }
    // Every kill adds the same share of the speed at the first kill: the gain does not compound.
    if (oldSpd == 0) {
        oldSpd = leader->Speed();
    }
    BuffFrame::Label(*this, leader, BuffFrame::LabelKill);
    leader->ChangeProperty(PercentOf(BuffFrame::Para(*this, "Buff_6", 0), oldSpd), PropertyType::Speed);
    return true;
}

}  // namespace Velmont::ChessGame
