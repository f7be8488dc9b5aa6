/*
 * Rewards a Reaper's kill in one of two ways, chosen by whether it is stealthed at that moment.
 */
#include "BackFrame/BattleFrame/Buff/Buff_404.h"

#include <algorithm>

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_404";
constexpr int32_t ReaperType = 4;

}  // namespace

bool Buff_404::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* reaper = BuffFrame::CharaOf(iTarget);
    // False outside the class matters: the replay in Buff_412 counts successes and walks on past a
    // kill feature that returns false.
    if (reaper == nullptr || !BuffFrame::IsClass(*reaper, proto::Cp_GodOfDeath, ReaperType)) {
        return false;
    }
    BuffFrame::Label(*this, reaper, BuffFrame::LabelKill);
    if (reaper->stealth) {
        const int32_t percent = BuffFrame::ByRank(BuffFrame::Para(*this, Name, 0), BuffFrame::Para(*this, Name, 1),
                                                  BuffFrame::RankOf(*reaper));
        // With p0 = 10, p1 = 5 and rank 2, an attack of 50 gains 20 percent, which is 10.
        reaper->ChangeProperty(std::max(1, PercentOf(percent, reaper->Atk())), PropertyType::Atk);
    } else {
        reaper->ChangeProperty(1, PropertyType::Stealth);
    }
    return true;
}

}  // namespace Velmont::ChessGame
