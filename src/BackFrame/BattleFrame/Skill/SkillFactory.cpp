#include "BackFrame/BattleFrame/Skill/SkillFactory.h"

namespace Velmont::ChessGame {

std::unique_ptr<BaseSkill> MakeSkill(const SkillConfig& /*iCfg*/, CheBoss* /*iOwner*/) {
    return nullptr;
}

}  // namespace Velmont::ChessGame
