// The board view over a real story engine: the grid it builds, the mask shift, drag marking,
// supply-target overlays and what they report, the area frame, the fog lifting by direction and
// the building list's click catcher.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/Random.h"
#include "UIFrame/GameField/Object/BuildTapObj.h"

namespace BoardTest {
namespace {

using Velmont::CellList;

// Each test shows a story stage's board, changes it through BoardCtrler or the injected pointer,
// and checks the tiles, the engine's cells and what the screen was told. Tiles point into the
// engine's chessBoard, so a test must not swap the engine while it still reads the old tiles.
// Masks and overlays start as children of their tile and move to their own layers after 0.15 s, so
// tests that mark cells or point at them run 12 frames (0.1875 s) first. Tests that loop over
// stages call SetUp again to get a new app and board for each case.
class BoardViewTest : public BoardFixture {};

struct StageCase {
    uint32_t stage;
    int rows;
    int cols;
};

TEST_F(BoardViewTest, BoardInitBuildsTheEngineGridRowByRow150Apart) {
    // Rows come before columns. Stage 104 with 7 rows and 8 columns is the one that is not square,
    // so it would expose swapped dimensions.
    const std::vector<StageCase> cases{{100, 6, 6}, {102, 7, 7}, {104, 7, 8}, {105, 8, 8}};
    for (const StageCase& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // The test framework has already called SetUp once; calling it again replaces the canvas,
        // screen and board, so no tiles of the previous stage are counted.
        SetUp();
        ShowStage(c.stage);
        ASSERT_EQ(board->RowCount(), c.rows);
        ASSERT_EQ(board->ColCount(), c.cols);
        // The count is exact, so the tile layer may hold nothing besides the tiles.
        EXPECT_EQ(board->TileMap->ChildCount(), c.rows * c.cols);
        EXPECT_FLOAT_EQ(board->GetGameObject()->GetRect().Width(), c.cols * 150.0f);
        EXPECT_FLOAT_EQ(board->GetGameObject()->GetRect().Height(), c.rows * 150.0f);
        EXPECT_FALSE(board->RangeImg->GetGameObject()->ActiveSelf());
        // Every board is drawn FitWidth wide, so that it fits the screen beside its building column.
        const float scale = board->FitWidth / (c.cols * 150.0f);
        EXPECT_NEAR(board->GetGameObject()->GetRect().WorldCorners().Bounds().width, board->FitWidth, 0.01f);
        // Distances are measured from tile (0, 0), so the test does not depend on where the board
        // is anchored.
        const Platform::Vec3 origin = board->GetTilePosition(0, 0);
        const Platform::Vec3 localOrigin = Tile(0, 0)->GetRect().LocalPosition();
        for (int r = 0; r < c.rows; ++r) {
            for (int col = 0; col < c.cols; ++col) {
                TileObj* tile = Tile(r, col);
                ASSERT_NE(tile, nullptr);
                // Creation order is row-major, and the grid puts the tiles where the cell is.
                EXPECT_EQ(board->TileMap->GetChild(r * c.cols + col), tile->GetGameObject());
                EXPECT_EQ(tile->RowIdx(), r);
                EXPECT_EQ(tile->ColIdx(), col);
                // The addresses are compared: a tile must refer to the engine's own cell, not to a
                // copy that would miss later changes.
                EXPECT_EQ(tile->Source(), &engine->chessBoard[r][col]);
                EXPECT_EQ(tile->TarObj->RowIdx(), r);
                EXPECT_EQ(tile->TarObj->ColIdx(), col);
                const Platform::Vec3 local = tile->GetRect().LocalPosition();
                EXPECT_NEAR(local.x - localOrigin.x, col * 150.0f, 0.01f);
                // Rows grow downward while y grows upward, so the operands are the other way round
                // than for x.
                EXPECT_NEAR(localOrigin.y - local.y, r * 150.0f, 0.01f);
                const Platform::Vec3 at = board->GetTilePosition(r, col);
                // On the screen the step shrinks with the board. With a FitWidth of 860, eight
                // columns of 1200 units are scaled by 0.7167 and the tiles stand 107.5 apart.
                EXPECT_NEAR(at.x - origin.x, col * 150.0f * scale, 0.01f);
                EXPECT_NEAR(origin.y - at.y, r * 150.0f * scale, 0.01f);
            }
        }
    }
}

TEST_F(BoardViewTest, ABoardNarrowerThanTheFitWidthKeepsItsSize) {
    // BoardInit works out the scale, so FitWidth has to be set before the stage is shown. Stage
    // 105 is 1200 wide; stretching it to 2000 would give a scale of 1.67, but boards are only ever
    // shrunk.
    board->FitWidth = 2000.0f;
    ShowStage(105);
    EXPECT_FLOAT_EQ(board->GetGameObject()->GetRect().LocalScale().x, 1.0f);
    EXPECT_NEAR(board->GetTilePosition(0, 1).x - board->GetTilePosition(0, 0).x, 150.0f, 0.01f);
}

TEST_F(BoardViewTest, EachTileDrawsItsPictureOnceInCreationOrder) {
    // The engine is built before seeding, and the board is initialised separately, so draws made
    // by the engine cannot shift the sequence.
    MakeEngine(100);
    Platform::Random::SeedForTest(4242);
    std::vector<int> drawn;
    // These must be the same bounds the tiles draw with, one draw for each of the 36 tiles.
    for (int i = 0; i < 36; ++i) drawn.push_back(Platform::Random::Range(1, 11));
    // This is the draw that comes next if BoardInit uses exactly 36 numbers.
    const int following = Platform::Random::Range(0, 1000000);
    // The same seed replays the sequence, now consumed by the tiles.
    Platform::Random::SeedForTest(4242);
    board->BoardInit(engine->chessBoard, screen);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(SpriteName(Tile(i / 6, i % 6)->TileImg.Get()), std::to_string(drawn[static_cast<size_t>(i)]))
            << "tile " << i;
    }
    // The next draw is the 37th: no tile drew twice.
    EXPECT_EQ(Platform::Random::Range(0, 1000000), following);
}

TEST_F(BoardViewTest, TileQueriesReadTheEngineCellAndRefuseCellsOffTheBoard) {
    ShowStage(100);
    // The flags change after the board was built, so the queries must read the engine's cell at
    // the time of the call.
    engine->chessBoard[2][3].locked = true;
    engine->chessBoard[2][4].locked = false;
    EXPECT_TRUE(board->GetTileLocked(2, 3));
    EXPECT_FALSE(board->GetTileLocked(2, 4));
    // The cells step off each side in turn. {0, 6} matters most: as a flat index 0 * 6 + 6 it
    // would be the valid tile (1, 0), so row and column have to be checked separately.
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {6, 0}, {0, 6}, {0, 999999999}}) {
        EXPECT_EQ(board->GetTile(row, col), nullptr);
        EXPECT_THROW(board->GetTilePosition(row, col), std::out_of_range);
        EXPECT_THROW(board->GetTileLocked(row, col), std::out_of_range);
        // Unlocking off the board is silently ignored, while the position and lock queries above
        // throw and GetTile returns null.
        EXPECT_NO_THROW(board->UnlockTile(row, col, 1));
    }
}

