#include "BackFrame/ChessFrame/MtRandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "BackFrame/Common/EngineError.h"

using Velmont::EngineError;
using Velmont::ChessGame::MtRandomSource;

namespace {

TEST(MtRandomSourceTest, SameSeedGivesTheSameDraws) {
    MtRandomSource first(20240101);
    MtRandomSource second(20240101);
    MtRandomSource other(20240102);
    int differences = 0;
    for (int i = 0; i < 200; ++i) {
        const int32_t a = first.Next(-10, 11);
        EXPECT_EQ(a, second.Next(-10, 11));
        differences += (a != other.Next(-10, 11)) ? 1 : 0;
    }
    EXPECT_GT(differences, 100);
}

// A span that divides 2^32 never redraws, so each draw is one generator output modulo the
// span; a negative seed is the same 32 bits as an unsigned one.
TEST(MtRandomSourceTest, FollowsTheStandardGeneratorOutputByOutput) {
    MtRandomSource source(-1);
    std::mt19937 reference(0xFFFFFFFFu);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(source.Next(100, 116), 100 + static_cast<int32_t>(reference() % 16));
    }
}

TEST(MtRandomSourceTest, AnEmptyRangeGivesItsBoundAndStillTakesAnOutput) {
    MtRandomSource source(5);
    std::mt19937 reference(5u);
    EXPECT_EQ(source.Next(7, 7), 7);
    reference();
    EXPECT_EQ(source.Next(0, 1), 0);
    reference();
    EXPECT_EQ(source.Next(0, 256), static_cast<int32_t>(reference() % 256));
}

TEST(MtRandomSourceTest, CoversTheWholeInt32RangeWithoutOverflow) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    MtRandomSource source(9);
    std::mt19937 reference(9u);
    for (int i = 0; i < 100; ++i) {
        uint64_t output = reference();
        while (output >= 0xFFFFFFFFull) {
            output = reference();
        }
        EXPECT_EQ(source.Next(kMin, kMax), static_cast<int32_t>(int64_t{kMin} + static_cast<int64_t>(output)));
    }
}

// With a span of 3 x 2^30, a plain modulo would make the lowest 2^30 values twice as likely
// as the others (a half of all draws instead of a third).
TEST(MtRandomSourceTest, RedrawsOutputsThatWouldFavourLowValues) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kSpan = int64_t{3} << 30;
    const auto kMax = static_cast<int32_t>(int64_t{kMin} + kSpan);
    MtRandomSource source(12345);
    constexpr int kDraws = 30000;
    int lowThird = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int64_t offset = int64_t{source.Next(kMin, kMax)} - kMin;
        ASSERT_GE(offset, 0);
        ASSERT_LT(offset, kSpan);
        lowThird += offset < (int64_t{1} << 30) ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(lowThird) / kDraws, 1.0 / 3.0, 0.015);
}

TEST(MtRandomSourceTest, AnInvertedRangeIsAnError) {
    MtRandomSource source(1);
    EXPECT_THROW(source.Next(4, 3), EngineError);
}

}  // namespace
