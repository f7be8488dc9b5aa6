/*
 * Strikes one locked enemy with damage built from the boss's own body and armor, and records the
 * computed figure.
 */
#include "BackFrame/BattleFrame/Skill/Skl_101.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_101::Execute() {
    BaseSkill::Execute();
    CheChara* target = Lock(*this, LockChara::LeastDisEnemy);
    if (target == nullptr) {
        return;
    }
    Shake(*this, 1, 0.3f, 30.0f, 1800.0f);
    Anime(*this, target, 0.5f, "SkillEffect/dunpaimengji_SkeletonData", "Skill/ShieldAttack", 0.7f);
    // Both shares are summed in single precision and truncated once.
    const float fromHP = static_cast<float>(Para(*this, 0)) / 100.0f * static_cast<float>(self->MaxHP());
    const float fromArmor = static_cast<float>(Para(*this, 1)) / 100.0f * static_cast<float>(self->Armor());
    // With 25 and 50 percent, 202 maximum hit points and 33 armor give 50.5 + 16.5 = 67;
    // truncating each share first would give 66.
    const int32_t damage = TruncSat(fromHP + fromArmor);
    SkillHit(*this, target, damage);
    Record(*this, damage, DataOf::Damage);
}

}  // namespace Velmont::ChessGame
