// Dragging pieces on a real story board with the injected pointer: a drop in reach moves the
// piece in the engine and its view on the board; drops out of reach, on a locked tile, on the
// piece's own cell, away from the board or while the board is held return the view with the
// cancel sound and send nothing to the engine; an engine fault shows its message.

#include <gtest/gtest.h>

#include "BaseFixture.h"

namespace BaseTest {
namespace {

class BaseDragTest : public BaseScreenFixture {
protected:
    void SetUp() override {
        BaseScreenFixture::SetUp();
        ClearBoard();
        // A gold piece of range 2 (rank 1) in the middle of the board, alone.
        piece = PlaceRsrc(110, 2, 2);
        ASSERT_NE(piece, nullptr);
        view = View(piece);
        ASSERT_NE(view, nullptr);
        Played();
        Engine().Events.clear();
        moves = Engine().moveStep;
    }

    // The piece still stands on (2, 2), its view on that tile under the board's piece layer,
    // the cancel sound played and no move reached the engine.
    void ExpectReturned() {
        EXPECT_EQ(piece->rowIdx, 2);
        EXPECT_EQ(piece->colIdx, 2);
        EXPECT_EQ(Engine().GetChess(2, 2), piece);
        EXPECT_EQ(Engine().moveStep, moves);
        EXPECT_EQ(view->GetGameObject()->Parent(), screen->ChessPanel.Get());
        const Platform::Vec3 at = view->GetRect().Position();
        EXPECT_NEAR(at.x, Cell(2, 2).x, 0.01f);
        EXPECT_NEAR(at.y, Cell(2, 2).y, 0.01f);
        const auto sounds = Played();
        EXPECT_TRUE(Contains(sounds, "AudioClips/Chess/PlaceCancel"));
        EXPECT_FALSE(Contains(sounds, "AudioClips/Chess/PlaceChess"));
        ExpectIdleBoard();
    }
    // After a drag: no mask, tiles let the pointer through, views catch it again.
    void ExpectIdleBoard() {
        for (int r = 0; r < Board().RowCount(); ++r) {
            for (int c = 0; c < Board().ColCount(); ++c) {
                const TileObj* tile = Board().GetTile(r, c);
                EXPECT_FALSE(tile->Mask->GetGameObject()->ActiveSelf() && tile->Mask->Enabled()) << r << "," << c;
                EXPECT_FALSE(tile->TileImg->RaycastTarget()) << r << "," << c;
            }
        }
        EXPECT_TRUE(view->GetGameObject()->Find("Body")->GetComponent<Platform::CanvasGroup>()->BlocksRaycasts());
        EXPECT_EQ(screen->DraggedChess(), nullptr);
        EXPECT_EQ(view->GetRect().LocalScale().x, 1.0f);
    }

