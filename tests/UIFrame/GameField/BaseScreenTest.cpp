// The shared functions of the play screens' base on a real story board: the lock and its respond
// delay, the cells a piece can reach, the squares around a cell, view lookup, same-piece
// highlighting, the merge sound tiers, the career resource counter (read back from the save
// file), the per-frame move list and the scene-bound commands.

#include <gtest/gtest.h>

#include "BaseFixture.h"
#include "PB/GameParameter.h"
#include "UIFrame/Common/BtnBaseCtrler.h"

namespace BaseTest {
namespace {

// Calls the play-screen base's functions directly, on a board that starts empty for each test.
// Pieces go in through the engine, whose events are replayed at once to create the views; the
// tests then call the screen or inject the pointer and look at views, lists, recorded sounds or
// the save file. Engine pieces and views are separate objects, so a view can be destroyed while
// its piece still stands on the board, and several tests rely on that. Frames are advanced only
// where delayed or pointer-driven behaviour has to run.
class BaseScreenTest : public BaseScreenFixture {
protected:
    // The base set-up must come first: it creates the screen and engine that ClearBoard empties.
    void SetUp() override {
        BaseScreenFixture::SetUp();
        ClearBoard();
    }
    // A linear search, so the answer does not depend on the list being sorted.
    static bool Has(const Velmont::CellList& iCells, int iRow, int iCol) {
        return std::find(iCells.begin(), iCells.end(), Velmont::Cell{iRow, iCol}) != iCells.end();
    }
    // Reads the highlight object's own active flag; iView must not be null.
    static bool Glows(const ChessObj* iView) { return iView->TheSameChess->GetGameObject()->ActiveSelf(); }
};

// The delay is bracketed rather than measured: the board must still be unresponsive two frames
// after the unlock and responsive after four.
TEST_F(BaseScreenTest, TheLockHoldsTheBoardUntilAFifthOfATenthAfterTheUnlock) {
    screen->ExecuteLock(true);
    EXPECT_TRUE(screen->LockScreen->Enabled());
    EXPECT_FALSE(screen->ChessRespond());
    screen->ExecuteLock(false);
    EXPECT_FALSE(screen->LockScreen->Enabled());
    EXPECT_FALSE(screen->ChessRespond());
    Frames(2);  // 0.031 s
    EXPECT_FALSE(screen->ChessRespond());
    Frames(2);  // 0.0625 s
    EXPECT_TRUE(screen->ChessRespond());

    // A lock within the delay does not cancel the pending call; the lock screen still holds.
    screen->ExecuteLock(false);
    screen->ExecuteLock(true);
    Frames(4);
    // ChessRespond alone therefore does not prove the board is free: here it is true while the
    // lock screen is still enabled.
    EXPECT_TRUE(screen->ChessRespond());
    EXPECT_TRUE(screen->LockScreen->Enabled());
}

TEST_F(BaseScreenTest, SquaresAreCutToTheBoard) {
    const int rows = Board().RowCount();
    const int cols = Board().ColCount();
    ASSERT_GE(rows, 5);
    ASSERT_GE(cols, 5);
    struct Case {
        int row, col, range;
        int minRow, maxRow, minCol, maxCol;
    };
    // Each row gives the centre, the range and the inclusive bounds expected. Range 2 around the
    // corner (0, 0) would span -2 to 2 and is cut to 0 to 2. With the largest int as range, 2 +
    // range no longer fits an int, so the bounds must come out right without relying on that sum.
    const std::vector<Case> cases{
        {2, 2, 1, 1, 3, 1, 3},
        {0, 0, 2, 0, 2, 0, 2},
        {rows - 1, cols - 1, 1, rows - 2, rows - 1, cols - 2, cols - 1},
        {2, 2, 0, 2, 2, 2, 2},
        {2, 2, 99, 0, rows - 1, 0, cols - 1},
        {2, 2, 2147483647, 0, rows - 1, 0, cols - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " r" + std::to_string(c.range));
        // No expected bound is -1, so an output that GetRectSize left unset would fail the
        // comparisons.
        int minRow = -1, maxRow = -1, minCol = -1, maxCol = -1;
        screen->GetRectSize(c.row, c.col, c.range, minRow, maxRow, minCol, maxCol);
        EXPECT_EQ(minRow, c.minRow);
        EXPECT_EQ(maxRow, c.maxRow);
        EXPECT_EQ(minCol, c.minCol);
        EXPECT_EQ(maxCol, c.maxCol);
        const Velmont::CellList cells = screen->GetRectRange(c.row, c.col, c.range);
        // Bounds are inclusive, hence the + 1: rows 0 to 2 by columns 0 to 2 give 9 cells, and
        // range 0 gives 1.
        ASSERT_EQ(cells.size(), static_cast<size_t>((c.maxRow - c.minRow + 1) * (c.maxCol - c.minCol + 1)));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(cells.front(), (Velmont::Cell{c.minRow, c.minCol}));
        EXPECT_EQ(cells.back(), (Velmont::Cell{c.maxRow, c.maxCol}));
        EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
    }
    // A cell off the board gives an empty square.
    EXPECT_TRUE(screen->GetRectRange(-5, -5, 1).empty());
}

TEST_F(BaseScreenTest, ReachIsADiamondOfFreeOrMovableCells) {
    CheBase* mover = PlaceRsrc(110, 2, 2);  // range 2
    CheBase* movable = PlaceRsrc(210, 2, 3);
    CheBase* stuck = PlaceRsrc(310, 3, 2);
    // Range 0 makes this piece unable to move, so it cannot swap places and its cell drops out of
    // the mover's reach.
    stuck->range = 0;
    Engine().GetTile(1, 2).locked = true;
    const Velmont::CellList reach = screen->GetMoveableRange(mover);
    EXPECT_TRUE(std::is_sorted(reach.begin(), reach.end()));
    for (int r = 0; r < Board().RowCount(); ++r) {
        for (int c = 0; c < Board().ColCount(); ++c) {
            // Distance is counted in rows plus columns: (3, 3) is at 1 + 1 = 2 and inside, (4, 3)
            // is at 3 and outside. The blocked cells do not shadow those behind them: (4, 2),
            // beyond the stuck piece, and (0, 2), beyond the locked tile, are still expected.
            const bool inDiamond = std::abs(r - 2) + std::abs(c - 2) <= 2;
            const bool expected = inDiamond && !(r == 3 && c == 2) && !(r == 1 && c == 2);
            EXPECT_EQ(Has(reach, r, c), expected) << r << "," << c;
        }
    }
    // The own cell and the movable neighbour (a swap) are offered.
    EXPECT_TRUE(Has(reach, 2, 2));
    EXPECT_TRUE(Has(reach, 2, 3));
    // The variable only names the piece's role; the cast keeps it from being reported as unused.
    static_cast<void>(movable);

    // Range 0: not even its own cell.
    stuck->range = 0;
    EXPECT_TRUE(screen->GetMoveableRange(stuck).empty());
    mover->range = 0;
    EXPECT_TRUE(screen->GetMoveableRange(mover).empty());
}

TEST_F(BaseScreenTest, ViewsAreFoundByPieceAndByCell) {
    CheBase* first = PlaceRsrc(110, 0, 0);
    CheBase* second = PlaceChara(110, 1, 1);
    // Stops the test here if a view is missing, since the next lines index the list, which holds
    // views in the order they were created.
    ASSERT_EQ(screen->chesses.size(), 2u);
    EXPECT_EQ(screen->GetChess(first), screen->chesses[0].Get());
    EXPECT_EQ(screen->GetChess(second), screen->chesses[1].Get());
    EXPECT_EQ(screen->GetChess(1, 1), screen->chesses[1].Get());
    EXPECT_EQ(screen->GetChess(4, 4), nullptr);
    EXPECT_EQ(screen->GetChess(nullptr), nullptr);
    // A destroyed view is no longer found.
    Platform::Destroy(screen->chesses[0]->GetGameObject());
    // No frame runs after the destroy, so the lookup must miss the view at once, by piece and by
    // cell, although the engine still has the piece on (0, 0).
    EXPECT_EQ(screen->GetChess(first), nullptr);
    EXPECT_EQ(screen->GetChess(0, 0), nullptr);
}

TEST_F(BaseScreenTest, EqualPiecesGlowOnlyWithinTheirKind) {
    // Gold 110 and the character 110 share an id.
    CheBase* charaA = PlaceChara(110, 0, 0);
    CheBase* charaB = PlaceChara(110, 0, 3);
    CheBase* other = PlaceChara(120, 1, 0);
    CheBase* gold = PlaceRsrc(110, 2, 2);
    CheBase* goldB = PlaceRsrc(110, 3, 3);
    screen->MarkTheSame(charaA, true);
    EXPECT_TRUE(Glows(View(charaA)));
    EXPECT_TRUE(Glows(View(charaB)));
    EXPECT_FALSE(Glows(View(other)));
    EXPECT_FALSE(Glows(View(gold)));
    // Only the two lit views are recorded as marked, the pressed piece's own among them.
    EXPECT_EQ(screen->markedChesses.size(), 2u);
    screen->MarkTheSame(charaA, false);
    EXPECT_FALSE(Glows(View(charaA)));
    EXPECT_FALSE(Glows(View(charaB)));

    screen->MarkTheSame(gold, true);
    EXPECT_TRUE(Glows(View(gold)));
    EXPECT_TRUE(Glows(View(goldB)));
    EXPECT_FALSE(Glows(View(charaA)));
    // A marked view destroyed meanwhile is passed over.
    Platform::Destroy(View(goldB)->GetGameObject());
    // goldB's view was lit by the marking above and is gone by now, so unmarking has to cope with
    // it and still reach the remaining one.
    screen->MarkTheSame(gold, false);
    EXPECT_FALSE(Glows(View(gold)));
}

TEST_F(BaseScreenTest, APressMarksEqualPiecesAndTheReleaseUnmarksThem) {
    CheBase* a = PlaceChara(110, 0, 0);
    CheBase* b = PlaceChara(110, 2, 2);
    Frames(6);
    Platform::Input::InjectDown(Cell(0, 0));
    Frames(1);
    EXPECT_TRUE(Glows(View(a)));
    EXPECT_TRUE(Glows(View(b)));
    // The press also sets the view's Enter animation flag, which the release must clear along with
    // the glow.
    EXPECT_TRUE(View(a)->AnimeCtrler->GetBool("Enter"));
    Platform::Input::InjectUp(Cell(0, 0));
    Frames(1);
    EXPECT_FALSE(Glows(View(a)));
    EXPECT_FALSE(Glows(View(b)));
    EXPECT_FALSE(View(a)->AnimeCtrler->GetBool("Enter"));

    // While the board is held a press does nothing.
    screen->ExecuteLock(true);
    Platform::Input::InjectDown(Cell(0, 0));
    Frames(1);
    EXPECT_FALSE(Glows(View(b)));
    EXPECT_FALSE(View(a)->AnimeCtrler->GetBool("Enter"));
    // Ends the injected press, so the pointer is not left down when the test finishes.
    Platform::Input::InjectUp(Cell(0, 0));
    Frames(1);
}

TEST_F(BaseScreenTest, MergeSoundsByComboNumber) {
    CheBase* chara = PlaceChara(110, 0, 0);
    CheBase* rsrc = PlaceRsrc(110, 1, 1);
    struct Case {
        const CheBase* piece;
        int combo;
        // A reference to the screen's own clip member; the screen outlives the list of cases.
        const Platform::AudioClipPtr& clip;
    };
    // Combo 0 picks the sound by kind of piece, and no piece counts as a resource. Any other
    // number ignores the kind; the cases sit on the tier edges: 5 is still level 1, 6 and 9 are
    // level 2, 10 is level 3, and a negative number falls to level 1.
    const std::vector<Case> cases{
        {chara, 0, screen->NormalCharaAudio}, {rsrc, 0, screen->NormalRsrcAudio},
        {nullptr, 0, screen->NormalRsrcAudio}, {chara, -3, screen->ConflateLv1},
        {rsrc, 1, screen->ConflateLv1},       {chara, 5, screen->ConflateLv1},
        {chara, 6, screen->ConflateLv2},      {rsrc, 9, screen->ConflateLv2},
        {chara, 10, screen->ConflateLv3},     {rsrc, 40, screen->ConflateLv3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.combo) + (c.piece == chara ? " chara" : c.piece == rsrc ? " rsrc" : " none"));
        // Without this a clip that failed to load could match a null one that was played.
        ASSERT_TRUE(c.clip);
        // Empties the sound record, so the single sound counted below comes from this call.
        Played();
        screen->ConflateAudio(c.piece, c.combo);
        const auto sounds = Played();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0], c.clip);
    }
}

