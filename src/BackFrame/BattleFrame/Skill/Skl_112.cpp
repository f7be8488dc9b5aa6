/*
 * Locks one random enemy as the centre, then goes over the characters around its cell and hits
 * those that are not friends.
 */
#include "BackFrame/BattleFrame/Skill/Skl_112.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_112::Execute() {
    BaseSkill::Execute();
    CheChara* target = Lock(*this, LockChara::RandomEnemy);
    if (target == nullptr) {
        return;
    }
    Shake(*this, 1, 0.566f, 50.0f, 3000.0f);
    Anime(*this, target, 1.5f, "SkillEffect/yunshishu_SkeletonData", "Skill/BigBoom", 3.5f);
    // The search runs once, before the first hit, so the centre stays fixed. A p0 of 3 gives
    // radius 1, a square of 3 x 3 cells.
    for (CheChara* chara : engine->GetCheCharas(target->rowIdx, target->colIdx, RadiusOf(Para(*this, 0)))) {
        if (IsFriend(*this, chara)) {
            continue;
        }
        SkillHit(*this, chara, self->Atk());
        Record(*this, self->Atk(), DataOf::Damage);
    }
}

}  // namespace Velmont::ChessGame
