// A scene built from registered templates (texts in three scripts, a stand-in sprite, a plain
// colour, a vertical list with a horizontal row inside), saved headless at half size and
// checked region by region.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/App/App.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Templates.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/Text.h"
#include "UI/Picture.h"

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;
using PlatformTest::Near;
using PlatformTest::Picture;

const Color kInk{1.0f, 0.85f, 0.0f};
const Color kSwatch{0.0f, 0.6f, 1.0f};

// Glyph pixels, antialiased edges included, over the black background: the ink's hue.
bool IsInk(Color iPixel) {
    // Blending over black scales all channels by the glyph's coverage, so green stays at 0.85 of
    // red and blue at 0. Half coverage gives (0.5, 0.425, 0), which passes; coverage of a fifth or
    // less is too dark to count. The swatch colour fails on its red of 0.
    return iPixel.r > 0.2f && iPixel.b < 0.1f && std::abs(iPixel.g - iPixel.r * 0.85f) < 0.12f;
}

// Moves all four sides outwards by iBy, which is why the width and height grow by twice as much.
RectF Grown(const RectF& iRect, float iBy) {
    return {iRect.x - iBy, iRect.y - iBy, iRect.width + 2 * iBy, iRect.height + 2 * iBy};
}

// A sprite's pixel, x right and y down from its top-left corner.
Color SpritePixel(const Sprite& iSprite, int iX, int iY) {
    // Reads four bytes per pixel as packed ARGB, so the surface must have that layout. Rows are
    // found through the pitch, since they may be padded. Alpha is dropped, which makes the result
    // comparable with the saved frame only where the sprite is opaque.
    const SDL_Surface* surface = iSprite.Surface();
    if (iX < 0 || iY < 0 || iX >= surface->w || iY >= surface->h) throw std::out_of_range("SpritePixel");
    Uint32 argb = 0;
    std::memcpy(&argb, static_cast<const Uint8*>(surface->pixels) + iY * surface->pitch + iX * 4, sizeof argb);
    return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f};
}

// The upright box around the object's four world corners. World y points up, so YMax() is the top
// edge.
RectF WorldBounds(const GameObject& iObject) { return iObject.GetRect().WorldCorners().Bounds(); }

// Registers builders under path names; nothing is created until Instantiate calls one with a
// parent. It must therefore run before the scene is loaded.
void RegisterTemplates() {
    Resources::RegisterTemplate("Prefabs/Test/Label", [](GameObject* iParent) {
        GameObject* label = GameObject::Create("Label", iParent);
        // 640 is the list's width of 700 less 30 of padding on either side.
        label->GetRect().SetSizeDelta({640, 90});
        Text* text = label->AddComponent<Text>();
        text->SetFontSize(48);
        text->SetColor(kInk);
        text->SetAlignment(TextAnchor::MiddleLeft);
        return label;
    });
    Resources::RegisterTemplate("Prefabs/Test/Tile", [](GameObject* iParent) {
        GameObject* tile = GameObject::Create("Tile", iParent);
        Image* image = tile->AddComponent<Image>();
        image->SetSpritePath("UI/Tiles/1");
        // The native size comes from the sprite, so the path has to be set first.
        image->SetNativeSize();
        return tile;
    });
    Resources::RegisterTemplate("Prefabs/Test/Swatch", [](GameObject* iParent) {
        GameObject* swatch = GameObject::Create("Swatch", iParent);
        swatch->GetRect().SetSizeDelta({150, 150});
        swatch->AddComponent<Image>()->SetColor(kSwatch);
        return swatch;
    });
}

class SceneRenderTest : public HeadlessFixture {};