TEST_F(BoardViewTest, MasksAndOverlaysMoveToTheirLayers015SecondsLaterWhereTheyWere) {
    ShowStage(100);
    TileObj* tile = Tile(3, 4);
    Platform::GameObject* mask = tile->Mask->GetGameObject();
    Platform::GameObject* overlay = tile->TarObj->GetGameObject();
    // One frame runs before the positions are recorded as the reference for the move.
    Frames(1);
    const Platform::Vec3 maskAt = mask->GetRect().Position();
    const Platform::Vec3 overlayAt = overlay->GetRect().Position();
    EXPECT_NEAR(maskAt.x, tile->GetRect().Position().x, 0.01f);
    // 9 frames are 0.140625 s: not yet.
    Frames(8);
    EXPECT_EQ(mask->Parent(), tile->GetGameObject());
    EXPECT_EQ(overlay->Parent(), tile->GetGameObject());
    // The tenth frame reaches 0.15625 s and passes the delay.
    Frames(1);
    EXPECT_EQ(mask->Parent(), board->TileMask.Get());
    EXPECT_EQ(overlay->Parent(), board->TargetMap.Get());
    EXPECT_EQ(board->TileMask->ChildCount(), 36);
    EXPECT_EQ(board->TargetMap->ChildCount(), 36);
    // The parent has changed, so the local position may differ; what must stay is the world
    // position.
    EXPECT_NEAR(mask->GetRect().Position().x, maskAt.x, 0.01f);
    EXPECT_NEAR(mask->GetRect().Position().y, maskAt.y, 0.01f);
    EXPECT_NEAR(overlay->GetRect().Position().x, overlayAt.x, 0.01f);
    EXPECT_NEAR(overlay->GetRect().Position().y, overlayAt.y, 0.01f);
    // Moving to the layers must not switch anything on: both pictures stay hidden until a marking
    // call.
    EXPECT_FALSE(tile->TarObj->TargetImg->Enabled());
    EXPECT_FALSE(tile->Mask->Enabled());
    // The layers draw above the pieces' layer: the masks dim the pieces too.
    const Platform::GameObject* pieces = boardObject->Find("ChessPanel");
    ASSERT_NE(pieces, nullptr);
    EXPECT_GT(pieces->SiblingIndex(), board->TileMap->SiblingIndex());
    EXPECT_GT(board->TileMask->SiblingIndex(), pieces->SiblingIndex());
    EXPECT_GT(board->TargetMap->SiblingIndex(), pieces->SiblingIndex());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BoardViewTest, DragMarkingDimsTheBoardAndLightsTheReachableTiles) {
    ShowStage(100);
    Frames(12);
    // {9, 9} lies off the 6 x 6 board and must be skipped without harm.
    const CellList reachable{{1, 2}, {2, 2}, {9, 9}};
    // The order matters: the whole board is dimmed first and the reachable cells are lit
    // afterwards. The other way round they would be dimmed again.
    board->SetTileMask(true);
    board->MemoMoveable(reachable);
    board->SetTileMask(false, reachable);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const bool lit = (r == 1 || r == 2) && c == 2;
            EXPECT_EQ(Tile(r, c)->Mask->Enabled(), !lit) << r << ", " << c;
            EXPECT_EQ(board->CheckMoveable(Tile(r, c)), lit) << r << ", " << c;
        }
    }
    // Two of the three listed cells exist, so the remembered range holds two tiles.
    EXPECT_EQ(board->movaRange.size(), 2u);
    EXPECT_FALSE(board->CheckMoveable(nullptr));
    // A new list replaces the old one.
    board->MemoMoveable({{0, 0}});
    EXPECT_TRUE(board->CheckMoveable(Tile(0, 0)));
    EXPECT_FALSE(board->CheckMoveable(Tile(1, 2)));
    // Without a list the call applies to the whole board.
    board->SetTileMask(false);
    for (int i = 0; i < 36; ++i) EXPECT_FALSE(Tile(i / 6, i % 6)->Mask->Enabled());
}