TEST_F(BaseScreenTest, OnlyGainsCountAsCollectedResourcesAndEachIsSaved) {
    proto::UserData& record = GameParameter::Instance().playerData;
    record.mutable_career()->set_rsrc_get_count(40);
    // Puts a known state on disk, against which the unsaved change below can be told apart.
    ASSERT_TRUE(UserManager::Instance().SaveUser());
    // A change the game has not saved yet stays unsaved: nothing is written for no gain.
    record.set_user_exp(record.user_exp() + 1);
    for (const int none : {0, -5}) {
        screen->ExecuteMemoRsrc(none);
        EXPECT_EQ(record.career().rsrc_get_count(), 40u);
        // The file must stay one point behind memory; had the call saved, both values would be
        // equal.
        EXPECT_EQ(Saved(dataEnv.SaveFile()).user_exp(), record.user_exp() - 1);
    }
    screen->ExecuteMemoRsrc(7);
    EXPECT_EQ(record.career().rsrc_get_count(), 47u);
    EXPECT_EQ(Saved(dataEnv.SaveFile()).career().rsrc_get_count(), 47u);
    // The counter stops at its largest value.
    record.mutable_career()->set_rsrc_get_count(4294967290u);
    // Only 5 more fit: 4294967290 + 100 would wrap round to 94 in 32 bits, so the sum has to be
    // capped.
    screen->ExecuteMemoRsrc(100);
    EXPECT_EQ(Saved(dataEnv.SaveFile()).career().rsrc_get_count(), 4294967295u);
}

