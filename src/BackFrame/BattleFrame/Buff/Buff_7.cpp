/*
 * Drains a share of current hit points from characters on both sides and heals the leader by the
 * same amount, one victim at a time.
 */
#include "BackFrame/BattleFrame/Buff/Buff_7.h"

#include <algorithm>
#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

bool Buff_7::Execute(CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) {
    CheChara* leader = BuffFrame::CharaOf(owner);
    if (leader == nullptr) {
        return false;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, "Buff_7");
    BuffFrame::Label(*this, leader, BuffFrame::LabelKill);
    // Both sides as they stood: the drain spares no one but the leader, its own side included.
    std::vector<CheChara*> everyone = battle.player;
    // The combined list is a copy, so the attacks below cannot disturb the loop by changing the
    // engine's own lists.
    everyone.insert(everyone.end(), battle.npc.begin(), battle.npc.end());
    for (CheChara* chara : everyone) {
        // The limit is strict: with p0 = 10, a character at 10 is spared and one at 11 is drained.
        if (chara == leader || !(chara->HP() > BuffFrame::Para(*this, "Buff_7", 0))) {
            continue;
        }
        // With p1 = 20, a character at 40 loses 8. The cure and both records use this computed
        // amount.
        const int32_t drain = std::max(1, PercentOf(BuffFrame::Para(*this, "Buff_7", 1), chara->HP()));
        leader->DoAttack(chara, drain, true, true);
        leader->DoCure(leader, drain);
        BuffFrame::SkillRecord(*this, leader, 7, drain, DataOf::Damage);
        BuffFrame::SkillRecord(*this, leader, 7, drain, DataOf::Cure);
    }
    return true;
}

}  // namespace Velmont::ChessGame
