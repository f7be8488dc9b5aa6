#pragma once

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Taunt: every enemy, nearest ring first, is taunted by the boss; a stealthed one loses
// its stealth, any other with attack 2 or more loses p0 percent of it (at least 1).
class Skl_100 final : public BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override;
};

}  // namespace Velmont::ChessGame
