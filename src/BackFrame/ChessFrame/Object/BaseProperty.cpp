/*
 * Keeps one integer between 0 and its maximum and remembers how far the last assignment missed
 * that range.
 */
#include "BackFrame/ChessFrame/Object/BaseProperty.h"

#include <algorithm>

#include "BackFrame/Common/NumberRules.h"

namespace Velmont {

BaseProperty::BaseProperty(int64_t iInitValue, int32_t iMaxValue) : maxValue(iMaxValue) { SetFinalValue(iInitValue); }

void BaseProperty::SetFinalValue(int64_t iValue) {
    negativeOverflow = 0;
    positiveOverflow = 0;
    if (iValue < 0) {
        finalValue = 0;
        // With a maximum of 100, assigning -30 stores 0 and a shortfall of 30; assigning 130
        // stores 100 and an excess of 30.
        negativeOverflow = ClampToInt32(-iValue);
    } else if (iValue > maxValue) {
        finalValue = maxValue;
        positiveOverflow = ClampToInt32(iValue - maxValue);
    } else {
        finalValue = static_cast<int32_t>(iValue);
    }
}

void BaseProperty::ResetMaxValue(int32_t iChangeValue, int32_t iMaxValue) {
    const int64_t cap = iMaxValue;
    const int64_t newMax = std::max<int64_t>(1, std::min<int64_t>(cap, int64_t{maxValue} + iChangeValue));
    maxValue = static_cast<int32_t>(newMax);
    if (iChangeValue > 0) {
        // 50 of 100 raised by 20 becomes 70 of 120, so the missing amount stays 50.
        finalValue = ClampToInt32(std::min<int64_t>(cap, int64_t{finalValue} + iChangeValue));
    } else if (iChangeValue < 0 && finalValue > maxValue) {
        finalValue = maxValue;
    }
}

}  // namespace Velmont
