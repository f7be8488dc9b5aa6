/*
 * Checks how Resources turns an extensionless path and a type into a loaded object, and what it
 * does when that fails. Tests built on the shared fixture write small files into assets or the
 * overlay, load them by path, then look at the object, the request log or the captured log lines.
 * Cached objects, reported misses and the request log are shared state, so the order of loads
 * within a test matters. The skeleton tests at the end parse text directly and need no folders.
 */
#include "ResourceTestSupport.h"

#include "Platform/Anim/SkeletonData.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Resources/TextAsset.h"
#include "Platform/Text/Font.h"
#include "Platform/UI/Sprite.h"
#include "Platform/Video/VideoClip.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Platform {
namespace {

using Testing::ResourceFolderTest;

class ResourcesTest : public ResourceFolderTest {
protected:
    // An ASSERT that fails in here ends this helper only; the calling test records the failure and
    // runs on. The fill is opaque: in ARGB8888, 0xFF336699 is alpha FF, red 33, green 66, blue 99.
    void WritePng(const std::filesystem::path& iFile, int iW, int iH) {
        std::filesystem::create_directories(iFile.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, iW, iH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, 0xFF336699u);
        ASSERT_EQ(IMG_SavePNG(s, iFile.c_str()), 0);
        SDL_FreeSurface(s);
    }
    void WriteWav(const std::filesystem::path& iFile, float iSeconds) {
        const std::vector<uint8_t> wav = AudioClip::MakeToneWav(iSeconds, 440);
        // Building the string from iterators keeps zero bytes in the WAV data, which a C string
        // would cut short.
        Write(iFile, std::string(wav.begin(), wav.end()));
    }
};

// Files are written with their extension and loaded without it, so the type given to Load has to
// supply it.
TEST_F(ResourcesTest, EachKindMapsToItsExtension) {
    Write(assets / "Csv/Chara.csv", "1/2/3\n");
    WritePng(assets / "UI/Characters/Ada.png", 40, 30);
    WriteWav(assets / "AudioClips/Chess/PickChess.wav", 0.25f);
    Write(assets / "UI/Videos/Intro.video", "frames=12\nfps=24\n");
    Write(assets / "Spine/Test_SkeletonData.skel", "skeleton 1\nanimation stand 1.5 show=pulse\n");
    Write(assets / "Font/CN.font", "face /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc 2\n");

    const auto table = Resources::Load<TextAsset>("Csv/Chara");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Text(), "1/2/3\n");
    const auto sprite = Resources::Load<Sprite>("UI/Characters/Ada");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "Ada");
    // Size and name come from different places: 40 by 30 from the picture itself, "Ada" from the
    // last part of the path.
    EXPECT_EQ(sprite->Size(), Vec2(40, 30));
    const auto clip = Resources::Load<AudioClip>("AudioClips/Chess/PickChess");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "PickChess");
    EXPECT_NEAR(clip->Length(), 0.25f, 1e-4f);
    const auto video = Resources::Load<VideoClip>("UI/Videos/Intro");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->FrameCount(), 12);
    const auto skeleton = Resources::Load<SkeletonData>("Spine/Test_SkeletonData");
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->FindAnimation("stand"), nullptr);
    EXPECT_FLOAT_EQ(skeleton->FindAnimation("stand")->duration, 1.5f);
    const auto font = Resources::Load<Font>("Font/CN");
    ASSERT_NE(font, nullptr);
    // The 2 that ends the .font line comes back as the index of the first face.
    EXPECT_EQ(font->Faces().front().index, 2);
    EXPECT_GE(font->Faces().size(), 2u) << "the default faces follow as fallbacks";

    // A path names one kind: a sprite path is no text asset.
    EXPECT_EQ(Resources::Load<TextAsset>("UI/Characters/Ada"), nullptr);
    // Without a kind, Exists accepts the path because a sprite is there; with a kind, the same
    // path is refused for AudioClip.
    EXPECT_TRUE(Resources::Exists("UI/Characters/Ada"));
    EXPECT_TRUE(Resources::Exists(Resources::Kind::Sprite, "UI/Characters/Ada"));
    EXPECT_FALSE(Resources::Exists(Resources::Kind::AudioClip, "UI/Characters/Ada"));
}

