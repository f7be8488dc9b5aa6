#pragma once

#include <vector>

#include "BackFrame/ChessFrame/Supply/BaseSupply.h"

namespace Velmont::ChessGame {

// Copy: a resource at a random rank up to the picked resource's own, on the picked empty cell.
class Sply_2 final : public BaseSupply {
public:
    using BaseSupply::BaseSupply;

    void Execute(const std::vector<SplyTgtInfo>& iTargets) override;
};

}  // namespace Velmont::ChessGame
