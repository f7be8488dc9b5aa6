/*
 * Goes over the board once, settling damage and then speed for each character, and queues the
 * shake and the storm after the loop.
 */
#include "BackFrame/BattleFrame/Skill/Skl_116.h"

#include <algorithm>

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_116::Execute() {
    BaseSkill::Execute();
    // Friends and the boss itself suffer too; only enemies are slowed.
    for (CheChara* chara : engine->GetCheCharas(self->rowIdx, self->colIdx, 99)) {
        // At 10 percent, 200 hit points cost 20, while a character at 0 still gets a damage of 1.
        const int32_t damage = std::max(PercentOf(Para(*this, 0), chara->HP()), 1);
        chara->SettleDamage(damage, self, false);
        // The comparison is strict, so more than p1 speed is left: with p1 of 10, a speed of 21
        // drops to 11 and one of 20 stays.
        if (!IsFriend(*this, chara) && chara->Speed() > SatMul(2, Para(*this, 1))) {
            chara->ChangeProperty(SatNeg(Para(*this, 1)), PropertyType::Speed);
        }
    }
    Shake(*this, 12, 0.33f, 50.0f, 3000.0f);
    Anime(*this, nullptr, 1.8f, "SkillEffect/baofengxue_SkeletonData", "Skill/ColdStorm", 1.8f);
}

}  // namespace Velmont::ChessGame