    CheBase* piece = nullptr;
    ChessObj* view = nullptr;
    int moves = 0;
};

TEST_F(BaseDragTest, ADropInReachMovesThePieceAndItsView) {
    Drag(Cell(2, 2), {Cell(2, 3), Cell(3, 3)});
    EXPECT_EQ(piece->rowIdx, 3);
    EXPECT_EQ(piece->colIdx, 3);
    EXPECT_EQ(Engine().GetChess(3, 3), piece);
    EXPECT_EQ(Engine().GetChess(2, 2) == piece, false);
    EXPECT_EQ(Engine().moveStep, moves + 1);
    EXPECT_GE(screen->replays, 1);
    EXPECT_EQ(view->GetGameObject()->Parent(), screen->ChessPanel.Get());
    const Platform::Vec3 at = view->GetRect().Position();
    EXPECT_NEAR(at.x, Cell(3, 3).x, 0.01f);
    EXPECT_NEAR(at.y, Cell(3, 3).y, 0.01f);
    const auto sounds = Played();
    EXPECT_TRUE(Contains(sounds, "AudioClips/Chess/PickChess"));
    EXPECT_TRUE(Contains(sounds, "AudioClips/Chess/PlaceChess"));
    EXPECT_FALSE(Contains(sounds, "AudioClips/Chess/PlaceCancel"));
    ExpectIdleBoard();
}

TEST_F(BaseDragTest, DuringTheDragOnlyReachableCellsAreLitAndTheViewIsLifted) {
    Platform::Input::InjectDown(Cell(2, 2));
    Frames(1);
    for (int step = 1; step <= 4; ++step) {
        Platform::Input::InjectMove(Cell(2, 2) + Platform::Vec2{6.0f * static_cast<float>(step), 0.0f});
        Frames(1);
    }
    ASSERT_EQ(screen->DraggedChess(), view);
    EXPECT_EQ(view->GetGameObject()->Parent(), root);
    EXPECT_FLOAT_EQ(view->GetRect().LossyScale().x,
                    screen->ChessPanel->GetRect().LossyScale().x * ChessObj::kDragScale);
    const Velmont::CellList reach = screen->GetMoveableRange(piece);
    for (int r = 0; r < Board().RowCount(); ++r) {
        for (int c = 0; c < Board().ColCount(); ++c) {
            const bool reachable = std::find(reach.begin(), reach.end(), Velmont::Cell{r, c}) != reach.end();
            const TileObj* tile = Board().GetTile(r, c);
            EXPECT_EQ(tile->Mask->GetGameObject()->ActiveSelf() && tile->Mask->Enabled(), !reachable) << r << "," << c;
            EXPECT_TRUE(tile->TileImg->RaycastTarget());
        }
    }
    EXPECT_FALSE(view->GetGameObject()->Find("Body")->GetComponent<Platform::CanvasGroup>()->BlocksRaycasts());
    Platform::Input::InjectUp(Cell(2, 2));
    Frames(1);
    ExpectReturned();
}

TEST_F(BaseDragTest, TheViewSnapsOntoItsTargetWithinSeventyUnits) {
    const Platform::Vec2 target = Cell(2, 3);
    Platform::Input::InjectDown(Cell(2, 2));
    Frames(1);
    // 30 units (15 pixels) short of the centre: on the tile.
    const Platform::Vec2 nearTarget = target - Platform::Vec2{15.0f, 0.0f};
    // Half a tile in pixels, the board drawn at its own scale.
    const float half = 75.0f * Board().GetTile(2, 3)->GetRect().LossyScale().x;
    ASSERT_GT(half * 1.41f, 36.0f);
    for (int step = 1; step <= 6; ++step) {
        Platform::Input::InjectMove(Cell(2, 2) + (nearTarget - Cell(2, 2)) * (static_cast<float>(step) / 6.0f));
        Frames(1);
    }
    ASSERT_EQ(screen->TargetTile(), Board().GetTile(2, 3));
    EXPECT_NEAR(view->GetRect().Position().x, target.x, 0.01f);
    // Over the tile's corner, more than 70 units (35 pixels) from its centre: the view follows
    // the pointer, and the drop still counts.
    const Platform::Vec2 farFromCentre = target + Platform::Vec2{-half + 3.0f, half - 3.0f};
    ASSERT_GT((farFromCentre - target).Length(), 35.0f);
    Platform::Input::InjectMove(farFromCentre);
    Frames(1);
    EXPECT_NEAR(view->GetRect().Position().x, farFromCentre.x, 0.01f);
    Platform::Input::InjectUp(farFromCentre);
    Frames(1);
    EXPECT_EQ(piece->colIdx, 3);
}

TEST_F(BaseDragTest, DropsThatReturnThePiece) {
    // Straight up from the reachable (0, 2), crossing no other tile.
    const Platform::Vec2 offBoard{Cell(0, 2).x, Cell(0, 2).y + 150.0f};
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> path;
        bool endOffBoard;
    };
    const std::vector<Case> cases{
        {"out of reach (distance 4)", {{2, 3}, {2, 4}, {4, 4}}, false},
        {"back onto its own cell", {{2, 3}, {2, 2}}, false},
        // The last tile entered was reachable, but the pointer let go far from it.
        {"away from the board", {{1, 2}, {0, 2}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Platform::Vec2> path;
        for (const auto& [r, col] : c.path) path.push_back(Cell(r, col));
        if (c.endOffBoard) path.push_back(offBoard);
        Drag(Cell(2, 2), path);
        ExpectReturned();
        Frames(6);
    }
}

TEST_F(BaseDragTest, ALockedTileIsNeverAMove) {
    Engine().GetTile(2, 3).locked = true;
    Drag(Cell(2, 2), {Cell(2, 3)});
    ExpectReturned();
    const Velmont::CellList reach = screen->GetMoveableRange(piece);
    EXPECT_EQ(std::count(reach.begin(), reach.end(), Velmont::Cell{2, 3}), 0);
}

TEST_F(BaseDragTest, AHeldBoardRefusesTheDrag) {
    // Locked before the press: the view is not even lifted.
    screen->ExecuteLock(true);
    Drag(Cell(2, 2), {Cell(2, 3)});
    EXPECT_FALSE(Contains(Played(), "AudioClips/Chess/PickChess"));
    EXPECT_EQ(piece->colIdx, 2);
    EXPECT_EQ(Engine().moveStep, moves);
    screen->ExecuteLock(false);
    Frames(6);

    // Locked while dragging (a replay began): the drop returns the piece.
    Platform::Input::InjectDown(Cell(2, 2));
    Frames(1);
    for (int step = 1; step <= 6; ++step) {
        Platform::Input::InjectMove(Cell(2, 2) + (Cell(2, 3) - Cell(2, 2)) * (static_cast<float>(step) / 6.0f));
        Frames(1);
    }
    ASSERT_EQ(screen->DraggedChess(), view);
    screen->ExecuteLock(true);
    Platform::Input::InjectUp(Cell(2, 3));
    Frames(1);
    ExpectReturned();
}

TEST_F(BaseDragTest, AnEngineFaultShowsItsMessageAndReturnsThePiece) {
    screen->failEngine = true;
    Drag(Cell(2, 2), {Cell(2, 3)});
    EXPECT_EQ(screen->ErrorInfo->GetText(), "the board engine is out of order");
    ExpectReturned();
}

TEST_F(BaseDragTest, AViewGoneDuringItsDragFreesTheBoard) {
    CheBase* other = PlaceRsrc(210, 4, 4);
    Played();
    Platform::Input::InjectDown(Cell(2, 2));
    Frames(1);
    for (int step = 1; step <= 4; ++step) {
        Platform::Input::InjectMove(Cell(2, 2) + Platform::Vec2{6.0f * static_cast<float>(step), 0.0f});
        Frames(1);
    }
    ASSERT_EQ(screen->DraggedChess(), view);
    Platform::Destroy(view->GetGameObject());
    Frames(1);
    Platform::Input::InjectUp(Cell(2, 3));
    Frames(1);
    for (int r = 0; r < Board().RowCount(); ++r) {
        for (int c = 0; c < Board().ColCount(); ++c) {
            EXPECT_FALSE(Board().GetTile(r, c)->Mask->Enabled()) << r << "," << c;
            EXPECT_FALSE(Board().GetTile(r, c)->TileImg->RaycastTarget()) << r << "," << c;
        }
    }
    EXPECT_TRUE(View(other)->GetGameObject()->Find("Body")->GetComponent<Platform::CanvasGroup>()->BlocksRaycasts());
    EXPECT_EQ(piece->colIdx, 2);
}

TEST_F(BaseDragTest, ARemovedPieceCannotBeDragged) {
    Engine().RemoveChess(piece);
    // Its view is still fading out when the player grabs it.
    screen->engine->Events.clear();
    Drag(Cell(2, 2), {Cell(2, 3)});
    EXPECT_FALSE(Contains(Played(), "AudioClips/Chess/PickChess"));
    EXPECT_EQ(screen->DraggedChess(), nullptr);
}

}  // namespace
}  // namespace BaseTest
