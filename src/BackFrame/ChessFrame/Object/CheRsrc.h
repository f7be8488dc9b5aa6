#pragma once

#include <cstdint>

#include "BackFrame/ChessFrame/Object/CheBase.h"

namespace Velmont::ChessGame {

// A resource piece; merges of resources pay into the stocks.
class CheRsrc final : public CheBase {
public:
    CheRsrc(const ResourceConfig& iCfg, int32_t iRowIdx, int32_t iColIdx, BaseEngine* iEngine);

    const ResourceConfig* cfg;

    const ResourceConfig& Cfg() const { return *cfg; }

    // CharaRankUp, then the row of NextID (id, name, description, range, rank follow it),
    // then InfoRefresh [true].
    void RankUp();
    // Nothing below rank 2; otherwise the row with id - 1, then InfoRefresh [true].
    void RankDown();
};

}  // namespace Velmont::ChessGame
