#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"

namespace Velmont::ChessGame {

// Before every battle, a permanent share more attack (105) or hit points (106) for
// random player characters on its row.
class Effect_GodStatue final : public BaseBldEffect {
public:
    using BaseBldEffect::BaseBldEffect;

    void Execute(int32_t iRowIdx, int32_t iNewIdx) override;
    void RankUp(CheBldng* iSource) override;
};

}  // namespace Velmont::ChessGame
