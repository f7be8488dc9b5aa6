/*
 * Tests SkeletonGraphic, which plays named animations on numbered tracks, each with a queue behind
 * its current entry. Skeletons are parsed from short texts, so no asset files are needed; a
 * listener writes completions down as "track:animation". Most tests step frames of 0.1 s and
 * compare track times, delays and completions with the animation lengths in those texts. The rest
 * render the shape or read its label, which follows track 0. New data must be followed by
 * Initialize before its animations are played.
 */
#include "Core/HeadlessFixture.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/Text/FixedTextBackend.h"
#include "Platform/Text/TextBackend.h"

#include <unistd.h>

#include <filesystem>

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;

// Puts a common header before the animation lines. Its colour is what the rendering tests look
// for: the shape is red. The name serves for both identifying arguments of Parse.
SkeletonDataPtr Data(const char* iName, const char* iAnimations) {
    return SkeletonData::Parse(std::string("skeleton 1\nsize 100 100\ncolor #FF0000\n") + iAnimations, iName, iName);
}

// One skeleton with "start" (0.5 s), "stand" (1 s) and "dead" (0.8 s); frames of 0.1 s.
class SkeletonGraphicTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameObject* object = GameObject::Create("Effect", MakeCanvas());
        skeleton = object->AddComponent<SkeletonGraphic>();
        skeleton->SetData(Data("fx", "animation start 0.5\nanimation stand 1.0 show=pulse\nanimation dead 0.8 show=fade\n"));
        skeleton->Initialize(true);
        // The entry is turned into text at once, so the list stays valid after the track has moved
        // on.
        skeleton->OnComplete().Add([this](int iTrack, const SkeletonGraphic::TrackEntry& iEntry) {
            completions.push_back(std::to_string(iTrack) + ":" + iEntry.animation);
        });
        Step(1);
    }
    static void Step(int iFrames) { Frames(iFrames, 0.1f); }
    std::string Current(int iTrack = 0) const {
        const auto* entry = skeleton->Current(iTrack);
        return entry != nullptr ? entry->animation : "-";
    }

    SkeletonGraphic* skeleton = nullptr;
    std::vector<std::string> completions;
};

TEST_F(SkeletonGraphicTest, SetAnimationPlaysAndCompletesOnceWithoutLoop) {
    skeleton->SetAnimation(0, "dead", false);
    // The animation lasts 0.8 s: after 7 frames it is still running, after 9 it has completed. The
    // ten frames after that must not report it again.
    Step(7);
    EXPECT_TRUE(completions.empty());
    Step(2);
    EXPECT_EQ(completions, (std::vector<std::string>{"0:dead"}));
    Step(10);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(Current(), "dead") << "a finished entry holds its last pose";
}

TEST_F(SkeletonGraphicTest, ALoopingEntryCompletesEveryLoop) {
    skeleton->SetAnimation(0, "stand", true);
    // 2.5 s pass the loop ends at 1 s and 2 s, hence two completions. The track time itself keeps
    // counting and is not wrapped.
    Step(25);
    EXPECT_EQ(completions, (std::vector<std::string>{"0:stand", "0:stand"}));
    EXPECT_NEAR(skeleton->Current(0)->trackTime, 2.5f, 1e-4f);
}

TEST_F(SkeletonGraphicTest, QueuedEntryFollowsTheEndOfThePreviousOne) {
    skeleton->SetAnimation(0, "start", false);
    // A delay of 0 asks for the end of the entry before it, so the stored delay becomes 0.5, the
    // length of "start".
    const auto& queued = skeleton->AddAnimation(0, "stand", true, 0);
    EXPECT_FLOAT_EQ(queued.delay, 0.5f);
    Step(4);
    EXPECT_EQ(Current(), "start");
    // At 0.6 s the switch, due at 0.5 s, is 0.1 s in the past, so "stand" begins 0.1 s in.
    Step(2);
    EXPECT_EQ(Current(), "stand");
    EXPECT_NEAR(skeleton->Current(0)->trackTime, 0.1f, 1e-4f) << "the overshoot carries over";
    EXPECT_EQ(completions, (std::vector<std::string>{"0:start"}));
}

