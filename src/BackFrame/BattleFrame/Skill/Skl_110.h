#pragma once

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Summon of healing leaders: p0 times, a leader of level 1 (easy) or p1 to p2 joins the
// boss's side on a free cell outside its footprint, with a healing buff (110) of p3.
class Skl_110 final : public BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override;
};

}  // namespace Velmont::ChessGame
