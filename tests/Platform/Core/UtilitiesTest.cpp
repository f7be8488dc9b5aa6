/*
 * Checks the small services of the platform: random ranges, the clock that can be faked, the queue
 * of posted work and the full reset between tests. The range tests seed the generator first, so
 * their draws are the same on each run. Posted work is run by Frames, and an exception in it ends
 * up in the fixture's error list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/App/App.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Time.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;

class UtilitiesTest : public HeadlessFixture {};

TEST_F(UtilitiesTest, IntegerRangeExcludesTheTopAndRepeatsFromASeed) {
    Random::SeedForTest(7);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        if (i < 20) first.push_back(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    Random::SeedForTest(7);
    for (int v : first) EXPECT_EQ(Random::Range(-2, 3), v);

    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    // The span from min to max is 2^32 - 1, more than an int can hold, so a plain subtraction in
    // int would overflow.
    const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST_F(UtilitiesTest, IntegerRangeIsUniform) {
    Random::SeedForTest(1);
    std::map<int, int> counts;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, 6)];
    // Each value expects 60000 / 6 = 10000 draws with 1000 to spare, about eleven standard
    // deviations.
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, draws / 6, draws / 60) << value;
}

TEST_F(UtilitiesTest, FloatRangeIncludesBothEnds) {
    Random::SeedForTest(3);
    // Both start beyond the opposite end of the range, so that the first draw replaces them.
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.26f);
    EXPECT_GT(hi, 0.74f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST_F(UtilitiesTest, FakeClock) {
    Clock::SetFake(Clock::DateTime{2024, 2, 29, 23, 59, 58});
    // Local time and UTC milliseconds are faked separately: this value lies in November 2023, not
    // on the day set above.
    Clock::SetFakeUtcMillis(1700000000123);
    EXPECT_EQ(Clock::LocalNow(), (Clock::DateTime{2024, 2, 29, 23, 59, 58}));
    EXPECT_EQ(Clock::UtcMillis(), 1700000000123);
    Clock::ClearFake();
    const Clock::DateTime now = Clock::LocalNow();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GT(Clock::UtcMillis(), 1700000000000);
}

TEST_F(UtilitiesTest, PostedWorkRunsInTheNextFrameAndOneFailureSparesTheRest) {
    std::vector<int> ran;
    MainThread::Post([&] { ran.push_back(1); });
    MainThread::Post([] { throw std::runtime_error("callback broke"); });
    MainThread::Post([&] {
        ran.push_back(3);
        // Work posted from inside a callback goes to the next frame, so a callback that posts
        // again cannot hold up the current one.
        MainThread::Post([&] { ran.push_back(4); });
    });
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("callback broke"), std::string::npos);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST_F(UtilitiesTest, ResetForTestingStartsAfresh) {
    GameObject::Create("Leftover");
    MainThread::Post([] {});
    Random::SeedForTest(99);
    const int afterReset = [] {
        // The first draw after a reset comes from the default seed; the seed 99 set above must not
        // carry through.
        App::ResetForTesting();
        return Random::Range(0, 1000000);
    }();
    EXPECT_EQ(SceneManager::Current().RootCount(), 0);
    EXPECT_EQ(MainThread::PendingCount(), 0u);
    EXPECT_EQ(Time::FrameCount(), 0u);
    App::ResetForTesting();
    EXPECT_EQ(Random::Range(0, 1000000), afterReset) << "the default seed comes back";

    App::Quit();
    EXPECT_TRUE(App::QuitRequested());
    App::ResetForTesting();
    EXPECT_FALSE(App::QuitRequested());
}

}  // namespace
