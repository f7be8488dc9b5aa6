#pragma once

// Where the effects bought with iron go: flat and per-class bonus counters the battle reads
// at its start, class damage modifiers, and class buffs registered in the battle engine's
// shared lists. One per board engine (its EffectExecutor), for the whole stage; it only
// grows. It is also the effect object through which other code creates buffs.

#include <cstdint>

#include "BackFrame/BattleFrame/Buff/BaseEffect.h"
#include "BackFrame/ChessFrame/Object/PropertyType.h"
#include "BackFrame/Common/CharaType.h"

namespace Velmont::ChessGame {

class BaseBuffEffect final : public BaseEffect {
public:
    // No owner, no parameters, preferred class Any.
    explicit BaseBuffEffect(BaseEngine* iEngine);

    // The class the story and wild engine prefers when it draws a new character.
    CharaType firstCharaType = CharaType::Any;
    // Flat bonuses of every player character at battle start.
    int32_t allAtk = 0;
    int32_t allHP = 0;
    int32_t allSpd = 0;
    // Camp 1 classes: fractional bonuses and damage reduction.
    float sw_Atk = 0.0f, sw_HP = 0.0f, sw_Spd = 0.0f;
    int32_t sw_ExAntiDmg = 0;
    float gu_Atk = 0.0f, gu_HP = 0.0f, gu_Spd = 0.0f;
    int32_t gu_ExAntiDmg = 0;
    float ar_Atk = 0.0f, ar_HP = 0.0f, ar_Spd = 0.0f;
    int32_t ar_ExAntiDmg = 0;
    float as_Atk = 0.0f, as_HP = 0.0f, as_Spd = 0.0f;
    int32_t as_ExAntiDmg = 0;
    float kn_Atk = 0.0f, kn_HP = 0.0f, kn_Spd = 0.0f;
    int32_t kn_ExAntiDmg = 0;
    // Camp 2 classes: fractional bonuses and extra damage.
    float wi_Atk = 0.0f, wi_HP = 0.0f, wi_Spd = 0.0f;
    int32_t wi_ExDmg = 0;
    float pr_Atk = 0.0f, pr_HP = 0.0f, pr_Spd = 0.0f;
    int32_t pr_ExDmg = 0;
    float ps_Atk = 0.0f, ps_HP = 0.0f, ps_Spd = 0.0f;
    int32_t ps_ExDmg = 0;
    float al_Atk = 0.0f, al_HP = 0.0f, al_Spd = 0.0f;
    int32_t al_ExDmg = 0;
    float re_Atk = 0.0f, re_HP = 0.0f, re_Spd = 0.0f;
    int32_t re_ExDmg = 0;

    CharaType FirstCharaType() const { return firstCharaType; }
    int32_t AllAtk() const { return allAtk; }
    int32_t AllHP() const { return allHP; }
    int32_t AllSpd() const { return allSpd; }
    float Sw_Atk() const { return sw_Atk; }
    float Sw_HP() const { return sw_HP; }
    float Sw_Spd() const { return sw_Spd; }
    int32_t Sw_ExAntiDmg() const { return sw_ExAntiDmg; }
    float Gu_Atk() const { return gu_Atk; }
    float Gu_HP() const { return gu_HP; }
    float Gu_Spd() const { return gu_Spd; }
    int32_t Gu_ExAntiDmg() const { return gu_ExAntiDmg; }
    float Ar_Atk() const { return ar_Atk; }
    float Ar_HP() const { return ar_HP; }
    float Ar_Spd() const { return ar_Spd; }
    int32_t Ar_ExAntiDmg() const { return ar_ExAntiDmg; }
    float As_Atk() const { return as_Atk; }
    float As_HP() const { return as_HP; }
    float As_Spd() const { return as_Spd; }
    int32_t As_ExAntiDmg() const { return as_ExAntiDmg; }
    float Kn_Atk() const { return kn_Atk; }
    float Kn_HP() const { return kn_HP; }
    float Kn_Spd() const { return kn_Spd; }
    int32_t Kn_ExAntiDmg() const { return kn_ExAntiDmg; }
    float Wi_Atk() const { return wi_Atk; }
    float Wi_HP() const { return wi_HP; }
    float Wi_Spd() const { return wi_Spd; }
    int32_t Wi_ExDmg() const { return wi_ExDmg; }
    float Pr_Atk() const { return pr_Atk; }
    float Pr_HP() const { return pr_HP; }
    float Pr_Spd() const { return pr_Spd; }
    int32_t Pr_ExDmg() const { return pr_ExDmg; }
    float Ps_Atk() const { return ps_Atk; }
    float Ps_HP() const { return ps_HP; }
    float Ps_Spd() const { return ps_Spd; }
    int32_t Ps_ExDmg() const { return ps_ExDmg; }
    float Al_Atk() const { return al_Atk; }
    float Al_HP() const { return al_HP; }
    float Al_Spd() const { return al_Spd; }
    int32_t Al_ExDmg() const { return al_ExDmg; }
    float Re_Atk() const { return re_Atk; }
    float Re_HP() const { return re_HP; }
    float Re_Spd() const { return re_Spd; }
    int32_t Re_ExDmg() const { return re_ExDmg; }

    // Applies one bought effect row: paras becomes a copy of its parameters (also for an id
    // without a rule), then a counter grows or a class buff (endless, no owner) joins the
    // battle engine's list of its timing. A row without parameters reads its first one as -1.
    void ExecuteByConfig(const BuffConfig& iCfg);
    // The battle-start bonus of one character for Atk, MaxHP or Speed: trunc(fraction x base
    // + flat) in single precision (0 outside camps 1 and 2, classes 0 to 4 and those three
    // properties), applied with ChangeProperty (its event also for 0), and an undo buff
    // (id 2, after the battle, one use, [-change, property]).
    void ExecuteEffectProperty(CheChara* iChara, PropertyType iPptType);
    // The class damage modifier of iTarget's class and camp applied to iValue: camp 2 adds
    // its extra damage, camp 1 subtracts its reduction; a modifier of 0 returns iValue and
    // appends nothing, any other gives max(1, value + modifier) and plays its animation at
    // the character's cell.
    int32_t SettleDamageValue(int32_t iValue, CheChara* iTarget);
    // The second half of SettleDamageValue, once the class's pair is known.
    int32_t ExecuteSettle(int32_t iValue, int32_t iAntiDmg, int32_t iDmg, CheChara* iTarget);
};

}  // namespace Velmont::ChessGame
