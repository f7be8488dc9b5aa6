// Screenshots of the board with its markings and of the piece tip panel, written to
// <build>/screenshots and checked at a few pixels: a dimmed cell is darker than when it is not
// dimmed, the area frame is drawn in its colour, and the tip panel's frame and background show.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BoardFixture.h"
#include "Platform/Render/SoftwareTarget.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/MarkObj.h"
#include "UIFrame/GameField/Object/WaveObj.h"

namespace BoardTest {
namespace {

// Each test builds its scene from the shipped layouts, runs enough frames for timed changes to
// finish, renders into a software target as large as the app's screen, saves the picture and then
// samples that same target. Sample points are computed from live world positions instead of fixed
// coordinates, so they follow the layout. World y points up and picture rows count down, and
// PixelAt converts between the two.
constexpr int kWidth = 1080;
constexpr int kHeight = 2160;

// The folder is created on demand and an existing one is accepted. parent_path drops the last path
// component, so VELMONT_STANDINS must not end in a slash, or the screenshots would land inside
// that folder instead of beside it.
std::filesystem::path ScreenshotDir() {
    const std::filesystem::path dir = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

// The weights add up to 1, so white gives 1 and black 0, and two pixels of different tint can be
// compared by brightness.
float Luminance(Platform::Color iColor) { return 0.2126f * iColor.r + 0.7152f * iColor.g + 0.0722f * iColor.b; }

class BoardScreenshotTest : public BoardFixture {
protected:
    // The pixel at a world point (pixels, y up) of a fresh rendering.
    static Platform::Color PixelAt(Platform::SoftwareTarget& ioTarget, Platform::Vec2 iAt) {
        // World y 0 becomes row 2159 and y 2159 becomes row 0. Fractions are cut off, and a point
        // at y 2160 would give row -1, so callers must stay inside the screen.
        return ioTarget.PixelAt(static_cast<int>(iAt.x), kHeight - 1 - static_cast<int>(iAt.y));
    }
    Platform::GameObject* Copy(const char* iTemplate, const char* iLayer) {
        Platform::GameObject* copy = Platform::Instantiate(Platform::TemplateRef{boardObject->Find(iTemplate), ""},
                                                           boardObject->Find(iLayer));
        copy->SetActive(true);
        return copy;
    }
    // An empty cell of the engine's board, searched from the upper left corner.
    Velmont::Cell EmptyCell(int iSkip) const {
        for (int r = 0; r < board->RowCount(); ++r) {
            for (int c = 0; c < board->ColCount(); ++c) {
                // iSkip counts down only on empty cells, because && stops at an occupied one. With
                // 0 the first empty cell is returned, with 1 the second.
                if (engine->chessBoard[r][c].Chess == nullptr && iSkip-- == 0) return {r, c};
            }
        }
        // ADD_FAILURE records the failure without leaving the function, so a cell still has to be
        // returned.
        ADD_FAILURE() << "no empty cell";
        return {0, 0};
    }
};

TEST_F(BoardScreenshotTest, TheBoardWithMasksOverlaysAFrameMarkersAndWaveIcons) {
    ShowStage(100);
    Platform::GameObject* pieces = boardObject->Find("ChessPanel");
    // The bounds match the 6 x 6 board of stage 100. The direction (r + c) % 4 runs through 0 to
    // 3, so the fog lifts in all four ways.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            // The last row keeps its fog.
            if (r < 5) board->UnlockTile(r, c, (r + c) % 4);
            Velmont::ChessGame::CheBase* piece = engine->chessBoard[r][c].Chess;
            if (piece == nullptr) continue;
            Platform::GameObject* view = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/Chess"), pieces);
            view->GetComponent<ChessObj>()->ChessInit(piece, board->GetTilePosition(r, c), screen, {Velmont::EvBool(true)});
        }
    }
    for (int i = 1; i <= 3; ++i) Copy("Templates/WaveObject", "WaveInfo")->GetComponent<WaveObj>()->InitWave(i);
    // Child 0 is the icon of wave 1 only as long as the layer was empty before the loop. Reaching
    // wave 1 clears that icon and leaves the other two.
    board->GetGameObject()->Find("WaveInfo")->GetChild(0)->GetComponent<WaveObj>()->SetWaveObj(1);
    // 70 frames are about 1.09 s, longer than the 0.15 s move of masks and overlays and the 0.833
    // s a cleared icon takes to turn grey.
    Frames(70);
    const Velmont::Cell listed = EmptyCell(0);
    // This is the cell sampled for dimming, so it must stay out of the list below.
    const Velmont::Cell unlisted = EmptyCell(1);
    board->SetTileAsSplyTgt(true, {listed, {1, 2}, {1, 3}, {2, 2}, {2, 3}});
    // Two rows and two columns from {1, 2} cover exactly the four listed cells {1, 2} to {2, 3}.
    board->SetRangeImg(true, {1, 2}, 2, 2);
    for (int c : {4, 5}) {
        auto* mark = Copy("Templates/EnemyMark", "MarkPanel")->GetComponent<MarkObj>();
        mark->InitMark(board->GetTilePosition(0, c), 1.0f);
        mark->SetMarkState(5);
    }
    Frames(2);

