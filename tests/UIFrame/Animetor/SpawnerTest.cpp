// The self-contained effect objects and their spawners, from the shipped templates: floating
// texts, sounds, skeletal animations and moving animations, the child-count limits and how each
// object ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "AnimetorFixture.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/App/App.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Templates.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Picture.h"
#include "UIFrame/Animetor/IndieAnimeCtrler.h"
#include "UIFrame/Animetor/IndieAudioCtrler.h"
#include "UIFrame/Animetor/IndieMoveAnimeCtrler.h"
#include "UIFrame/Animetor/TextAnimator.h"

namespace AnimetorTest {
namespace {

namespace Cmn = Velmont::CmnFuncForUI;
using Platform::Handle;
using Platform::Vec3;

// Stand-ins of the build: a 0.2 s clip and a skeleton with "stand" (1 s) and "dead" (0.8 s).
constexpr const char* kClip = "Chess/PickChess";
// Create calls pass this name without a folder; the tests that load the same data themselves put
// "Spine/" before it.
constexpr const char* kSkeleton = "Battle/bachang_SkeletonData";

using SpawnerTest = AnimetorFixture;

// --- Floating text

TEST_F(SpawnerTest, FloatingTextIsPlacedShownRisesFadesAndGoes) {
    // The last two arguments are the time on screen, 2 s, and the scale, 1.5. The whole life is
    // checked against these two numbers: full alpha until 1.5 s, then a fade over the last half
    // second.
    Platform::GameObject* panel = Platform::GameObject::Create("Panel", canvas);
    Cmn::CreateInfo("Not enough gold", panel, Vec3{270, 540, 0}, 2.0f, 1.5f);
    ASSERT_EQ(panel->ChildCount(), 1);
    Platform::GameObject* info = panel->GetChild(0);
    // The handle turns false once the object is destroyed, so the end can be checked without
    // touching a raw pointer that no longer points at anything.
    Handle<Platform::GameObject> handle(info);
    auto* animator = info->GetComponent<TextAnimator>();
    ASSERT_NE(animator, nullptr);
    const Platform::Text* content = animator->Content.Get();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetText(), "Not enough gold");
    EXPECT_EQ(info->GetRect().Position(), Vec3(270, 540, 0));
    EXPECT_EQ(info->GetRect().LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
    const Platform::CanvasGroup* group = animator->CG.Get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 1.0f);

    // The frame after it starts, the box fits the text.
    Frames(1);
    // The box is sized from the text's preferred size plus a margin: WidthPlus across and a fixed
    // 50 down. This needs a frame to have run, so the size is not checked right after creation.
    EXPECT_FLOAT_EQ(info->GetRect().Width(), content->PreferredWidth() + static_cast<float>(animator->WidthPlus));
    EXPECT_FLOAT_EQ(info->GetRect().Height(), content->PreferredHeight() + 50.0f);
    EXPECT_GT(content->PreferredWidth(), 0.0f);

    // 100 px/s of world pixels, whatever the canvas scale; the fade starts at 1.5 s.
    Frames(94);  // 1.484 s
    // A frame is 1/64 s, so each one lifts the text by 1.5625 px. After 95 frames that makes
    // 148.4375 px, which puts y at 688.4375.
    EXPECT_FLOAT_EQ(info->GetRect().Position().y, 540.0f + 95 * 100.0f * kFrame);
    EXPECT_EQ(group->Alpha(), 1.0f);
    Frames(1);  // 1.5 s
    // The frame that reaches 1.5 s already takes its first step of the fade. Alpha falls by 2 a
    // second, 2/64 a frame, leaving 0.96875 here.
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f - 2.0f * kFrame);
    Frames(31);  // 1.984 s: the last frame it shows
    ASSERT_TRUE(handle);
    // Frame 96 took the first fade step and frame 127 takes the 32nd: 1 - 32 x 2/64 = 0. The
    // tolerance covers the rounding of 32 subtractions.
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-5f);
    // 127 frames of 1.5625 px give 198.4375 px, one frame short of the full 200, so the tolerance
    // is one frame's rise plus a little for rounding.
    EXPECT_NEAR(info->GetRect().Position().y - 540.0f, 200.0f, 100.0f * kFrame + 1e-3f);
    Frames(1);  // 2 s
    EXPECT_FALSE(handle);
    EXPECT_EQ(panel->ChildCount(), 0);
}

