#pragma once

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Cold storm: everyone on the board, the boss included, takes p0 percent of its hit points
// (at least 1) straight into armor and hit points; enemies faster than 2 x p1 lose p1 speed.
class Skl_116 final : public BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override;
};

}  // namespace Velmont::ChessGame
