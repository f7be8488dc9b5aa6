#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheChief.h"

namespace Velmont::ChessGame {

// A boss: a leader with active skills that stands on the centre of a 3 x 3 footprint (the
// square of radius 1 around its cell, clipped to the board). The role-playing avatar is one.
class CheBoss final : public CheChief {
public:
    // The chief construction, then AcquireActive with rank - 3 skills in the story and
    // wild engine, 3 in the role-playing engine, none otherwise. In the role-playing engine
    // the given attack, hit points and speed then replace the drawn values exactly.
    CheBoss(const CharaConfig& iCfg, int32_t iRowIdx, int32_t iColIdx, int32_t iNewAtk, int32_t iNewHP,
            int32_t iNewSpd, BaseEngine* iEngine);

    // Active skills taken, in order, and their skill objects (owned by the engine), parallel.
    std::vector<const SkillConfig*> AllActive;
    // Buffs that run on every hit on the boss, before the damage is recorded and settled.
    BuffList BeforeDamage;
    std::vector<BaseSkill*> activeSkill;
    // Skills used under the easy-degree rule, and attacks made.
    int32_t easySklCount = 0;
    int32_t atkCount = 0;
    // Easy degree: no skill before firstSklLmt attacks, at most easySklLmt skills in all.
    int32_t easySklLmt = 2;
    int32_t firstSklLmt = 5;

    // The character's attack, then one more counted attack, whatever the attack did.
    void DoAttack(CheChara* iTarget, int32_t iDamage, bool iWithoutEffect, bool iExtraDmg) override;
    // Draws up to iSklCount skills from the row's ASkls without repeats; ids 100 to 123
    // make a skill object, other ids are passed over.
    void AcquireActive(int32_t iSklCount);
    // Removes every footprint cell from the list, scanning it from its end.
    void RemovePositionAroundBoss(CellList& ioCells) const;
    // One draw among the free cells outside the footprint; none, without a draw, if there
    // are none.
    std::optional<Cell> FindEmptyByBoss();
    // A boss turn whose skill roll succeeded; isEasy only in the story and wild engine on
    // the easy degree, where the boss may have to attack instead.
    void DoSkill(bool isEasy);
};

}  // namespace Velmont::ChessGame
