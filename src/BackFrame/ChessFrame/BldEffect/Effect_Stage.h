#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"

namespace Velmont::ChessGame {

// More move range for the movable pieces of its row.
class Effect_Stage final : public BaseBldEffect {
public:
    using BaseBldEffect::BaseBldEffect;

    void Execute(int32_t iRowIdx, int32_t iNewIdx) override;
    void RankUp(CheBldng* iSource) override;
};

}  // namespace Velmont::ChessGame
