/*
 * Plays a six-picture clip on a raw image and checks which picture is up after a given number of
 * simulated 0.1 s updates. The fixture puts image and player on one object, links them, loads the
 * clip and counts end events in a shared counter. Play alone shows nothing: the next update brings
 * picture 0, so after n updates the picture index is n - 1.
 */
#include "Core/HeadlessFixture.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/RawImage.h"
#include "Platform/Video/VideoPlayer.h"

#include <SDL.h>

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;

// A 6-frame clip at 10 fps (0.6 s) shown on a raw image; frames of 0.1 s.
class VideoPlayerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameObject* panel = GameObject::Create("VideoPanel", MakeCanvas());
        screen = panel->AddComponent<RawImage>();
        player = panel->AddComponent<VideoPlayer>();
        player->SetTarget(screen);
        player->SetClip(VideoClip::Parse("frames=6\nfps=10\nsize=32x16\n", "Intro", "Intro.video"));
        player->OnEnd().Add([this] { ++ends; });
        Frames(1, 0.1f);
    }
    VideoPlayer* player = nullptr;
    RawImage* screen = nullptr;
    int ends = 0;
};

TEST_F(VideoPlayerTest, FramesCountFromZeroAfterTheFirstPicture) {
    EXPECT_EQ(player->FrameCount(), 6u);
    EXPECT_EQ(player->Frame(), -1);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), -1) << "no picture before the next update";
    Frames(1, 0.1f);
    EXPECT_EQ(player->Frame(), 0);
    ASSERT_NE(screen->GetTexture(), nullptr);
    EXPECT_EQ(screen->GetTexture()->w, 32);
    const SDL_Surface* first = screen->GetTexture().get();
    Frames(1, 0.1f);
    EXPECT_EQ(player->Frame(), 1);
    EXPECT_NE(screen->GetTexture().get(), first) << "a new picture is a new surface";
}

TEST_F(VideoPlayerTest, StopsOnTheLastFrameAndReportsTheEnd) {
    player->Play();
    // The first update shows picture 0, so six updates reach picture 5 with the player still
    // playing; the end comes with the seventh.
    Frames(6, 0.1f);
    EXPECT_EQ(player->Frame(), 5);
    EXPECT_EQ(static_cast<uint64_t>(player->Frame() + 1), player->FrameCount());
    EXPECT_TRUE(player->IsPlaying());
    Frames(1, 0.1f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 5);
    EXPECT_EQ(ends, 1);
    // Further updates while stopped must not report the end again.
    Frames(5, 0.1f);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, RunsOnRealTimeAndLoopsWhenAsked) {
    Time::SetTimeScale(0.0f);
    player->SetLoop(true);
    player->Play();
    Frames(8, 0.1f);  // a time scale of 0 does not stop a video
    EXPECT_TRUE(player->IsPlaying());
    // Updates one to six show pictures 0 to 5, the seventh wraps to 0 and reports the end, and the
    // eighth shows 1.
    EXPECT_EQ(player->Frame(), 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, StopClearsThePictureAndWithoutAClipNothingPlays) {
    player->Play();
    Frames(3, 0.1f);
    player->Stop();
    EXPECT_EQ(player->Frame(), -1);
    EXPECT_EQ(screen->GetTexture(), nullptr);
    player->SetClip(nullptr);
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->FrameCount(), 0u);
}

}  // namespace
}  // namespace Platform
