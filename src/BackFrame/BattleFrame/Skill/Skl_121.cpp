/*
 * The price is paid once per use and before the loop, whatever the number of enemies, so the hits
 * and the records work with the lowered attack.
 */
#include "BackFrame/BattleFrame/Skill/Skl_121.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_121::Execute() {
    BaseSkill::Execute();
    // No floor: a boss with little attack may give up nothing.
    self->ChangeProperty(SatNeg(PercentOf(Para(*this, 0), self->Atk())), PropertyType::Atk);
    Shake(*this, 3, 0.833f, 50.0f, 3000.0f);
    Anime(*this, nullptr, 0.0f, "SkillEffect/duhunzhilian_SkeletonData", "Skill/DGSickle", 2.5f);
    for (CheChara* chara : engine->GetCheCharas(self->rowIdx, self->colIdx, 99)) {
        if (IsFriend(*this, chara)) {
            continue;
        }
        // From an attack of 100 and p0 of 20, the hits start at 80. The attack is read again for
        // each enemy.
        SkillHit(*this, chara, self->Atk());
        Anime(*this, chara, 0.05f, "SkillEffect/duhunzhilian2_SkeletonData", "Skill/DGSickle_Kill", 1.8f);
        Record(*this, self->Atk(), DataOf::Damage);
    }
    // The sickle was queued with delay 0 and each enemy adds just 0.05, so the longer wait comes
    // once, after the last hit.
    Pause(*this, 1.5f);
}

}  // namespace Velmont::ChessGame
