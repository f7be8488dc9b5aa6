#pragma once

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Killing season: full attacks on the weakest enemy for as long as each one kills; every
// kill costs the boss p0 percent of its attack.
class Skl_122 final : public BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override;
};

}  // namespace Velmont::ChessGame
