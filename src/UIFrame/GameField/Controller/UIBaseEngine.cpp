/*
 * Keeps the piece views of a play screen in step with the board engine and turns a drag into an
 * engine move. PickChess marks the reachable cells, MemoTargetTile remembers the tile under the
 * pointer, and PlaceChess either sends the move and starts the replay through EventAnalysis or
 * puts the view back. ExecuteLock and chessRespond keep drags and replays apart. The list of
 * views, chesses, serves the lookups, the marking of equal pieces and the pointer switching. The
 * rest covers sounds, counters and the loading and copying of the panel references.
 */
#include "UIFrame/GameField/Controller/UIBaseEngine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Screen.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "shared.pb.h"

#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameField/Controller/DPSCtrler.h"
#include "UIFrame/GameField/Controller/EffectCtrler.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/TargetObj.h"

using Velmont::Cell;
using Velmont::CellList;
using Velmont::ChessGame::CheBase;

namespace {

// Pieces compared by MarkTheSame: characters (chiefs and bosses too), resources, the rest.
enum class PieceKind { Chara, Rsrc, Other };

// Characters are tested first, so a piece that answered both casts would count as Chara.
PieceKind KindOf(const CheBase& iPiece) {
    if (iPiece.AsChara() != nullptr) return PieceKind::Chara;
    if (iPiece.AsRsrc() != nullptr) return PieceKind::Rsrc;
    return PieceKind::Other;
}

}  // namespace

UIBaseEngine::UIBaseEngine() = default;
UIBaseEngine::~UIBaseEngine() = default;

void UIBaseEngine::EventAnalysis() {}

void UIBaseEngine::SetGameStart() {
    EventAnalysis();
    if (BGMPlayer) BGMPlayer->Play();
}

void UIBaseEngine::MemoTargetTiles(TargetObj*) {}
void UIBaseEngine::EnterTile(TargetObj*) {}
void UIBaseEngine::ExitTile(TargetObj*) {}

void UIBaseEngine::SetChessTipsEnabled(bool iEnabled) { chessTipsEnabled = iEnabled; }

TargetObj* UIBaseEngine::TargetTile() const { return targetTile.Get(); }

// Locking works at once on both levels, the overlay and chessRespond. Unlocking lifts the overlay
// at once, but pieces can be picked only kRespondDelay (0.05) seconds later.
void UIBaseEngine::ExecuteLock(bool iLock) {
    if (LockScreen) LockScreen->SetEnabled(iLock);
    if (iLock) {
        chessRespond = false;
    } else {
        // A later lock does not cancel it: LockScreen blocks the input meanwhile.
        Invoke("ChessRespondDelay", kRespondDelay, [this] { ChessRespondDelay(); });
    }
}

void UIBaseEngine::ChessRespondDelay() { chessRespond = true; }

// Takes the replay up again with the next event once the story scene is over.
void UIBaseEngine::DramaShowEnd() { EventAnalysis(); }

ChessObj* UIBaseEngine::DraggedChess() const { return draggedChess.Get(); }

void UIBaseEngine::PlayDragAudio(const char* iPath) {
    Velmont::CmnFuncForUI::CreateAudio(AudioPanel.Get(), iPath, false, 0.0f, 1.0f);
}

void UIBaseEngine::PickChess(ChessObj* iChess) {
    // One drag at a time, never while a replay holds the board, and only of a piece that still
    // stands on its cell.
    if (iChess == nullptr || iChess->Destroying() || !chessRespond) return;
    // Picking the same view again is allowed. A handle whose view is gone tests false, so a lost
    // drag does not block the next one.
    if (draggedChess && draggedChess.Get() != iChess) return;
    CheBase* piece = iChess->Source();
    if (piece == nullptr) return;
    // A piece without an engine skips this check; one with an engine must still be known to it.
    if (const Velmont::ChessGame::BaseEngine* engine = piece->Engine();
        engine != nullptr && !engine->CheckChess(piece)) {
        return;
    }
    draggedChess = iChess;
    dragActive = true;
    PlayDragAudio("Chess/PickChess");
    if (Board) {
        // The whole board is masked first and the mask then lifted from the reachable cells only,
        // so the order of these calls matters. The board also gets the range to keep, for the
        // CheckMoveable test in MemoTargetTile.
        Board->SetTileMask(true);
        const CellList range = GetMoveableRange(piece);
        Board->MemoMoveable(range);
        Board->SetTileMask(false, range);
    }
    // The view leaves ChessPanel for the screen's own object during the drag; PlaceChess puts it
    // back.
    iChess->GetGameObject()->SetParent(GetGameObject(), true);
    // With the views out of the pointer's way, the tiles beneath can report which one is entered.
    // EndDragMarking reverses both switches.
    SetChessRayTarget(false);
    if (Board) Board->SetTileRayTarget(true);
}

