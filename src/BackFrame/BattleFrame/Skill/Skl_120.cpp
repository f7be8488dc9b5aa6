#include "BackFrame/BattleFrame/Skill/Skl_120.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_120::Execute() {
    BaseSkill::Execute();
    Anime(*this, self, 0.5f, "SkillEffect/kuangbao_SkeletonData", "Skill/GetMad", 0.9f);
    // Every use adds one more endless rage to the boss's own double-hit list.
    CreateBuff(self, 120, BuffTiming::NPCDoubleHit, -1, -1, paras);
}

}  // namespace Velmont::ChessGame
