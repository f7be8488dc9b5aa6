// The gallery renders every layout file of a folder and a contact sheet of them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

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

// Runs of different lengths share one sheet: they write none of their own, and the sheet shows
// the entries in the order given (not the order of the runs), a failed one as a red cell.
TEST_F(GalleryTest, SeveralRunsShareOneSheetInTheGivenOrder) {
    Layout::GalleryOptions options;
    options.out = out;
    options.contactSheet = false;
    options.sheetColumns = 2;
    std::vector<Layout::GalleryEntry> card = Layout::RenderGallery(options, {"Prefabs/Sample/Card"});
    options.seconds = 0.1f;
    std::vector<Layout::GalleryEntry> screen = Layout::RenderGallery(options, {"Scenes/PlayScreen"});
    ASSERT_EQ(card.size(), 1u);
    ASSERT_EQ(screen.size(), 1u);
    ASSERT_FALSE(screen[0].png.empty()) << screen[0].error;
    EXPECT_FALSE(std::filesystem::exists(out / "contact-sheet.png"));

    Layout::SaveContactSheet(options, {screen[0], card[0], Layout::GalleryEntry{"Broken", {}, "no such file"}});
    const PlatformTest::Picture sheet(out / "contact-sheet.png", 1.0f);
    ASSERT_TRUE(sheet.Loaded());
    // Two columns of 200-unit cells and 20-unit gaps; two rows of a 400-unit picture, a 60-unit
    // name and a gap.
    ASSERT_EQ(sheet.Width(), 2 * 220 + 20);
    ASSERT_EQ(sheet.Height(), 2 * 480 + 20);
    // The first cell is the play screen: the board's green tiles in its middle.
    const Color tile = sheet.At(20.0f + 540.0f * 200.0f / 1080.0f, 980.0f - (20.0f + 960.0f * 400.0f / 2160.0f));
    EXPECT_GT(tile.g, tile.r + 0.1f);
    EXPECT_GT(tile.g, tile.b + 0.1f);
    // The third, failed entry opens the second row.
    const Color broken = sheet.At(120.0f, 980.0f - 700.0f);
    EXPECT_GT(broken.r, 0.5f);
    EXPECT_LT(broken.g, 0.2f);
}

}  // namespace
