/*
 * Feeds small skeleton texts to the SkeletonData parser and checks the result at three levels: the
 * parsed parts and tracks, the poses computed from them at chosen times, and the pixels a
 * SkeletonGraphic leaves in a SoftwareTarget. The pose tests need no scene, while the drawing
 * tests put one component on a canvas, step frames of 0.1 s and then render. A last test builds a
 * folder tree on disk and checks which copy of a skeleton file Resources finds. Tests that change
 * process-wide settings, such as the resource root, put them back before they end.
 */
#include "Core/HeadlessFixture.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Text/FixedTextBackend.h"
#include "Platform/Text/TextBackend.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;
using Property = SkeletonData::Property;

SkeletonDataPtr Parse(const std::string& iBody) {
    return SkeletonData::Parse("skeleton 1\nsize 100 100\n" + iBody, "fx", "fx.skel");
}

// One dot that moves right and fades during "dead" (1 s), and bobs during the looping "stand".
const char* kDot =
    "animation stand 1.0 show=pulse\n"
    "animation dead 1.0\n"
    "part dot shape=circle size=20x20 at=0,10 color=#FF0000\n"
    "part halo shape=ring size=60x60 pivot=0.5,0 rotate=15 scale=2,1 alpha=0.5\n"
    "track dead dot translate 0=0,0 1=100,0\n"
    "track dead dot alpha 0=1 0.5=1 1=0:in\n"
    "track dead dot tint 0=#FF0000 1=#0000FF\n"
    "track stand dot translate 0=0,0 0.5=0,40:out 1=0,0:step\n"
    "track stand dot scale 0.25=1 0.75=2,3:inout\n"
    "track stand dot rotate 0=0 1=90\n";

TEST(SkeletonPartsTest, PartsAndTheirSetupPose) {
    const SkeletonDataPtr data = Parse(kDot);
    ASSERT_TRUE(data->HasParts());
    ASSERT_EQ(data->Parts().size(), 2u);
    const SkeletonData::Part& halo = data->Parts()[1];
    EXPECT_EQ(halo.shape, SkeletonData::Shape::Ring);
    EXPECT_EQ(halo.pivot, Vec2(0.5f, 0.0f));
    EXPECT_EQ(halo.scale, Vec2(2, 1));
    EXPECT_FLOAT_EQ(halo.rotation, 15.0f);
    EXPECT_FLOAT_EQ(halo.alpha, 0.5f);
    EXPECT_EQ(halo.color, Color::White());
    // With no animation the setup pose comes back whatever the time, so the 0.3 has no effect.
    const SkeletonData::Pose setup = data->PoseAt(0, nullptr, 0.3f);
    EXPECT_EQ(setup.position, Vec2(0, 10));
    EXPECT_EQ(setup.color, Color::FromRgb(0xFF0000));
    // The names, durations and the old look stay as they were.
    EXPECT_FLOAT_EQ(data->FindAnimation("stand")->duration, 1.0f);
    EXPECT_EQ(data->FindAnimation("stand")->show, SkeletonData::Show::Pulse);
    // The three are translate, alpha and tint; the lines that start with "track stand" must not be
    // counted here.
    EXPECT_EQ(data->FindAnimation("dead")->tracks.size(), 3u);
}

