/*
 * Pins down the number helpers: truncation to int32, percentages, factor products, saturating
 * integer arithmetic and the formatting of numbers by pattern. Many inputs sit right where another
 * precision or rounding rule would give a different answer, so a changed expectation means changed
 * game numbers. Percentages and formats run as parameterized tests, where each table row becomes a
 * test of its own; the rest are plain lists of expectations.
 */
#include "BackFrame/Common/NumberRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "BackFrame/Common/EngineError.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// NaN becomes 0 and anything beyond the range stops at the nearer bound. A plain C++ cast is
// undefined for such values.
TEST(NumberRulesTest, TruncSatTruncatesTowardZeroAndSaturates) {
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    const float infF = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Velmont::TruncSat(2.9f), 2);
    EXPECT_EQ(Velmont::TruncSat(-2.9f), -2);
    EXPECT_EQ(Velmont::TruncSat(0.90000004f), 0);
    EXPECT_EQ(Velmont::TruncSat(nanF), 0);
    EXPECT_EQ(Velmont::TruncSat(infF), kMax);
    EXPECT_EQ(Velmont::TruncSat(-infF), kMin);
    // 2147483648 is 2^31, one more than the maximum, so it saturates. 2147483520 below is the
    // largest float under 2^31 and must come through unchanged.
    EXPECT_EQ(Velmont::TruncSat(2147483648.0f), kMax);
    EXPECT_EQ(Velmont::TruncSat(-2147483648.0f), kMin);
    EXPECT_EQ(Velmont::TruncSat(2147483520.0f), 2147483520);

    // From here on the arguments are doubles and must not be narrowed first: as a float,
    // 129.99999523162842 would round to 130.
    EXPECT_EQ(Velmont::TruncSat(129.99999523162842), 129);
    EXPECT_EQ(Velmont::TruncSat(-0.5), 0);
    EXPECT_EQ(Velmont::TruncSat(std::nan("")), 0);
    EXPECT_EQ(Velmont::TruncSat(2147483647.9), kMax);
    EXPECT_EQ(Velmont::TruncSat(2147483648.0), kMax);
    EXPECT_EQ(Velmont::TruncSat(-2147483648.9), kMin);
    EXPECT_EQ(Velmont::TruncSat(-1e300), kMin);
}

// The punishment's float passes 2^31 after 118 strikes; it must stay at the int maximum.
TEST(NumberRulesTest, TheGrowingPunishmentSaturates) {
    // The float grows untruncated and only the damage is cut. Multiplying the truncated damage
    // instead would stay at 1 for good, since 1 x 1.2 truncates to 1 again.
    float tenbatsu = 1.0f;
    const int expected[] = {1, 1, 1, 1, 2, 2, 2, 3, 4, 5, 6, 7, 8, 10, 12, 15, 18, 22, 26, 31};
    for (int damage : expected) {
        EXPECT_EQ(Velmont::TruncSat(tenbatsu), damage);
        tenbatsu *= 1.2f;
    }
    // The loop above has already multiplied 20 times, so this brings the total to 200 factors, far
    // past the int range.
    for (int i = 20; i < 200; ++i) {
        tenbatsu *= 1.2f;
    }
    EXPECT_EQ(Velmont::TruncSat(tenbatsu), kMax);
}

// One row: percent of value gives result. For 53 % of 100 the single-precision product ends just
// under 53 and truncates to 52; -25 % of 10 is -2.5 and truncates toward zero to -2.
struct PercentCase {
    int32_t percent;
    int32_t value;
    int32_t result;
};

class PercentOfTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentOfTest, IsSinglePrecisionAndTruncated) {
    EXPECT_EQ(Velmont::PercentOf(GetParam().percent, GetParam().value), GetParam().result);
}

// Integer arithmetic or double precision would give 53, 59, 63, 117 and 106 here.
INSTANTIATE_TEST_SUITE_P(Cases, PercentOfTest,
                         ::testing::Values(PercentCase{53, 100, 52}, PercentCase{59, 100, 58},
                                           PercentCase{21, 300, 62}, PercentCase{13, 900, 116},
                                           PercentCase{53, 200, 105}, PercentCase{50, 15, 7},
                                           PercentCase{100, 7, 7}, PercentCase{0, 1000, 0},
                                           PercentCase{-25, 10, -2}, PercentCase{25, -10, -2},
                                           PercentCase{200, 2000000000, kMax}));

TEST(NumberRulesTest, FactorProductsKeepTheirPrecision) {
    EXPECT_EQ(Velmont::TruncMul(0.3f, 3), 0);
    EXPECT_EQ(Velmont::TruncMul(0.05f, 19), 0);
    EXPECT_EQ(Velmont::TruncMul(0.05f, 500), 25);
    EXPECT_EQ(Velmont::TruncMul(1.215f, 100), 121);
    // 1.3f widened to double is about 1.29999995, so 100 times it is just under 130 and gives 129.
    // Rounding the product to float would give 130. Its square, about 1.6899999, times 200
    // likewise gives 337 and not 338.
    const double merged = std::pow(static_cast<double>(1.3f), 1);
    EXPECT_EQ(Velmont::TruncMul(merged, 100), 129);
    EXPECT_EQ(Velmont::TruncMul(merged, 1000), 1299);
    EXPECT_EQ(Velmont::TruncMul(std::pow(static_cast<double>(1.3f), 2), 200), 337);
    EXPECT_EQ(Velmont::TruncMul(1e10, 1000), kMax);
}

