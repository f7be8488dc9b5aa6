#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BaseEffect.h"

namespace Velmont::ChessGame {

// The work of one building, called by the story and wild engine at fixed moments (hooks).
// It keeps its own copy of the building row's parameters and rewrites them on rank-ups.
class BaseBldEffect : public BaseEffect {
public:
    BaseBldEffect(CheBldng* iOwner, ChessEngine* iEngine, std::vector<int32_t> iParas);

    // The owning building and the engine, with their own types.
    CheBldng* building;
    ChessEngine* chessEngine;

    // The hook; what the two values mean depends on the hook. Nothing in the base.
    virtual void Execute(int32_t iRowIdx, int32_t iNewIdx);
    // Called right after iSource's rank went up by one. Nothing in the base.
    virtual void RankUp(CheBldng* iSource);
};

}  // namespace Velmont::ChessGame
