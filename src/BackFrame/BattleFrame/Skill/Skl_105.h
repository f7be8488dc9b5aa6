#pragma once

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Sharpening: the boss's attack rises by p0 percent.
class Skl_105 final : public BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override;
};

}  // namespace Velmont::ChessGame
