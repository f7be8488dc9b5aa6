#include "BackFrame/BattleFrame/Skill/Skl_122.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_122::Execute() {
    BaseSkill::Execute();
    // A kill leaves its victim waiting to die, so the next lock finds someone else; the
    // spree ends with the first target that survives.
    while (true) {
        CheChara* target = Lock(*this, LockChara::LeastHPEnemy);
        if (target == nullptr || target->HP() <= 0) {
            return;
        }
        Shake(*this, 1, 0.333f, 50.0f, 3000.0f);
        Anime(*this, target, 0.3f, "SkillEffect/shougejijie_SkeletonData", "Skill/KillSeason", 1.2f);
        self->DoAttack(target, self->Atk(), false, false);
        Pause(*this, 0.1f);
        if (target->HP() == 0) {
            self->ChangeProperty(SatNeg(PercentOf(Para(*this, 0), self->Atk())), PropertyType::Atk);
        }
        Record(*this, self->Atk(), DataOf::Damage);
        if (target->HP() != 0) {
            return;
        }
    }
}

}  // namespace Velmont::ChessGame
