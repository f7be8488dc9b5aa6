/*
 * Queues the animation, then raises attack by a share of its current value, so repeated uses
 * compound: at 20 percent, 50 becomes 60, then 72.
 */
#include "BackFrame/BattleFrame/Skill/Skl_105.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_105::Execute() {
    BaseSkill::Execute();
    Anime(*this, self, 0.5f, "SkillEffect/lirendamo_SkeletonData", "Skill/ShapeSword", 1.1f);
    self->ChangeProperty(PercentOf(Para(*this, 0), self->Atk()), PropertyType::Atk);
}

}  // namespace Velmont::ChessGame
