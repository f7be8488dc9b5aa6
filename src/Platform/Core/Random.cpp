/*
 * Draws integers and floats from one process-wide Mersenne Twister, so every call advances the
 * same sequence and reseeding affects all later draws.
 */
#include "Platform/Core/Random.h"

#include <random>

namespace Platform::Random {

namespace {

constexpr uint32_t kDefaultSeed = 5489u;

std::mt19937& Engine() {
    static std::mt19937 engine(kDefaultSeed);
    return engine;
}

// Unbiased draw over [0, iBound) by rejection (iBound > 0).
uint32_t Below(uint32_t iBound) {
    // The largest x that keeps whole blocks of iBound values. For iBound 10, 2^32 % 10 is 6, so
    // limit is 4294967289 and the six values above it are redrawn.
    const uint32_t limit = static_cast<uint32_t>(0xFFFFFFFFull - (0x100000000ull % iBound));
    uint32_t x = 0;
    do {
        x = static_cast<uint32_t>(Engine()());
    } while (x > limit);
    return x % iBound;
}

}  // namespace

int Range(int iMin, int iMaxExclusive) {
    if (iMaxExclusive <= iMin) return iMin;
    // Subtracts in 64 bits because the span can exceed int: INT_MIN to INT_MAX gives 4294967295.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(iMaxExclusive) - iMin);
    return static_cast<int>(static_cast<int64_t>(iMin) + Below(span));
}

float Range(float iMin, float iMax) {
    // Written as a negation so that a NaN bound also returns iMin.
    if (!(iMax > iMin)) return iMin;
    // 24 random bits give every float step of [0, 1] with both ends reachable.
    const float u = static_cast<float>(Engine()() >> 8) / 16777215.0f;
    const float v = iMin + (iMax - iMin) * u;
    return v > iMax ? iMax : v;
}

void SeedForTest(uint32_t iSeed) { Engine().seed(iSeed); }

void SeedFromSystem() {
    std::random_device device;
    Engine().seed(device());
}

}  // namespace Platform::Random
