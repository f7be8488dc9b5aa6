#pragma once

#include <vector>

#include "BackFrame/ChessFrame/Supply/BaseSupply.h"

namespace Velmont::ChessGame {

// Delaying tactics: more steps before the wave arrives; each use makes the card dearer.
class Sply_8 final : public BaseSupply {
public:
    using BaseSupply::BaseSupply;

    void Execute(const std::vector<SplyTgtInfo>& iTargets) override;
};

}  // namespace Velmont::ChessGame