TEST_F(SkeletonGraphicTest, QueueDelaysAfterALoopAndOnAnEmptyTrack) {
    skeleton->SetAnimation(0, "stand", true);
    Step(13);  // 1.3 s into the loop: the next loop end is at 2.0 s
    EXPECT_NEAR(skeleton->AddAnimation(0, "dead", false, 0).delay, 2.0f, 1e-4f);
    // A negative delay is counted back from the end of the previous queued entry: "dead" lasts 0.8
    // s, less 0.2 s gives 0.6.
    EXPECT_NEAR(skeleton->AddAnimation(0, "start", false, -0.2f).delay, 0.6f, 1e-4f);
    EXPECT_EQ(skeleton->Queue(0).size(), 2u);

    skeleton->AddAnimation(1, "start", false, 0.3f);  // empty track: plays after its delay
    EXPECT_EQ(Current(1), "start");
    // The entry is current from the start, but its time stays at 0 during the 0.3 s delay; the
    // fourth frame is the first to advance it.
    Step(3);
    EXPECT_NEAR(skeleton->Current(1)->trackTime, 0.0f, 1e-4f);
    Step(1);
    EXPECT_NEAR(skeleton->Current(1)->trackTime, 0.1f, 1e-4f);
}

TEST_F(SkeletonGraphicTest, UnknownNamesAndMissingDataAreErrors) {
    EXPECT_THROW(skeleton->SetAnimation(0, "fly", false), AnimationNotFound);
    EXPECT_THROW(skeleton->AddAnimation(0, "fly", false, 0), AnimationNotFound);
    EXPECT_EQ(Current(), "-") << "a refused name leaves the track alone";
    // A bad track number is a different error from an unknown name, even though "stand" exists.
    EXPECT_THROW(skeleton->SetAnimation(-1, "stand", false), std::out_of_range);
    skeleton->SetData(nullptr);
    // Without data no name can be found, so the same exception covers this case.
    EXPECT_THROW(skeleton->SetAnimation(0, "stand", false), AnimationNotFound);
}

TEST_F(SkeletonGraphicTest, ClearSetupPoseRestartAndTimeScale) {
    skeleton->SetAnimation(0, "stand", true);
    skeleton->AddAnimation(0, "dead", false, 0);
    Step(5);
    // The count is compared with its earlier value, because setting up the component may already
    // have applied the pose.
    const int poses = skeleton->SetupPoseCount();
    skeleton->SetToSetupPose();
    EXPECT_EQ(skeleton->SetupPoseCount(), poses + 1);
    EXPECT_EQ(Current(), "stand") << "the setup pose does not stop the tracks";
    skeleton->Restart();
    EXPECT_FLOAT_EQ(skeleton->Current(0)->trackTime, 0.0f);
    skeleton->SetTimeScale(0.5f);
    // 4 frames of 0.1 s at the component's scale 0.5 give 0.2 s.
    Step(4);
    EXPECT_NEAR(skeleton->Current(0)->trackTime, 0.2f, 1e-4f);
    Time::SetTimeScale(2.0f);
    // The two scales multiply to 1, so two frames add a full 0.2 s and the track stands at 0.4 s.
    Step(2);  // game time x 2, the component's x 0.5
    EXPECT_NEAR(skeleton->Current(0)->trackTime, 0.4f, 1e-4f);
    // Clearing drops the queued "dead" along with the playing entry; otherwise it could still
    // start later.
    skeleton->ClearTracks();
    EXPECT_EQ(Current(), "-");
    EXPECT_TRUE(skeleton->Queue(0).empty());
}

TEST_F(SkeletonGraphicTest, ReplacedDataIsUsedAfterInitialize) {
    skeleton->SetAnimation(0, "stand", true);
    skeleton->SetData(Data("aura", "animation level1 0.4\n"));
    // Initialize drops the entry still playing from the old skeleton, and from here on only names
    // from the new data are accepted.
    skeleton->Initialize(true);
    EXPECT_EQ(Current(), "-");
    EXPECT_THROW(skeleton->SetAnimation(0, "stand", true), AnimationNotFound);
    skeleton->SetAnimation(0, "level1", false);
    Step(5);
    EXPECT_EQ(completions, (std::vector<std::string>{"0:level1"}));
    EXPECT_EQ(skeleton->Data()->Name(), "aura");
}

