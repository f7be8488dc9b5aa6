#pragma once

#include <vector>

#include "BackFrame/ChessFrame/Supply/BaseSupply.h"

namespace Velmont::ChessGame {

// Field promotion: the picked character of a low enough rank goes up one rank.
class Sply_4 final : public BaseSupply {
public:
    using BaseSupply::BaseSupply;

    void Execute(const std::vector<SplyTgtInfo>& iTargets) override;
};

}  // namespace Velmont::ChessGame
