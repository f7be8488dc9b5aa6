// Pictures of the shipped main menu at the full design size in Chinese, English, Russian and German,
// saved under the build folder (screenshots/) and checked by regions: the main menu with the
// player card, the story sub-menu with a run in progress, the settings and the camp choice.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "Platform/UI/Picture.h"

namespace MenuTest {
namespace {

namespace fs = std::filesystem;

class MenuScreenshotTest : public MenuFixture {
protected:
    void SetUp() override {}
    void TearDown() override {}

    // The menu at 1080 x 2160 pixels (one pixel a design unit), past the title, with a run.
    void OpenIn(proto::Language iLanguage) {
        StartApp(1080, 2160);
        GameParameter::Instance().OpenMenu = true;
        proto::UserData& data = Record();
        data.set_language(iLanguage);
        data.set_trained(true);
        data.set_first_for_bk(true);
        data.set_stage_id(203);
        data.set_stage_degree(proto::SD_Hard);
        data.set_user_name("Anwen");
        data.set_user_lv(9);
        proto::UserCareer& career = *data.mutable_career();
        career.set_supply_count(12);
        career.set_building_count(31);
        career.set_rsrc_get_count(4200);
        career.set_most_attack(3100);
        career.set_most_speed(1250);
        career.set_most_move_range(6);
        Open();
        Settle();
    }
    static fs::path Folder() {
        const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots";
        fs::create_directories(folder);
        return folder;
    }
    static PlatformTest::Picture Shot(const std::string& iName) {
        const fs::path file = Folder() / (iName + ".png");
        Platform::App::SaveFramePNG(file, 0.5f);
        return PlatformTest::Picture(file, 0.5f);
    }
    static bool Light(Platform::Color iColor) { return iColor.r > 0.85f && iColor.g > 0.8f && iColor.b > 0.7f; }
    static bool Gold(Platform::Color iColor) {
        return PlatformTest::SameColor(iColor, {0xC9 / 255.0f, 0xB0 / 255.0f, 0x7A / 255.0f, 1.0f}, 0.04f);
    }
    // Light text (or a light picture) somewhere in a region of world pixels.
    static int Ink(const PlatformTest::Picture& iPicture, const Platform::RectF& iRegion) {
        return iPicture.Count(iRegion, [](Platform::Color c) { return Light(c); });
    }
};

TEST_F(MenuScreenshotTest, TheMenuReadsWellInChineseEnglishRussianAndGerman) {
    const std::vector<std::pair<proto::Language, std::string>> languages{
        {proto::SL_SChinese, "zh"}, {proto::SL_English, "en"}, {proto::SL_E_Yu, "ru"}, {proto::SL_De_Yu, "de"}};
    for (const auto& [language, tag] : languages) {
        SCOPED_TRACE(tag);
        // The title of a first pass: the logo and the start button, nothing else.
        StartApp(1080, 2160);
        Record().set_language(language);
        Open();
        Settle();
        {
            const PlatformTest::Picture picture = Shot("Title_" + tag);
            EXPECT_GT(Ink(picture, {360.0f, 470.0f, 360.0f, 100.0f}) +
                          picture.Count({360.0f, 470.0f, 360.0f, 100.0f},
                                        [](Platform::Color c) { return c.r > 0.9f && c.g > 0.8f && c.b < 0.7f; }),
                      150)
                << "the start button's label";
            EXPECT_EQ(Ink(picture, {0.0f, 1600.0f, 1080.0f, 560.0f}), 0) << "no player card yet";
        }
        StopApp();

        OpenIn(language);

        // The main menu: four wide buttons in gold frames with their labels, the player card
        // on top, the bottom row of four.
        {
            const PlatformTest::Picture picture = Shot("MainMenu_" + tag);
            ASSERT_TRUE(picture.Loaded());
            for (float y : {1300.0f, 1100.0f, 900.0f, 700.0f}) {
                SCOPED_TRACE(y);
                // The frame's left edge and the label in the middle of each button.
                EXPECT_GT(picture.Count({160.0f, y - 70.0f, 5.0f, 140.0f}, Gold), 100) << "the frame";
                EXPECT_GT(Ink(picture, {250.0f, y - 40.0f, 580.0f, 80.0f}), 150) << "the label";
                EXPECT_EQ(Ink(picture, {168.0f, y - 70.0f, 40.0f, 140.0f}), 0) << "labels stay inside";
            }
            EXPECT_GT(Ink(picture, {330.0f, 2014.0f, 400.0f, 80.0f}), 100) << "the player's name on the card";
            EXPECT_GT(picture.Count({60.0f, 80.0f, 960.0f, 60.0f}, [](Platform::Color c) { return c.g > 0.7f; }), 300)
                << "the bottom row's labels";
        }

        // The story sub-menu: the heading and where the run stands on the continue button.
        menu->ShowSubMenu(menu->BtnStoryMenu.Get());
        Settle();
        {
            const PlatformTest::Picture picture = Shot("StoryMenu_" + tag);
            EXPECT_GT(picture.Count({150.0f, 1200.0f, 780.0f, 100.0f},
                                    [](Platform::Color c) { return c.r > 0.9f && c.g > 0.8f && c.b < 0.7f; }),
                      200)
                << "the heading in gold";
            EXPECT_GT(Ink(picture, {170.0f, 790.0f, 740.0f, 140.0f}), 300) << "the continue button's text";
            EXPECT_EQ(Ink(picture, {0.0f, 790.0f, 150.0f, 140.0f}), 0) << "the progress fits its button";
            EXPECT_EQ(Ink(picture, {930.0f, 790.0f, 150.0f, 140.0f}), 0);
        }

        // The settings over the menu: the language's name between its arrows.
        menu->ShowMainMenu(Obj("SubMenuStory/Body/BtnStoryBack"));
        Settle();
        Tap(Obj("MainMenu/Body/BottomBar/BtnSetting"));
        {
            const PlatformTest::Picture picture = Shot("Settings_" + tag);
            EXPECT_GT(Ink(picture, {340.0f, 1520.0f, 400.0f, 100.0f}), 150) << "the language's name";
            EXPECT_GT(picture.Count({140.0f, 1510.0f, 120.0f, 120.0f}, Gold), 100) << "the left arrow's frame";
            EXPECT_GT(Ink(picture, {160.0f, 1530.0f, 80.0f, 80.0f}), 50) << "the left arrow";
        }
        Tap(Obj("Panels/Settings/Frame/BtnClose"));

        // The career: seventeen rows of a name and a value.
        Tap(Obj("MainMenu/Body/BottomBar/BtnCareer"));
        {
            const PlatformTest::Picture picture = Shot("Career_" + tag);
            EXPECT_GT(Ink(picture, {600.0f, 300.0f, 300.0f, 1400.0f}), 100) << "the values and their units";
            EXPECT_GT(picture.Count({120.0f, 300.0f, 400.0f, 1400.0f}, [](Platform::Color c) { return c.b > 0.7f; }), 1000)
                << "the names";
        }
        Tap(Obj("Panels/Career/Frame/BtnClose"));

        // The camp choice of a trained player: the title and both camps with their mode lines.
        menu->OpenSelectCamp();
        Frames(1);
        {
            const PlatformTest::Picture picture = Shot("CampSelect_" + tag);
            EXPECT_GT(Ink(picture, {100.0f, 1300.0f, 880.0f, 100.0f}), 150) << "the first camp's name";
            EXPECT_GT(Ink(picture, {100.0f, 780.0f, 880.0f, 100.0f}), 150) << "the second camp's name";
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        StopApp();
    }
}

}  // namespace
}  // namespace MenuTest