void UIBaseEngine::MemoTargetTile(TargetObj* iTargetTile) {
    // An unreachable tile clears the target instead of keeping the previous one, so a drop there
    // sends the piece back.
    targetTile = (iTargetTile != nullptr && Board && Board->CheckMoveable(iTargetTile)) ? iTargetTile : nullptr;
}

void UIBaseEngine::ClearTargetTile() { targetTile = nullptr; }

void UIBaseEngine::ReturnChess(ChessObj* iChess) {
    const CheBase* piece = iChess->Source();
    // The position comes from the piece, whose cell the drag has not changed. Without a tile for
    // that cell the view stays where it is, and only the sound is played.
    if (Board && piece != nullptr && Board->GetTile(piece->rowIdx, piece->colIdx) != nullptr) {
        iChess->GetRect().SetPosition(Board->GetTilePosition(piece->rowIdx, piece->colIdx));
    }
    PlayDragAudio("Chess/PlaceCancel");
}

void UIBaseEngine::PlaceChess(ChessObj* iChess) {
    // Only the view that PickChess accepted can be dropped, so a drop after a refused pick does
    // nothing.
    if (iChess == nullptr || draggedChess.Get() != iChess) return;
    // The drag is closed before the drop is judged, so every way out below leaves the board
    // unmarked and ready for another pick.
    draggedChess = nullptr;
    EndDragMarking();
    if (ChessPanel) iChess->GetGameObject()->SetParent(ChessPanel.Get(), true);

    CheBase* piece = iChess->Source();
    TargetObj* target = targetTile.Get();
    // A replay that started during the drag owns the board until it ends.
    const bool locked = !chessRespond || (LockScreen && LockScreen->Enabled());
    // A drop on the piece's own cell counts as a cancel and never reaches the engine.
    const bool ownCell = target != nullptr && piece != nullptr && target->RowIdx() == piece->rowIdx &&
                         target->ColIdx() == piece->colIdx;
    if (target == nullptr || piece == nullptr || ownCell || locked) {
        ReturnChess(iChess);
        return;
    }
    // Everything from fetching the engine to the replay is covered: an exception is shown in
    // ErrorInfo, logged, and ends in ReturnChess like a refused move.
    try {
        Velmont::ChessGame::BaseEngine* engine = GetBoardEngine();
        if (engine == nullptr) throw std::runtime_error("the screen has no board engine");
        proto::ChessInput input;
        input.mutable_old_pos()->set_row_idx(piece->rowIdx);
        input.mutable_old_pos()->set_col_idx(piece->colIdx);
        input.mutable_new_pos()->set_row_idx(target->RowIdx());
        input.mutable_new_pos()->set_col_idx(target->ColIdx());
        // On success the view is not positioned here; that is left to the replay of the events. A
        // false result falls through to ReturnChess.
        if (engine->MoveChess(input)) {
            EventAnalysis();
            PlayDragAudio("Chess/PlaceChess");
            return;
        }
    } catch (const std::exception& e) {
        if (ErrorInfo) ErrorInfo->SetText(e.what());
        Platform::Log::Error(std::string("PlaceChess: ") + e.what());
    }
    ReturnChess(iChess);
}

// Clears dragActive first, which makes a later DragLost do nothing for a drag that has already
// ended.
void UIBaseEngine::EndDragMarking() {
    dragActive = false;
    if (Board) Board->SetTileMask(false);
    SetChessRayTarget(true);
    if (Board) Board->SetTileRayTarget(false);
}

void UIBaseEngine::DragLost() {
    // dragActive outlives the view while the handle does not, so the two together tell a lost drag
    // from a running or finished one.
    if (dragActive && !draggedChess) EndDragMarking();
}

void UIBaseEngine::SetChessRayTarget(bool iEnable) {
    for (const auto& view : chesses) {
        if (view) view->SetRayTarget(iEnable);
    }
}

