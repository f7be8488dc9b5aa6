#include "BackFrame/BattleFrame/Skill/Skl_104.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_104::Execute() {
    BaseSkill::Execute();
    for (int32_t i = 0; i < Para(*this, 0); ++i) {
        CheChara* target = Lock(*this, LockChara::RandomInjuredEnemy);
        if (target == nullptr) {
            continue;
        }
        Shake(*this, 1, 0.23f, 50.0f, 3000.0f);
        Anime(*this, target, 0.35f, "SkillEffect/gehou_SkeletonData", "Skill/KillToDeath", 0.7f);
        // No damage: the death runs at once, with its death rattle.
        target->ExecuteDeath();
    }
}

}  // namespace Velmont::ChessGame
