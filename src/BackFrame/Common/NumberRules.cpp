/*
 * Brings float and 64-bit results into the int32 range and turns numbers into display text. The
 * Sat functions widen to 64 bits and end in ClampToInt32, while PercentOf and both TruncMul end in
 * the TruncSat of their own precision. FormatNumber stands apart: it checks the pattern, gets
 * decimal digits from snprintf, rounds them as text and lays them out around the point. Nothing is
 * kept between calls.
 */
#include "BackFrame/Common/NumberRules.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "BackFrame/Common/EngineError.h"

namespace Velmont {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct Pattern {
    bool zeroDigit;  // "0" before the point: a value below 1 still shows "0"
    int decimals;
};

// Accepts one '#' or '0', alone or followed by a point and at least one '#': "0.##" gives two
// decimals, while "0." and "00" throw.
Pattern ParsePattern(std::string_view iPattern) {
    const auto bad = [&]() { return EngineError("unsupported number pattern \"" + std::string(iPattern) + "\""); };
    if (iPattern.empty() || (iPattern[0] != '#' && iPattern[0] != '0')) {
        throw bad();
    }
    Pattern pattern{iPattern[0] == '0', 0};
    if (iPattern.size() == 1) {
        return pattern;
    }
    if (iPattern[1] != '.' || iPattern.size() == 2) {
        throw bad();
    }
    for (std::size_t i = 2; i < iPattern.size(); ++i) {
        if (iPattern[i] != '#') {
            throw bad();
        }
    }
    pattern.decimals = static_cast<int>(iPattern.size() - 2);
    return pattern;
}

}  // namespace

int32_t TruncSat(float iValue) {
    if (std::isnan(iValue)) {
        return 0;
    }
    // 2147483647 has no exact float, so the test uses 2^31, the first value too large to cast;
    // casting it would be undefined behaviour. -2^31 itself fits, hence the strict test below.
    if (iValue >= 2147483648.0f) {
        return kMax;
    }
    if (iValue < -2147483648.0f) {
        return kMin;
    }
    return static_cast<int32_t>(iValue);
}

int32_t TruncSat(double iValue) {
    if (std::isnan(iValue)) {
        return 0;
    }
    if (iValue >= 2147483648.0) {
        return kMax;
    }
    // Doubles hold fractions at this size: -2147483648.5 truncates to -2147483648, which still
    // fits, so the limit lies one lower than in the float version.
    if (iValue <= -2147483649.0) {
        return kMin;
    }
    return static_cast<int32_t>(iValue);
}

int32_t ClampToInt32(int64_t iValue) {
    if (iValue > kMax) {
        return kMax;
    }
    if (iValue < kMin) {
        return kMin;
    }
    return static_cast<int32_t>(iValue);
}

int32_t SatAdd(int32_t iLeft, int32_t iRight) {
    return ClampToInt32(static_cast<int64_t>(iLeft) + static_cast<int64_t>(iRight));
}

int32_t SatSub(int32_t iLeft, int32_t iRight) {
    return ClampToInt32(static_cast<int64_t>(iLeft) - static_cast<int64_t>(iRight));
}

int32_t SatMul(int32_t iLeft, int32_t iRight) {
    return ClampToInt32(static_cast<int64_t>(iLeft) * static_cast<int64_t>(iRight));
}

// Widened before negating: the int32 minimum has no positive counterpart and becomes 2147483647.
int32_t SatNeg(int32_t iValue) { return ClampToInt32(-static_cast<int64_t>(iValue)); }

int32_t PercentOf(int32_t iPercent, int32_t iValue) {
    // Dividing first shapes the result: multiplying first would turn 53 percent of 100 into 53
    // instead of 52.
    const float factor = static_cast<float>(iPercent) / 100.0f;
    const float product = factor * static_cast<float>(iValue);
    return TruncSat(product);
}

int32_t TruncMul(float iFactor, int32_t iValue) {
    const float product = iFactor * static_cast<float>(iValue);
    return TruncSat(product);
}

int32_t TruncMul(double iFactor, int32_t iValue) {
    const double product = iFactor * static_cast<double>(iValue);
    return TruncSat(product);
}

