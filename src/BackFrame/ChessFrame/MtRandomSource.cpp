#include "BackFrame/ChessFrame/MtRandomSource.h"

#include <string>

#include "BackFrame/Common/EngineError.h"

namespace Velmont::ChessGame {

MtRandomSource::MtRandomSource(int32_t iSeed) : generator(static_cast<uint32_t>(iSeed)) {}

int32_t MtRandomSource::Next(int32_t iMin, int32_t iMax) {
    if (iMax < iMin) {
        throw EngineError("random draw over [" + std::to_string(iMin) + ", " + std::to_string(iMax) +
                          "): the upper bound is below the lower one");
    }
    constexpr uint64_t kOutputs = uint64_t{1} << 32;  // mt19937 gives 32-bit values
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(iMax) - static_cast<int64_t>(iMin));
    uint64_t output = static_cast<uint32_t>(generator());
    if (span <= 1) {
        return iMin;
    }
    // Outputs at or above the largest multiple of span below 2^32 would make the low values
    // likelier; they are drawn again.
    const uint64_t limit = kOutputs - (kOutputs % span);
    while (output >= limit) {
        output = static_cast<uint32_t>(generator());
    }
    return static_cast<int32_t>(static_cast<int64_t>(iMin) + static_cast<int64_t>(output % span));
}

}  // namespace Velmont::ChessGame