TEST_F(BoardViewTest, TilesReportThePointerOnlyWhileTheyCatchIt) {
    ShowStage(100);
    Frames(12);
    board->MemoMoveable({{1, 2}, {4, 4}});
    // Not dragging: the tiles let the pointer through.
    PointAt(TilePoint(1, 2));
    EXPECT_EQ(screen->TargetTile(), nullptr);
    // Catching the pointer is what makes a tile set the screen's target; MemoMoveable alone has no
    // such effect.
    board->SetTileRayTarget(true);
    PointAt(TilePoint(4, 4));
    EXPECT_EQ(screen->TargetTile(), Tile(4, 4));
    // A tile out of reach clears the target; leaving the board keeps what was last entered.
    PointAt(TilePoint(0, 0));
    EXPECT_EQ(screen->TargetTile(), nullptr);
    PointAt(TilePoint(1, 2));
    EXPECT_EQ(screen->TargetTile(), Tile(1, 2));
    PointAt({1070.0f, 2150.0f});
    EXPECT_EQ(screen->TargetTile(), Tile(1, 2));
    board->SetTileRayTarget(false);
    PointAt(TilePoint(0, 0));
    // Tile (0, 0) is out of reach and would have cleared the target, so the unchanged target shows
    // that the tile no longer gets the pointer.
    EXPECT_EQ(screen->TargetTile(), Tile(1, 2));
    // Tiles set the target directly; the recorded reports come from the overlays, which were not
    // shown here.
    EXPECT_TRUE(screen->reports.empty());
}