// Keys hold before the first and after the last, ease the way into each key, and add to the setup.
TEST(SkeletonPartsTest, PosesFollowTheKeysAndTheirEasing) {
    // Each expected value is the setup value combined with an eased mix of the two keys around the
    // time. For "dead" at 0.75 the alpha is halfway from the key at 0.5 to the key at 1, "in"
    // squares that to 0.25, and 1 falls to 0.75. For "stand" at 0.1 the way to the key at 0.5 is
    // 0.2, "out" gives 1 - 0.8 * 0.8 = 0.36, and y is 10 + 14.4.
    const SkeletonDataPtr data = Parse(kDot);
    const auto* dead = data->FindAnimation("dead");
    const auto* stand = data->FindAnimation("stand");
    struct Case {
        const SkeletonData::Animation* animation;
        // May lie past the animation's duration, as 5.0 does for the 1 s "dead"; PoseAt then holds
        // the last keys and does not wrap.
        float time;
        Vec2 position;
        float alpha;
        Vec2 scale;
        float rotation;
    };
    const Case cases[] = {
        {dead, 0.0f, {0, 10}, 1.0f, {1, 1}, 0},
        {dead, 0.5f, {50, 10}, 1.0f, {1, 1}, 0},
        {dead, 0.75f, {75, 10}, 0.75f, {1, 1}, 0},  // "in": a quarter of the way at half the time
        {dead, 1.0f, {100, 10}, 0.0f, {1, 1}, 0},
        {dead, 5.0f, {100, 10}, 0.0f, {1, 1}, 0},
        {stand, 0.25f, {0, 10 + 40 * 0.75f}, 1.0f, {1, 1}, 22.5f},  // "out": three quarters at half
        {stand, 0.5f, {0, 50}, 1.0f, {1.5f, 2}, 45},                 // "inout": half at half
        {stand, 0.99f, {0, 50}, 1.0f, {2, 3}, 89.1f},                // "step" holds until its key
        {stand, 0.1f, {0, 10 + 40 * (1 - 0.8f * 0.8f)}, 1.0f, {1, 1}, 9},  // before the first scale key
    };
    for (const Case& c : cases) {
        // Adds the animation and time to a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.animation->name + " at " + std::to_string(c.time));
        const SkeletonData::Pose pose = data->PoseAt(0, c.animation, c.time);
        // Positions reach 100, so they get a wider float tolerance than alpha and scale, which
        // stay at 3 or below.
        EXPECT_NEAR(pose.position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(pose.position.y, c.position.y, 1e-3f);
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-4f);
        EXPECT_NEAR(pose.scale.x, c.scale.x, 1e-4f);
        EXPECT_NEAR(pose.scale.y, c.scale.y, 1e-4f);
        EXPECT_NEAR(pose.rotation, c.rotation, 1e-3f);
    }
    // The tint has no ease, so halfway from #FF0000 to #0000FF is an even mix: red 0.5 and blue
    // 0.5.
    const SkeletonData::Pose mid = data->PoseAt(0, dead, 0.5f);
    EXPECT_NEAR(mid.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(mid.color.b, 0.5f, 1e-3f);
    // A part without tracks keeps its setup pose in every animation.
    EXPECT_EQ(data->PoseAt(1, dead, 0.5f).position, Vec2(0, 0));
    // The halo has alpha 0.5 in its setup, so a default of 1 slipping in for untracked parts would
    // show here.
    EXPECT_FLOAT_EQ(data->PoseAt(1, dead, 0.5f).alpha, 0.5f);
}

TEST(SkeletonPartsTest, OldFilesParseAndPartsSurviveSerialize) {
    const SkeletonDataPtr old = SkeletonData::Parse(
        "skeleton 1\nsize 300 200\ncolor #112233\nanimation stand 1.0 show=pulse\nanimation dead 0.8 show=fade "
        "color=#FF6060\n",
        "old", "old.skel");
    // Text without part lines must still parse, keep its show mode and leave the track lists
    // empty.
    EXPECT_FALSE(old->HasParts());
    EXPECT_EQ(old->Size(), Vec2(300, 200));
    EXPECT_EQ(old->FindAnimation("dead")->show, SkeletonData::Show::Fade);
    EXPECT_TRUE(old->FindAnimation("dead")->tracks.empty());
    // The word must not appear anywhere in the output, so data without parts is written without
    // any part lines.
    EXPECT_EQ(old->Serialize().find("part"), std::string::npos);

    // The image part becomes the third one, index 2, and takes the round trip through a part kind
    // that kDot lacks.
    const SkeletonDataPtr data = Parse(std::string(kDot) + "part pic image=UI/Some/Picture size=30x40\n");
    // The file name differs from the first parse on purpose of comparison: the two serialized
    // texts must still be equal.
    const SkeletonDataPtr again = SkeletonData::Parse(data->Serialize(), "fx", "again.skel");
    ASSERT_EQ(again->Parts().size(), 3u);
    EXPECT_EQ(again->Parts()[2].shape, SkeletonData::Shape::Image);
    EXPECT_EQ(again->Parts()[2].image, "UI/Some/Picture");
    EXPECT_EQ(again->Serialize(), data->Serialize());
    for (const char* name : {"stand", "dead"}) {
        // For the "stand" translate track these times hit the first key, the "out" stretch and the
        // "step" stretch twice. The comparison is exact, so key values and eases must come through
        // the text without any rounding.
        for (float t : {0.0f, 0.3f, 0.6f, 0.99f}) {
            const auto a = data->PoseAt(0, data->FindAnimation(name), t);
            const auto b = again->PoseAt(0, again->FindAnimation(name), t);
            EXPECT_EQ(a.position, b.position) << name << " " << t;
            EXPECT_EQ(a.scale, b.scale) << name << " " << t;
            EXPECT_EQ(a.color, b.color) << name << " " << t;
        }
    }
}

TEST(SkeletonPartsTest, MalformedPartsAndTracksNameTheLine) {
    // Declares what a track line refers to, so that rows built on it fail for their own reason and
    // not for an unknown name. The two rows that give the track its own preamble show that both
    // the animation and the part must be declared before the track.
    const std::string head = "animation dead 1.0\npart dot shape=circle size=20x20\n";
    struct Case {
        std::string body;
        std::string message;
    };
    // Some rows sit right at a limit: two keys at the same 0.5 are refused, so times must strictly
    // increase, and with a duration of 1.0 both 2 and -1 fall outside the animation. A translate
    // value needs two numbers, so "0=5" is refused.
    const Case cases[] = {
        {"part a shape=hexagon\n", "unknown shape"},
        {"part a size=10x10\n", "needs shape= or image="},
        {"part a shape=ring size=0x10\n", "bad size"},
        {"part a shape=ring alpha=2\n", "bad alpha"},
        {"part a shape=ring wobble=1\n", "unknown option"},
        {"part a image=../secret\n", "bad image"},
        {head + "part dot shape=ring\n", "given twice"},
        {"track dead dot alpha 0=1\nanimation dead 1.0\n", "unknown animation"},
        {"animation dead 1.0\ntrack dead dot alpha 0=1\n", "unknown part"},
        {head + "track dead dot wiggle 0=1\n", "unknown property"},
        {head + "track dead dot alpha 0.5=1 0.5=0\n", "times must increase"},
        {head + "track dead dot alpha 0=1 2=0\n", "within the animation"},
        {head + "track dead dot alpha -1=1\n", "within the animation"},
        {head + "track dead dot translate 0=5\n", "bad translate"},
        {head + "track dead dot tint 0=red\n", "bad tint"},
        {head + "track dead dot alpha 0=1:bouncy\n", "unknown ease"},
        {head + "track dead dot alpha\n", "without keys"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.body);
            // Reached only when Parse did not throw; the loop then goes on with the remaining
            // rows.
            ADD_FAILURE() << "accepted: " << c.body;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // Checks that the message names the file and a line, but not which line number.
            EXPECT_NE(std::string(e.what()).find("fx.skel line "), std::string::npos) << e.what();
        }
    }
}

