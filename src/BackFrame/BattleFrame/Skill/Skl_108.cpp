/*
 * Repeats a locked charge and chooses the sturdiest enemy afresh each time, so the target can
 * change between charges as hit points fall.
 */
#include "BackFrame/BattleFrame/Skill/Skl_108.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_108::Execute() {
    BaseSkill::Execute();
    // At least one charge; the limit is read after each one.
    int32_t charges = 0;
    do {
        CheChara* target = Lock(*this, LockChara::MostHPEnemy);
        // With no enemy to lock the whole use ends, not just this charge.
        if (target == nullptr) {
            return;
        }
        engine->AppendEvent(self, target, 0.5f, BtlEvtType::MoveAnime,
                            {EvStr("SkillEffect/dachongzhuang_SkeletonData"), EvStr("Skill/SoftImpact_Fly"),
                             EvStr("Skill/SoftImpact"), EvFloat(800.0f), EvFloat(0.7f), EvBool(true)});
        SkillHit(*this, target, self->Atk());
        // The figure recorded is the boss's attack, read again after the hit, and not the hit
        // points the target lost.
        Record(*this, self->Atk(), DataOf::Damage);
        ++charges;
        if (target->HP() <= 0) {
            return;
        }
    } while (charges < Para(*this, 0));
}

}  // namespace Velmont::ChessGame
