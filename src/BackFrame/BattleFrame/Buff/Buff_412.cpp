#include "BackFrame/BattleFrame/Buff/Buff_412.h"

#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_412";

}  // namespace

bool Buff_412::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* newcomer = BuffFrame::CharaOf(iTarget);
    if (newcomer == nullptr) {
        return false;
    }
    if (!BuffFrame::IsClass(*newcomer, proto::Cp_GodOfDeath, BuffFrame::Para(*this, Name, 3))) {
        return true;
    }
    if (!engine->RateCal(BuffFrame::ByRank(BuffFrame::Para(*this, Name, 0), BuffFrame::Para(*this, Name, 1),
                                           BuffFrame::RankOf(*newcomer)))) {
        return true;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, Name);
    std::vector<CheChara*> candidates;
    for (CheChara* chara : battle.player) {
        if (battle.CheckKillOver(chara)) {
            candidates.push_back(chara);
        }
    }
    if (battle.KillOver.empty() || candidates.empty()) {
        return true;
    }
    BuffFrame::Label(*this, newcomer, BuffFrame::LabelBattleCry);
    // Kill features return false outside their class, so a try walks the list to the buff of
    // the candidate's class; without one it counts no success.
    BuffFrame::Replay(
        *this, candidates, battle.KillOver, [this] { return BuffFrame::Para(*this, Name, 2); }, false);
    return true;
}

}  // namespace Velmont::ChessGame