TEST_F(BoardViewTest, SupplyTargetsOfferTheListedCellsAndDimTheOthers) {
    // Both lists go to the same board without a reset in between, so the second call has to
    // correct whatever the first one marked.
    const std::vector<CellList> lists{{}, {{0, 0}, {2, 3}, {5, 5}}};
    ShowStage(100);
    Frames(12);
    for (const CellList& list : lists) {
        SCOPED_TRACE(std::to_string(list.size()) + " cells");
        board->SetTileAsSplyTgt(true, list);
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                // One flag decides the whole state of a cell: a listed one catches the pointer,
                // shows Selectable and has no mask, and an unlisted one is the opposite in each
                // respect.
                const bool listed = BoardCtrler::CheckPosition(r, c, list);
                const Platform::Image* overlay = Tile(r, c)->TarObj->TargetImg.Get();
                EXPECT_TRUE(overlay->Enabled());
                EXPECT_EQ(overlay->RaycastTarget(), listed) << r << ", " << c;
                EXPECT_EQ(SpriteName(overlay), listed ? "Selectable" : "Unselectable") << r << ", " << c;
                EXPECT_EQ(Tile(r, c)->Mask->Enabled(), !listed) << r << ", " << c;
                // Only offered cells catch the pointer, over whatever lies below.
                const Platform::GameObject* hit = Platform::Input::Raycast(TilePoint(r, c));
                EXPECT_EQ(hit == overlay->GetGameObject(), listed) << r << ", " << c;
            }
        }
    }
    // The screen's reset only hides them.
    board->SetTileAsSplyTgt(false);
    for (int i = 0; i < 36; ++i) EXPECT_FALSE(Tile(i / 6, i % 6)->TarObj->TargetImg->Enabled());
    // With the overlays hidden the ray finds nothing, since the tiles do not catch the pointer
    // outside a drag.
    EXPECT_EQ(Platform::Input::Raycast(TilePoint(2, 3)), nullptr);
}

TEST_F(BoardViewTest, OfferedOverlaysReportEnterExitAndClickToTheScreen) {
    ShowStage(100);
    Frames(12);
    board->SetTileAsSplyTgt(true, {{2, 3}, {2, 4}});
    TargetObj* first = Tile(2, 3)->TarObj.Get();
    TargetObj* second = Tile(2, 4)->TarObj.Get();
    // The pointer enters the first overlay, then leaves it for the second. The click happens where
    // the pointer already is, so it adds a single click and no further enter.
    PointAt(TilePoint(2, 3));
    PointAt(TilePoint(2, 4));
    ClickAt(TilePoint(2, 4));
    using R = RecordingScreen::Report;
    EXPECT_EQ(screen->reports, (std::vector<R>{{"enter", first}, {"exit", first}, {"enter", second}, {"click", second}}));
    // Hidden overlays report nothing, even where the pointer leaves one.
    board->SetTileAsSplyTgt(false);
    screen->reports.clear();
    PointAt(TilePoint(2, 3));
    ClickAt(TilePoint(2, 3));
    EXPECT_TRUE(screen->reports.empty());
}

TEST_F(BoardViewTest, TheAreaFrameCoversTheAreaFromItsUpperLeftCell) {
    struct Case {
        uint32_t stage;
        float fitWidth;
    };
    // A FitWidth of 0 leaves the board unscaled. The other two cases shrink boards of 900 and 1200
    // units to 860, so the frame is checked at three different scales.
    for (const Case& c : std::vector<Case>{{100, 0.0f}, {100, 860.0f}, {105, 860.0f}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " fit " + std::to_string(c.fitWidth));
        SetUp();
        board->FitWidth = c.fitWidth;
        ShowStage(c.stage);
        Frames(1);
        // The area is given as rows, then columns: 2 rows of 150 give the height of 300 and 3
        // columns the width of 450. These are local sizes, so they hold at any board scale.
        board->SetRangeImg(true, {1, 2}, 2, 3);
        Platform::GameObject* frame = board->RangeImg->GetGameObject();
        EXPECT_TRUE(frame->ActiveSelf());
        EXPECT_FLOAT_EQ(frame->GetRect().Width(), 450.0f);
        EXPECT_FLOAT_EQ(frame->GetRect().Height(), 300.0f);
        // The frame's corners are the corners of the area's outer tiles.
        const Platform::RectF area = frame->GetRect().WorldCorners().Bounds();
        const Platform::RectF upperLeft = Tile(1, 2)->GetRect().WorldCorners().Bounds();
        // The last cell is row 1 + 2 - 1 = 2 and column 2 + 3 - 1 = 4.
        const Platform::RectF lowerRight = Tile(2, 4)->GetRect().WorldCorners().Bounds();
        EXPECT_NEAR(area.x, upperLeft.x, 0.01f);
        // With y up, the upper edge is y plus height.
        EXPECT_NEAR(area.y + area.height, upperLeft.y + upperLeft.height, 0.01f);
        EXPECT_NEAR(area.x + area.width, lowerRight.x + lowerRight.width, 0.01f);
        EXPECT_NEAR(area.y, lowerRight.y, 0.01f);
        if (c.fitWidth == 0.0f) {
            // Unscaled, that is half a cell up and left of the tile's centre.
            const Platform::Vec3 centre = board->GetTilePosition(1, 2);
            EXPECT_NEAR(frame->GetRect().Position().x, centre.x - 75.0f, 0.01f);
            EXPECT_NEAR(frame->GetRect().Position().y, centre.y + 75.0f, 0.01f);
        }
        board->SetRangeImg(false);
        EXPECT_FALSE(frame->ActiveSelf());
        // A start cell off the board only shows the frame where it was.
        board->SetRangeImg(true, {-1, 9}, 1, 1);
        EXPECT_TRUE(frame->ActiveSelf());
        // An area of 1 by 1 would be 150 wide; the old 450 shows that the bad start cell left the
        // size untouched.
        EXPECT_FLOAT_EQ(frame->GetRect().Width(), 450.0f);
    }
}