TEST_F(SpawnerTest, FloatingTextIsALegibleDarkBoxAroundLightText) {
    Platform::GameObject* panel = Platform::GameObject::Create("Panel", canvas);
    panel->GetRect().StretchToParent();
    // The backdrop must count as neither dark nor light in the pixel tests below. Its channels are
    // about 0.35, 0.56 and 0.82: their sum of 1.73 is well over the dark limit of 0.9, and its red
    // is well under the light limit of 0.8.
    panel->AddComponent<Platform::Image>()->SetColor(Platform::Color::FromRgb(0x5A8FD0));
    Cmn::CreateInfo("金币不足，请稍后再试", panel, Vec3{270, 540, 0}, 2.0f, 1.0f);
    Frames(2);
    const Platform::GameObject* info = panel->GetChild(0);
    const Platform::RectF box = info->GetRect().WorldCorners().Bounds();
    // Half a design unit a pixel: the text box is hundreds of units wide but fits the screen.
    EXPECT_GT(box.width, 150.0f);
    EXPECT_LT(box.XMax(), 540.0f);
    EXPECT_GT(box.x, 0.0f);

    // The process id in the name keeps test processes that run side by side from overwriting each
    // other's picture.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmont-info-" + std::to_string(::getpid()) + ".png");
    Platform::App::SaveFramePNG(file, 1.0f);
    const PlatformTest::Picture picture(file, 1.0f);
    // The file is removed before the assert, so a picture that fails to load leaves nothing behind
    // in the temporary folder.
    std::filesystem::remove(file);
    ASSERT_TRUE(picture.Loaded());
    auto dark = [](Platform::Color c) { return c.r + c.g + c.b < 0.9f; };
    auto light = [](Platform::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    const int area = static_cast<int>(box.width * box.height);
    // Mostly dark inside, with light glyphs; the backdrop shows around it.
    EXPECT_GT(picture.Count(box, dark), area / 2);
    EXPECT_GT(picture.Count(box, light), area / 50);
    // The strip is 20 px deep and starts 4 px past the box, which keeps the box's own edge out of
    // the count. A single dark pixel here would mean that the box spills over its bounds.
    EXPECT_EQ(picture.Count({box.x, box.YMax() + 4, box.width, 20}, dark), 0);
}

// --- Self-contained sound

TEST_F(SpawnerTest, DelayedSoundPlaysAfterItsWaitAndGoesAfterLengthPlusWaitPlusATenth) {
    Platform::GameObject* parent = ParentWithChildren(0);
    // The last two arguments are the wait and the volume. The object's life is length + wait + 0.1
    // s = 1.0 + 0.5 + 0.1 = 1.6 s, which falls between frame 102 (1.594 s) and frame 103 (1.609
    // s).
    Cmn::CreateAudio(parent, Tone("second", 1.0f), false, 0.5f, 0.5f);
    ASSERT_EQ(parent->ChildCount(), 1);
    Handle<Platform::GameObject> sound(parent->GetChild(0));
    Frames(31);  // 0.484 s
    // The object exists from the call on, but nothing is played until frame 32 completes the half
    // second.
    EXPECT_TRUE(Audio().Plays().empty());
    Frames(1);  // 0.5 s
    ASSERT_EQ(Audio().Plays().size(), 1u);
    EXPECT_EQ(Audio().Plays()[0].clip, "second");
    // main 80 x 0.5 x effects 50 / 10000
    EXPECT_FLOAT_EQ(Audio().Plays()[0].volume, 0.2f);
    EXPECT_FALSE(Audio().Plays()[0].loop);
    Frames(70);  // 1.594 s
    EXPECT_TRUE(sound);
    Frames(1);  // 1.609 s
    EXPECT_FALSE(sound);
}

TEST_F(SpawnerTest, LoopingSoundIsCutAfterOneLength) {
    Platform::GameObject* parent = ParentWithChildren(0);
    // Looping does not lengthen the life: 0.25 s + no wait + 0.1 s = 0.35 s, so frame 22 is the
    // last one with the sound and frame 23 destroys it.
    Cmn::CreateAudio(parent, Tone("loop", 0.25f), true, 0.0f, 1.0f);
    Handle<Platform::GameObject> sound(parent->GetChild(0));
    // Without a wait the sound starts inside the call, before any frame has run.
    ASSERT_EQ(Audio().Plays().size(), 1u);
    EXPECT_TRUE(Audio().Plays()[0].loop);
    const Platform::AudioSource* player = sound->GetComponent<Platform::AudioSource>();
    Frames(22);  // 0.344 s
    EXPECT_TRUE(player->IsPlaying());
    Frames(1);  // 0.359 s
    EXPECT_FALSE(sound);
    Frames(1);
    // The player component went with its object, so the voice is looked up by the id kept in the
    // play record. One more frame runs before the check.
    EXPECT_FALSE(Audio().IsPlaying(Audio().Plays()[0].voice));
}

TEST_F(SpawnerTest, SoundsStopAtMoreThanThreeChildren) {
    struct LimitCase {
        int children;
        bool created;
    };
    // The cases sit on both sides of the limit. A parent with 3 children still takes a fourth,
    // while one that already has 4 is refused.
    for (const LimitCase& c : {LimitCase{0, true}, LimitCase{3, true}, LimitCase{4, false}, LimitCase{8, false}}) {
        SCOPED_TRACE(c.children);
        Audio().ClearRecords();
        Platform::GameObject* byPath = ParentWithChildren(c.children);
        Cmn::CreateAudio(byPath, kClip, false, 0.0f, 1.0f);
        EXPECT_EQ(byPath->ChildCount(), c.children + (c.created ? 1 : 0));
        // The overload that takes a clip gets a parent of its own, because the sound just made by
        // path would already have raised the first parent's count.
        Platform::GameObject* byClip = ParentWithChildren(c.children);
        Cmn::CreateAudio(byClip, Tone("tone", 0.2f), false, 0.0f, 1.0f);
        EXPECT_EQ(byClip->ChildCount(), c.children + (c.created ? 1 : 0));
        // Both overloads add to the same records, so an allowed case shows two plays. The records
        // are cleared at the top of each round to keep this count per case.
        EXPECT_EQ(Audio().Plays().size(), c.created ? 2u : 0u);
    }
}

TEST_F(SpawnerTest, SoundThatNamesNoClipLeavesNothingAndRaisesNothing) {
    // With one child the parent is far below the limit, so it is the missing clip and not the
    // child count that stops the sound. The child already there must survive the failed call.
    Platform::GameObject* parent = ParentWithChildren(1);
    EXPECT_NO_THROW(Cmn::CreateAudio(parent, "Nowhere/NoSuchClip", false, 0.0f, 1.0f));
    EXPECT_NO_THROW(Cmn::CreateAudio(parent, Platform::AudioClipPtr(), false, 0.0f, 1.0f));
    EXPECT_EQ(parent->ChildCount(), 1);
    // A frame runs so that anything the failed calls had put off would show up as a child, a play
    // or an error.
    Frames(1);
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_TRUE(Audio().Plays().empty());
    EXPECT_TRUE(errors.empty());
}

// --- Self-contained animation

TEST_F(SpawnerTest, AnimationPlaysDeadAtItsPositionWithItsSoundAndGoesAfterItsTime) {
    Platform::GameObject* parent = ParentWithChildren(0);
    // After the two names come the loop flag, the time until it is destroyed, the force flag, the
    // wait and the volume. Unlike a sound's life, the 1 s here gets no extra tenth: frame 63 still
    // shows the object and frame 64 removes it.
    Cmn::CreateAnime(parent, Vec3{200, 300, 0}, kSkeleton, kClip, true, 1.0f, false, 0.0f, 0.5f);
    ASSERT_EQ(parent->ChildCount(), 1);
    Platform::GameObject* object = parent->GetChild(0);
    Handle<Platform::GameObject> handle(object);
    EXPECT_EQ(object->GetRect().Position(), Vec3(200, 300, 0));
    const auto* ctrl = object->GetComponent<IndieAnimeCtrler>();
    const Platform::SkeletonGraphic* animator = ctrl->Animator.Get();
    EXPECT_EQ(animator->Data(), Platform::Resources::Load<Platform::SkeletonData>(std::string("Spine/") + kSkeleton));
    ASSERT_NE(animator->Current(0), nullptr);
    EXPECT_EQ(animator->Current(0)->animation, "dead");
    // The one loop flag reaches both the animation and its sound.
    EXPECT_TRUE(animator->Current(0)->loop);
    ASSERT_EQ(Audio().Plays().size(), 1u);
    EXPECT_TRUE(Audio().Plays()[0].loop);
    EXPECT_FLOAT_EQ(Audio().Plays()[0].volume, 0.2f);
    Frames(63);
    EXPECT_TRUE(handle);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(SpawnerTest, AnimationWaitsBeforePlayingAndStaysWithoutADestroyTime) {
    Platform::GameObject* parent = ParentWithChildren(0);
    // The wait of 0.25 s is 16 frames: after 15 neither the animation nor the sound has begun, and
    // both start on the next. The destroy time of 0 means the object does not end itself.
    Cmn::CreateAnime(parent, Vec3{200, 300, 0}, kSkeleton, kClip, false, 0.0f, false, 0.25f, 1.0f);
    Platform::GameObject* object = parent->GetChild(0);
    const Platform::SkeletonGraphic* animator = object->GetComponent<IndieAnimeCtrler>()->Animator.Get();
    Frames(15);
    EXPECT_EQ(animator->Current(0), nullptr);
    EXPECT_TRUE(Audio().Plays().empty());
    Frames(1);
    ASSERT_NE(animator->Current(0), nullptr);
    EXPECT_EQ(animator->Current(0)->animation, "dead");
    EXPECT_FALSE(animator->Current(0)->loop);
    EXPECT_EQ(Audio().Plays().size(), 1u);
    // More than 3 s pass after the start, far longer than the 0.8 s of "dead", and the object is
    // still there. Whoever passes no destroy time has to remove it.
    Frames(200);
    EXPECT_EQ(parent->ChildCount(), 1);
}

TEST_F(SpawnerTest, AnimationLimitsAndItsSoundByTheChildCount) {
    struct LimitCase {
        int children;
        bool forced;
        bool created;
        bool sounds;  // only while fewer than 4 children, the new one included
    };
    // Two limits act apart. Creation stops at more than 5 children unless forced; sound needs
    // fewer than 4 with the new one counted. So 2 children become 3 and sound, while 3 become 4
    // and stay silent. Forcing lifts the first limit but not the second, as the case of 6 forced
    // shows.
    const LimitCase cases[] = {
        {0, false, true, true},  {2, false, true, true},  {3, false, true, false}, {5, false, true, false},
        {6, false, false, false}, {6, true, true, false}, {8, true, true, false},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.children) + (c.forced ? " forced" : ""));
        Audio().ClearRecords();
        Platform::GameObject* parent = ParentWithChildren(c.children);
        Cmn::CreateAnime(parent, Vec3{100, 100, 0}, kSkeleton, kClip, false, 0.5f, c.forced, 0.0f, 1.0f);
        ASSERT_EQ(parent->ChildCount(), c.children + (c.created ? 1 : 0));
        EXPECT_EQ(Audio().Plays().size(), c.sounds ? 1u : 0u);
        if (!c.created) continue;
        const auto* ctrl = LastChild(parent)->GetComponent<IndieAnimeCtrler>();
        EXPECT_EQ(ctrl->playAudio, c.sounds);
        // An animation that is denied its sound must still play.
        ASSERT_NE(ctrl->Animator->Current(0), nullptr);
        EXPECT_EQ(ctrl->Animator->Current(0)->animation, "dead");
    }
}