// A 100 x 100 skeleton in the middle of the 1080 x 2160 screen, frames of 0.1 s.
class SkeletonPartsDrawTest : public HeadlessFixture {
protected:
    // The base set-up has to run first, because the canvas and the object are created on top of
    // it. The rect has the same 100 x 100 as the size line Parse adds, and the tests read part
    // offsets as pixel offsets one to one.
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameObject* object = GameObject::Create("Effect", MakeCanvas());
        skeleton = object->AddComponent<SkeletonGraphic>();
        skeleton->GetRect().SetSizeDelta({100, 100});
    }
    // Gives the component its data, initializes it and steps one frame, so a render right after
    // this shows the setup pose. No animation is started here; tests call SetAnimation afterwards.
    void Use(const SkeletonDataPtr& iData) {
        skeleton->SetData(iData);
        skeleton->Initialize(true);
        Frames(1, 0.1f);
    }
    // Target pixel of a point relative to the skeleton's middle (world y up).
    Color At(float iX, float iY) const { return target.PixelAt(540 + static_cast<int>(iX), 1079 - static_cast<int>(iY)); }
    // The margins in these three predicates allow for slight blending, so the sampled points
    // should stay clear of a shape's edge. Dark stands for the black background, meaning nothing
    // was drawn there.
    static bool Red(Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }
    static bool Blue(Color c) { return c.b > 0.8f && c.r < 0.2f && c.g < 0.2f; }
    static bool Dark(Color c) { return c.r < 0.05f && c.g < 0.05f && c.b < 0.05f; }

    SkeletonGraphic* skeleton = nullptr;
    // Has the size of the screen, which is what the middle used in At, column 540 and row 1079,
    // relies on.
    SoftwareTarget target{1080, 2160, 1.0f};
};

