#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"

namespace Velmont::ChessGame {

// After every merge, chances to rank up a resource of rank 4 or lower on its row.
class Effect_Laboratory final : public BaseBldEffect {
public:
    using BaseBldEffect::BaseBldEffect;

    void Execute(int32_t iRowIdx, int32_t iNewIdx) override;
    void RankUp(CheBldng* iSource) override;
};

}  // namespace Velmont::ChessGame
