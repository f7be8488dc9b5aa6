#pragma once

#include <cstdint>

#include "BackFrame/Common/EngineFwd.h"

namespace Velmont::ChessGame {

// One cell a supply command picked, with the piece that stood there when the command
// arrived (null for an empty cell).
class SplyTgtInfo {
public:
    SplyTgtInfo(int32_t iRowIdx, int32_t iColIdx, CheBase* iTarget)
        : rowIdx(iRowIdx), colIdx(iColIdx), target(iTarget) {}

    int32_t rowIdx;
    int32_t colIdx;
    CheBase* target;

    int32_t RowIdx() const { return rowIdx; }
    int32_t ColIdx() const { return colIdx; }
    CheBase* Target() const { return target; }
};

}  // namespace Velmont::ChessGame
