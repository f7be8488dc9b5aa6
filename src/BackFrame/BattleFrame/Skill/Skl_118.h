#pragma once

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Dark roar: everyone on the board loses p0 percent of its attack (at least 1); the boss
// only while its attack is 2 or more.
class Skl_118 final : public BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override;
};

}  // namespace Velmont::ChessGame
