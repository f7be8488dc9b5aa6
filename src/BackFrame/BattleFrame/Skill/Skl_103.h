#pragma once

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Whirl: a skill hit with the boss's attack on every enemy in the square of side p0
// around the boss.
class Skl_103 final : public BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override;
};

}  // namespace Velmont::ChessGame
