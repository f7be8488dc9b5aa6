/*
 * Drives a ScrollView with injected wheel, press, move and release events and checks where its
 * content ends up frame by frame. The fixture puts a tall content under a shorter viewport, and
 * the tests read the offset between their top edges along with the view's velocity. Input is
 * queued first and takes effect when Frames runs, so events injected before the same call belong
 * to one frame. Expected distances assume 60 frames a second. Tests that set no movement type rely
 * on the default, which stops content hard at the edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/ScrollView.h"
#include "UI/SolidGraphic.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;
using PlatformTest::MakeBox;

// A vertical list: a 400 x 400 viewport at the screen centre (canvas scale 1, so viewport
// units are pixels) over content 2000 tall, its top at the viewport's top.
class ScrollViewTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up before a canvas can be made in it.
        HeadlessFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        view = MakeBox("View", canvas, {400, 400});
        scroll = view->AddComponent<ScrollView>();
        scroll->SetHorizontal(false);
        content = GameObject::Create("Content", view);
        // Anchored along the viewport's whole top edge with the pivot at its own top: a width
        // delta of 0 means as wide as the view, and the 2000 units hang down from the edge.
        content->GetRect().SetAnchors({0, 1}, {1, 1});
        content->GetRect().SetPivot({0.5f, 1});
        content->GetRect().SetSizeDelta({0, 2000});
        scroll->SetContent(content);
        Frames(1);
    }
    // How far the content's top sits above the viewport's top (negative: pulled down past it).
    float Scrolled() const { return scroll->ContentBounds().YMax() - scroll->ViewBounds().YMax(); }
    // The largest offset, 1600, at which the content's bottom meets the viewport's bottom.
    float Hidden() const { return 2000.0f - 400.0f; }
    // Presses at the centre and moves iStep per frame for iFrames frames, releasing with the last move.
    void Fling(Vec2 iStep, int iFrames) {
        // The content travels 10 + iFrames * iStep.y before any glide. iFrames must be at least 1,
        // because the release is sent inside the loop.
        Vec2 at{540, 1080};
        Input::InjectDown(at);
        Frames(1);
        at = at + Vec2{0, iStep.y > 0 ? 10.0f : -10.0f};  // past the drag threshold
        Input::InjectMove(at);
        Frames(1);
        for (int i = 0; i < iFrames; ++i) {
            at = at + iStep;
            Input::InjectMove(at);
            // Sent in the same frame as the last move, so no resting frame lowers the speed
            // measured for the release.
            if (i + 1 == iFrames) Input::InjectUp(at);
            Frames(1);
        }
    }

    GameObject* view = nullptr;
    ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
};

TEST_F(ScrollViewTest, WheelMovesBySensitivityPerNotchAndStopsAtTheEdges) {
    const Vec2 at{540, 1080};
    Input::InjectScroll(at, {0, -1});  // towards the user: further down the list
    Frames(1);
    EXPECT_NEAR(Scrolled(), ScrollView::kDefaultScrollSensitivity, 1e-3f);
    scroll->SetScrollSensitivity(25);
    Input::InjectScroll(at, {0, -2});
    // Two events in one frame add up: 2 notches down and half a notch back make 50 - 12.5 = 37.5
    // units.
    Input::InjectScroll(at, {0, 0.5f});
    Frames(1);
    EXPECT_NEAR(Scrolled(), ScrollView::kDefaultScrollSensitivity + 50 - 12.5f, 1e-3f);
    Input::InjectScroll(at, {0, 100});
    Frames(1);
    EXPECT_NEAR(Scrolled(), 0, 1e-3f) << "stops at the top";
    scroll->SetMovementType(ScrollView::MovementType::Elastic);
    // 1000 notches of 25 units ask for 25000, far beyond the 1600 available, so the edge decides
    // the result.
    Input::InjectScroll(at, {0, -1000});
    Frames(1);
    EXPECT_NEAR(Scrolled(), Hidden(), 1e-3f) << "an elastic view too stops at the bottom";
    Input::InjectScroll(at, {-1, 0});
    Frames(1);
    EXPECT_NEAR(Scrolled(), Hidden() - 25, 1e-3f) << "a sideways tilt scrolls a vertical list";

    // A horizontal strip: the wheel scrolls it sideways, towards the user going right.
    scroll->SetVertical(false);
    scroll->SetHorizontal(true);
    // Turns the same content into a strip held at the viewport's left edge, 2000 wide and as high
    // as the view. The sensitivity of 25 set above still applies.
    content->GetRect().SetAnchors({0, 0}, {0, 1});
    content->GetRect().SetPivot({0, 0.5f});
    content->GetRect().SetSizeDelta({2000, 0});
    content->GetRect().SetAnchoredPosition({0, 0});
    scroll->SetHorizontalNormalizedPosition(0.0f);
    Input::InjectScroll(at, {0, -1});
    Frames(1);
    EXPECT_NEAR(scroll->ContentBounds().x - scroll->ViewBounds().x, -25, 1e-3f);
}

TEST_F(ScrollViewTest, ReleasedContentGoesOnAndSlowsToAStop) {
    Time::SetTimeScale(0.0f);  // the view runs on unscaled time
    Fling({0, 20}, 6);
    const float released = Scrolled();
    const Vec2 speed = scroll->Velocity();
    EXPECT_NEAR(released, 10 + 6 * 20 + speed.y / 60.0f, 1.0f) << "one frame of glide after the release";
    // 20 units a frame are 1200 a second. The release frame has already slowed that once, by
    // 0.135^(1/60), or about 0.967, which leaves about 1161.
    EXPECT_NEAR(speed.y, 20 * 60 * std::pow(ScrollView::kDefaultDecelerationRate, 1.0f / 60.0f), 1.0f)
        << "the drag's speed over its last frames";
    EXPECT_EQ(speed.x, 0.0f) << "a vertical list moves vertically only";

    Frames(1);
    EXPECT_GT(Scrolled(), released) << "inertia carries the content on";
    float last = Scrolled();
    int frames = 1;
    // The frame limit ends the loop even if the content never stops; the stricter limit of 600 is
    // checked afterwards.
    while (scroll->Velocity().y != 0.0f && frames < 1200) {
        Frames(1);
        ++frames;
        EXPECT_GE(Scrolled(), last);
        last = Scrolled();
    }
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0)) << "it stops";
    EXPECT_LT(frames, 600);
    // Keeping 0.135 of its speed per second, the content glides v / ln(1 / 0.135) in all.
    const float glide = speed.y / std::log(1.0f / ScrollView::kDefaultDecelerationRate);
    // About 1161 / 2.0 = 580 units, so the content rests near 730, well short of the edge at 1600.
    // Moving in steps of a sixtieth of a second covers slightly less than the continuous formula,
    // which the 5 percent allow for.
    EXPECT_NEAR(last - released, glide, glide * 0.05f);
    Frames(5);
    EXPECT_EQ(Scrolled(), last);

    // 1 is the top of the list, so the second fling starts where the first did.
    scroll->SetVerticalNormalizedPosition(1.0f);
    scroll->SetInertia(false);
    Fling({0, 20}, 6);
    const float held = Scrolled();
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
    Frames(10);
    EXPECT_EQ(Scrolled(), held) << "without inertia the content stays where it was let go";
}

TEST_F(ScrollViewTest, ClampedContentStopsAtTheEdgeItRunsInto) {
    // 200000 / 60 is about 3333 units in a frame, twice the 1600 there are.
    scroll->SetVelocity({0, 200000});  // further than the content in one frame
    Frames(1);
    EXPECT_NEAR(Scrolled(), Hidden(), 1e-3f);
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
    Frames(3);
    EXPECT_NEAR(Scrolled(), Hidden(), 1e-3f);
}

TEST_F(ScrollViewTest, ElasticEdgeGivesWayAndSpringsBack) {
    scroll->SetMovementType(ScrollView::MovementType::Elastic);
    const Vec2 at{540, 1080};
    Input::InjectDown(at);
    // Dragging down from the top of the list pulls the content away from the edge, so Scrolled()
    // turns negative and is negated to give the pull.
    Input::InjectMove(at - Vec2{0, 100});
    Frames(1);
    const float pulled100 = -Scrolled();
    Input::InjectMove(at - Vec2{0, 300});
    Frames(1);
    const float pulled300 = -Scrolled();
    EXPECT_GT(pulled100, 0.0f) << "the content follows past the top edge";
    EXPECT_LT(pulled100, 100.0f) << "with resistance";
    EXPECT_GT(pulled300, pulled100);
    EXPECT_LT(pulled300 - pulled100, 200.0f) << "more resistance the further it goes";
    EXPECT_LT(pulled300, 400.0f) << "never more than the viewport";

    // Waiting lets the drag's speed die away, so that after the release only the spring moves the
    // content.
    Frames(20);  // held still, then let go
    Input::InjectUp(at - Vec2{0, 300});
    Frames(1);
    std::vector<float> overshoot{-Scrolled()};
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        overshoot.push_back(-Scrolled());
    }
    EXPECT_LT(overshoot[1], overshoot[0]) << "springing back at once";
    for (size_t i = 1; i < overshoot.size(); ++i) {
        // Equal neighbours are allowed because the content comes to rest before the 61 samples
        // end.
        EXPECT_LE(overshoot[i], overshoot[i - 1]) << "smoothly, frame " << i;
        EXPECT_GE(overshoot[i], -1e-3f) << "without passing the edge, frame " << i;
    }
    EXPECT_NEAR(overshoot.back(), 0.0f, 1e-3f) << "back at the edge within a second";
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));

    // Carried past the bottom by inertia, it comes back to the bottom edge.
    scroll->SetVelocity({0, 20000});
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        furthest = std::max(furthest, Scrolled() - Hidden());
    }
    EXPECT_GT(furthest, 0.0f);
    EXPECT_NEAR(Scrolled(), Hidden(), 1e-3f);
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ClampedDragNeverPassesTheEdge) {
    const Vec2 at{540, 1080};
    Input::InjectDown(at);
    Input::InjectMove(at - Vec2{0, 300});
    Frames(1);
    EXPECT_NEAR(Scrolled(), 0, 1e-3f);
    Input::InjectUp(at - Vec2{0, 300});
    // The extra frames would reveal a rebound or leftover speed after the release.
    Frames(5);
    EXPECT_NEAR(Scrolled(), 0, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

}  // namespace
