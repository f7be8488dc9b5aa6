#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/Object/BaseProperty.h"
#include "BackFrame/ChessFrame/Object/CharaState.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/LockChara.h"
#include "BackFrame/ChessFrame/Object/PropertyType.h"

namespace Velmont::ChessGame {

// A character: a piece with the four fighting properties, a life state, a targeting rule
// and the bookkeeping the automatic battle needs.
class CheChara : public CheBase {
public:
    // Hit points and attack: max(row value, given value) x iIntensify in double precision,
    // truncated. Speed: max(row speed, iNewSpd) plus one draw over [-10, 11); every
    // character construction makes exactly this one draw. Pass 0 to take the row's values
    // and 1 as intensify except for merged characters. The maxima come from the battle
    // engine's MaxPptValue and MaxSpdValue.
    CheChara(const CharaConfig& iCfg, int32_t iRowIdx, int32_t iColIdx, double iIntensify, int32_t iNewAtk,
             int32_t iNewHP, int32_t iNewSpd, BaseEngine* iEngine);

    // Action gauge of the automatic battle.
    int32_t ActCounter = 0;
    const CharaConfig* cfg;
    // Its maximum is the maximum hit points.
    BaseProperty hitPoint;
    BaseProperty attack;
    BaseProperty speed;
    // Absorbs damage before the hit points; cleared after every battle.
    BaseProperty armor;
    CharaState state = CharaState::Alive;
    LockChara lockWay = LockChara::RandomEnemy;
    // The damage of the attack this character is settling, and that damage minus the
    // target's overkill.
    int32_t RecentDamage = 0;
    int32_t RecentActualDmg = 0;
    // Percent chance to stay stealthed after each own attack.
    int32_t stealthHold = 0;
    // A stealthed character cannot be picked by target locking.
    bool stealth = false;
    // Forced targets (taunts), oldest first.
    std::vector<CheChara*> nextTargets;

    const CharaConfig& Cfg() const { return *cfg; }
    int32_t HP() const { return hitPoint.FinalValue(); }
    int32_t MaxHP() const { return hitPoint.MaxValue(); }
    int32_t Atk() const { return attack.FinalValue(); }
    int32_t Speed() const { return speed.FinalValue(); }
    int32_t Armor() const { return armor.FinalValue(); }
    CharaState State() const { return state; }
    LockChara LockWay() const { return lockWay; }
    bool Stealth() const { return stealth; }
    // The number of forced targets.
    int32_t NextTargets() const { return static_cast<int32_t>(nextTargets.size()); }

    // Combat. The death: the bomb's explosion, death-rattle buffs, the leaders' death
    // sounds, then Dead and off the board and out of its side.
    virtual void ExecuteDeath();
    // One attack on iTarget with base damage iDamage. iWithoutEffect: no CharaAttack event.
    // iExtraDmg: an extra hit, which skips taunts and fires no timing after the damage.
    virtual void DoAttack(CheChara* iTarget, int32_t iDamage, bool iWithoutEffect, bool iExtraDmg);
    // Takes damage from iSource (or none): CreateValue, armor first, then the hit points.
    // isTenbatsu: the time-limit punishment, with its shake and animation first.
    void SettleDamage(int32_t iDamage, CheChara* iSource, bool isTenbatsu);
    // Changes the hit points (nothing for 0) with HPRefresh [change, hp, max, true]; at 0
    // the character waits to die at the end of the tick.
    void SettleHP(int32_t iChangeValue);
    // Heals iTarget by iCure (CharaCure, then its SettleHP).
    void DoCure(CheChara* iTarget, int32_t iCure);
    // This character is taunted by iTarget.
    void BeMocked(CheChara* iTarget);
    // The target after taunts: dead and dying taunters are dropped, the first one left wins.
    CheChara* CheckTarget(CheChara* iOldTarget);

    // Property changes from buffs, skills, effects, supplies and buildings. Atk, MaxHP,
    // Speed and Armor append their refresh event even for a change of 0; Stealth appends
    // CharaStealth only when the state changes; LockWay and StealthHold append nothing.
    // Sums are taken in 64 bits before the clamp.
    void ChangeProperty(int32_t iChangeValue, PropertyType iType);
    // cfg, id, name, description and range follow the row (no role-playing range bonus);
    // rank and properties stay.
    void ConfingUpdate(const CharaConfig& iNewCfg);
    // Becomes the other class at this character's own rank: the row
    // (own rank - other rank) x 10 + other id; properties stay; InfoRefresh.
    void ChangeService(const CharaConfig& iNewCfg);
    // The next rank's row with that row's hit points and attack (gains are lost), speed
    // max(row, current); CharaRankUp and InfoRefresh.
    void RankUp();
    // Alive with full hit points; no event.
    void Revive();
};

}  // namespace Velmont::ChessGame