TEST_F(SkeletonPartsDrawTest, PartsAreDrawnWhereTheirTracksPutThem) {
    // With pivot 0,0 the bar's box starts at its place and covers x 0 to 10 and y -100 to -90, so
    // its middle is (5, -95). A centred pivot would put the middle at (0, -100).
    Use(Parse("animation dead 1.0\nanimation stand 1.0\n"
              "part dot shape=circle size=20x20 color=#FF0000\n"
              "part bar shape=circle size=10x10 pivot=0,0 at=0,-100 color=#0000FF\n"
              "track dead dot translate 0=0,0 1=200,0\n"
              "track stand dot translate 0=0,0 1=0,200\n"
              "track stand bar scale 0=1 1=9\n"));
    target.RenderScene();
    EXPECT_TRUE(Red(At(0, 0))) << "the setup pose before anything plays";
    EXPECT_TRUE(Blue(At(5, -95))) << "the pivot (bottom left) sits at the part's place";
    EXPECT_TRUE(Dark(At(-5, -95)));

    skeleton->SetAnimation(0, "dead", false);
    // Five frames make 0.5 s, half of the 200 units.
    Frames(5, 0.1f);
    target.RenderScene();
    EXPECT_TRUE(Red(At(100, 0)));
    EXPECT_TRUE(Dark(At(0, 0)));
    // Now 1.5 s have passed in a 1 s animation that does not loop.
    Frames(10, 0.1f);
    target.RenderScene();
    EXPECT_TRUE(Red(At(200, 0))) << "a finished entry holds its last pose";

    skeleton->SetAnimation(0, "stand", true);
    // At 0.2 s the dot is at 0.2 * 200 = 40, and the bar's scale is 1 + 0.2 * 8 = 2.6. Its circle
    // then has radius 13 around (13, -87), which takes in (20, -80); grown about its own middle it
    // would not reach that point.
    Frames(12, 0.1f);  // 1.2 s: 0.2 s into the second loop
    target.RenderScene();
    EXPECT_TRUE(Red(At(0, 40))) << "a looping entry wraps";
    EXPECT_TRUE(Blue(At(20, -80))) << "scaled about its pivot: " << At(20, -80).b;
    EXPECT_TRUE(Dark(At(-5, -80)));

    // The component's own transform and colour apply to every part.
    skeleton->GetRect().SetLocalScale({2, 2, 2});
    // No frame is stepped before the render, so the pose stays at 0.2 s and only the component's
    // scale and colour change. The dot moves from y 40 to 80 with radius 20, which leaves (0, 40)
    // empty.
    skeleton->SetColor(Color(1, 1, 1, 0.5f));
    target.RenderScene();
    EXPECT_TRUE(Dark(At(0, 40)));
    const Color half = At(0, 80);
    EXPECT_NEAR(half.r, 0.5f, 0.05f) << "half the alpha over black";
}

