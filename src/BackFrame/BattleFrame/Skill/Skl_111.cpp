/*
 * Deals one strike whose size comes from the target's hit points, not from the boss's attack.
 */
#include "BackFrame/BattleFrame/Skill/Skl_111.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_111::Execute() {
    BaseSkill::Execute();
    CheChara* target = Lock(*this, LockChara::MostHPEnemy);
    if (target == nullptr) {
        return;
    }
    Shake(*this, 1, 0.333f, 50.0f, 3000.0f);
    Anime(*this, target, 1.2f, "SkillEffect/chengji_SkeletonData", "Skill/HolyPunish", 1.2f);
    // Worked out before the hit lowers the hit points, so the hit and the record share one number:
    // 30 percent of 200 is 60.
    const int32_t damage = PercentOf(Para(*this, 0), target->HP());
    ExtraHit(*this, target, damage, true);
    Record(*this, damage, DataOf::Damage);
}

}  // namespace Velmont::ChessGame
