#pragma once

#include <vector>

#include "BackFrame/ChessFrame/Supply/BaseSupply.h"

namespace Velmont::ChessGame {

// Market: the largest stock goes into the smallest, minus a share that grows with each use.
class Sply_7 final : public BaseSupply {
public:
    using BaseSupply::BaseSupply;

    void Execute(const std::vector<SplyTgtInfo>& iTargets) override;
    // Adds iValue to stock index (0 gold, 1 wood, 2 iron) through the stock setter; any
    // other index does nothing.
    void ExecuteEffect(int32_t index, int32_t iValue);
};

}  // namespace Velmont::ChessGame
