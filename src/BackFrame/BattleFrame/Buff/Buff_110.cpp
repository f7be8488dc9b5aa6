#include "BackFrame/BattleFrame/Buff/Buff_110.h"

#include <algorithm>
#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

// Far enough to take in the whole board from any cell.
constexpr int32_t WholeBoard = 100;

}  // namespace

bool Buff_110::Execute(CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) {
    CheChara* leader = BuffFrame::CharaOf(owner);
    if (leader == nullptr) {
        return false;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, "Buff_110");
    std::vector<CheChara*> friends;
    for (CheChara* chara : engine->GetCheCharas(leader->rowIdx, leader->colIdx, WholeBoard)) {
        if (battle.CheckFriend(leader, chara) && chara->state == CharaState::Alive) {
            friends.push_back(chara);
        }
    }
    CheChara* best = BuffFrame::MostWounded(friends);
    if (best == nullptr) {
        return false;
    }
    BuffFrame::Label(*this, leader, BuffFrame::LabelDoubleHit);
    const int32_t cure = PercentOf(BuffFrame::Para(*this, "Buff_110", 0), leader->MaxHP());
    leader->DoCure(best, std::max(1, cure));
    // The record keeps the computed share, before the heal's floor of 1.
    BuffFrame::SkillRecord(*this, leader, 110, cure, DataOf::Cure);
    return false;
}

}  // namespace Velmont::ChessGame
