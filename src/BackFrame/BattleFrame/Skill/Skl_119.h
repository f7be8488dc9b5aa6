#pragma once

#include <vector>

#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

namespace Velmont::ChessGame {

// Marks of darkness: p0 random enemies are picked; one picked for the first time is
// marked, one marked before dies at once and the boss pays its hit points.
class Skl_119 final : public BaseSkill {
public:
    Skl_119(const SkillConfig& iCfg, CheBoss* iOwner);

    void Execute() override;

    // The characters marked so far, oldest first; only ever added to, so a mark outlives
    // healing and lasts the boss's life.
    std::vector<CheChara*> marked;
};

}  // namespace Velmont::ChessGame
