/*
 * Each round locks, feeds and kills before the next one starts, so a later lock looks at the board
 * as the earlier deaths left it.
 */
#include "BackFrame/BattleFrame/Skill/Skl_106.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_106::Execute() {
    BaseSkill::Execute();
    for (int32_t i = 0; i < Para(*this, 0); ++i) {
        CheChara* target = Lock(*this, LockChara::LeastLvEnemy);
        if (target == nullptr) {
            continue;
        }
        Shake(*this, 1, 1.2f, 50.0f, 3000.0f);
        Anime(*this, target, 0.8f, "SkillEffect/woele_SkeletonData", "Skill/Hungry", 2.5f);
        // The maximum counts, not what is left: a victim at 3 of 40 hit points still gives 40.
        const int32_t gain = target->MaxHP();
        self->ChangeProperty(gain, PropertyType::MaxHP);
        Record(*this, gain, DataOf::Cure);
        target->ExecuteDeath();
    }
}

}  // namespace Velmont::ChessGame