// Gives inclusive bounds cut to the board. On 5 rows, row 1 with range 2 gives rows 0 to 3. When
// nothing is left the minimum exceeds the maximum: row 10 with range 2 gives 8 and 4, and a
// missing board gives a maximum of -1. Callers must take that as empty.
void UIBaseEngine::GetRectSize(int iRowIdx, int iColIdx, int iRange, int& oMinRow, int& oMaxRow, int& oMinCol,
                               int& oMaxCol) const {
    int rows = 0;
    int cols = 0;
    if (Board) {
        rows = Board->RowCount();
        cols = Board->ColCount();
    }
    // In 64 bits: a range near the int limits must not wrap.
    const auto clamp = [](int64_t iValue) {
        return static_cast<int>(std::clamp<int64_t>(iValue, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    };
    oMinRow = clamp(std::max<int64_t>(0, int64_t{iRowIdx} - iRange));
    oMaxRow = clamp(std::min<int64_t>(int64_t{iRowIdx} + iRange, int64_t{rows} - 1));
    oMinCol = clamp(std::max<int64_t>(0, int64_t{iColIdx} - iRange));
    oMaxCol = clamp(std::min<int64_t>(int64_t{iColIdx} + iRange, int64_t{cols} - 1));
}

CellList UIBaseEngine::GetRectRange(int iRowIdx, int iColIdx, int iRange) const {
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    GetRectSize(iRowIdx, iColIdx, iRange, minRow, maxRow, minCol, maxCol);
    CellList cells;
    // Inverted bounds simply skip the loops, so an empty rectangle yields an empty list.
    for (int r = minRow; r <= maxRow; ++r) {
        for (int c = minCol; c <= maxCol; ++c) cells.push_back(Cell{r, c});
    }
    return cells;
}

// Starts from the square around the piece and keeps the cells within its range counted in row plus
// column steps. The piece's own cell has distance 0 and goes through the same tests as the others.
CellList UIBaseEngine::GetMoveableRange(CheBase* iChess) const {
    CellList cells;
    if (iChess == nullptr) return cells;
    const int range = iChess->FinalRange();
    const int row = iChess->rowIdx;
    const int col = iChess->colIdx;
    for (const Cell& cell : GetRectRange(row, col, range)) {
        // With range 2 from cell {3, 3}, cell {4, 4} has distance 2 and stays, while {5, 4} has
        // distance 3 and is dropped.
        if (std::abs(int64_t{cell[0]} - row) + std::abs(int64_t{cell[1]} - col) > range) continue;
        if (!Board || Board->GetTileLocked(cell[0], cell[1])) continue;
        const ChessObj* there = GetChess(cell[0], cell[1]);
        // An occupied cell stays reachable unless the piece on it has a range of 0 or less.
        // Source() needs no null test, because this GetChess returns only views that have a piece.
        if (there != nullptr && there->Source()->range <= 0) continue;
        cells.push_back(cell);
    }
    return cells;
}

ChessObj* UIBaseEngine::GetChess(const CheBase* iSource) const {
    if (iSource == nullptr) return nullptr;
    for (const auto& view : chesses) {
        if (view && view->Source() == iSource) return view.Get();
    }
    return nullptr;
}

ChessObj* UIBaseEngine::GetChess(int iRowIdx, int iColIdx) const {
    for (const auto& view : chesses) {
        if (!view || view->Source() == nullptr) continue;
        // The cell is read from the piece, not from where the view is drawn, so a view still
        // sliding is found at its piece's cell.
        if (view->Source()->rowIdx == iRowIdx && view->Source()->colIdx == iColIdx) return view.Get();
    }
    return nullptr;
}

ChessObj* UIBaseEngine::CreateNewChess(CheBase* iSource, const Velmont::EventExtras& iExtras) {
    if (iSource == nullptr) return nullptr;
    Platform::GameObject* copy = Platform::Instantiate(Chess, ChessPanel.Get());
    if (copy == nullptr) return nullptr;
    ChessObj* view = copy->GetComponent<ChessObj>();
    if (view == nullptr) {
        // The copy is already in the scene, so it is removed before the exception leaves.
        Platform::Destroy(copy);
        throw std::runtime_error("the Chess template has no ChessObj");
    }
    // The copy's own position is the fallback when the piece's cell has no tile.
    Platform::Vec3 position = copy->GetRect().Position();
    if (Board && Board->GetTile(iSource->rowIdx, iSource->colIdx) != nullptr) {
        position = Board->GetTilePosition(iSource->rowIdx, iSource->colIdx);
    }
    view->ChessInit(iSource, position, this, iExtras);
    // Appending keeps the list in creation order, which decides the view GetChess finds first.
    chesses.emplace_back(view);
    return view;
}

// Marking collects the matching views, the source's own included, and switches their effects on.
// Unmarking ignores iSource and switches off what the last marking collected, so it still works
// when the source piece is gone.
void UIBaseEngine::MarkTheSame(const CheBase* iSource, bool iMark) {
    if (iMark) {
        markedChesses.clear();
        if (iSource != nullptr) {
            const PieceKind kind = KindOf(*iSource);
            for (const auto& view : chesses) {
                if (!view || view->Source() == nullptr) continue;
                const CheBase& piece = *view->Source();
                // An id counts only together with its kind: a character and a resource sharing an
                // id do not mark each other.
                if (piece.id != iSource->id || KindOf(piece) != kind) continue;
                if (view->TheSameChess) view->TheSameChess->Restart();
                markedChesses.push_back(view);
            }
        }
    }
    for (const auto& view : markedChesses) {
        if (view && view->TheSameChess) view->TheSameChess->GetGameObject()->SetActive(iMark);
    }
}

const Platform::AudioClipPtr& UIBaseEngine::ConflateClip(const CheBase* iChess, int iCount) const {
    if (iCount == 0) return (iChess != nullptr && iChess->AsChara() != nullptr) ? NormalCharaAudio : NormalRsrcAudio;
    // Counts 1 to 5 give level 1, 6 to 9 level 2, and 10 or more level 3; 0 was handled above as a
    // plain sound chosen by the kind of piece.
    if (iCount < 6) return ConflateLv1;
    if (iCount < 10) return ConflateLv2;
    return ConflateLv3;
}

void UIBaseEngine::ConflateAudio(const CheBase* iChess, int iCount) {
    Velmont::CmnFuncForUI::PlayUIAudio(ConflateClip(iChess, iCount), AudioPlayer.Get());
}

void UIBaseEngine::ExecuteMemoRsrc(int iCount) {
    if (iCount <= 0) return;
    proto::UserCareer* career = GameParameter::Instance().playerData.mutable_career();
    // The counter stops at its largest value instead of wrapping.
    const uint64_t sum = uint64_t{career->rsrc_get_count()} + static_cast<uint64_t>(iCount);
    // The sum is formed in 64 bits: 4294967290 plus 10 is stored as 4294967295.
    career->set_rsrc_get_count(static_cast<uint32_t>(std::min<uint64_t>(sum, std::numeric_limits<uint32_t>::max())));
    UserManager::Instance().SaveUser();
}

void UIBaseEngine::StepMovingChesses(float iDt) {
    for (const auto& view : movingChesses) {
        if (!view) continue;
        // Arrivals are only noted here, since erasing from movingChesses inside this loop would
        // invalidate its iterators.
        if (view->SetMovePostion(view->xMoveSpeed * iDt, view->yMoveSpeed * iDt, iDt)) endMoveChesses.push_back(view);
    }
    for (const auto& done : endMoveChesses) {
        // One entry per arrival: a view listed twice stays until both entries arrived.
        auto it = std::find_if(movingChesses.begin(), movingChesses.end(),
                               [&](const Platform::Handle<ChessObj>& iView) { return iView == done; });
        if (it != movingChesses.end()) movingChesses.erase(it);
    }
    endMoveChesses.clear();
    std::erase_if(movingChesses, [](const Platform::Handle<ChessObj>& iView) { return !iView; });
}

void UIBaseEngine::LockChessTips() {
    // Without the button the setting does not change either. Otherwise exactly one of the two
    // images is meant to be active: BtnImg while tips are on, BGImg while they are off.
    if (!BtnTipsLock) return;
    SetChessTipsEnabled(!ChessTipsEnabled());
    if (BtnTipsLock->BtnImg) BtnTipsLock->BtnImg->GetGameObject()->SetActive(ChessTipsEnabled());
    if (BtnTipsLock->BGImg) BtnTipsLock->BGImg->GetGameObject()->SetActive(!ChessTipsEnabled());
}

void UIBaseEngine::ReSetBGMVol() {
    if (!BGMPlayer) return;
    const proto::UserData& data = GameParameter::Instance().playerData;
    // The volumes multiply, with 100 each giving full volume: 80 and 50 give 4000 / 10000 = 0.4.
    BGMPlayer->SetVolume(static_cast<float>(data.main_vol()) * static_cast<float>(data.bgm_vol()) / 10000.0f);
}

void UIBaseEngine::HideWindowAudio(const Platform::AudioClipPtr& iClip) {
    Velmont::CmnFuncForUI::PlayUIAudio(iClip, AudioPlayer.Get());
}

void UIBaseEngine::RangZiDanFei() {
    // Half the width and 0.8 of the height: a 1920 by 1080 screen gives 960 and 864.
    const Platform::Vec3 position{static_cast<float>(Platform::Screen::Width()) * 0.5f,
                                  static_cast<float>(Platform::Screen::Height()) * 0.8f, 0.0f};
    Velmont::CmnFuncForUI::CreateInfo(Velmont::CmnFuncForUI::GetGameString(129), GetGameObject(), position, 1.0f,
                                      1.0f);
}

namespace {

template <class C>
void LoadRef(UIBaseEngine& ioSelf, Platform::Handle<C> UIBaseEngine::*iMember, const YAML::Node& iNode,
             Platform::Layout::BindContext& ioContext) {
    // References bind once the whole file is built; the screen may be gone by then.
    const Platform::Handle<Platform::Component> alive(&ioSelf);
    // The callback may run later, so it carries its own handle to the screen and tests it before
    // touching ioSelf.
    Platform::Layout::Detail::LoadValue<Platform::Handle<C>>(
        iNode, ioContext, [&ioSelf, alive, iMember](Platform::Handle<C> iValue) {
            if (alive) ioSelf.*iMember = std::move(iValue);
        });
}

template <class C>
void CopyRef(const UIBaseEngine& iSource, UIBaseEngine& ioCopy, Platform::Handle<C> UIBaseEngine::*iMember,
             const Platform::Layout::CloneMap& iMap) {
    // The clone map goes along so that CopyValue can resolve the reference for the copy instead of
    // assigning the source's handle directly.
    ioCopy.*iMember = Platform::Layout::Detail::CopyValue<Platform::Handle<C>>(iSource.*iMember, iMap);
}

}  // namespace

void UIBaseEngine::LoadPanelField(UIBaseEngine& ioSelf, PanelField iField, const YAML::Node& iNode,
                                  Platform::Layout::BindContext& ioContext) {
    // Each panel has its own handle type, so no single member pointer could stand for all five;
    // the switch picks the right template instance. A new PanelField needs a case here, in
    // CopyPanelField and a BindPanel call, or it is silently ignored.
    switch (iField) {
        case PanelField::Board:
            LoadRef(ioSelf, &UIBaseEngine::Board, iNode, ioContext);
            return;
        case PanelField::EffectList:
            LoadRef(ioSelf, &UIBaseEngine::EffectList, iNode, ioContext);
            return;
        case PanelField::ChessTips:
            LoadRef(ioSelf, &UIBaseEngine::ChessTips, iNode, ioContext);
            return;
        case PanelField::GameResult:
            LoadRef(ioSelf, &UIBaseEngine::GameResult, iNode, ioContext);
            return;
        case PanelField::DpsPanel:
            LoadRef(ioSelf, &UIBaseEngine::DpsPanel, iNode, ioContext);
            return;
        default:
            return;
    }
}

void UIBaseEngine::CopyPanelField(const UIBaseEngine& iSource, UIBaseEngine& ioCopy, PanelField iField,
                                  const Platform::Layout::CloneMap& iMap) {
    switch (iField) {
        case PanelField::Board:
            CopyRef(iSource, ioCopy, &UIBaseEngine::Board, iMap);
            return;
        case PanelField::EffectList:
            CopyRef(iSource, ioCopy, &UIBaseEngine::EffectList, iMap);
            return;
        case PanelField::ChessTips:
            CopyRef(iSource, ioCopy, &UIBaseEngine::ChessTips, iMap);
            return;
        case PanelField::GameResult:
            CopyRef(iSource, ioCopy, &UIBaseEngine::GameResult, iMap);
            return;
        case PanelField::DpsPanel:
            CopyRef(iSource, ioCopy, &UIBaseEngine::DpsPanel, iMap);
            return;
        default:
            return;
    }
}
