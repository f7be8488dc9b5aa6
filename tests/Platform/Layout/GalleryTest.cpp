// The gallery renders every layout file of a folder and a contact sheet of them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Core/HeadlessFixture.h"
#include "Platform/Layout/Gallery.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/App/App.h"
#include "UI/Picture.h"

namespace {

using namespace Platform;

class GalleryTest : public PlatformTest::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The gallery starts each file afresh, so the folder goes into the app's configuration.
        AppConfig config = App::Config();
        config.assets = VELMONT_LAYOUT_FIXTURES;
        App::Init(config);
        out = std::filesystem::temp_directory_path() / ("velmont-gallery-" + std::to_string(::getpid()));
        std::filesystem::remove_all(out);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(out, ec);
        HeadlessFixture::TearDown();
    }
    std::filesystem::path out;
};

TEST_F(GalleryTest, EveryFileGetsAPictureAndTheSheetHoldsThemAll) {
    Layout::GalleryOptions options;
    options.out = out;
    const auto entries = Layout::RenderGallery(options);
    ASSERT_EQ(entries.size(), Layout::AllFiles().size());
    ASSERT_FALSE(entries.empty());
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.path);
        EXPECT_TRUE(entry.error.empty()) << entry.error;
        ASSERT_FALSE(entry.png.empty());
        const PlatformTest::Picture picture(entry.png, 0.5f);
        ASSERT_TRUE(picture.Loaded());
        EXPECT_EQ(picture.Width(), 540);
        EXPECT_EQ(picture.Height(), 1080);
    }
    // The play screen's board sits in the middle: its tiles are green.
    const PlatformTest::Picture screen(out / "Scenes_PlayScreen.png", 0.5f);
    const Color tile = screen.At(540, 1200);
    EXPECT_GT(tile.g, tile.r + 0.1f);
    EXPECT_GT(tile.g, tile.b + 0.1f);
    const PlatformTest::Picture sheet(out / "contact-sheet.png", 1.0f);
    ASSERT_TRUE(sheet.Loaded());
    EXPECT_GT(sheet.Width(), static_cast<int>(entries.size()) * 200);
}

}  // namespace
