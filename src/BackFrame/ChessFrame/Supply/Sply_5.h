#pragma once

#include <vector>

#include "BackFrame/ChessFrame/Supply/BaseSupply.h"

namespace Velmont::ChessGame {

// Retrain: the second character takes the class of the first and keeps its rank.
class Sply_5 final : public BaseSupply {
public:
    using BaseSupply::BaseSupply;

    void Execute(const std::vector<SplyTgtInfo>& iTargets) override;
};

}  // namespace Velmont::ChessGame
