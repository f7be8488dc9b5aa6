/*
 * Builds a character's fighting values from its table row and applies later changes to them. Hit
 * points, attack, speed and armor are BaseProperty objects, so range limits are kept there, while
 * this code chooses the new value and appends the event that reports it. ConfingUpdate switches
 * the identity to another row; ChangeService uses it alone and keeps the values, whereas RankUp
 * also rebuilds hit points, attack and speed.
 */
#include "BackFrame/ChessFrame/Object/CheChara.h"

#include <algorithm>
#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"

namespace Velmont::ChessGame {
namespace {

// max(row value, given value) x intensify, in double precision, truncated toward zero.
int32_t Intensified(int32_t iRowValue, int32_t iGiven, double iIntensify) {
    // A row value of 120, a given value of 100 and an intensify of 1.5 give 180. A given value of
    // 0 leaves a positive row value in force.
    return TruncSat(static_cast<double>(std::max(iRowValue, iGiven)) * iIntensify);
}

BaseEngine* EngineOf(BaseEngine* iEngine, const CharaConfig& iCfg) {
    if (iEngine == nullptr) {
        throw EngineError("character of row " + std::to_string(iCfg.ID()) + " created without an engine");
    }
    return iEngine;
}

}  // namespace

// Hit points start full because the same figure serves as value and maximum. For speed, a row
// value of 90, a given value of 100 and a draw of 3 make 103, subject to the speed maximum.
CheChara::CheChara(const CharaConfig& iCfg, int32_t iRowIdx, int32_t iColIdx, double iIntensify, int32_t iNewAtk,
                   int32_t iNewHP, int32_t iNewSpd, BaseEngine* iEngine)
    : CheBase(iCfg.ID(), iCfg.Name(), iCfg.Des(), iCfg.Rank(), iCfg.Range(), iRowIdx, iColIdx,
              EngineOf(iEngine, iCfg)),
      cfg(&iCfg),
      hitPoint(Intensified(iCfg.HP(), iNewHP, iIntensify), Intensified(iCfg.HP(), iNewHP, iIntensify)),
      attack(Intensified(iCfg.Atk(), iNewAtk, iIntensify), BattleEngine::MaxPptValue),
      // Speed takes no intensify; the jitter is the one draw every character makes.
      speed(int64_t{std::max(iNewSpd, iCfg.Spd())} + iEngine->RandomCalculate(-10, 11), BattleEngine::MaxSpdValue),
      armor(0, BattleEngine::MaxPptValue) {}

// Events are appended after the assignment, so the values they read back are the clamped ones. The
// change sent with hit points and armor is the requested amount, even if the clamp let less
// through.
void CheChara::ChangeProperty(int32_t iChangeValue, PropertyType iType) {
    switch (iType) {
        case PropertyType::Atk:
            attack.SetFinalValue(int64_t{attack.FinalValue()} + iChangeValue);
            engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::AtkRefresh, {EvInt(Atk())});
            break;
        case PropertyType::MaxHP:
            // Well below the cap, a change of +20 turns 50 of 100 into 70 of 120, and -60 turns 90
            // of 100 into 40 of 40.
            hitPoint.ResetMaxValue(iChangeValue, BattleEngine::MaxPptValue);
            engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::HPRefresh,
                                {EvInt(iChangeValue), EvInt(HP()), EvInt(MaxHP()), EvBool(false)});
            break;
        case PropertyType::Speed:
            speed.SetFinalValue(int64_t{speed.FinalValue()} + iChangeValue);
            engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::SpdRefresh, {EvInt(Speed())});
            break;
        case PropertyType::Armor:
            armor.SetFinalValue(int64_t{armor.FinalValue()} + iChangeValue);
            engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::ArmorRefresh, {EvInt(Armor()), EvInt(iChangeValue)});
            break;
        case PropertyType::LockWay:
            // Here the argument is the new setting itself, not a difference, and no event is
            // appended; StealthHold works the same way.
            lockWay = static_cast<LockChara>(iChangeValue);
            break;
        case PropertyType::Stealth: {
            // 1 turns stealth on and any other value turns it off; repeating the current state
            // appends nothing.
            const bool newState = iChangeValue == 1;
            if (newState != stealth) {
                stealth = newState;
                engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::CharaStealth, {EvBool(stealth)});
            }
            break;
        }
        case PropertyType::StealthHold:
            stealthHold = iChangeValue;
            break;
        default:
            break;
    }
}

// Leaves rank and the fighting values alone; a caller that wants the new row's figures must set
// them itself, as RankUp does.
void CheChara::ConfingUpdate(const CharaConfig& iNewCfg) {
    cfg = &iNewCfg;
    id = iNewCfg.ID();
    name = iNewCfg.Name();
    des = iNewCfg.Des();
    range = iNewCfg.Range();
}

void CheChara::ChangeService(const CharaConfig& iNewCfg) {
    // Keeps the current row's rank in the new line, counting 10 ids per rank: from a rank 2 row, a
    // new row 301 of rank 1 leads to 10 + 301 = 311.
    const int64_t newID = (int64_t{cfg->Rank()} - iNewCfg.Rank()) * 10 + iNewCfg.ID();
    const CharaConfig& row = CharaConfigMgr::Instance().Get(ClampToInt32(newID));
    ConfingUpdate(row);
    engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::InfoRefresh,
                        {EvBool(engine->CheckContain(this, true)), EvInt(HP())});
}

void CheChara::RankUp() {
    // The next row is looked up first: a character without a next rank stays as it is.
    const CharaConfig& next = CharaConfigMgr::Instance().Get(cfg->NextID());
    engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::CharaRankUp);
    ConfingUpdate(next);
    // Hit points come back full and attack returns to the row value, dropping earlier changes to
    // both. Speed keeps the better figure: 105 stays 105 when the next row has 95.
    hitPoint = BaseProperty(next.HP(), next.HP());
    attack = BaseProperty(next.Atk(), BattleEngine::MaxPptValue);
    speed = BaseProperty(std::max(next.Spd(), Speed()), BattleEngine::MaxSpdValue);
    rank = next.Rank();
    // Comes last so that it carries the new hit points.
    engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::InfoRefresh,
                        {EvBool(engine->CheckContain(this, true)), EvInt(HP())});
}

void CheChara::Revive() {
    state = CharaState::Alive;
    // Refilling through SetFinalValue also clears the overflows left by the fatal hit.
    hitPoint.SetFinalValue(hitPoint.MaxValue());
}

}  // namespace Velmont::ChessGame
