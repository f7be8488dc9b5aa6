#pragma once

// The framework's own uniform random numbers, for decoration (tile pictures, offsets, tips).
// Game rules never draw from here. std::mt19937 with our own unbiased mapping, so a seed gives the
// same numbers with every standard library.

#include <cstdint>

namespace Platform::Random {

// Uniform over [iMin, iMaxExclusive); iMin when the range is empty.
int Range(int iMin, int iMaxExclusive);
// Uniform over [iMin, iMax], both ends included; iMin when iMax <= iMin.
float Range(float iMin, float iMax);
// Restarts the sequence from a fixed seed.
void SeedForTest(uint32_t iSeed);
// Seeds from the system's entropy source (the windowed app does this at start-up).
void SeedFromSystem();

}  // namespace Platform::Random