TEST_F(BoardViewTest, UnlockTileLiftsTheFogTowardItsDirection) {
    struct Case {
        int direction;
        const char* animation;
    };
    // Only 1, 2 and 3 have a direction of their own. Any other value tried here, below or above
    // that range, lifts the fog upward.
    const std::vector<Case> cases{{1, "dead_down"}, {2, "dead_left"}, {3, "dead_right"},
                                  {0, "dead_up"},   {4, "dead_up"},   {-1, "dead_up"}};
    ShowStage(100);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].direction);
        // Each case takes its own tile of the top row, whose six columns are just enough, so every
        // tile still has its fog when its turn comes.
        TileObj* tile = Tile(0, static_cast<int>(i));
        Platform::SkeletonGraphic* lift = tile->FogAnime.Get();
        EXPECT_TRUE(tile->FogImg->Enabled());
        EXPECT_FALSE(lift->Enabled());
        // The relative count shows that unlocking resets the skeleton to its setup pose once
        // before the animation plays.
        const int poses = lift->SetupPoseCount();
        board->UnlockTile(0, static_cast<int>(i), cases[i].direction);
        EXPECT_FALSE(tile->FogImg->Enabled());
        EXPECT_TRUE(lift->Enabled());
        EXPECT_EQ(lift->SetupPoseCount(), poses + 1);
        ASSERT_NE(lift->Current(0), nullptr);
        EXPECT_EQ(lift->Current(0)->animation, cases[i].animation);
        EXPECT_FALSE(lift->Current(0)->loop);
    }
    // Once lifted, nothing of the fog stays drawn.
    Frames(64);
    // 64 frames are 1 s, long enough for the lift to end and for its skeleton to be switched off.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_FALSE(Tile(0, static_cast<int>(i))->FogAnime->Enabled());
    // A tile that was never unlocked keeps its fog.
    EXPECT_TRUE(Tile(1, 0)->FogImg->Enabled());
}

TEST_F(BoardViewTest, ClickingTheCatcherClosesTheOpenBuildingList) {
    ShowStage(100);
    Platform::GameObject* slot = Platform::GameObject::Create("Slot", canvas);
    auto* list = slot->AddComponent<Platform::ParamAnimator>();
    // The list counts as open while its Show flag is true, and closing it means clearing that
    // flag.
    list->SetBool("Show", true);
    auto* tap = slot->AddComponent<BuildTapObj>();
    tap->ListAnimator = list;
    // The board has to know which list is open, or the click would have nothing to close.
    board->SetOnShowBuildTap(tap);
    // An inactive catcher receives no clicks, so it is switched on before the pointer is used.
    board->Block->SetActive(true);
    ClickAt({540.0f, 300.0f});
    EXPECT_FALSE(board->Block->ActiveSelf());
    EXPECT_FALSE(list->GetBool("Show"));
    // The list is forgotten as well, so a later click cannot close it a second time.
    EXPECT_EQ(board->OnShowBuildTap(), nullptr);
    // With no list open the click only hides the catcher.
    board->Block->SetActive(true);
    // The handler is called directly while no list is registered, so it has to cope with a null
    // one.
    board->OnClickBlock();
    EXPECT_FALSE(board->Block->ActiveSelf());
}

}  // namespace
}  // namespace BoardTest
