/*
 * Gives a defender of one camp a chance to fire other buffs again when it is hit. An Alchemist
 * runs the Buff_403 entries of the strike back list and then the battle cry list; a Priest runs
 * the double hit list against its attacker. Other classes of the camp can pass the roll but get
 * nothing.
 */
#include "BackFrame/BattleFrame/Buff/Buff_410.h"

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_403.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "Config/CharaConfig.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_410";
constexpr int32_t PriestType = 1;
constexpr int32_t AlchemistType = 3;

}  // namespace

bool Buff_410::Execute(CheBase* iTarget, const BuffExtras& iExtras) {
    CheChara* defender = BuffFrame::CharaOf(iTarget);
    if (defender == nullptr) {
        return false;
    }
    CheChara* attacker = BuffFrame::FirstExtra(iExtras);
    if (static_cast<int32_t>(defender->Cfg().Camp()) != proto::Cp_GodOfDeath || attacker == nullptr) {
        return true;
    }
    // With p0 = 10, p1 = 5 and rank 3 the chance is 25. The roll comes after the camp and attacker
    // tests, so other hits use no draw.
    if (!engine->RateCal(BuffFrame::ByRank(BuffFrame::Para(*this, Name, 0), BuffFrame::Para(*this, Name, 1),
                                           BuffFrame::RankOf(*defender)))) {
        return true;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, Name);
    if (BuffFrame::IsClass(*defender, proto::Cp_GodOfDeath, AlchemistType)) {
        BuffFrame::Label(*this, defender, BuffFrame::LabelStrikeBack);
        // The acid flasks again, outside their use count, then the battle cry as if just placed.
        const BuffList strikeBack = battle.StrikeBack;
        // The loop walks a copy, so a change to the engine's list cannot upset it. The cast passes
        // over other strike back buffs, this one included, which keeps it from calling itself
        // here.
        for (BaseBuff* buff : strikeBack) {
            if (dynamic_cast<Buff_403*>(buff) != nullptr) {
                buff->Execute(defender, {attacker});
            }
        }
        battle.BuffTrigger(battle.BattleCry, defender);
    } else if (BuffFrame::IsClass(*defender, proto::Cp_GodOfDeath, PriestType)) {
        // As if the Priest had just hit its attacker.
        battle.BuffTrigger(battle.DoubleHit, defender, {attacker});
    }
    return true;
}

}  // namespace Velmont::ChessGame
