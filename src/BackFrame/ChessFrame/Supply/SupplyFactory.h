#pragma once

#include <memory>

#include "BackFrame/ChessFrame/Supply/BaseSupply.h"

namespace Velmont::ChessGame {

// The supply card of a supply row (ids 1 to 8 have a class each); null for an id without
// a class. The engine keeps the result.
std::unique_ptr<BaseSupply> MakeSupply(const SupplyConfig& iCfg, ChessEngine* iEngine);

}  // namespace Velmont::ChessGame
