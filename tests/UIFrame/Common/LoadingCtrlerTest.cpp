// The shipped loading screen: dressing, the runner's run to a mark with its road tiles, the
// callback once, and the goal and close at 100 %.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Animetor/AnimetorFixture.h"
#include "Config/ConfigTables.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/Random.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/App/App.h"
#include "Platform/UI/Picture.h"
#include "UIFrame/Common/LoadingCtrler.h"

namespace {

using AnimetorTest::kFrame;

class LoadingCtrlerTest : public AnimetorTest::AnimetorFixture {
protected:
    void SetUp() override {
        AnimetorFixture::SetUp();
        Velmont::ConfigTables::InitAll();
        screen = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/Common/Loading"), canvas);
        ASSERT_NE(screen, nullptr);
        loading = screen->GetComponent<LoadingCtrler>();
        ASSERT_NE(loading, nullptr);
        road = screen->Find("Way/Road");
        ASSERT_NE(road, nullptr);
    }

    float RunnerX() const { return loading->Chara->GetRect().LocalPosition().x; }
    bool Raised(int iTile) const {
        return road->GetChild(iTile)->GetComponent<Platform::ParamAnimator>()->GetBool("Up");
    }
    // Steps until iDone holds, at most iLimit frames; false when it never did.
    static bool StepUntil(const std::function<bool()>& iDone, int iLimit = 2000) {
        for (int i = 0; i < iLimit; ++i) {
            if (iDone()) return true;
            Frames(1);
        }
        return iDone();
    }
    static std::string SpriteName(const Platform::Image* iImage) {
        return iImage != nullptr && iImage->GetSprite() ? iImage->GetSprite()->Name() : "";
    }

