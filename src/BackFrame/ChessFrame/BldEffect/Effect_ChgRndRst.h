#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"

namespace Velmont::ChessGame {

// Steers the kind of a new random piece on its row: building 100 towards a character,
// building 200 towards the scarcest stock's resource.
class Effect_ChgRndRst final : public BaseBldEffect {
public:
    using BaseBldEffect::BaseBldEffect;

    void Execute(int32_t iRowIdx, int32_t iNewIdx) override;
    void RankUp(CheBldng* iSource) override;
};

}  // namespace Velmont::ChessGame
