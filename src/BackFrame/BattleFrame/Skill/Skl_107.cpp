#include "BackFrame/BattleFrame/Skill/Skl_107.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_107::Execute() {
    BaseSkill::Execute();
    Anime(*this, self, 0.5f, "SkillEffect/tanxingzengqiang_SkeletonData", "Skill/SoftDefense", 1.1f);
    // Every use adds one more endless cut to the boss; they stack.
    CreateBuff(self, 107, BuffTiming::BossBeforeDmg, -1, -1, paras);
}

}  // namespace Velmont::ChessGame
