/*
 * Shares out armor around a dying Guard, sized by the Guard's rank and maximum hit points rather
 * than by anything the receiver has.
 */
#include "BackFrame/BattleFrame/Buff/Buff_302.h"

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_302";
constexpr int32_t GuardType = 1;

}  // namespace

bool Buff_302::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* guard = BuffFrame::CharaOf(iTarget);
    // Other classes leave here before a label is shown or a parameter is read.
    if (guard == nullptr || !BuffFrame::IsClass(*guard, proto::Cp_BloodyKnight, GuardType)) {
        return false;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, Name);
    BuffFrame::Label(*this, guard, BuffFrame::LabelDeathRattle);
    const int32_t radius = BuffFrame::RadiusOf(BuffFrame::Para(*this, Name, 0));
    for (CheChara* chara : engine->GetCheCharas(guard->rowIdx, guard->colIdx, radius)) {
        // The dying Guard counts as its own friend.
        if (!battle.CheckFriend(guard, chara)) {
            continue;
        }
        // With p1 = 10, p2 = 5 and rank 2 the share is 20 percent, so a Guard with 200 maximum hit
        // points gives 40 armor to each friend found.
        const int32_t percent = BuffFrame::ByRank(BuffFrame::Para(*this, Name, 1), BuffFrame::Para(*this, Name, 2),
                                                  BuffFrame::RankOf(*guard));
        const int32_t gain = PercentOf(percent, guard->MaxHP());
        chara->ChangeProperty(gain, PropertyType::Armor);
        // One record is written per friend, so three friends at 40 armor add three records of 40.
        BuffFrame::ClassRecord(*this, guard, 302, gain, DataOf::Armor);
    }
    return true;
}

}  // namespace Velmont::ChessGame