TEST_F(SceneRenderTest, TemplatesInLayoutGroupsRenderWhereTheyAreLaidOut) {
    RegisterTemplates();
    const std::vector<std::string> lines{"简体中文 设置", "Русский язык", "Latin Ag"};
    // The builder captures lines by reference; they live until the end of the test, beyond the
    // load and the step below.
    SceneManager::RegisterScene("Showcase", [&](Scene&) {
        GameObject* canvas = MakeCanvas();
        GameObject* list = GameObject::Create("List", canvas);
        list->GetRect().SetSizeDelta({700, 700});
        list->GetRect().SetAnchoredPosition({0, 200});
        // The children need 3 * 90 + 150 for themselves, 3 * 30 between them and 2 * 30 of
        // padding: 570 of the 700 units, so the column fits without running over.
        auto* column = list->AddComponent<VerticalLayoutGroup>();
        column->SetPadding({30, 30, 30, 30});
        column->SetSpacing(30);
        for (const std::string& line : lines) {
            Instantiate("Prefabs/Test/Label", list)->GetComponent<Text>()->SetText(line);
        }
        GameObject* row = GameObject::Create("Row", list);
        row->GetRect().SetSizeDelta({640, 150});
        row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(40);
        Instantiate("Prefabs/Test/Tile", row);
        Instantiate("Prefabs/Test/Swatch", row);
    });
    SceneManager::LoadScene("Showcase");
    // One frame runs before the picture is taken and the positions are read.
    App::Step();

    // The process id keeps two builds' runs apart.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("velmont-platform-" + std::to_string(::getpid())) /
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "scene.png";
    App::SaveFramePNG(path, 0.5f);
    const Picture picture(path, 0.5f);
    ASSERT_TRUE(picture.Loaded()) << path;

    GameObject* list = SceneManager::Current().Find("Canvas/List");
    ASSERT_NE(list, nullptr);
    // Three labels and the row. An assertion that ends the test, because the children are fetched
    // by index below.
    ASSERT_EQ(list->ChildCount(), 4);
    // The list's top-left corner is at (190, 1630) in world pixels (700 units at the centre,
    // lifted 200); its children follow 30 units apart below a 30-unit padding.
    const RectF listBox = WorldBounds(*list);
    EXPECT_FLOAT_EQ(listBox.x, 190.0f);
    EXPECT_FLOAT_EQ(listBox.YMax(), 1630.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines.at(static_cast<size_t>(i)));
        const RectF box = WorldBounds(*list->GetChild(i));
        EXPECT_FLOAT_EQ(box.x, 220.0f);
        // Each label is 90 high with 30 below it, so the tops are at 1600, 1480 and 1360.
        EXPECT_FLOAT_EQ(box.YMax(), 1600.0f - 120.0f * static_cast<float>(i));
        EXPECT_GT(picture.Count(box, IsInk), 150) << "glyphs inside the text's rectangle";
        // The ring reaches 14 units out, less than the 30 between neighbours, so another label's
        // glyphs cannot fall into it. The innermost unit is left out because at half size it is
        // only half a pixel, and an edge pixel could count for either side.
        const int ring = picture.Count(Grown(box, 14), IsInk) - picture.Count(Grown(box, 1), IsInk);
        EXPECT_EQ(ring, 0) << "no glyph pixels around it";
    }

    GameObject* row = list->GetChild(3);
    const RectF tile = WorldBounds(*row->GetChild(0));
    const RectF swatch = WorldBounds(*row->GetChild(1));
    EXPECT_EQ(tile.width, 150.0f) << "native size of the stand-in";
    EXPECT_FLOAT_EQ(tile.x, 220.0f);
    // The tile covers x 220 to 370, so the swatch starts at 410.
    EXPECT_FLOAT_EQ(swatch.x, tile.XMax() + 40.0f);
    EXPECT_FLOAT_EQ(swatch.YMax(), tile.YMax());

    // The stand-in's flat fill a quarter in from its corner, as the sprite itself has it.
    const SpritePtr sprite = row->GetChild(0)->GetComponent<Image>()->GetSprite();
    // A placeholder would match itself in the comparison below, so that check means something only
    // once the real sprite is known to be loaded.
    ASSERT_FALSE(sprite->IsPlaceholder());
    const Color fill = SpritePixel(*sprite, sprite->Width() / 4, sprite->Height() / 4);
    // The sprite counts y down from its top and the world counts it up, hence the subtraction from
    // YMax() to reach the same point.
    EXPECT_TRUE(Near(picture.At(tile.x + tile.width / 4, tile.YMax() - tile.height / 4), fill, 0.03f));
    EXPECT_TRUE(Near(picture.At(swatch.Center().x, swatch.Center().y), kSwatch, 0.03f));
    EXPECT_TRUE(Near(picture.At(swatch.XMax() + 30, swatch.Center().y), Color::Black())) << "right of the row";
    // Halfway across the 40-unit gap between tile and swatch.
    EXPECT_TRUE(Near(picture.At(tile.XMax() + 20, tile.Center().y), Color::Black())) << "the row's spacing";

    std::error_code ec;
    // Removes the folder named after the process with all it holds. With an error code given, a
    // failed removal does not throw, so it cannot fail the test.
    std::filesystem::remove_all(folder.parent_path(), ec);
}

}  // namespace
}  // namespace Platform
