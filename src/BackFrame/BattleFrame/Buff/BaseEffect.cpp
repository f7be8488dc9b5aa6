/*
 * Gives effects their parameters and the one route by which they create buffs. CreateBuff asks
 * GetContainers for the list of the timing, adds TickTock for a buff with a lifetime, has MakeBuff
 * build the buff and passes ownership to the board engine. Shared timings resolve to lists of the
 * battle engine, the others to lists on the source piece itself.
 */
#include "BackFrame/BattleFrame/Buff/BaseEffect.h"

#include <string>
#include <utility>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BuffFactory.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/EngineError.h"

namespace Velmont {

using ChessGame::BattleEngine;
using ChessGame::CheBase;

BaseEffect::BaseEffect(CheBase* iOwner, std::vector<int32_t> iParas, ChessGame::BaseEngine* iEngine)
    : owner(iOwner), engine(iEngine), paras(std::move(iParas)) {}

BaseEffect::~BaseEffect() = default;

// Gives -1 for an index outside the parameters, so a caller cannot tell a missing parameter from a
// stored -1.
int32_t BaseEffect::GetPara(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= paras.size()) {
        return -1;
    }
    return paras[static_cast<size_t>(index)];
}

BuffList* BaseEffect::GetContainers(CheBase* iSource, BuffTiming iBuffTiming) const {
    // The shared lists belong to the battle engine, which every board engine makes before
    // its first piece; an effect without one is a broken set-up, not a missing list.
    auto battle = [&]() -> BattleEngine& {
        // This runs only in the cases that call it, so timings held by a piece resolve even when
        // there is no battle engine.
        BattleEngine* btl = engine != nullptr ? engine->BtlEngine() : nullptr;
        if (btl == nullptr) {
            throw EngineError("BaseEffect::GetContainers: timing " + std::to_string(static_cast<int32_t>(iBuffTiming)) +
                              " needs the battle engine, and the effect's engine has none");
        }
        return *btl;
    };
    switch (iBuffTiming) {
        case BuffTiming::BfAtk:
            return &battle().BeforeAttack;
        // No list stands behind this timing. A buff created with it is still built, but no timing
        // list will fire it.
        case BuffTiming::AfAtk:
            return nullptr;
        case BuffTiming::AfMoveSelf:
            return iSource != nullptr ? &iSource->MoveSelf : nullptr;
        case BuffTiming::BfBtl:
            return &battle().BeforeBattle;
        case BuffTiming::AfBtl:
            return &battle().AfterBattle;
        case BuffTiming::DeathRattle:
            return &battle().DeathRattle;
        case BuffTiming::FirstMove:
            return &battle().FirstMove;
        case BuffTiming::KillOver:
            return &battle().KillOver;
        case BuffTiming::StrikeBack:
            return &battle().StrikeBack;
        case BuffTiming::DoubleHit:
            return &battle().DoubleHit;
        case BuffTiming::BattleCry:
            return &battle().BattleCry;
        case BuffTiming::NPCFirstMove:
        case BuffTiming::NPCKillOver:
        case BuffTiming::NPCDoubleHit: {
            // These three lists exist on a chief only. A null source or another kind of piece
            // gives no list, which is not an error.
            ChessGame::CheChief* chief = iSource != nullptr ? iSource->AsChief() : nullptr;
            if (chief == nullptr) {
                return nullptr;
            }
            if (iBuffTiming == BuffTiming::NPCFirstMove) {
                return &chief->FirstMove;
            }
            return iBuffTiming == BuffTiming::NPCKillOver ? &chief->KillOver : &chief->DoubleHit;
        }
        case BuffTiming::BossBeforeDmg: {
            ChessGame::CheBoss* boss = iSource != nullptr ? iSource->AsBoss() : nullptr;
            return boss != nullptr ? &boss->BeforeDamage : nullptr;
        }
        default:
            return nullptr;
    }
}

BaseBuff* BaseEffect::CreateBuff(CheBase* iSource, int32_t iBuffID, BuffTiming iBuffTiming, int32_t iCount,
                                 int32_t iTime, std::vector<int32_t> iParas) {
    if (engine == nullptr) {
        throw EngineError("BaseEffect::CreateBuff: buff " + std::to_string(iBuffID) + " from an effect without an engine");
    }
    // Both lookups that can throw come before MakeBuff, so a failed set-up leaves no
    // half-registered buff in a list.
    std::vector<BuffList*> containers;
    if (BuffList* list = GetContainers(iSource, iBuffTiming)) {
        containers.push_back(list);
    }
    if (iTime > 0) {
        BattleEngine* btl = engine->BtlEngine();
        if (btl == nullptr) {
            throw EngineError("BaseEffect::CreateBuff: buff " + std::to_string(iBuffID) +
                              " has a lifetime, and the engine has no battle engine");
        }
        // A timed buff sits in two lists: its timing list fires it, and TickTock ages it. With a
        // time of 0 or less it stays out of TickTock.
        containers.push_back(&btl->TickTock);
    }
    std::unique_ptr<BaseBuff> buff =
        ChessGame::MakeBuff(iBuffID, iCount, iTime, std::move(containers), std::move(iParas), iSource, engine);
    if (!buff) {
        return nullptr;
    }
    // The engine takes ownership here, and the caller gets a plain pointer that it must not
    // delete.
    return engine->AdoptEffect(std::move(buff));
}

}  // namespace Velmont
