// The lookup order with the build's synthesised sound: assets, then the art, then the sound
// folder, then the stand-ins.

#include "ResourceTestSupport.h"

namespace Platform::Testing {
namespace {

class SoundLookupTest : public ResourceFolderTest {
protected:
    std::filesystem::path Art() const { return base / "art"; }
    std::filesystem::path Sound() const { return base / "sound"; }
    // The folder a clip was found in, or "" for none.
    static std::string FolderOf(const std::string& iPath) {
        const auto file = Resources::Find(Resources::Kind::AudioClip, iPath);
        return file ? file->parent_path().parent_path().filename().string() : std::string();
    }
};

TEST_F(SoundLookupTest, SoundComesAfterAssetsAndArtAndBeforeStandIns) {
    struct Case {
        bool inAssets, inArt, inSound, inStandIns;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {true, true, true, true, "assets"},     {false, true, true, true, "art"},
        {false, false, true, true, "sound"},    {false, false, true, false, "sound"},
        {false, false, false, true, "standins"}, {false, false, false, false, ""},
    };
    std::filesystem::create_directories(Sound());
    std::filesystem::create_directories(Art());
    for (size_t n = 0; n < cases.size(); ++n) {
        const std::string path = "AudioClips/Case" + std::to_string(n);
        if (cases[n].inAssets) Write(assets / (path + ".wav"), "a");
        if (cases[n].inArt) Write(Art() / (path + ".wav"), "b");
        if (cases[n].inSound) Write(Sound() / (path + ".wav"), "c");
        if (cases[n].inStandIns) Write(overlay / (path + ".wav"), "d");
    }
    // Both folders beside the stand-ins are picked up when the overlay is chosen.
    Resources::SetOverlay(overlay);
    ASSERT_EQ(Resources::Sound(), Sound());
    ASSERT_EQ(Resources::Art(), Art());
    for (size_t n = 0; n < cases.size(); ++n) {
        EXPECT_EQ(FolderOf("AudioClips/Case" + std::to_string(n)), cases[n].expected) << "case " << n;
    }
    // The sound folder answers only the extensions of the kind asked for.
    Write(Sound() / "UI/Picture.png", "e");
    EXPECT_FALSE(Resources::Find(Resources::Kind::AudioClip, "UI/Picture").has_value());
    EXPECT_TRUE(Resources::Find(Resources::Kind::Sprite, "UI/Picture").has_value());
}

TEST_F(SoundLookupTest, NoSoundFolderOrTurnedOff) {
    Write(overlay / "AudioClips/Same.wav", "d");
    Write(Sound() / "AudioClips/Same.wav", "c");
    Resources::SetOverlay(overlay);
    EXPECT_EQ(FolderOf("AudioClips/Same"), "sound");
    Resources::SetSound({});
    EXPECT_EQ(FolderOf("AudioClips/Same"), "standins");
    // Choosing an overlay with no "sound" beside it leaves none, rather than the last one.
    Resources::SetOverlay(overlay);
    EXPECT_EQ(Resources::Sound(), Sound());
    const std::filesystem::path lone = base / "lone" / "standins";
    std::filesystem::create_directories(lone);
    Resources::SetOverlay(lone);
    EXPECT_TRUE(Resources::Sound().empty());
    Resources::SetOverlay({});
    EXPECT_TRUE(Resources::Sound().empty());
    // An unsafe path finds nothing in the sound folder either.
    Resources::SetSound(Sound());
    EXPECT_FALSE(Resources::Find(Resources::Kind::AudioClip, "../sound/AudioClips/Same").has_value());
    EXPECT_EQ(FolderOf("AudioClips/Same"), "sound");
}

}  // namespace
}  // namespace Platform::Testing
