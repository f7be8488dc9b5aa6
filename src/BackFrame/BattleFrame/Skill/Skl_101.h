#pragma once

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Shield blow: a skill hit on the nearest enemy for p0 percent of the boss's maximum hit
// points plus p1 percent of its armor.
class Skl_101 final : public BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override;
};

}  // namespace Velmont::ChessGame
