/*
 * Raises an Archer's pending damage by its distance to the defender, rewriting RecentDamage in
 * place and recording the gain.
 */
#include "BackFrame/BattleFrame/Buff/Buff_314.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_314";
constexpr int32_t ArcherType = 2;

}  // namespace

bool Buff_314::Execute(CheBase* iTarget, const BuffExtras& iExtras) {
    CheChara* archer = BuffFrame::CharaOf(iTarget);
    if (archer == nullptr) {
        return false;
    }
    CheChara* defender = BuffFrame::FirstExtra(iExtras);
    if (!BuffFrame::IsClass(*archer, proto::Cp_BloodyKnight, ArcherType) || defender == nullptr) {
        return true;
    }
    const int32_t distance = archer->DistanceTo(defender);
    const int32_t perCell =
        BuffFrame::ByRank(BuffFrame::Para(*this, Name, 1), BuffFrame::Para(*this, Name, 2), BuffFrame::RankOf(*archer));
    // With distance 3, p1 = 2, p2 = 1 and rank 2, a cell counts 4; p0 = 5 then gives 3 x 4 x 5 =
    // 60 percent, so a hit of 50 becomes 80.
    const int32_t percent = SatMul(SatMul(distance, perCell), BuffFrame::Para(*this, Name, 0));
    const int32_t bonus = PercentOf(percent, archer->RecentDamage);
    // The bonus is taken before this line changes the damage, so the record below holds the extra
    // part alone.
    archer->RecentDamage = SatAdd(archer->RecentDamage, bonus);
    BuffFrame::ClassRecord(*this, archer, 314, bonus, DataOf::Damage);
    return true;
}

}  // namespace Velmont::ChessGame
