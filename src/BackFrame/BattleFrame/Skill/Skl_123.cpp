/*
 * Converts one enemy through the battle engine and then charges the boss; with nobody to lock it
 * returns before both, so the boss pays nothing.
 */
#include "BackFrame/BattleFrame/Skill/Skl_123.h"

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_123::Execute() {
    BaseSkill::Execute();
    CheChara* target = Lock(*this, LockChara::LeastHPEnemy);
    if (target == nullptr) {
        return;
    }
    Anime(*this, target, 0.7f, "SkillEffect/shengsiqiyue_SkeletonData", "Skill/DeathContract", 1.4f);
    Battle(*this).ConvertChara(target);
    // The share is of the hit points the boss has now: 25 percent of 400 costs 100.
    self->SettleHP(SatNeg(PercentOf(Para(*this, 0), self->HP())));
}

}  // namespace Velmont::ChessGame
