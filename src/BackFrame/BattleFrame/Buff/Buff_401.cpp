/*
 * Heals one friend near a Priest, using the Priest's own maximum hit points as the measure. Living
 * friends in the square are collected without the Priest, MostWounded chooses among them, and
 * DoCure applies the amount that is then recorded.
 */
#include "BackFrame/BattleFrame/Buff/Buff_401.h"

#include <algorithm>
#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_401";
constexpr int32_t PriestType = 1;

}  // namespace

bool Buff_401::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* priest = BuffFrame::CharaOf(iTarget);
    if (priest == nullptr) {
        return false;
    }
    if (!BuffFrame::IsClass(*priest, proto::Cp_GodOfDeath, PriestType)) {
        return true;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, Name);
    const int32_t radius = BuffFrame::RadiusOf(BuffFrame::Para(*this, Name, 0));
    std::vector<CheChara*> friends;
    for (CheBase* piece : engine->GetChesses(priest->rowIdx, priest->colIdx, radius, true, false)) {
        // The null test guards the calls after it, and the dead are left out so that the heal is
        // not spent on them.
        CheChara* chara = piece->AsChara();
        if (chara != nullptr && chara != priest && battle.CheckFriend(priest, chara) &&
            chara->state != CharaState::Dead) {
            friends.push_back(chara);
        }
    }
    CheChara* best = BuffFrame::MostWounded(friends);
    // With nobody to heal, the buff ends before the label but still counts as handled.
    if (best == nullptr) {
        return true;
    }
    BuffFrame::Label(*this, priest, BuffFrame::LabelDoubleHit);
    const int32_t percent =
        BuffFrame::ByRank(BuffFrame::Para(*this, Name, 1), BuffFrame::Para(*this, Name, 2), BuffFrame::RankOf(*priest));
    // With p1 = 10, p2 = 5 and rank 2 the share is 20 percent, so a Priest with 60 maximum hit
    // points heals 12. The floor of 1 keeps a small share from healing nothing.
    const int32_t cure = std::max(1, PercentOf(percent, priest->MaxHP()));
    priest->DoCure(best, cure);
    BuffFrame::ClassRecord(*this, priest, 401, cure, DataOf::Cure);
    return true;
}

}  // namespace Velmont::ChessGame
