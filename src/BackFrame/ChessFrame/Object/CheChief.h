#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace Velmont::ChessGame {

// A wave leader (and the base of bosses): a character with its own timing lists and the
// passive skills it took.
class CheChief : public CheChara {
public:
    // The character construction with intensify 1 (its speed draw); then, only in the story
    // and wild engine on the hard degree, the passive skills are drawn.
    CheChief(const CharaConfig& iCfg, int32_t iRowIdx, int32_t iColIdx, int32_t iNewATK, int32_t iNewHP,
             int32_t iNewSpd, BaseEngine* iEngine);

    // This leader's own lists: battle start, its kills, its every normal attack.
    BuffList FirstMove;
    BuffList KillOver;
    BuffList DoubleHit;
    // The passive skills taken, in order.
    std::vector<const SkillConfig*> AllPassive;

    // Draws (rank - 2, at least one) passives without repeats or mutual exclusions and
    // applies each with ExecutePassive.
    void AcquirePassive();
    // Records the row, then applies it: a targeting rule (1-3) or a buff in one of the
    // leader's own lists (4-10).
    void ExecutePassive(const SkillConfig& iCfg);
};

}  // namespace Velmont::ChessGame