TEST_F(SpawnerTest, AnimationThatCannotLoadLeavesNothingAndRaisesNothing) {
    struct FailCase {
        const char* anime;
        const char* audio;
        float delay;
    };
    // The call is forced and the parent holds one child, so the child limit cannot be what refuses
    // these. The second case shows that a missing sound is enough to give up an animation whose
    // skeleton loads.
    const FailCase cases[] = {
        {"Nowhere/NoSuchSkeleton", "", 0.0f},
        {kSkeleton, "Nowhere/NoSuchClip", 0.0f},
        // A waiting animation fails at once too, not later where nobody cleans up.
        {"Nowhere/NoSuchSkeleton", kClip, 0.5f},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(std::string(c.anime) + " " + c.audio);
        Platform::GameObject* parent = ParentWithChildren(1);
        EXPECT_NO_THROW(Cmn::CreateAnime(parent, Vec3{}, c.anime, c.audio, false, 1.0f, true, c.delay, 1.0f));
        EXPECT_EQ(parent->ChildCount(), 1);
    }
    // 40 frames is 0.625 s, past the 0.5 s wait of the last case, so a delayed start that had
    // survived would play or report an error by now.
    Frames(40);
    EXPECT_TRUE(Audio().Plays().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpawnerTest, AnimationPlayerSwitchesDataAndAnimations) {
    Platform::GameObject* object = Platform::Instantiate(std::string_view("Prefabs/Common/IndieAnime"), canvas);
    // The object is moved off its origin first, so that the reset to zero made by InitPlayer can
    // be seen.
    object->GetRect().SetAnchoredPosition({40, 50});
    auto* ctrl = object->GetComponent<IndieAnimeCtrler>();
    const auto data = Platform::Resources::Load<Platform::SkeletonData>(std::string("Spine/") + kSkeleton);
    ctrl->InitPlayer(data, "stand", true);
    EXPECT_EQ(object->GetRect().LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(ctrl->Animator->Current(0)->animation, "stand");
    EXPECT_TRUE(ctrl->Animator->Current(0)->loop);
    // The overload without data keeps the skeleton already set. The pose counter must grow by
    // exactly one, showing that the switch returns to the setup pose once before the new animation
    // runs.
    const int poses = ctrl->Animator->SetupPoseCount();
    ctrl->InitPlayer("dead", false);
    EXPECT_EQ(ctrl->Animator->SetupPoseCount(), poses + 1);
    EXPECT_EQ(ctrl->Animator->Current(0)->animation, "dead");
    // InitPlayer lets the exception out, whereas the Create calls above swallow a failed load.
    // Code that calls the player directly has to be ready for it.
    EXPECT_THROW(ctrl->InitPlayer("no_such_animation", false), Platform::AnimationNotFound);
}

// --- Moving animation

class MoveAnimeTest : public AnimetorFixture {
protected:
    // Returns the component of the parent's last child, where a new object is added, or null when
    // there is no child or it has no such component.
    IndieMoveAnimeCtrler* Flying(Platform::GameObject* iParent) {
        Platform::GameObject* object = LastChild(iParent);
        return object != nullptr ? object->GetComponent<IndieMoveAnimeCtrler>() : nullptr;
    }
    int shakes = 0;
    Cmn::MethodSimple Shake() {
        // The callback holds a pointer to the fixture, so it must not be run after the test has
        // ended.
        return [this] { ++shakes; };
    }
};

TEST_F(MoveAnimeTest, FliesToItsEndThenPlaysDeadCallsBackOnceAndGoes) {
    Platform::GameObject* parent = ParentWithChildren(0);
    // 1600 px/s is 25 px a frame. The 0.5 s after it counts from the arrival, not from the start,
    // and the final 0.5 is the volume of both sounds.
    Cmn::CreateMoveAnime(parent, Vec3{100, 100, 0}, Vec3{100, 900, 0}, kSkeleton, kClip, "Battle/Attack", 1600.0f,
                         0.5f, Shake(), false, 0.5f);
    IndieMoveAnimeCtrler* move = Flying(parent);
    ASSERT_NE(move, nullptr);
    Platform::GameObject* object = move->GetGameObject();
    Handle<Platform::GameObject> handle(object);
    EXPECT_EQ(object->GetRect().Position(), Vec3(100, 100, 0));
    // The turn is measured from the +x axis: this flight goes straight along +y, which is 90
    // degrees.
    EXPECT_FLOAT_EQ(object->GetRect().RotationZ(), 90.0f);
    EXPECT_EQ(move->Animator->Current(0)->animation, "stand");
    EXPECT_TRUE(move->Animator->Current(0)->loop);
    ASSERT_EQ(Audio().Plays().size(), 1u);
    EXPECT_TRUE(Audio().Plays()[0].loop);
    EXPECT_FLOAT_EQ(Audio().Plays()[0].volume, 0.2f);
    // The flight takes under half a second, so this limit does not come into play here; the slow
    // flight below ends at 2.5 s.
    EXPECT_EQ(move->lastTime, 2.5f);
    EXPECT_TRUE(move->activeFlag);

    // 25 px a frame over 800 px: within 50 px after 30 frames.
    Frames(29);
    // 29 frames cover 725 of the 800 px. The 75 px left are still outside the 50 px that count as
    // arrival; the next step leaves exactly 50 and ends the flight.
    EXPECT_FLOAT_EQ(object->GetRect().Position().y, 100.0f + 29 * 25.0f);
    EXPECT_EQ(shakes, 0);
    Frames(1);
    EXPECT_EQ(shakes, 1);
    EXPECT_FALSE(move->activeFlag);
    EXPECT_EQ(move->Animator->Current(0)->animation, "dead");
    EXPECT_FALSE(move->Animator->Current(0)->loop);
    ASSERT_EQ(Audio().Plays().size(), 2u);
    // The second play is the arrival sound. Comparing clip pointers works because loading the same
    // path again gives the same clip.
    EXPECT_EQ(Audio().Plays()[1].clipPtr, Platform::Resources::Load<Platform::AudioClip>("AudioClips/Battle/Attack"));
    EXPECT_FALSE(Audio().Plays()[1].loop);
    EXPECT_FLOAT_EQ(Audio().Plays()[1].volume, 0.2f);
    const float arrivedY = object->GetRect().Position().y;
    Frames(31);
    ASSERT_TRUE(handle);
    // The object stays where it arrived while "dead" plays, for 31 of the 32 frames in its half
    // second.
    EXPECT_EQ(object->GetRect().Position().y, arrivedY);
    Frames(1);  // 0.5 s after arrival
    EXPECT_FALSE(handle);
    // The callback came with the arrival, and destroying the object must not run it a second time.
    EXPECT_EQ(shakes, 1);
}

TEST_F(MoveAnimeTest, SlowFlightEndsAtMaxTimeWithoutSounds) {
    Platform::GameObject* parent = ParentWithChildren(0);
    // At 100 px/s the flight covers only 250 of its 1000 px in 2.5 s, so the time limit ends it
    // and not the distance. The callback still comes, on frame 160.
    Cmn::CreateMoveAnime(parent, Vec3{0, 0, 0}, Vec3{1000, 0, 0}, kSkeleton, "", "", 100.0f, 0.0f, Shake(), false,
                         1.0f);
    IndieMoveAnimeCtrler* move = Flying(parent);
    Handle<Platform::GameObject> handle(move->GetGameObject());
    Frames(159);
    EXPECT_EQ(shakes, 0);
    Frames(1);  // 2.5 s
    EXPECT_EQ(shakes, 1);
    // With no time to stay after the end, the object goes one frame after the callback.
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Audio().Plays().empty());
}

TEST_F(MoveAnimeTest, FlightThatCannotLoadIsDestroyedWithoutCallingBack) {
    for (const char* sound : {"", "Nowhere/NoSuchClip"}) {
        SCOPED_TRACE(sound);
        Platform::GameObject* parent = ParentWithChildren(0);
        // One round breaks the skeleton and the other the arrival sound, so either failure alone
        // is shown to stop the flight.
        const char* anime = *sound == '\0' ? "Nowhere/NoSuchSkeleton" : kSkeleton;
        // Start and end are the same point, so a flight that did get created would arrive almost
        // at once and call back within the 5 frames run below.
        EXPECT_NO_THROW(Cmn::CreateMoveAnime(parent, Vec3{0, 0, 0}, Vec3{0, 0, 0}, anime, "", sound, 1000.0f, 0.0f,
                                             Shake(), true, 1.0f));
        EXPECT_EQ(parent->ChildCount(), 0);
    }
    Frames(5);
    EXPECT_EQ(shakes, 0);
    EXPECT_TRUE(Audio().Plays().empty());
}

TEST_F(MoveAnimeTest, MovingAnimationsStopAtMoreThanFiveChildrenUnlessForced) {
    struct LimitCase {
        int children;
        bool forced;
        bool created;
    };
    // The limit is the same as for standing animations: a parent with 5 children takes a sixth,
    // one with 6 refuses unless forced. These calls also show that a null callback is accepted at
    // creation.
    for (const LimitCase& c : {LimitCase{5, false, true}, LimitCase{6, false, false}, LimitCase{6, true, true}}) {
        SCOPED_TRACE(c.children);
        Platform::GameObject* parent = ParentWithChildren(c.children);
        Cmn::CreateMoveAnime(parent, Vec3{0, 0, 0}, Vec3{500, 0, 0}, kSkeleton, "", "", 1000.0f, 0.0f, nullptr,
                             c.forced, 1.0f);
        EXPECT_EQ(parent->ChildCount(), c.children + (c.created ? 1 : 0));
    }
}

}  // namespace
}  // namespace AnimetorTest
