#pragma once

#include <vector>

#include "BackFrame/ChessFrame/Supply/BaseSupply.h"

namespace Velmont::ChessGame {

// Quickstep: the picked piece moves farther until its next own move.
class Sply_3 final : public BaseSupply {
public:
    using BaseSupply::BaseSupply;

    void Execute(const std::vector<SplyTgtInfo>& iTargets) override;
};

}  // namespace Velmont::ChessGame
