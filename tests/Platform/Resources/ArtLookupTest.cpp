// The lookup order: assets first, then the build's rendered art, then the stand-ins.

#include "ResourceTestSupport.h"

namespace Platform::Testing {
namespace {

class ArtLookupTest : public ResourceFolderTest {
protected:
    std::filesystem::path Art() const { return base / "art"; }
};

TEST_F(ArtLookupTest, ArtComesAfterAssetsAndBeforeStandIns) {
    struct Case {
        bool inAssets, inArt, inStandIns;
        const char* expected;  // folder the file is found in, or "" for none
    };
    const std::vector<Case> cases = {
        {true, true, true, "assets"}, {false, true, true, "art"}, {false, false, true, "standins"},
        {false, true, false, "art"},  {false, false, false, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "UI/Case" + std::to_string(n++);
        if (c.inAssets) Write(assets / (path + ".png"), "a");
        if (c.inArt) Write(Art() / (path + ".png"), "b");
        if (c.inStandIns) Write(overlay / (path + ".png"), "c");
    }
    // The art folder beside the stand-ins is picked up when the overlay is chosen.
    Resources::SetOverlay(overlay);
    ASSERT_EQ(Resources::Art(), Art());
    n = 0;
    for (const Case& c : cases) {
        const std::string path = "UI/Case" + std::to_string(n++);
        const auto file = Resources::Find(Resources::Kind::Sprite, path);
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(file.has_value()) << path;
        } else {
            ASSERT_TRUE(file.has_value()) << path;
            EXPECT_EQ(file->parent_path().parent_path().filename(), c.expected) << path;
        }
    }
}

TEST_F(ArtLookupTest, NoArtFolderOrTurnedOff) {
    Write(overlay / "UI/Same.png", "c");
    Write(Art() / "UI/Same.png", "b");
    Resources::SetArt({});
    EXPECT_EQ(Resources::Find(Resources::Kind::Sprite, "UI/Same")->parent_path().parent_path().filename(), "standins");
    // Choosing an overlay with no "art" beside it leaves none, rather than the last one.
    Resources::SetOverlay(overlay);
    EXPECT_EQ(Resources::Art(), Art());
    const std::filesystem::path lone = base / "lone" / "standins";
    std::filesystem::create_directories(lone);
    Resources::SetOverlay(lone);
    EXPECT_TRUE(Resources::Art().empty());
    Resources::SetOverlay({});
    EXPECT_TRUE(Resources::Art().empty());
    // An unsafe path finds nothing in the art folder either.
    Resources::SetArt(Art());
    EXPECT_FALSE(Resources::Find(Resources::Kind::Sprite, "../art/UI/Same").has_value());
}

}  // namespace
}  // namespace Platform::Testing