    Platform::SoftwareTarget target(kWidth, kHeight, 1.0f);
    target.RenderScene();
    target.SavePng(ScreenshotDir() / "board.png");
    // Off the label in the middle of a stand-in picture.
    const Platform::Vec2 offset{-50.0f, -50.0f};
    const Platform::Vec2 dimmed = TilePoint(unlisted[0], unlisted[1]) + offset;
    const Platform::Color dimmedPixel = PixelAt(target, dimmed);
    const Platform::Vec3 corner = board->RangeImg->GetRect().Position();
    // The frame's position is its upper left corner. Going 75 right and 3 down from there lands on
    // the line of its upper edge.
    const Platform::Color framePixel = PixelAt(target, {corner.x + 75.0f, corner.y - 3.0f});
    EXPECT_NEAR(framePixel.r, 1.0f, 0.03f);
    EXPECT_NEAR(framePixel.g, 210.0f / 255.0f, 0.03f);
    EXPECT_NEAR(framePixel.b, 74.0f / 255.0f, 0.03f);

    // Only this cell's mask goes; its overlay stays. No frame runs between the two renderings, so
    // animations stand still and the mask alone accounts for the difference.
    board->SetTileMask(false, {unlisted});
    target.RenderScene();
    const Platform::Color litPixel = PixelAt(target, dimmed);
    // The mask has to take away more than 55 % of the brightness.
    EXPECT_LT(Luminance(dimmedPixel), 0.45f * Luminance(litPixel));
    // A nearly black lit pixel would make the comparison above meaningless.
    EXPECT_GT(Luminance(litPixel), 0.1f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BoardScreenshotTest, ThePieceTipPanelWithACharacter) {
    // The panel is created under the canvas, not under the board, so hiding the board leaves it
    // visible on its own.
    boardObject->SetActive(false);
    Platform::GameObject* panel = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/ChessTips"), canvas);
    auto* tips = panel->GetComponent<ChessTipsCtrler>();
    tips->RefreshTips("Swordsman",
                      "<color=#C2FCFF>Counter</color>\uFF1Astrikes back when hit.\n\n<color=#7F7F7F>A sturdy fighter "
                      "of the front row who answers every blow.</color>",
                      2, 135, 420, 600, 1250, false);
    Frames(2);
    Platform::SoftwareTarget target(kWidth, kHeight, 1.0f);
    target.RenderScene();
    target.SavePng(ScreenshotDir() / "tips.png");
    const Platform::RectF box = panel->GetRect().WorldCorners().Bounds();
    // With y up, box.y is the lower edge, so this point lies 12 units inside the lower right
    // corner, past the frame.
    const Platform::Color back = PixelAt(target, {box.x + box.width - 12.0f, box.y + 12.0f});
    // The expected values are about 0.064 for red and 0.116 for blue. The tolerance is smaller
    // than either, so a black pixel fails.
    EXPECT_NEAR(back.r, 18.0f / 255.0f * 0.9f, 0.03f);
    EXPECT_NEAR(back.b, 33.0f / 255.0f * 0.9f, 0.03f);
    // The middle of the upper edge, 2 units down, lies on the frame line.
    const Platform::Color frame = PixelAt(target, {box.x + box.width / 2.0f, box.y + box.height - 2.0f});
    EXPECT_NEAR(frame.r, 200.0f / 255.0f, 0.03f);
    EXPECT_NEAR(frame.g, 160.0f / 255.0f, 0.03f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace BoardTest
