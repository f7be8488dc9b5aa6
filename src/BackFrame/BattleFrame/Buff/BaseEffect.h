#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BuffTiming.h"
#include "BackFrame/Common/EngineFwd.h"

namespace Velmont {

// The base of every rule that acts on pieces: buffs, boss skills, building effects,
// supplies and the effect-bonus store. It also makes buffs: CreateBuff is the only way a
// buff comes to be.
class BaseEffect {
public:
    BaseEffect(ChessGame::CheBase* iOwner, std::vector<int32_t> iParas, ChessGame::BaseEngine* iEngine);
    virtual ~BaseEffect();
    BaseEffect(const BaseEffect&) = delete;
    BaseEffect& operator=(const BaseEffect&) = delete;

    // The piece the effect belongs to, or null.
    ChessGame::CheBase* owner;
    ChessGame::BaseEngine* engine;
    // The effect's own copy of its row's parameters: changes never reach the table.
    std::vector<int32_t> paras;

    ChessGame::CheBase* Owner() const { return owner; }
    // The parameter at index, or -1 when the index is outside the list.
    int32_t GetPara(int32_t index) const;
    // The list a buff of that timing waits in, for that source; null for AfAtk, for a
    // leader timing without a leader source, for BossBeforeDmg without a boss, and for
    // AfMoveSelf without a source.
    BuffList* GetContainers(ChessGame::CheBase* iSource, BuffTiming iBuffTiming) const;
    // Makes the buff class of iBuffID (null, registering nothing, for an id without one),
    // puts it in the timing's list and, with iTime > 0, in the battle engine's TickTock;
    // the owner is iSource and the engine this effect's engine, which keeps the buff.
    BaseBuff* CreateBuff(ChessGame::CheBase* iSource, int32_t iBuffID, BuffTiming iBuffTiming, int32_t iCount,
                         int32_t iTime, std::vector<int32_t> iParas);
};

}  // namespace Velmont
