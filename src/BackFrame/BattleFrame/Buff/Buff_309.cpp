/*
 * Gives a Guard a chance to run first-move buffs again for player characters that qualify,
 * wherever they stand.
 */
#include "BackFrame/BattleFrame/Buff/Buff_309.h"

#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_309";
constexpr int32_t GuardType = 1;

}  // namespace

bool Buff_309::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* guard = BuffFrame::CharaOf(iTarget);
    if (guard == nullptr) {
        return false;
    }
    if (!BuffFrame::IsClass(*guard, proto::Cp_BloodyKnight, GuardType)) {
        return true;
    }
    // With p0 = 20, p1 = 10 and rank 2 the chance is 40; a failed roll skips the search and still
    // returns true.
    if (!engine->RateCal(BuffFrame::ByRank(BuffFrame::Para(*this, Name, 0), BuffFrame::Para(*this, Name, 1),
                                           BuffFrame::RankOf(*guard)))) {
        return true;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, Name);
    std::vector<CheChara*> candidates;
    // Candidates come from the engine's player list, so no radius or friend check is involved.
    for (CheChara* chara : battle.player) {
        if (battle.CheckFirstMove(chara)) {
            candidates.push_back(chara);
        }
    }
    // Both a buff to run and a character to run it for are needed before the label appears.
    if (battle.FirstMove.empty() || candidates.empty()) {
        return true;
    }
    BuffFrame::Label(*this, guard, BuffFrame::LabelDeathRattle);
    // Parameter p2 supplies the count here.
    BuffFrame::Replay(
        *this, candidates, battle.FirstMove, [this] { return BuffFrame::Para(*this, Name, 2); }, false);
    return true;
}

}  // namespace Velmont::ChessGame
