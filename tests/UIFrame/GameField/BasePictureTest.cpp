// The opening board of a story stage with its piece views, rendered headless and saved under the
// build folder: each character shows its green hit-point bar and its white rank, and a press
// lights the equal pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "BaseFixture.h"
#include "Platform/App/App.h"
#include "Platform/UI/Picture.h"

namespace BaseTest {
namespace {

using BasePictureTest = BaseScreenFixture;

TEST_F(BasePictureTest, TheOpeningBoard) {
    ASSERT_GE(screen->chesses.size(), 6u);
    // A press on the first character marks its equals.
    const ChessObj* pressed = nullptr;
    for (const auto& view : screen->chesses) {
        if (view && view->Source()->AsChara() != nullptr) {
            pressed = view.Get();
            break;
        }
    }
    ASSERT_NE(pressed, nullptr);
    screen->MarkTheSame(pressed->Source(), true);
    Frames(10);
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Base_board.png";
    Platform::App::SaveFramePNG(file, 1.0f);
    PlatformTest::Picture picture(file, 1.0f);
    ASSERT_TRUE(picture.Loaded());

    int charas = 0;
    for (const auto& view : screen->chesses) {
        if (!view) continue;
        SCOPED_TRACE(view->Source()->id);
        if (view->Source()->AsChara() != nullptr) {
            ++charas;
            // The bar's fill, at half a pixel per unit: 138 x 10 units.
            const Platform::Vec3 bar = view->HPBar->Mask->GetRect().Position();
            EXPECT_GT(picture.Count({bar.x, bar.y - 2.5f, 60.0f, 5.0f},
                                    [](Platform::Color c) { return PlatformTest::SameColor(c, {0x4C / 255.0f, 0xD9 / 255.0f, 0x64 / 255.0f, 1.0f}, 0.08f); }),
                      150);
        }
        // The rank, white on its dark badge (40 units, some 19 pixels). The badge is not quite opaque,
        // so what lies under it tints it: count dark pixels rather than one colour.
        const Platform::Vec3 badge = view->Rank->GetRect().Position();
        const Platform::RectF square{badge.x - 8.0f, badge.y - 8.0f, 16.0f, 16.0f};
        EXPECT_GT(picture.Count(square, [](Platform::Color c) { return std::max({c.r, c.g, c.b}) < 0.3f; }), 100);
        EXPECT_GT(picture.Count(square, [](Platform::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }), 2);
    }
    EXPECT_GT(charas, 0);
}

}  // namespace
}  // namespace BaseTest
