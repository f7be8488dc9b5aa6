/*
 * Builds the tile grid from the engine's board and then changes how its cells look on request.
 * BoardInit fills `tiles`, and a delayed ShiftTileMask moves each mask and overlay to its own
 * layer. The marking methods reach those through the tile's handles, so they work before and after
 * the move. Lookups by cell go through GetTile, which gives null off the board; some callers skip
 * that cell, while the position and lock queries throw. The slot whose building list is open is
 * remembered here too, so that one click on Block can close it.
 */
#include "UIFrame/GameField/Object/BoardCtrler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "BackFrame/ChessFrame/ChessTile.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/LayoutGroup.h"
#include "UIFrame/GameField/Object/BuildTapObj.h"
#include "UIFrame/GameField/Object/TargetObj.h"
#include "UIFrame/GameField/Object/TileObj.h"


namespace {

// Switches only the graphic's own drawing, not its game object, and accepts null so callers can
// pass a handle's result directly.
void SetShown(Platform::Graphic* iGraphic, bool iShown) {
    if (iGraphic != nullptr) iGraphic->SetEnabled(iShown);
}

}  // namespace

void BoardCtrler::SetOnShowBuildTap(BuildTapObj* iTap) { onShowBuildTap_ = iTap; }

// Empties the board for a rebuild. The pending ShiftTileMask is cancelled first, so a timer
// started for the old grid cannot run early on the new one. Handles that no longer resolve are
// skipped, and both lists are emptied because their entries refer to the tiles destroyed here.
void BoardCtrler::ClearTiles() {
    CancelInvoke("ShiftTileMask");
    for (const auto& row : tiles) {
        for (const Platform::Handle<TileObj>& handle : row) {
            TileObj* tile = handle.Get();
            if (tile == nullptr) continue;
            // The mask and the overlay may have moved to their layers already.
            if (Platform::Image* mask = tile->Mask.Get()) Platform::Destroy(mask->GetGameObject());
            if (TargetObj* overlay = tile->TarObj.Get()) Platform::Destroy(overlay->GetGameObject());
            Platform::Destroy(tile->GetGameObject());
        }
    }
    tiles.clear();
    movaRange.clear();
}

void BoardCtrler::BoardInit(const Velmont::ChessGame::Board& iBorad, UIBaseEngine* iEngine) {
    if (Platform::Image* range = RangeImg.Get()) range->GetGameObject()->SetActive(false);
    // Built once per stage; a second call replaces the grid rather than doubling it.
    ClearTiles();
    rowCount = static_cast<int32_t>(iBorad.size());
    // The first row sets the column count for the whole board; an empty board gives 0 columns, and
    // front() is not called on it.
    colCount = rowCount > 0 ? static_cast<int32_t>(iBorad.front().size()) : 0;
    const float width = static_cast<float>(colCount) * cellSize;
    if (Platform::GameObject* size = Size.Get()) size->GetRect().SetSize({width, static_cast<float>(rowCount) * cellSize});
    if (FitWidth > 0.0f) {
        // Scales down only. With 10 columns the width is 1500, so a FitWidth of 1200 gives 0.8,
        // while a FitWidth of 1600 leaves the scale at 1.
        const float scale = width > FitWidth ? FitWidth / width : 1.0f;
        GetGameObject()->GetRect().SetLocalScale({scale, scale, 1.0f});
    }
    Platform::GameObject* map = TileMap.Get();
    // One index walks the grid row by row: with 7 columns, i = 9 is row 1, column 2. Copies are
    // made in that order because the parent's layout places its children in sequence. With no rows
    // or no columns the loop does not run, so the division by colCount never meets 0.
    for (int32_t i = 0; i < rowCount * colCount; ++i) {
        const int32_t row = i / colCount;
        const int32_t col = i % colCount;
        Platform::GameObject* copy = Platform::Instantiate(Tile, map);
        if (copy == nullptr) throw std::runtime_error("BoardCtrler.BoardInit: no tile template to copy");
        copy->SetActive(true);
        TileObj* tile = copy->GetComponent<TileObj>();
        if (tile == nullptr) {
            Platform::Destroy(copy);
            throw std::runtime_error("BoardCtrler.BoardInit: the tile template '" + copy->Name() + "' has no TileObj");
        }
        copy->SetName("Tile" + std::to_string(row) + "_" + std::to_string(col));
        // The tile receives the address of the engine's cell. The column is read with at(), so a
        // row shorter than the first one throws instead of reading past its end.
        tile->TileInit(row, col, &iBorad[static_cast<size_t>(row)].at(static_cast<size_t>(col)), iEngine);
        // The first column opens a new row of empty handles at full width, and the next line fills
        // one handle per pass.
        if (col == 0) tiles.emplace_back(static_cast<size_t>(colCount));
        tiles.back()[static_cast<size_t>(col)] = tile;
    }
    // Pieces are placed on their tiles in the same frame: the tiles must stand where they belong now.
    if (map != nullptr) {
        if (auto* layout = map->GetComponent<Platform::LayoutGroup>()) layout->ArrangeChildren();
    }
    // The delayed call carries the name that ClearTiles cancels; the two strings must stay the
    // same.
    Invoke("ShiftTileMask", kShiftMaskDelay, [this] { ShiftTileMask(); });
}

