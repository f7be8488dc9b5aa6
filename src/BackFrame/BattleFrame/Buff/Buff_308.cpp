/*
 * Gives an Archer a chance, rolled on each run, to set off death rattles of nearby friends again
 * through BuffFrame::Replay.
 */
#include "BackFrame/BattleFrame/Buff/Buff_308.h"

#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_308";
constexpr int32_t ArcherType = 2;

}  // namespace

bool Buff_308::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* archer = BuffFrame::CharaOf(iTarget);
    if (archer == nullptr) {
        return false;
    }
    if (!BuffFrame::IsClass(*archer, proto::Cp_BloodyKnight, ArcherType)) {
        return true;
    }
    // With p0 = 5, p1 = 10 and rank 2 the chance is 25, while the square stays 5 x 5 at every
    // rank. The roll comes before the search, so it is made even when no friend qualifies.
    if (!engine->RateCal(BuffFrame::ByRank(BuffFrame::Para(*this, Name, 0), BuffFrame::Para(*this, Name, 1),
                                           BuffFrame::RankOf(*archer)))) {
        return true;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, Name);
    // The chance's base doubles as the side of the square searched.
    const int32_t radius = BuffFrame::RadiusOf(BuffFrame::Para(*this, Name, 0));
    std::vector<CheChara*> candidates;
    for (CheChara* chara : engine->GetCheCharas(archer->rowIdx, archer->colIdx, radius)) {
        if (battle.CheckFriend(archer, chara) && battle.CheckDeathRattle(chara)) {
            candidates.push_back(chara);
        }
    }
    // Leaving before the label keeps it from showing when there is nothing to replay.
    if (battle.DeathRattle.empty() || candidates.empty()) {
        return true;
    }
    BuffFrame::Label(*this, archer, BuffFrame::LabelDoubleHit);
    // The number of replays is passed as a callable, so p3 is read when Replay asks for it.
    BuffFrame::Replay(
        *this, candidates, battle.DeathRattle, [this] { return BuffFrame::Para(*this, Name, 3); }, true);
    return true;
}

}  // namespace Velmont::ChessGame
