/*
 * Hits each enemy around the boss in turn and records every hit separately.
 */
#include "BackFrame/BattleFrame/Skill/Skl_103.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_103::Execute() {
    BaseSkill::Execute();
    Shake(*this, 10, 0.0f, 50.0f, 3000.0f);
    Anime(*this, self, 1.5f, "SkillEffect/siwangxuanfeng_SkeletonData", "Skill/DeadSlash", 2.0f);
    // p0 is a side length, not a radius: side 5 reaches 2 cells out from the boss.
    for (CheChara* chara : engine->GetCheCharas(self->rowIdx, self->colIdx, RadiusOf(Para(*this, 0)))) {
        if (IsFriend(*this, chara)) {
            continue;
        }
        SkillHit(*this, chara, self->Atk());
        Record(*this, self->Atk(), DataOf::Damage);
    }
}

}  // namespace Velmont::ChessGame
