#pragma once

#include <cstdint>

namespace Velmont {

// One integer property of a character, always within [0, its maximum]. The overflows
// record how far the last assignment fell outside; damage reads the negative one as the
// part armor did not absorb, or as the overkill.
class BaseProperty {
public:
    // A value below 0 gives 0 and records the shortfall; above the maximum gives the
    // maximum and records the excess. 64 bits, so that callers can pass current + change
    // without it wrapping; an overflow too large for 32 bits is clamped.
    BaseProperty(int64_t iInitValue, int32_t iMaxValue);

    int32_t finalValue = 0;
    int32_t maxValue = 0;
    int32_t negativeOverflow = 0;
    int32_t positiveOverflow = 0;

    int32_t FinalValue() const { return finalValue; }
    // Resets both overflows, then clamps as the constructor does.
    void SetFinalValue(int64_t iValue);
    int32_t MaxValue() const { return maxValue; }
    int32_t NegativeOverflow() const { return negativeOverflow; }
    int32_t PositiveOverflow() const { return positiveOverflow; }

    // New maximum = max(1, min(iMaxValue, maximum + iChangeValue)). A rise heals by the
    // same amount (up to iMaxValue); a cut only lowers a value above the new maximum. The
    // overflows stay as they are.
    void ResetMaxValue(int32_t iChangeValue, int32_t iMaxValue);
};

}  // namespace Velmont
