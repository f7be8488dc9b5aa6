/*
 * Converts the boss's lost hit points into armor and records the gain.
 */
#include "BackFrame/BattleFrame/Skill/Skl_102.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_102::Execute() {
    BaseSkill::Execute();
    const int32_t missing = SatSub(self->MaxHP(), self->HP());
    if (missing > 0) {
        const int32_t gain = PercentOf(Para(*this, 0), missing);
        self->ChangeProperty(gain, PropertyType::Armor);
        Record(*this, gain, DataOf::Armor);
    }
    // Outside the test, so an unhurt boss still shows the animation although it gains and records
    // nothing.
    Anime(*this, self, 2.3f, "SkillEffect/mibutoufeng_SkeletonData", "Skill/CanDefense", 2.3f);
}

}  // namespace Velmont::ChessGame
