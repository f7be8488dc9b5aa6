#pragma once

#include "BackFrame/BattleFrame/Buff/BaseEffect.h"

namespace Velmont::ChessGame {

// An active skill of a boss; one class per skill id derives from it. The boss's owner
// link, engine and a copy of the row's parameters fill the effect base.
class BaseSkill : public BaseEffect {
public:
    BaseSkill(const SkillConfig& iCfg, CheBoss* iOwner);

    const SkillConfig* cfg;
    CheBoss* self;

    // Announces the skill: SkillName (source the boss) [the row's name text]. Every skill
    // runs this first, so the name shows even when the skill then finds nothing to do.
    virtual void Execute();
};

}  // namespace Velmont::ChessGame