// Moves what each tile draws above itself to the shared layers. If a layer is not set, the graphic
// stays where it is, but the overlay's picture is hidden in either case, so targets start out
// invisible.
void BoardCtrler::ShiftTileMask() {
    Platform::GameObject* maskLayer = TileMask.Get();
    Platform::GameObject* targetLayer = TargetMap.Get();
    for (const auto& row : tiles) {
        for (const Platform::Handle<TileObj>& handle : row) {
            TileObj* tile = handle.Get();
            if (tile == nullptr) continue;
            if (Platform::Image* mask = tile->Mask.Get(); mask != nullptr && maskLayer != nullptr) {
                mask->GetGameObject()->SetParent(maskLayer, true);
            }
            if (TargetObj* overlay = tile->TarObj.Get()) {
                if (targetLayer != nullptr) overlay->GetGameObject()->SetParent(targetLayer, true);
                SetShown(overlay->TargetImg.Get(), false);
            }
        }
    }
}

// Negative indexes are turned away before the casts to size_t. The bounds come from `tiles`
// itself, not from rowCount and colCount, so the lookup also holds while the grid is empty or
// partly built. A cell whose handle no longer resolves gives null as well.
TileObj* BoardCtrler::GetTile(int iRowIdx, int iColIdx) const {
    if (iRowIdx < 0 || iColIdx < 0 || static_cast<size_t>(iRowIdx) >= tiles.size()) return nullptr;
    const auto& row = tiles[static_cast<size_t>(iRowIdx)];
    if (static_cast<size_t>(iColIdx) >= row.size()) return nullptr;
    return row[static_cast<size_t>(iColIdx)].Get();
}

namespace {

// Shared by the two queries that have no sensible answer without a tile. On an 8 x 9 board, row 8
// gives "no tile at (8, 2) on a board of 8 x 9", since rows end at 7.
[[noreturn]] void OffBoard(const char* iWhat, int iRowIdx, int iColIdx, int32_t iRows, int32_t iCols) {
    throw std::out_of_range(std::string("BoardCtrler.") + iWhat + ": no tile at (" + std::to_string(iRowIdx) + ", " +
                            std::to_string(iColIdx) + ") on a board of " + std::to_string(iRows) + " x " +
                            std::to_string(iCols));
}

}  // namespace

Platform::Vec3 BoardCtrler::GetTilePosition(int iRowIdx, int iColIdx) const {
    const TileObj* tile = GetTile(iRowIdx, iColIdx);
    if (tile == nullptr) OffBoard("GetTilePosition", iRowIdx, iColIdx, rowCount, colCount);
    return tile->GetGameObject()->GetRect().Position();
}

bool BoardCtrler::GetTileLocked(int iRowIdx, int iColIdx) const {
    const TileObj* tile = GetTile(iRowIdx, iColIdx);
    if (tile == nullptr) OffBoard("GetTileLocked", iRowIdx, iColIdx, rowCount, colCount);
    // A tile without its cell takes no piece.
    return tile->source == nullptr || tile->source->locked;
}

// Replaces the remembered range rather than adding to it. Cells off the board are dropped, so an
// empty list leaves nothing that CheckMoveable accepts.
void BoardCtrler::MemoMoveable(const Velmont::CellList& iAllPos) {
    movaRange.clear();
    for (const Velmont::Cell& cell : iAllPos) {
        if (TileObj* tile = GetTile(cell[0], cell[1])) movaRange.emplace_back(tile);
    }
}

bool BoardCtrler::CheckMoveable(const TargetObj* iTarget) const {
    // A remembered handle that no longer resolves gives null and would match a null target, so
    // null is refused before the search.
    if (iTarget == nullptr) return false;
    return std::any_of(movaRange.begin(), movaRange.end(),
                       [iTarget](const Platform::Handle<TargetObj>& iTile) { return iTile.Get() == iTarget; });
}

void BoardCtrler::SetTileMask(bool iEnable) {
    for (const auto& row : tiles) {
        for (const Platform::Handle<TileObj>& tile : row) {
            if (tile) SetShown(tile->Mask.Get(), iEnable);
        }
    }
}

// Touches only the listed cells; masks elsewhere keep their state. Cells off the board are
// ignored.
void BoardCtrler::SetTileMask(bool iEnable, const Velmont::CellList& iAllPos) {
    for (const Velmont::Cell& cell : iAllPos) {
        if (TileObj* tile = GetTile(cell[0], cell[1])) SetShown(tile->Mask.Get(), iEnable);
    }
}

void BoardCtrler::SetTileRayTarget(bool iEnable) {
    for (const auto& row : tiles) {
        for (const Platform::Handle<TileObj>& tile : row) {
            if (!tile) continue;
            if (Platform::Image* image = tile->TileImg.Get()) image->SetRaycastTarget(iEnable);
        }
    }
}