TEST_F(BaseScreenTest, AnimatedMovesEndAndGoneViewsLeaveTheList) {
    CheBase* a = PlaceRsrc(110, 0, 0);
    CheBase* b = PlaceRsrc(210, 0, 1);
    const Platform::Vec3 goal = Board().GetTilePosition(3, 3);
    View(a)->SetMoveParas(goal);
    View(b)->SetMoveParas(Board().GetTilePosition(3, 4));
    // The list holds handles, not owners, so destroying b's view leaves an entry that the stepping
    // must drop by itself.
    screen->movingChesses = {Platform::Handle<ChessObj>(View(a)), Platform::Handle<ChessObj>(View(b))};
    Platform::Destroy(View(b)->GetGameObject());
    // The limit of 30 steps turns a move that never ends into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 30 && !screen->movingChesses.empty(); ++i) screen->StepMovingChesses(AnimetorTest::kFrame);
    EXPECT_TRUE(screen->movingChesses.empty());
    // The list of finished moves must be emptied as well, not just the list of running ones.
    EXPECT_TRUE(screen->endMoveChesses.empty());
    EXPECT_NEAR(View(a)->GetRect().Position().x, goal.x, 0.001f);
    EXPECT_NEAR(View(a)->GetRect().Position().y, goal.y, 0.001f);
}

