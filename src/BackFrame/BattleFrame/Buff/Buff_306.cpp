/*
 * Converts a Knight's kill into a heal for the whole player list, with the Knight as the healer.
 */
#include "BackFrame/BattleFrame/Buff/Buff_306.h"

#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_306";
constexpr int32_t KnightType = 4;

}  // namespace

bool Buff_306::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* knight = BuffFrame::CharaOf(iTarget);
    if (knight == nullptr || !BuffFrame::IsClass(*knight, proto::Cp_BloodyKnight, KnightType)) {
        return false;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, Name);
    BuffFrame::Label(*this, knight, BuffFrame::LabelKill);
    // The loop walks a copy, so a change to battle.player during a heal cannot invalidate the
    // iteration.
    const std::vector<CheChara*> players = battle.player;
    for (CheChara* chara : players) {
        // With p0 = 20, p1 = 5 and rank 2 the share is 30 percent, so 50 attack heals 15.
        const int32_t percent = BuffFrame::ByRank(BuffFrame::Para(*this, Name, 0), BuffFrame::Para(*this, Name, 1),
                                                  BuffFrame::RankOf(*knight));
        const int32_t cure = PercentOf(percent, knight->Atk());
        knight->DoCure(chara, cure);
        // Each heal is recorded separately with the computed amount, not with the points actually
        // restored.
        BuffFrame::ClassRecord(*this, knight, 306, cure, DataOf::Cure);
    }
    return true;
}

}  // namespace Velmont::ChessGame
