/*
 * Answers a hit with a blow from the character that was hit; the target is the defender here, and
 * the attacker arrives as the first extra.
 */
#include "BackFrame/BattleFrame/Buff/Buff_307.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_307";
constexpr int32_t SwordmanType = 0;

}  // namespace

bool Buff_307::Execute(CheBase* iTarget, const BuffExtras& iExtras) {
    CheChara* defender = BuffFrame::CharaOf(iTarget);
    if (defender == nullptr) {
        return false;
    }
    CheChara* attacker = BuffFrame::FirstExtra(iExtras);
    // A defender of another class, a missing attacker or a dead one ends the call with true and no
    // blow.
    if (!BuffFrame::IsClass(*defender, proto::Cp_BloodyKnight, SwordmanType) || attacker == nullptr ||
        attacker->state == CharaState::Dead) {
        return true;
    }
    BuffFrame::Label(*this, defender, BuffFrame::LabelStrikeBack);
    BuffFrame::Anime(*this, nullptr, 0.0f, "ExtraEffect/jianshudashi_SkeletonData", "Skill/Jianshudashi", 2.0f,
                     BuffFrame::CellOf(*attacker));
    // With p0 = 40, p1 = 20 and rank 1 the share is 60 percent, so 50 attack strikes back for 30.
    const int32_t percent = BuffFrame::ByRank(BuffFrame::Para(*this, Name, 0), BuffFrame::Para(*this, Name, 1),
                                              BuffFrame::RankOf(*defender));
    const int32_t damage = PercentOf(percent, defender->Atk());
    // The defender is the one dealing this hit, so the roles of the original attack are reversed.
    BuffFrame::ExtraHit(*defender, attacker, damage);
    BuffFrame::ClassRecord(*this, defender, 307, damage, DataOf::Damage);
    return true;
}

}  // namespace Velmont::ChessGame
