/*
 * Turns gold into a counterblow when an Alchemist is hit. A random amount is drawn, capped by the
 * stock, taken from it, and multiplied by a rank-based damage per gold for an extra hit on the
 * attacker. Without gold, the label still shows but nothing is paid or struck.
 */
#include "BackFrame/BattleFrame/Buff/Buff_403.h"

#include <algorithm>

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_403";
constexpr int32_t AlchemistType = 3;

}  // namespace

bool Buff_403::Execute(CheBase* iTarget, const BuffExtras& iExtras) {
    CheChara* alchemist = BuffFrame::CharaOf(iTarget);
    if (alchemist == nullptr) {
        return false;
    }
    CheChara* attacker = BuffFrame::FirstExtra(iExtras);
    // A missing or dead attacker ends the buff here, before any draw is made or gold spent.
    if (!BuffFrame::IsClass(*alchemist, proto::Cp_GodOfDeath, AlchemistType) || attacker == nullptr ||
        attacker->state == CharaState::Dead) {
        return true;
    }
    BuffFrame::Label(*this, alchemist, BuffFrame::LabelStrikeBack);
    // The draw is made whatever the stock; an inverted range in the row is an error.
    const int32_t drawn =
        engine->RandomCalculate(BuffFrame::Para(*this, Name, 0), SatAdd(BuffFrame::Para(*this, Name, 1), 1));
    // Only the story and wild engine keeps a gold stock; anywhere else there is nothing to spend.
    ChessEngine* chess = BuffFrame::Chess(*this);
    // A draw of 5 with 3 gold in stock spends 3; without a ChessEngine the stock counts as 0.
    const int32_t spent = std::min(chess != nullptr ? chess->RsrcGold() : 0, drawn);
    if (spent <= 0 || chess == nullptr) {
        return true;
    }
    BuffFrame::Anime(*this, nullptr, 0.0f, "ExtraEffect/jisulianjin_SkeletonData", "Skill/Jisulianjin", 2.0f,
                     BuffFrame::CellOf(*attacker));
    chess->SetRsrcGold(SatSub(chess->RsrcGold(), spent));
    const int32_t perGold = BuffFrame::ByRank(BuffFrame::Para(*this, Name, 2), BuffFrame::Para(*this, Name, 3),
                                              BuffFrame::RankOf(*alchemist));
    // With p2 = 4, p3 = 2 and rank 2, a piece of gold is worth 8 damage, so 3 gold strike for 24.
    const int32_t damage = SatMul(spent, perGold);
    BuffFrame::ExtraHit(*alchemist, attacker, damage);
    BuffFrame::ClassRecord(*this, alchemist, 403, damage, DataOf::Damage);
    return true;
}

}  // namespace Velmont::ChessGame
