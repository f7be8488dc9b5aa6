/*
 * Lowers attack across the board in one pass, the boss's friends included, then queues a single
 * animation without a source.
 */
#include "BackFrame/BattleFrame/Skill/Skl_118.h"

#include <algorithm>

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_118::Execute() {
    BaseSkill::Execute();
    // Everyone loses at least 1 (down to 0); only the boss keeps an attack below 2.
    for (CheChara* chara : engine->GetCheCharas(self->rowIdx, self->colIdx, 99)) {
        // At attack 1 the minimum loss would bring the boss to 0, so it is passed over.
        if (chara == self && chara->Atk() < 2) {
            continue;
        }
        // With p0 of 20, an attack of 50 loses 10 and an attack of 2 loses the minimum of 1.
        chara->ChangeProperty(SatNeg(std::max(1, PercentOf(Para(*this, 0), chara->Atk()))), PropertyType::Atk);
    }
    Anime(*this, nullptr, 2.0f, "SkillEffect/heianlongzhao_SkeletonData", "Skill/DarkRoar", 2.0f);
}

}  // namespace Velmont::ChessGame
