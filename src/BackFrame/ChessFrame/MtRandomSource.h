#pragma once

#include <cstdint>
#include <random>

#include "BackFrame/ChessFrame/RandomSource.h"

namespace Velmont::ChessGame {

// The shipped source: std::mt19937, whose sequence the standard fixes, with our own
// unbiased mapping onto a range, so the same seed gives the same game with every standard
// library (std::uniform_int_distribution does not promise that).
class MtRandomSource final : public RandomSource {
public:
    // The seed's 32 bits are used as they are; a negative seed is as good as any.
    explicit MtRandomSource(int32_t iSeed);

    // Every draw takes at least one output of the generator, the empty range included;
    // outputs that would favour some values are drawn again.
    int32_t Next(int32_t iMin, int32_t iMax) override;

private:
    std::mt19937 generator;
};

}  // namespace Velmont::ChessGame