std::string FormatNumber(double iValue, std::string_view iPattern) {
    const Pattern pattern = ParsePattern(iPattern);
    if (std::isnan(iValue)) {
        return "NaN";
    }
    if (std::isinf(iValue)) {
        return iValue > 0 ? "Infinity" : "-Infinity";
    }
    const bool negative = std::signbit(iValue);
    const double magnitude = std::fabs(iValue);

    // The value as 15 significant digits d0 d1 ... where digit j stands for 10^(exponent - j).
    std::string digits;
    int exponent = 0;
    if (magnitude != 0.0) {
        char buffer[64];
        // Fifteen digits hide the binary error: 1.005 is stored slightly low but prints as
        // 1.00500000000000, so "0.##" gives "1.01".
        const int length = std::snprintf(buffer, sizeof(buffer), "%.14e", magnitude);
        // The shortest text has 20 characters: a digit, the point, 14 digits, 'e', a sign and two
        // exponent digits.
        if (length < 20 || length >= static_cast<int>(sizeof(buffer))) {
            throw EngineError("cannot format number");
        }
        digits.push_back(buffer[0]);
        digits.append(buffer + 2, buffer + 16);
        const char* expText = buffer + 17;
        // The sign is taken off by hand because from_chars does not accept a plus.
        const bool expNegative = *expText == '-';
        ++expText;
        int expMagnitude = 0;
        auto [end, ec] = std::from_chars(expText, buffer + length, expMagnitude);
        if (ec != std::errc() || end != buffer + length) {
            throw EngineError("cannot format number");
        }
        exponent = expNegative ? -expMagnitude : expMagnitude;
    }

    // Half away from zero on the kept digits.
    if (!digits.empty()) {
        // The number of digits that survive: 12.34 under "0.#" has exponent 1 and keeps 1 + 1 + 1
        // = 3.
        const long keep = static_cast<long>(exponent) + 1 + pattern.decimals;
        // Below a tenth of the last shown place nothing can round up. With keep at 0 it still can:
        // 0.6 under "0" becomes "1".
        if (keep < 0) {
            digits.clear();
        } else if (keep < static_cast<long>(digits.size())) {
            const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
            digits.resize(static_cast<std::size_t>(keep));
            if (roundUp) {
                long i = keep - 1;
                while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                    digits[static_cast<std::size_t>(i)] = '0';
                    --i;
                }
                if (i >= 0) {
                    ++digits[static_cast<std::size_t>(i)];
                } else {
                    // Every kept digit was a nine: 0.95 under "0.#" goes from "9" to "0" to "10",
                    // and the exponent rises from -1 to 0, which reads 1.
                    digits.insert(digits.begin(), '1');
                    ++exponent;
                }
            }
        }
    }

    // Positions outside the digits read as '0'; 0.05 has exponent -2, so its first decimal asks
    // for digit -1.
    const auto digitAt = [&](long j) -> char {
        return (j >= 0 && j < static_cast<long>(digits.size())) ? digits[static_cast<std::size_t>(j)] : '0';
    };
    std::string integerPart;
    std::string fractionPart;
    if (!digits.empty()) {
        for (long j = 0; j <= exponent; ++j) {
            integerPart.push_back(digitAt(j));
        }
        for (int p = 1; p <= pattern.decimals; ++p) {
            fractionPart.push_back(digitAt(static_cast<long>(exponent) + p));
        }
    }
    while (!fractionPart.empty() && fractionPart.back() == '0') {
        fractionPart.pop_back();
    }
    if (integerPart.empty() && pattern.zeroDigit) {
        integerPart = "0";
    }
    // Drops the minus from -0.0 and from values rounded away, such as -0.4 under "0".
    const bool nonZero = integerPart.find_first_not_of('0') != std::string::npos ||
                         fractionPart.find_first_not_of('0') != std::string::npos;
    std::string text = (negative && nonZero) ? "-" : "";
    text += integerPart;
    if (!fractionPart.empty()) {
        text += "." + fractionPart;
    }
    return text;
}

}  // namespace Velmont
