#pragma once

// What the boss skills share: parameter reads, target locking, the side test, the hit
// kinds, the animation, shake and pause events and the statistics record.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "BackFrame/BattleFrame/DataOf.h"
#include "BackFrame/BattleFrame/Skill/BaseSkill.h"
#include "BackFrame/ChessFrame/Object/LockChara.h"
#include "BackFrame/Common/EngineFwd.h"

namespace Velmont::ChessGame::SklFrame {

// The skill's parameter at iIndex, read from its own copy each time it is used. A row with
// fewer parameters than the skill reads is broken content: EngineError naming skill and
// index.
int32_t Para(const BaseSkill& iSkill, std::size_t iIndex);

// The half side of a square of side iSide: (iSide - 1) / 2 in integer division.
int32_t RadiusOf(int32_t iSide);

// The boss's battle engine; EngineError when the boss fights without one.
BattleEngine& Battle(const BaseSkill& iSkill);

// The target for the boss under the rule, among the unstealthed characters of its
// opponents; null when there is none.
CheChara* Lock(const BaseSkill& iSkill, LockChara iRule);

// Whether the character stands on the boss's side (the boss is its own friend).
bool IsFriend(const BaseSkill& iSkill, const CheChara* iChara);

// Whether the boss stands on the player side (the role-playing avatar does).
bool BossOnPlayerSide(const BaseSkill& iSkill);

// A skill hit: a normal hit without the attack animation, redirected by taunts, with the
// timings after the damage.
void SkillHit(BaseSkill& iSkill, CheChara* iTarget, int32_t iDamage);
// An extra hit: no taunt, no timing afterwards.
void ExtraHit(BaseSkill& iSkill, CheChara* iTarget, int32_t iDamage, bool iWithoutEffect);

// GameAnime [skeleton, sound, false, lifetime, true, 0.0] on the source piece (or over the
// whole board without one); with a cell, the eight-value form that plays on that cell.
void Anime(BaseSkill& iSkill, CheBase* iSource, float iDelay, const char* iSkeleton, const char* iSound,
           float iLifetime, std::optional<Cell> iCell = std::nullopt);
// ScreenShake [cycles, delay, range, speed] (no source, delay 0).
void Shake(BaseSkill& iSkill, int32_t iCycles, float iInterval, float iRange, float iSpeed);
// A pause: None without source or extras.
void Pause(BaseSkill& iSkill, float iDelay);

// The skill's statistics for the boss; only the role-playing engine keeps them (and the
// battle engine only for a boss on the player side).
void Record(BaseSkill& iSkill, int32_t iAmount, DataOf iKind);

}  // namespace Velmont::ChessGame::SklFrame
