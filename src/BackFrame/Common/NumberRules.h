#pragma once

// The game's arithmetic rules in one place. The same input must give the same game on every
// machine, so single precision stays single precision (build with -ffp-contract=off), no
// float or double reaches an int without saturating, and sums never wrap.

#include <cstdint>
#include <string>
#include <string_view>

namespace Velmont {

// Toward zero, saturated to the int32 range; NaN gives 0.
int32_t TruncSat(float iValue);
int32_t TruncSat(double iValue);

// A 64-bit intermediate clamped into the int32 range.
int32_t ClampToInt32(int64_t iValue);

// Sums, differences, products and negations computed in 64 bits, then clamped.
int32_t SatAdd(int32_t iLeft, int32_t iRight);
int32_t SatSub(int32_t iLeft, int32_t iRight);
int32_t SatMul(int32_t iLeft, int32_t iRight);
int32_t SatNeg(int32_t iValue);

// iPercent percent of iValue: (iPercent / 100) x iValue in single precision, truncated
// toward zero. 53 percent of 100 is 52, not 53: the rounding of 0.53f is part of the rule.
int32_t PercentOf(int32_t iPercent, int32_t iValue);

// A single-precision factor times an integer, truncated toward zero (enemy coefficients,
// the helper's 0.3f and 0.05f).
int32_t TruncMul(float iFactor, int32_t iValue);
// The same in double precision (a merged character's multiplier).
int32_t TruncMul(double iFactor, int32_t iValue);

// A number in one of the display patterns "#", "0", "0.#", "0.##", "0.###" (any count of
// '#' after the point): the value is taken to 15 significant digits, rounded half away
// from zero to the pattern's decimals, and trailing zeros after the point are dropped.
// "#" shows no digit for a value that rounds to 0 (the empty string); "0" shows "0".
// A result that rounds to zero carries no minus sign. NaN and infinities read "NaN",
// "Infinity" and "-Infinity". Any other pattern throws EngineError.
std::string FormatNumber(double iValue, std::string_view iPattern);

}  // namespace Velmont
