#pragma once

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Chain lightning: extra hits with the boss's attack, from enemy to enemy, each jump to a
// random enemy not struck yet within the square of side p0 around the last one struck.
class Skl_117 final : public BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override;
};

}  // namespace Velmont::ChessGame
