#pragma once

#include <cstdint>

namespace Velmont::ChessGame {

// The board engine's only source of randomness. One call is one draw; the number, order
// and ranges of draws are part of the game's behaviour, so tests put in a scripted source
// and check them.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // One draw, uniform over [iMin, iMax), iMax excluded. The empty range [m, m) gives m
    // and is still a draw. iMax below iMin is an error (EngineError).
    virtual int32_t Next(int32_t iMin, int32_t iMax) = 0;
};

}  // namespace Velmont::ChessGame