    Platform::GameObject* screen = nullptr;
    Platform::GameObject* road = nullptr;
    LoadingCtrler* loading = nullptr;
};

TEST_F(LoadingCtrlerTest, InitLoadingDrawsTheHintTilesAndRunnerInOrder) {
    ASSERT_EQ(road->ChildCount(), LoadingCtrler::kRoadSteps);
    for (bool camp1 : {true, false}) {
        SCOPED_TRACE(camp1 ? "camp 1" : "camp 2");
        // The same seed drawn by hand: the hint, one picture per road image in child order, the runner.
        Platform::Random::SeedForTest(77);
        const int tip = Platform::Random::Range(9000, 9025);
        std::vector<int> tiles;
        for (int i = 0; i < road->ChildCount(); ++i) tiles.push_back(Platform::Random::Range(0, 4));
        const int runner = Platform::Random::Range(0, 3);

        Platform::Random::SeedForTest(77);
        loading->InitLoading(camp1);
        EXPECT_TRUE(screen->ActiveSelf());
        EXPECT_EQ(loading->Tips->GetText(), Velmont::CmnFuncForUI::GetGameString(tip));
        EXPECT_EQ(SpriteName(loading->BG.Get()), camp1 ? "BG_BK" : "BG_DG");
        for (int i = 0; i < road->ChildCount(); ++i) {
            EXPECT_EQ(SpriteName(road->GetChild(i)->GetComponentInChildren<Platform::Image>(true)),
                      "Road" + std::to_string(tiles[static_cast<size_t>(i)] + 1))
                << "tile " << i;
        }
        EXPECT_EQ(SpriteName(loading->Chara.Get()), std::string(camp1 ? "RunnerBK" : "RunnerDG") + std::to_string(runner + 1));
        EXPECT_FLOAT_EQ(RunnerX(), -400.0f);
    }
}

TEST_F(LoadingCtrlerTest, NinetyPercentRaisesTilesUpToItsMarkAndCallsBackOnce) {
    loading->InitLoading(true);
    int calls = 0;
    loading->SetProgress(90, [&calls] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    // It stops within one frame's run past the mark, 320 units right of the centre.
    EXPECT_GE(RunnerX(), 320.0f);
    EXPECT_LT(RunnerX(), 320.0f + loading->speed * kFrame + 0.01f);
    for (int i = 0; i < 17; ++i) EXPECT_TRUE(Raised(i)) << "tile " << i;
    EXPECT_FALSE(Raised(17));
    EXPECT_EQ(loading->boardIndex, 17);

    Frames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(screen->ActiveSelf()) << "only 100 % closes the screen";

    // Shown again, the road keeps its raised tiles and its count.
    loading->InitLoading(false);
    EXPECT_EQ(loading->boardIndex, 17);
    EXPECT_TRUE(Raised(16));
}

TEST_F(LoadingCtrlerTest, ATargetBehindTheRunnerCallsBackInTheNextFrame) {
    loading->InitLoading(true);
    bool first = false;
    loading->SetProgress(60, [&first] { first = true; });
    ASSERT_TRUE(StepUntil([&] { return first; }));
    const float x = RunnerX();
    int calls = 0;
    loading->SetProgress(30, [&calls] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(RunnerX(), x);
    // An empty callback is allowed.
    loading->SetProgress(20, nullptr);
    Frames(2);
    EXPECT_FALSE(loading->loading);
}

TEST_F(LoadingCtrlerTest, HundredPercentPlaysTheGoalAndHidesHalfASecondAfterArrival) {
    screen->SetActive(false);
    loading->SetProgress(100, nullptr);
    EXPECT_TRUE(screen->ActiveSelf()) << "SetProgress shows a hidden screen";
    ASSERT_TRUE(StepUntil([&] { return !loading->loading; }));
    const Platform::SkeletonGraphic::TrackEntry* goal = loading->GoalAnime->Current(0);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->animation, "dead");
    EXPECT_FALSE(goal->loop);
    Frames(31);  // 0.484 s
    EXPECT_TRUE(screen->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(screen->ActiveSelf());
}

TEST_F(LoadingCtrlerTest, ACallbackMaySetTheNextMark) {
    loading->InitLoading(true);
    int second = 0;
    loading->SetProgress(50, [this, &second] { loading->SetProgress(100, [&second] { ++second; }); });
    ASSERT_TRUE(StepUntil([&] { return second > 0; }));
    EXPECT_GE(RunnerX(), 400.0f);
    Frames(60);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(screen->ActiveSelf());
}

// Halfway, saved under the build folder: the camp's background, the raised tiles behind the
// runner and the flat ones ahead, the hint in light text near the bottom.
TEST_F(LoadingCtrlerTest, HalfwayPicture) {
    loading->InitLoading(false);
    bool there = false;
    loading->SetProgress(50, [&there] { there = true; });
    ASSERT_TRUE(StepUntil([&] { return there; }));
    Frames(20);  // the last tile's rise ends
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Loading_half.png";
    Platform::App::SaveFramePNG(file, 1.0f);
    PlatformTest::Picture picture(file, 1.0f);
    ASSERT_TRUE(picture.Loaded());
    // World pixels of the 540 x 1080 screen: half a pixel per design unit.
    const Platform::Vec3 first = road->GetChild(0)->Find("Face")->GetRect().Position();
    const Platform::Vec3 last = road->GetChild(17)->Find("Face")->GetRect().Position();
    EXPECT_GT(first.y, last.y + 10.0f) << "a raised tile stands higher than a flat one";
    // Camp 2's night: violet, blue over red over green.
    const Platform::Color sky = picture.At(270.0f, 1000.0f);
    EXPECT_TRUE(sky.b > sky.r && sky.r > sky.g) << "camp 2's background";
    // Camp 2's runner wears its violet cloak.
    const Platform::Vec3 runner = loading->Chara->GetRect().Position();
    EXPECT_GT(picture.Count({runner.x - 20.0f, runner.y + 10.0f, 40.0f, 50.0f},
                            [](Platform::Color c) { return c.b > 0.45f && c.r > 0.3f && c.g < c.r; }), 150)
        << "the runner";
    const Platform::Vec3 tips = loading->Tips->GetRect().Position();
    EXPECT_GT(picture.Count({30.0f, tips.y - 50.0f, 480.0f, 100.0f}, [](Platform::Color c) { return c.r > 0.85f && c.g > 0.85f; }),
              100)
        << "the hint";
}

}  // namespace
