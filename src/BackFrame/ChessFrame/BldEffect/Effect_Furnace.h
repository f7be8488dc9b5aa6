#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"

namespace Velmont::ChessGame {

// A chance that resources of its row merge by equal rank whatever their kind.
class Effect_Furnace final : public BaseBldEffect {
public:
    using BaseBldEffect::BaseBldEffect;

    void Execute(int32_t iRowIdx, int32_t iNewIdx) override;
    void RankUp(CheBldng* iSource) override;
};

}  // namespace Velmont::ChessGame
