#pragma once

#include <memory>

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// The skill object of a skill row (ids 100 to 123 have a class each) for a boss; null for
// an id without a class. The boss hands the result to its engine.
std::unique_ptr<BaseSkill> MakeSkill(const SkillConfig& iCfg, CheBoss* iOwner);

}  // namespace Velmont::ChessGame
