/*
 * Turns bought effect rows into standing bonuses and reads them back for battle. ExecuteByConfig
 * sorts a row by its id: it grows a counter, sets the preferred class or creates a class buff.
 * ExecuteEffectProperty and SettleDamageValue later read the counters through the same
 * member-pointer tables, indexed by class slot, so a row affects only calls made after it. Camp 1
 * in the tables is Cp_BloodyKnight and camp 2 is Cp_GodOfDeath.
 */
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/BuffConfig.h"
#include "Config/CharaConfig.h"

namespace Velmont::ChessGame {

namespace {

// The counters of the five classes of each camp, in class order (type 0 to 4).
using FloatField = float BaseBuffEffect::*;
using IntField = int32_t BaseBuffEffect::*;
// Position is the rule that ties these tables together: ExecuteByConfig indexes them by id minus
// the first id of the range, the battle side by class slot. Id 357 gives 357 - 355 = 2, which is
// ar_Atk, the field a class 2 character reads. Reordering one table would send bonuses to the
// wrong class.
constexpr std::array<FloatField, 5> Camp1Atk{&BaseBuffEffect::sw_Atk, &BaseBuffEffect::gu_Atk, &BaseBuffEffect::ar_Atk,
                                             &BaseBuffEffect::as_Atk, &BaseBuffEffect::kn_Atk};
constexpr std::array<FloatField, 5> Camp1HP{&BaseBuffEffect::sw_HP, &BaseBuffEffect::gu_HP, &BaseBuffEffect::ar_HP,
                                            &BaseBuffEffect::as_HP, &BaseBuffEffect::kn_HP};
constexpr std::array<FloatField, 5> Camp1Spd{&BaseBuffEffect::sw_Spd, &BaseBuffEffect::gu_Spd, &BaseBuffEffect::ar_Spd,
                                             &BaseBuffEffect::as_Spd, &BaseBuffEffect::kn_Spd};
constexpr std::array<IntField, 5> Camp1AntiDmg{&BaseBuffEffect::sw_ExAntiDmg, &BaseBuffEffect::gu_ExAntiDmg,
                                               &BaseBuffEffect::ar_ExAntiDmg, &BaseBuffEffect::as_ExAntiDmg,
                                               &BaseBuffEffect::kn_ExAntiDmg};
constexpr std::array<FloatField, 5> Camp2Atk{&BaseBuffEffect::wi_Atk, &BaseBuffEffect::pr_Atk, &BaseBuffEffect::ps_Atk,
                                             &BaseBuffEffect::al_Atk, &BaseBuffEffect::re_Atk};
constexpr std::array<FloatField, 5> Camp2HP{&BaseBuffEffect::wi_HP, &BaseBuffEffect::pr_HP, &BaseBuffEffect::ps_HP,
                                            &BaseBuffEffect::al_HP, &BaseBuffEffect::re_HP};
constexpr std::array<FloatField, 5> Camp2Spd{&BaseBuffEffect::wi_Spd, &BaseBuffEffect::pr_Spd, &BaseBuffEffect::ps_Spd,
                                             &BaseBuffEffect::al_Spd, &BaseBuffEffect::re_Spd};
constexpr std::array<IntField, 5> Camp2Dmg{&BaseBuffEffect::wi_ExDmg, &BaseBuffEffect::pr_ExDmg,
                                           &BaseBuffEffect::ps_ExDmg, &BaseBuffEffect::al_ExDmg,
                                           &BaseBuffEffect::re_ExDmg};

// The timing list a bought class buff waits in, by effect id; none for other ids.
std::optional<BuffTiming> ClassBuffTiming(int32_t iID) {
    // An id must be listed here to become a buff. For any other id outside the counter ranges,
    // ExecuteByConfig does no more than replace paras.
    switch (iID) {
        case 300: case 301: case 302: case 309:
            return BuffTiming::DeathRattle;
        case 303: case 304: case 310: case 311: case 400:
            return BuffTiming::FirstMove;
        case 305: case 306: case 402: case 404:
            return BuffTiming::KillOver;
        case 307: case 403: case 410: case 411:
            return BuffTiming::StrikeBack;
        case 308: case 401: case 408: case 409:
            return BuffTiming::DoubleHit;
        case 312: case 313: case 405: case 406: case 407:
            return BuffTiming::BfBtl;
        case 314:
            return BuffTiming::BfAtk;
        case 412: case 413: case 414:
            return BuffTiming::BattleCry;
        default:
            return std::nullopt;
    }
}

// The class slot 0 to 4 of a character's row type, or none.
std::optional<size_t> ClassSlot(const CheChara& iChara) {
    // The range test keeps the slot valid for the five-entry tables, whose at() would throw for
    // any other index.
    const int32_t type = static_cast<int32_t>(iChara.Cfg().Type());
    if (type < 0 || type > 4) {
        return std::nullopt;
    }
    return static_cast<size_t>(type);
}

// Stops a null character with an error that names the calling method, before Cfg() is reached
// through the pointer.
void RequireChara(const CheChara* iChara, const char* iWhere) {
    if (iChara == nullptr) {
        throw EngineError(std::string("BaseBuffEffect::") + iWhere + ": no character given");
    }
}

}  // namespace

BaseBuffEffect::BaseBuffEffect(BaseEngine* iEngine) : BaseEffect(nullptr, {}, iEngine) {}

void BaseBuffEffect::ExecuteByConfig(const BuffConfig& iCfg) {
    // paras is replaced, not extended, so GetPara below reads this row alone. CreateBuff later
    // gets its own copy, which the next row cannot change.
    paras = iCfg.Paras();
    // Rows that need no parameter may have none; their first one then reads -1.
    const int32_t p0 = GetPara(0);
    // Attack, hit-point and speed rows of a class hold percent: 15 adds 0.15 to the counter, and a
    // second such row brings it to about 0.30. The flat and damage rows use p0 as it is.
    const float fraction = static_cast<float>(p0) / 100.0f;
    const int32_t id = iCfg.ID();

    if (id >= 100 && id <= 104) {
        firstCharaType = static_cast<CharaType>(p0);
    } else if (id == 200) {
        allAtk = SatAdd(allAtk, p0);
    } else if (id == 201) {
        allHP = SatAdd(allHP, p0);
    } else if (id == 202) {
        allSpd = SatAdd(allSpd, p0);
    } else if (id >= 350 && id <= 354) {
        // The reference matters: SatAdd returns the new total, and assigning it through field
        // writes it back into the member.
        int32_t& field = this->*Camp1AntiDmg.at(static_cast<size_t>(id - 350));
        field = SatAdd(field, p0);
    } else if (id >= 355 && id <= 359) {
        this->*Camp1Atk.at(static_cast<size_t>(id - 355)) += fraction;
    } else if (id >= 360 && id <= 364) {
        this->*Camp1HP.at(static_cast<size_t>(id - 360)) += fraction;
    } else if (id >= 365 && id <= 369) {
        this->*Camp1Spd.at(static_cast<size_t>(id - 365)) += fraction;
    } else if (id >= 450 && id <= 454) {
        int32_t& field = this->*Camp2Dmg.at(static_cast<size_t>(id - 450));
        field = SatAdd(field, p0);
    } else if (id >= 455 && id <= 459) {
        this->*Camp2Atk.at(static_cast<size_t>(id - 455)) += fraction;
    } else if (id >= 460 && id <= 464) {
        this->*Camp2HP.at(static_cast<size_t>(id - 460)) += fraction;
    } else if (id >= 465 && id <= 469) {
        this->*Camp2Spd.at(static_cast<size_t>(id - 465)) += fraction;
    } else if (const std::optional<BuffTiming> timing = ClassBuffTiming(id)) {
        // Endless and ownerless: it serves every player character that passes its gate.
        CreateBuff(nullptr, id, *timing, -1, -1, paras);
    }
}

void BaseBuffEffect::ExecuteEffectProperty(CheChara* iChara, PropertyType iPptType) {
    RequireChara(iChara, "ExecuteEffectProperty");
    const proto::Camp camp = iChara->Cfg().Camp();
    const std::optional<size_t> slot = ClassSlot(*iChara);
    // Both tests are needed: the slot picks the table entry, and the camp picks between the two
    // sets of tables. A character that fails either keeps change at 0, flat bonuses included.
    const bool classed = slot && (camp == proto::Cp_BloodyKnight || camp == proto::Cp_GodOfDeath);
    const bool firstCamp = camp == proto::Cp_BloodyKnight;

    int32_t change = 0;
    if (classed) {
        // An empty fraction means the property has no bonus rule. A fraction of 0 is different:
        // the flat bonus still applies.
        std::optional<float> fraction;
        int32_t base = 0;
        int32_t flat = 0;
        switch (iPptType) {
            case PropertyType::Atk:
                // The call to at() binds tighter than ->*, so the table entry is picked first and
                // then applied to this object.
                fraction = this->*(firstCamp ? Camp1Atk : Camp2Atk).at(*slot);
                // The base is the character's value at the time of the call, so whatever changed
                // it earlier is part of what the fraction multiplies.
                base = iChara->Atk();
                flat = allAtk;
                break;
            case PropertyType::MaxHP:
                fraction = this->*(firstCamp ? Camp1HP : Camp2HP).at(*slot);
                base = iChara->MaxHP();
                flat = allHP;
                break;
            case PropertyType::Speed:
                fraction = this->*(firstCamp ? Camp1Spd : Camp2Spd).at(*slot);
                base = iChara->Speed();
                flat = allSpd;
                break;
            default:
                break;
        }
        if (fraction) {
            // Single precision throughout: the product is rounded before the flat bonus is added.
            const float product = *fraction * static_cast<float>(base);
            const float sum = product + static_cast<float>(flat);
            // With fraction 0.25, base 50 and flat 3, the product is 12.5, the sum 15.5 and the
            // change 15.
            change = TruncSat(sum);
        }
    }
    iChara->ChangeProperty(change, iPptType);
    // The undo buff stores the negated amount, -15 for a change of 15, rather than computing it
    // again. Counters that grow in the meantime therefore cannot unbalance the pair.
    CreateBuff(iChara, 2, BuffTiming::AfBtl, 1, -1, {SatNeg(change), static_cast<int32_t>(iPptType)});
}

int32_t BaseBuffEffect::SettleDamageValue(int32_t iValue, CheChara* iTarget) {
    RequireChara(iTarget, "SettleDamageValue");
    const std::optional<size_t> slot = ClassSlot(*iTarget);
    if (!slot) {
        return iValue;
    }
    // Both counters of the slot are passed on, and ExecuteSettle uses just the one that fits the
    // target's camp.
    return ExecuteSettle(iValue, this->*Camp1AntiDmg.at(*slot), this->*Camp2Dmg.at(*slot), iTarget);
}

int32_t BaseBuffEffect::ExecuteSettle(int32_t iValue, int32_t iAntiDmg, int32_t iDmg, CheChara* iTarget) {
    RequireChara(iTarget, "ExecuteSettle");
    int32_t modifier = 0;
    switch (iTarget->Cfg().Camp()) {
        case proto::Cp_GodOfDeath:
            modifier = iDmg;
            break;
        case proto::Cp_BloodyKnight:
            // Negating the reduction lets one signed modifier serve both camps, and its sign then
            // picks the animation.
            modifier = SatNeg(iAntiDmg);
            break;
        default:
            return iValue;
    }
    // This early return also skips the floor of 1 below, so a value of 0 stays 0 when the class
    // has no modifier.
    if (modifier == 0) {
        return iValue;
    }
    const bool reduction = modifier < 0;
    engine->AppendEvent(BtlEvtType::GameAnime, 0.0f,
                        {EvStr(reduction ? "ExtraEffect/gedang_SkeletonData" : "ExtraEffect/zhoushu_SkeletonData"),
                         EvStr(reduction ? "Skill/Gedang" : "Skill/Zhoushu"), EvBool(false), EvFloat(2.0f),
                         EvBool(true), EvFloat(0.0f), EvInt(iTarget->rowIdx), EvInt(iTarget->colIdx)});
    // A value of 5 with 3 extra damage gives 8. With a reduction of 7 it would be -2, and the
    // floor makes it 1.
    return std::max(1, SatAdd(iValue, modifier));
}

}  // namespace Velmont::ChessGame
