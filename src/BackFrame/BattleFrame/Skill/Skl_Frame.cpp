/*
 * Stands between the boss skills and the engine: the helpers take the skill, reach the boss and
 * the engine through its pointers and turn the call into a query, an attack or a queued event.
 * Locking, the friend test and the record go through Battle, which throws instead of handing out
 * null. The event helpers use the engine pointer directly, so it must be set before they are
 * called.
 */
#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"

#include <string>
#include <utility>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/EngineKind.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Common/EngineError.h"
#include "Config/SkillConfig.h"

namespace Velmont::ChessGame::SklFrame {

int32_t Para(const BaseSkill& iSkill, std::size_t iIndex) {
    // The last valid index is one below the size: with three parameters, 2 is read and 3 throws.
    if (iIndex >= iSkill.paras.size()) {
        throw EngineError("skill " + std::to_string(iSkill.cfg->ID()) + " reads parameter " + std::to_string(iIndex) +
                          ", and its row has " + std::to_string(iSkill.paras.size()));
    }
    return iSkill.paras[iIndex];
}

// Widened to 64 bits so that taking 1 from the lowest int32_t cannot overflow. Side 5 gives 2,
// side 4 gives 1, and side 0 gives 0, because -1 / 2 rounds toward zero.
int32_t RadiusOf(int32_t iSide) { return static_cast<int32_t>((static_cast<int64_t>(iSide) - 1) / 2); }

BattleEngine& Battle(const BaseSkill& iSkill) {
    // A skill without an engine and an engine without a battle both come out as null, so one check
    // covers the two cases.
    BattleEngine* battle = iSkill.engine != nullptr ? iSkill.engine->BtlEngine() : nullptr;
    if (battle == nullptr) {
        throw EngineError("skill " + std::to_string(iSkill.cfg->ID()) + " of boss " + std::to_string(iSkill.self->id) +
                          " runs without a battle engine");
    }
    return *battle;
}

CheChara* Lock(const BaseSkill& iSkill, LockChara iRule) { return Battle(iSkill).LockTarget(iSkill.self, iRule); }

bool IsFriend(const BaseSkill& iSkill, const CheChara* iChara) {
    return Battle(iSkill).CheckFriend(iSkill.self, iChara);
}

bool BossOnPlayerSide(const BaseSkill& iSkill) { return iSkill.engine->CheckContain(iSkill.self, true); }

void SkillHit(BaseSkill& iSkill, CheChara* iTarget, int32_t iDamage) {
    // The last argument is what sets this apart from ExtraHit, which passes true there and leaves
    // the third to its caller.
    iSkill.self->DoAttack(iTarget, iDamage, true, false);
}

void ExtraHit(BaseSkill& iSkill, CheChara* iTarget, int32_t iDamage, bool iWithoutEffect) {
    iSkill.self->DoAttack(iTarget, iDamage, iWithoutEffect, true);
}

void Anime(BaseSkill& iSkill, CheBase* iSource, float iDelay, const char* iSkeleton, const char* iSound,
           float iLifetime, std::optional<Cell> iCell) {
    EventExtras extras{EvStr(iSkeleton), EvStr(iSound), EvBool(false), EvFloat(iLifetime), EvBool(true), EvFloat(0.0f)};
    // The cell's row and column go at the end, so the first six values keep their places in both
    // forms.
    if (iCell) {
        extras.push_back(EvInt((*iCell)[0]));
        extras.push_back(EvInt((*iCell)[1]));
    }
    iSkill.engine->AppendEvent(iSource, nullptr, iDelay, BtlEvtType::GameAnime, std::move(extras));
}

void Shake(BaseSkill& iSkill, int32_t iCycles, float iInterval, float iRange, float iSpeed) {
    iSkill.engine->AppendEvent(BtlEvtType::ScreenShake, 0.0f,
                               {EvInt(iCycles), EvFloat(iInterval), EvFloat(iRange), EvFloat(iSpeed)});
}

void Pause(BaseSkill& iSkill, float iDelay) { iSkill.engine->AppendEvent(BtlEvtType::None, iDelay); }

void Record(BaseSkill& iSkill, int32_t iAmount, DataOf iKind) {
    // Leaving here first means that other engine kinds never ask for a battle engine just to
    // record, which could throw.
    if (iSkill.engine->Kind() != EngineKind::RPG) {
        return;
    }
    Battle(iSkill).CollectData(iSkill.self, iSkill.cfg->ID(), DataType::Skill, iAmount, iKind);
}

}  // namespace Velmont::ChessGame::SklFrame