void BoardCtrler::SetTileAsSplyTgt(bool iEnable) {
    for (const auto& row : tiles) {
        for (const Platform::Handle<TileObj>& tile : row) {
            if (!tile) continue;
            if (TargetObj* overlay = tile->TarObj.Get()) SetShown(overlay->TargetImg.Get(), iEnable);
        }
    }
}

// iEnable decides only whether the overlays are drawn. The list decides the rest for the whole
// board: a listed tile takes the pointer, gets the selectable sprite and loses its mask, and every
// other tile gets the opposite. With an empty list all tiles are masked.
void BoardCtrler::SetTileAsSplyTgt(bool iEnable, const Velmont::CellList& iTiles) {
    SetTileAsSplyTgt(iEnable);
    for (const auto& row : tiles) {
        for (const Platform::Handle<TileObj>& handle : row) {
            TileObj* tile = handle.Get();
            if (tile == nullptr) continue;
            const bool listed = CheckPosition(tile->rowIdx, tile->colIdx, iTiles);
            if (TargetObj* overlay = tile->TarObj.Get()) {
                if (Platform::Image* image = overlay->TargetImg.Get()) {
                    image->SetRaycastTarget(listed);
                    image->SetSpritePath(listed ? kSelectable : kUnselectable);
                }
            }
            SetShown(tile->Mask.Get(), !listed);
        }
    }
}

bool BoardCtrler::CheckPosition(int iRowIdx, int iColIdx, const Velmont::CellList& iRange) {
    return std::any_of(iRange.begin(), iRange.end(),
                       [&](const Velmont::Cell& iCell) { return iCell[0] == iRowIdx && iCell[1] == iColIdx; });
}

// Turns half a cell from design units into world pixels with the full scale of the tiles' parent,
// which includes the shrink from BoardInit. At a scale of 0.8 this is 150 / 2 * 0.8 = 60.
Platform::Vec2 BoardCtrler::HalfCellPixels() const {
    const Platform::GameObject* map = TileMap.Get();
    const Platform::Vec2 scale = map != nullptr ? map->GetRect().LossyScale() : GetGameObject()->GetRect().LossyScale();
    return {cellSize / 2.0f * scale.x, cellSize / 2.0f * scale.y};
}

void BoardCtrler::SetRangeImg(bool iEnable, const Velmont::Cell& iStartTile, int iRowCount, int iColCount) {
    Platform::Image* frame = RangeImg.Get();
    if (frame == nullptr) return;
    frame->GetGameObject()->SetActive(iEnable);
    const TileObj* start = GetTile(iStartTile[0], iStartTile[1]);
    if (!iEnable || start == nullptr) return;
    // The start cell is the area's upper left one: the frame's pivot goes on that tile's corner.
    const Platform::Vec2 half = HalfCellPixels();
    Platform::Vec3 at = start->GetGameObject()->GetRect().Position();
    // A tile's position is taken as its centre, so half a cell left and half a cell up reaches its
    // upper left corner; y grows upwards.
    at.x -= half.x;
    at.y += half.y;
    Platform::Rect& rect = frame->GetGameObject()->GetRect();
    rect.SetPosition(at);
    // Width comes from the columns and height from the rows: 2 rows by 3 columns give 450 x 300
    // design units, unlike the position, which is in world pixels.
    rect.SetSize({static_cast<float>(iColCount) * cellSize, static_cast<float>(iRowCount) * cellSize});
}

void BoardCtrler::SetRangeImg(bool iEnable) {
    if (Platform::Image* frame = RangeImg.Get()) frame->GetGameObject()->SetActive(iEnable);
}

const char* BoardCtrler::UnlockAnimation(int iDirection) {
    switch (iDirection) {
        case 1:
            return "dead_down";
        case 2:
            return "dead_left";
        case 3:
            return "dead_right";
        default:
            return "dead_up";
    }
}

void BoardCtrler::UnlockTile(int iRowIdx, int iColIdx, int iDirection) {
    TileObj* tile = GetTile(iRowIdx, iColIdx);
    if (tile == nullptr) return;
    // The still fog goes first, so a tile without the animation is uncovered all the same.
    SetShown(tile->FogImg.Get(), false);
    Platform::SkeletonGraphic* lift = tile->FogAnime.Get();
    if (lift == nullptr) return;
    lift->SetEnabled(true);
    // The pose and tracks are reset before playing, so nothing of an earlier animation shows
    // through.
    lift->SetToSetupPose();
    lift->ClearTracks();
    if (lift->IsValid()) lift->SetAnimation(0, UnlockAnimation(iDirection), false);
}

void BoardCtrler::OnClickBlock() {
    if (Platform::GameObject* block = Block.Get()) block->SetActive(false);
    BuildTapObj* open = onShowBuildTap_.Get();
    if (open == nullptr) return;
    if (auto* list = open->ListAnimator.Get()) list->SetBool("Show", false);
    // The slot must be forgotten here: BuildTapObj::OnClick compares itself with it, and would
    // otherwise take its next click as a request to close.
    onShowBuildTap_.Reset();
}