TEST_F(SkeletonPartsDrawTest, ShapesAndPicturesFillTheirBoxesWithoutACaption) {
    TextBackend::SetCurrent(std::make_unique<FixedTextBackend>(8.0f, 16.0f));
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("skeleton-parts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Pics");
    {
        // Makes the picture on the spot: the clear colour fills an 8 x 8 target before the
        // skeleton has any data. Parts name the saved file without its extension.
        SoftwareTarget green(8, 8, 1.0f);
        green.RenderScene(Color::FromRgb(0x00FF00));
        green.SavePng(root / "Pics" / "Green.png");
    }
    // The root is shared by the whole process and goes back at the end. The checks in between are
    // EXPECTs, so a failed one does not skip the restoring.
    const std::filesystem::path oldRoot = Resources::Root();
    Resources::SetRoot(root);
    Use(Parse("animation dead 1.0\n"
              "part pic image=Pics/Green size=40x40 at=-200,0\n"
              "part gone image=Pics/Missing size=40x40 at=-100,0\n"
              "part ring shape=ring size=80x80 color=#FF0000\n"
              "part star shape=star size=80x80 at=200,0 color=#FF0000\n"
              "part streak shape=streak size=120x30 at=0,200 color=#0000FF\n"
              "part glow shape=glow size=80x80 at=0,-200 color=#FF0000\n"));
    // "dead" has no tracks here, so every part stays at its setup place while the animation plays.
    skeleton->SetAnimation(0, "dead", false);
    Frames(3, 0.1f);
    target.RenderScene();
    EXPECT_GT(At(-200, 0).g, 0.9f) << "the picture";
    EXPECT_TRUE(Dark(At(-100, 0))) << "a missing picture draws nothing";
    // The ring's outer radius is 40, so x 36 lies 4 pixels inside its edge.
    EXPECT_GT(At(36, 0).r, 0.9f) << "the ring's band";
    EXPECT_TRUE(Dark(At(0, 0))) << "the ring's hole";
    EXPECT_TRUE(Red(At(200, 0))) << "the star's middle";
    EXPECT_TRUE(Red(At(220, 0))) << "a ray of the star";
    // About 24 pixels from the star's middle against 20 for the point before, so it is the
    // direction that decides: off the ray there is nothing.
    EXPECT_TRUE(Dark(At(222, 9))) << "between two rays";
    EXPECT_TRUE(Blue(At(0, 200)));
    // Inside the streak's 120 x 30 box, 4 pixels from its right side and 3 from its top, so a
    // plain rectangle would fail.
    EXPECT_TRUE(Dark(At(56, 212))) << "the streak narrows to its ends";
    EXPECT_GT(At(0, -200).r, At(20, -200).r + 0.2f) << "the glow fades outward";
    // 45 below the glow's middle, past its radius of 40.
    EXPECT_TRUE(Dark(At(0, -245)));
    // Data with parts has no caption: nothing white along the bottom of the box.
    int white = 0;
    // Covers the bottom quarter of the 100 x 100 box. The red ring passes through it, so a pixel
    // counts as white only when all three channels are high.
    for (int y = -50; y < -25; ++y) {
        for (int x = -50; x < 50; ++x) {
            const Color c = At(static_cast<float>(x), static_cast<float>(y));
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f ? 1 : 0;
        }
    }
    EXPECT_EQ(white, 0);
    const std::filesystem::path shot = root / "parts.png";
    target.SavePng(shot);
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    // The root is switched back before the folder it pointed to is deleted.
    Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(root);
    TextBackend::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Platform

namespace Platform {
namespace {

// The generated skeletons sit beside the stand-ins and win over them, but not over real files.
TEST(SkeletonLookupTest, TheAnimFolderComesAfterTheSoundAndBeforeTheStandIns) {
    namespace fs = std::filesystem;
    const fs::path base = fs::path(::testing::TempDir()) / ("skeleton-lookup-" + std::to_string(::getpid()));
    // Every file gets the same text, so the path returned by Find is what tells the copies apart.
    const std::string skel = "skeleton 1\nanimation dead 0.8\n";
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before any lookup.
    auto write = [&](const fs::path& iFile) {
        fs::create_directories(iFile.parent_path());
        std::ofstream(iFile) << skel;
    };
    for (const char* folder : {"anim", "standins"}) write(base / folder / "Spine" / "Fx.skel");
    write(base / "anim" / "Spine" / "Real.skel");
    write(base / "assets" / "Spine" / "Real.skel");
    write(base / "standins" / "Spine" / "Only.skel");
    const fs::path oldRoot = Resources::Root();
    const fs::path oldOverlay = Resources::Overlay();
    const fs::path oldArt = Resources::Art();
    const fs::path oldSound = Resources::Sound();
    const fs::path oldAnim = Resources::Anim();
    Resources::SetRoot(base / "assets");
    Resources::SetOverlay(base / "standins");
    // SetAnim has not been called with this path; it follows from the root and overlay set just
    // above.
    EXPECT_EQ(Resources::Anim(), base / "anim");
    EXPECT_EQ(Resources::Find(Resources::Kind::SkeletonData, "Spine/Fx"), base / "anim" / "Spine" / "Fx.skel");
    EXPECT_EQ(Resources::Find(Resources::Kind::SkeletonData, "Spine/Real"), base / "assets" / "Spine" / "Real.skel");
    EXPECT_EQ(Resources::Find(Resources::Kind::SkeletonData, "Spine/Only"), base / "standins" / "Spine" / "Only.skel");
    Resources::SetAnim({});
    EXPECT_EQ(Resources::Find(Resources::Kind::SkeletonData, "Spine/Fx"), base / "standins" / "Spine" / "Fx.skel");
    // Root and overlay go back first, since setting them can change the anim folder; the saved
    // value set after them has the last word.
    Resources::SetRoot(oldRoot);
    Resources::SetOverlay(oldOverlay);
    Resources::SetArt(oldArt);
    Resources::SetSound(oldSound);
    Resources::SetAnim(oldAnim);
    fs::remove_all(base);
}

}  // namespace
}  // namespace Platform
