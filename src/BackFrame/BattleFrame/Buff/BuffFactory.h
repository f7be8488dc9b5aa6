#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

namespace Velmont::ChessGame {

// The buff class of a buff id, constructed with the given arguments (which register it in
// the containers); null for an id without a class, and then nothing is registered.
// BaseEffect::CreateBuff hands the result to the engine.
std::unique_ptr<BaseBuff> MakeBuff(int32_t iBuffID, int32_t iCount, int32_t iTime, std::vector<BuffList*> iContainers,
                                   std::vector<int32_t> iParas, CheBase* iOwner, BaseEngine* iMainEg);

}  // namespace Velmont::ChessGame