TEST(NumberRulesTest, IntegerArithmeticClampsInsteadOfWrapping) {
    EXPECT_EQ(Velmont::SatAdd(kMax, 1), kMax);
    EXPECT_EQ(Velmont::SatAdd(kMin, -1), kMin);
    // Operands of opposite sign cannot overflow in an addition, so large values still give the
    // exact sum.
    EXPECT_EQ(Velmont::SatAdd(2000000000, -2000000001), -1);
    EXPECT_EQ(Velmont::SatSub(kMin, 1), kMin);
    // The range has one more negative value than positive ones: 0 - kMin is 2^31, which does not
    // fit and clamps to kMax. SatNeg(kMin) below is the same case.
    EXPECT_EQ(Velmont::SatSub(0, kMin), kMax);
    EXPECT_EQ(Velmont::SatMul(70000, 70000), kMax);
    EXPECT_EQ(Velmont::SatMul(-70000, 70000), kMin);
    EXPECT_EQ(Velmont::SatMul(-7, 6), -42);
    EXPECT_EQ(Velmont::SatNeg(kMin), kMax);
    EXPECT_EQ(Velmont::SatNeg(5), -5);
    EXPECT_EQ(Velmont::ClampToInt32(int64_t{1} << 40), kMax);
    EXPECT_EQ(Velmont::ClampToInt32(-(int64_t{1} << 40)), kMin);
    EXPECT_EQ(Velmont::ClampToInt32(-12), -12);
}

// One row: the value, the pattern and the exact text expected. A "#" after the point drops a zero
// digit, and a lone "#" turns a value that rounds to zero into empty text, where "0" keeps the
// digit.
struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

// Rounding can carry into new digits (999.96 gives "1000"), and a negative value that rounds to
// zero loses its sign. Large values are written without an exponent, with zeros after the 15th
// significant digit.
TEST_P(FormatNumberTest, RoundsHalfAwayFromZeroOnTheDecimalDigits) {
    EXPECT_EQ(Velmont::FormatNumber(GetParam().value, GetParam().pattern), GetParam().text)
        << GetParam().value << " as " << GetParam().pattern;
}

// 1.15 and 1.005 lie just below their decimal in binary; the decimal reading rounds them up,
// as the players read them. printf("%.1f") would give "1.2" for 1.25 and "1.1" for 1.15.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatNumberTest,
    ::testing::Values(FormatCase{1.25, "0.#", "1.3"}, FormatCase{1.15, "0.#", "1.2"}, FormatCase{1.0, "0.#", "1"},
                      FormatCase{0.0, "0.#", "0"}, FormatCase{0.04, "0.#", "0"}, FormatCase{0.05, "0.#", "0.1"},
                      FormatCase{-1.25, "0.#", "-1.3"}, FormatCase{-0.04, "0.#", "0"},
                      FormatCase{999.96, "0.#", "1000"}, FormatCase{9.95, "0.#", "10"},
                      FormatCase{0.05, "0.##", "0.05"}, FormatCase{1.005, "0.##", "1.01"},
                      FormatCase{2.5004, "0.###", "2.5"}, FormatCase{0.0005, "0.###", "0.001"},
                      FormatCase{0.0, "#", ""}, FormatCase{0.4, "#", ""}, FormatCase{0.5, "#", "1"},
                      FormatCase{2.5, "#", "3"}, FormatCase{-2.5, "#", "-3"}, FormatCase{121.49, "#", "121"},
                      FormatCase{77.0, "#", "77"}, FormatCase{0.4, "0", "0"}, FormatCase{1e20, "#",
                      "100000000000000000000"}, FormatCase{123456789012345678.0, "0", "123456789012346000"}));

TEST(NumberRulesTest, FormatNumberRejectsPatternsItDoesNotKnow) {
    // The value 1.0 is harmless, so the pattern alone causes the error. The empty pattern is
    // refused as well.
    for (const char* pattern : {"", "0.", "0.0", "#,#", "00", "x", ".#"}) {
        EXPECT_THROW(Velmont::FormatNumber(1.0, pattern), Velmont::EngineError) << pattern;
    }
    // NaN and the infinities have no digits to lay out and come back as words.
    EXPECT_EQ(Velmont::FormatNumber(std::nan(""), "0.#"), "NaN");
    EXPECT_EQ(Velmont::FormatNumber(-std::numeric_limits<double>::infinity(), "#"), "-Infinity");
}

}  // namespace
