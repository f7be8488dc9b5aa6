/*
 * Checks the scripted source from both sides: a matching run must pass with a full log, and a
 * departure must raise the failure text that names it. EXPECT_NONFATAL_FAILURE catches the failure
 * raised inside it, so the test itself still passes, and it wants exactly one.
 */
#include "BackFrame/Engine/ScriptedRandomSource.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using EngineTest::ScriptedRandomSource;

namespace {

TEST(ScriptedRandomSourceTest, AnswersTheScriptInOrderAndLogsEveryDraw) {
    ScriptedRandomSource source;
    source.Expect(0, 4, 3).Roll(70).Answer(-2).Expect(5, 5, 5);
    EXPECT_EQ(source.Next(0, 4), 3);
    EXPECT_EQ(source.Next(1, 101), 70);
    EXPECT_EQ(source.Next(-10, 11), -2);
    EXPECT_EQ(source.Next(5, 5), 5);
    EXPECT_EQ(source.Pending(), 0u);
    ASSERT_EQ(source.DrawCount(), 4u);
    EXPECT_EQ(source.Log()[2].min, -10);
    EXPECT_EQ(source.Log()[2].max, 11);
    EXPECT_EQ(source.Log()[2].value, -2);
    source.ExpectAllUsed();
}

TEST(ScriptedRandomSourceTest, ReportsEveryWayTheEngineCanDepartFromTheScript) {
    {
        ScriptedRandomSource source;
        source.Expect(0, 4, 1);
        // The value 1 lies in [0, 5) as well, so the range mismatch is the one failure raised.
        EXPECT_NONFATAL_FAILURE(source.Next(0, 5), "is over [0, 5), the script expects [0, 4)");
    }
    {
        ScriptedRandomSource source;
        source.Answer(9);
        // The -1 shows that the refused 9 was replaced by the lower bound 0 and that the call did
        // return.
        int32_t value = -1;
        EXPECT_NONFATAL_FAILURE(value = source.Next(0, 3), "scripted value 9 is outside [0, 3)");
        EXPECT_EQ(value, 0);
    }
    {
        ScriptedRandomSource source;
        source.Expect(1, 101, 50);
        EXPECT_EQ(source.Next(1, 101), 50);
        EXPECT_NONFATAL_FAILURE(source.Next(0, 2), "draw 2 over [0, 2) is beyond the script of 1 draws");
    }
    {
        ScriptedRandomSource source;
        source.Expect(0, 4, 1).Roll(3);
        source.Next(0, 4);
        EXPECT_NONFATAL_FAILURE(source.ExpectAllUsed(), "scripted draw 2 was never made (over [1, 101))");
    }
    {
        ScriptedRandomSource source;
        EXPECT_NONFATAL_FAILURE(source.Next(3, 2), "inverted range [3, 2)");
    }
}

TEST(ScriptedRandomSourceTest, FallbackAnswersBeyondTheScriptFromASeededGenerator) {
    // Equal seeds must give both sources the same draws; the scripted 10 does not advance the
    // generator in either.
    ScriptedRandomSource first(ScriptedRandomSource::Mode::Fallback, 77);
    ScriptedRandomSource second(ScriptedRandomSource::Mode::Fallback, 77);
    first.Roll(10);
    second.Roll(10);
    EXPECT_EQ(first.Next(1, 101), 10);
    EXPECT_EQ(second.Next(1, 101), 10);
    for (int i = 0; i < 50; ++i) {
        const int32_t a = first.Next(0, 1000);
        EXPECT_EQ(a, second.Next(0, 1000));
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 1000);
    }
    // One scripted draw and 50 from the generator.
    EXPECT_EQ(first.DrawCount(), 51u);
    EXPECT_EQ(first.Pending(), 0u);
}

}  // namespace
