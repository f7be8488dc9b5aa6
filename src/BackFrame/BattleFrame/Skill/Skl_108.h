#pragma once

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Charge: skill hits on the sturdiest enemy, at least one and at most p0, until one dies.
class Skl_108 final : public BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override;
};

}  // namespace Velmont::ChessGame