TEST_F(BaseScreenTest, SceneCommands) {
    // The tips switch flips and its button shows the state.
    BtnBaseCtrler& button = *screen->BtnTipsLock;
    ASSERT_TRUE(screen->ChessTipsEnabled());
    screen->LockChessTips();
    EXPECT_FALSE(screen->ChessTipsEnabled());
    EXPECT_FALSE(button.BtnImg->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(button.BGImg->GetGameObject()->ActiveSelf());
    screen->LockChessTips();
    EXPECT_TRUE(screen->ChessTipsEnabled());
    EXPECT_TRUE(button.BtnImg->GetGameObject()->ActiveSelf());

    // Music volume: main x music / 10000.
    GameParameter::Instance().playerData.set_main_vol(80);
    GameParameter::Instance().playerData.set_bgm_vol(25);
    screen->ReSetBGMVol();
    // 80 x 25 / 10000 = 0.2.
    EXPECT_FLOAT_EQ(screen->BGMPlayer->Volume(), 0.2f);

    // A closed window's sound, on the interface player.
    Played();
    const Platform::AudioClipPtr clip = Clip("AudioClips/UI/HideBox");
    screen->HideWindowAudio(clip);
    EXPECT_EQ(Played(), std::vector<Platform::AudioClipPtr>{clip});

    // The hint floats at half the width and four fifths of the height of the screen.
    const int before = root->ChildCount();
    screen->RangZiDanFei();
    ASSERT_EQ(root->ChildCount(), before + 1);
    // The hint is expected as the newest, and so last, child of the screen's root.
    const Platform::GameObject* hint = root->GetChild(root->ChildCount() - 1);
    // On the 540 x 1080 screen that is 540 / 2 = 270 and 1080 x 0.8 = 864.
    EXPECT_NEAR(hint->GetRect().Position().x, 270.0f, 0.5f);
    EXPECT_NEAR(hint->GetRect().Position().y, 864.0f, 0.5f);
    // Searches for the string within the text, so anything added around it does not matter.
    EXPECT_NE(hint->GetComponentInChildren<Platform::Text>()->GetText().find(Velmont::CmnFuncForUI::GetGameString(129)),
              std::string::npos);
}

TEST_F(BaseScreenTest, TheGameStartPlaysTheFirstEventsAndTheMusic) {
    // Taken as a baseline because the set-up has already replayed events; the start must add
    // exactly one replay.
    const int replays = screen->replays;
    screen->SetGameStart();
    EXPECT_EQ(screen->replays, replays + 1);
    EXPECT_TRUE(screen->BGMPlayer->IsPlaying());
}

}  // namespace
}  // namespace BaseTest