// A missing file gives null rather than an exception, for each of the six types tried here.
TEST_F(ResourcesTest, APathThatNamesNothingLoadsAsNothingAndIsLoggedOnce) {
    EXPECT_EQ(Resources::Load<AudioClip>("AudioClips/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("AudioClips/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("UI/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<SkeletonData>("Spine/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<VideoClip>("UI/Videos/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Csv/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<Font>("Font/Nope"), nullptr);
    EXPECT_EQ(LogCount("AudioClips/Nope"), 1);
    EXPECT_EQ(LogCount("UI/Nope"), 1);
    // Seven loads make seven requests, the repeated one included, although AudioClips/Nope is
    // reported in the log only once.
    ASSERT_EQ(Resources::Requests().size(), 7u);
    EXPECT_EQ(Resources::Requests()[0].path, "AudioClips/Nope");
    EXPECT_FALSE(Resources::Requests()[0].found);
}

// The game keeps no log of lookups (a long session would grow it); tests and tools switch it on.
TEST(RequestLogTest, IsOffUnlessSwitchedOn) {
    // Uses no fixture on purpose: the fixture's requestLog member would switch recording on before
    // this check.
    EXPECT_FALSE(Resources::RequestLogOn());
}

TEST_F(ResourcesTest, TheLogRecordsOnlyWhileSwitchedOnAndMissesAreReportedEitherWay) {
    Write(assets / "Csv/Here.csv", "x\n");
    // The fixture has switched recording on, so it must go off first; SetUp already emptied the
    // list.
    Resources::SetRequestLog(false);
    EXPECT_NE(Resources::Load<TextAsset>("Csv/Here"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("UI/Gone"), nullptr);
    EXPECT_TRUE(Resources::Requests().empty());
    EXPECT_EQ(LogCount("UI/Gone"), 1) << "a miss is reported with the log off";
    {
        Resources::ScopedRequestLog on;
        EXPECT_NE(Resources::Load<TextAsset>("Csv/Here"), nullptr);  // from the cache, still logged
        EXPECT_EQ(Resources::Load<Sprite>("UI/Gone"), nullptr);
    }
    EXPECT_FALSE(Resources::RequestLogOn()) << "the scope puts back what it found";
    EXPECT_NE(Resources::Load<TextAsset>("Csv/Here"), nullptr);
    // Five loads run in this test, but only the two inside the scope are recorded. Closing the
    // scope stops recording and keeps the entries.
    ASSERT_EQ(Resources::Requests().size(), 2u);
    EXPECT_EQ(Resources::Requests()[0].path, "Csv/Here");
    EXPECT_TRUE(Resources::Requests()[0].found);
    EXPECT_EQ(Resources::Requests()[1].path, "UI/Gone");
    EXPECT_FALSE(Resources::Requests()[1].found);
    EXPECT_EQ(LogCount("UI/Gone"), 1) << "and only once";
}

TEST_F(ResourcesTest, UnsafePathsNameNothing) {
    // This file really exists one level above the root, where "../secret" plus .csv would lead.
    // The null result below therefore shows that the path was refused, not that the file was
    // missing.
    Write(base / "secret.csv", "x");
    // In turn: a parent step, an absolute path, an empty segment, a dot segment, a backslash and
    // an empty path.
    for (const char* path : {"../secret", "/etc/passwd", "Csv//Chara", "Csv/./Chara", "Csv\\Chara", ""}) {
        EXPECT_FALSE(Resources::IsSafePath(path)) << path;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    }
}

TEST_F(ResourcesTest, TheAssetsFolderWinsOverTheOverlay) {
    // Each picture has its own width, so the width alone tells which file answered: 10 for assets,
    // 20 or 30 for the overlay.
    WritePng(assets / "UI/Both.png", 10, 10);
    WritePng(overlay / "UI/Both.png", 20, 20);
    WritePng(overlay / "UI/OnlyStandIn.png", 30, 30);
    EXPECT_EQ(Resources::Load<Sprite>("UI/Both")->Width(), 10);
    EXPECT_EQ(Resources::Load<Sprite>("UI/OnlyStandIn")->Width(), 30);
    Resources::SetOverlay({});
    // The same sprite was loaded two lines up, so a cached copy that outlived the overlay change
    // would fail here.
    EXPECT_EQ(Resources::Load<Sprite>("UI/OnlyStandIn"), nullptr);
}

TEST_F(ResourcesTest, LoadedResourcesAreSharedUntilTheCacheIsCleared) {
    Write(assets / "Csv/A.csv", "a");
    const auto first = Resources::Load<TextAsset>("Csv/A");
    // Compares pointers, not text: the second load must return the very same object.
    EXPECT_EQ(Resources::Load<TextAsset>("Csv/A"), first);
    Write(assets / "Csv/A.csv", "b");
    Resources::ClearCache();
    EXPECT_EQ(Resources::Load<TextAsset>("Csv/A")->Text(), "b");
}

TEST_F(ResourcesTest, AFileThatIsNotWhatItsKindNeedsIsAnErrorNamingIt) {
    Write(assets / "UI/Broken.png", "not a picture");
    Write(assets / "AudioClips/Broken.wav", "RIFF....");
    Write(assets / "Spine/Broken.skel", "skeleton 1\nanimation stand -1\n");
    Write(assets / "UI/Videos/Broken.video", "frames=zero\n");
    // Catches ResourceError alone, so an exception of another type escapes and fails the test.
    // ADD_FAILURE does not stop the test, so the remaining kinds are still tried.
    auto expectError = [](auto iLoad, const std::string& iNeedle) {
        try {
            iLoad();
            ADD_FAILURE() << "no error for " << iNeedle;
        } catch (const Resources::ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(iNeedle), std::string::npos) << e.what();
        }
    };
    expectError([] { Resources::Load<Sprite>("UI/Broken"); }, "UI/Broken");
    expectError([] { Resources::Load<AudioClip>("AudioClips/Broken"); }, "Broken");
    expectError([] { Resources::Load<SkeletonData>("Spine/Broken"); }, "line 2");
    expectError([] { Resources::Load<VideoClip>("UI/Videos/Broken"); }, "frames");
}

TEST_F(ResourcesTest, PlaceholderSpriteIsVisibleAndNamed) {
    // No file is written for this path; the placeholder takes its name from the last segment, and
    // asking twice gives the same object.
    const auto placeholder = Sprite::Placeholder("UI/Chess/Chara/999");
    EXPECT_TRUE(placeholder->IsPlaceholder());
    EXPECT_EQ(placeholder->Name(), "999");
    EXPECT_GT(placeholder->Width(), 0);
    EXPECT_EQ(Sprite::Placeholder("UI/Chess/Chara/999"), placeholder);
}

TEST(SkeletonDataTest, ParseErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* needle;
    };
    // The needle is the part of the message that points to the fault: a line number, or the
    // offending word. The fourth case repeats "stand" and must be told apart from a bad duration
    // by "twice".
    const Case cases[] = {
        {"", "empty"},
        {"skeleton 2\n", "line 1"},
        {"skeleton 1\nanimation stand\n", "line 2"},
        {"skeleton 1\nanimation stand 1\nanimation stand 2\n", "twice"},
        {"skeleton 1\nanimation stand 1 show=wobble\n", "wobble"},
        {"skeleton 1\nsize 0 10\n", "size"},
        {"skeleton 1\nbones 3\n", "bones"},
    };
    for (const Case& c : cases) {
        try {
            SkeletonData::Parse(c.text, "x", "x.skel");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
        }
    }
}

TEST(SkeletonDataTest, SerializeRoundTrips) {
    const auto data = SkeletonData::Parse(
        "skeleton 1\n# a comment\nsize 120 80\ncolor #112233\nanimation dead 0.8 show=fade color=#FF0000\n", "d", "d");
    // Compares parsed values rather than text, so the comment line and the layout need not
    // survive.
    const auto again = SkeletonData::Parse(data->Serialize(), "d", "d");
    ASSERT_EQ(again->Animations().size(), 1u);
    EXPECT_EQ(again->Animations()[0].show, SkeletonData::Show::Fade);
    EXPECT_FLOAT_EQ(again->Animations()[0].duration, 0.8f);
    EXPECT_EQ(again->Size(), Vec2(120, 80));
    ASSERT_TRUE(again->Animations()[0].color.has_value());
    // Red FF is 255 of 255, hence 1.0.
    EXPECT_FLOAT_EQ(again->Animations()[0].color->r, 1.0f);
}

}  // namespace
}  // namespace Platform
