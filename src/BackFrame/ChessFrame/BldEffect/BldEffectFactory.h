#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"

namespace Velmont::ChessGame {

// The effect object of a building id with its own copy of the parameters; null for an id
// without an effect class. The building hands the result to its engine.
std::unique_ptr<BaseBldEffect> MakeBldEffect(int32_t iBuildingID, CheBldng* iOwner, ChessEngine* iEngine,
                                             std::vector<int32_t> iParas);

}  // namespace Velmont::ChessGame