TEST_F(SkeletonGraphicTest, ADisabledSkeletonNeitherAdvancesNorDraws) {
    skeleton->GetRect().SetSizeDelta({100, 100});
    skeleton->SetAnimation(0, "stand", true);
    SoftwareTarget target(1080, 2160, 1.0f);
    // The shape is drawn straight after SetAnimation, without a frame in between, so the track
    // time is still 0 when the component is disabled.
    target.RenderScene();
    EXPECT_GT(target.PixelAt(540, 1080).r, 0.5f);
    skeleton->SetEnabled(false);
    // 0.5 s pass, yet the track keeps its entry at time 0, and the next render leaves the centre
    // dark.
    Step(5);
    EXPECT_FLOAT_EQ(skeleton->Current(0)->trackTime, 0.0f);
    target.RenderScene();
    EXPECT_LT(target.PixelAt(540, 1080).r, 0.1f);
}

TEST_F(SkeletonGraphicTest, TheLabelNamesTrackZerosAnimationAndTime) {
    EXPECT_EQ(skeleton->Label(), "setup pose");
    skeleton->SetAnimation(0, "dead", false);
    skeleton->SetAnimation(1, "stand", true);  // other tracks are not shown
    Step(4);
    EXPECT_EQ(skeleton->Label(), "dead 0.4 s");
    // The track has run for 1.4 s by now, but the label stops at the animation's length of 0.8 s.
    Step(10);
    EXPECT_EQ(skeleton->Label(), "dead 0.8 s") << "a finished entry shows its last pose";
    skeleton->SetAnimation(0, "stand", true);
    Step(13);
    EXPECT_EQ(skeleton->Label(), "stand 0.3 s") << "a looping entry shows the time within its loop";
    // The label switches to the pose although the looping entry is still on its track.
    skeleton->SetToSetupPose();
    EXPECT_EQ(skeleton->Label(), "setup pose");
    skeleton->SetData(nullptr);
    EXPECT_EQ(skeleton->Label(), "");
}

// Glyphs of the fixed-width backend are white blocks: the caption shows as a row of them across
// the bottom of the red shape, one block per printing character.
TEST_F(SkeletonGraphicTest, TheLabelIsDrawnInsideTheShape) {
    // The backend is shared by the whole process, so it is taken out again at the end of the test.
    TextBackend::SetCurrent(std::make_unique<FixedTextBackend>(8.0f, 16.0f));
    skeleton->GetRect().SetSizeDelta({100, 100});
    SoftwareTarget target(1080, 2160, 1.0f);
    // White pixels in a band of the shape (world rows, y up from the shape's bottom edge at 1030).
    const auto whiteIn = [&](int iFromY, int iToY) {
        int count = 0;
        for (int y = iFromY; y < iToY; ++y) {
            for (int x = 480; x < 600; ++x) {
                const Color c = target.PixelAt(x, 2159 - y);
                count += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f ? 1 : 0;
            }
        }
        return count;
    };
    skeleton->SetAnimation(0, "dead", false);
    // Half of the 0.8 s fade has passed, so the red is weaker and the later check asks for no more
    // than 0.3.
    Step(4);
    target.RenderScene();
    const int dead = whiteIn(1030, 1060);
    EXPECT_GT(dead, 0) << "the caption sits in the lower part of the shape";
    EXPECT_EQ(whiteIn(1070, 1130), 0) << "the rest of the shape is plain";
    EXPECT_GT(target.PixelAt(540, 2159 - 1100).r, 0.3f) << "the shape is still drawn (half faded)";
    // The process id in the name keeps test runs at the same time from writing to one file.
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                       ("platform_skeleton_label-" + std::to_string(::getpid()) + ".png");
    target.SavePng(path);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);

    skeleton->SetAnimation(0, "start", false);  // "start 0.0 s": one printing character more
    target.RenderScene();
    const int start = whiteIn(1030, 1060);
    // "dead 0.4 s" has 8 printing characters and "start 0.0 s" has 9. With equal blocks the white
    // counts stand as 8 to 9, and multiplying crosswise compares them without division.
    EXPECT_EQ(start * 8, dead * 9) << "dead: " << dead << ", start: " << start;
    TextBackend::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Platform
