#pragma once

// The board view: the engine's grid of tiles and everything that marks cells (the masks that
// show where a dragged piece may go, the overlays of a supply's targets, the frame of a supply's
// area, the fog that lifts as tiles unlock). It is passive: the screen and its event player call
// it, and its tiles report the pointer back to the screen.

#include <cstdint>
#include <vector>

#include "BackFrame/Common/EngineFwd.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"

class BuildTapObj;
class TargetObj;
class TileObj;
class UIBaseEngine;

class BoardCtrler : public Platform::Component {
public:
    // One tile (TileObj).
    Platform::TemplateRef Tile;
    // Catches clicks behind an open building list; a click closes the list.
    Platform::Handle<Platform::GameObject> Block;
    // The tiles' parent; its layout places them row by row.
    Platform::Handle<Platform::GameObject> TileMap;
    // The layers that take the tiles' masks and target overlays.
    Platform::Handle<Platform::GameObject> TileMask;
    Platform::Handle<Platform::GameObject> TargetMap;
    Platform::Handle<Platform::GameObject> EffectRangePanel;
    Platform::Handle<Platform::GameObject> ChessTips;
    // Holds the building column; the event player changes its drawing order with each phase.
    Platform::Handle<Platform::GameObject> BuildList;
    // The board's rectangle.
    Platform::Handle<Platform::GameObject> Size;
    // The frame of a supply's area; its pivot is its upper left corner.
    Platform::Handle<Platform::Image> RangeImg;
    Platform::Handle<Platform::Image> BorderImg;
    // The widest the cells may be drawn, in design units: a board wider than this is scaled
    // down to fit the screen, with everything it holds; 0 never scales.
    float FitWidth = 0.0f;

    int32_t rowCount = 0;
    int32_t colCount = 0;
    // By row, then column.
    std::vector<std::vector<Platform::Handle<TileObj>>> tiles;
    // Tiles the dragged piece may go to.
    std::vector<Platform::Handle<TargetObj>> movaRange;

    // The edge of a cell in design units.
    static constexpr float cellSize = 150.0f;
    static constexpr float kShiftMaskDelay = 0.15f;
    static constexpr const char* kSelectable = "UI/Tiles/Selectable";
    static constexpr const char* kUnselectable = "UI/Tiles/Unselectable";

    BuildTapObj* OnShowBuildTap() const { return onShowBuildTap_.Get(); }
    void SetOnShowBuildTap(BuildTapObj* iTap);
    int32_t RowCount() const { return rowCount; }
    int32_t ColCount() const { return colCount; }

    // Builds the grid of the engine's board (once, at the stage's start).
    void BoardInit(const Velmont::ChessGame::Board& iBorad, UIBaseEngine* iEngine);
    // Moves the masks and overlays to their layers (0.15 s after BoardInit).
    void ShiftTileMask();

    // The tile at a cell, or null off the board.
    TileObj* GetTile(int iRowIdx, int iColIdx) const;
    // World position of the tile; throws std::out_of_range off the board.
    Platform::Vec3 GetTilePosition(int iRowIdx, int iColIdx) const;
    // Whether the tile's cell is locked; throws std::out_of_range off the board.
    bool GetTileLocked(int iRowIdx, int iColIdx) const;

    void MemoMoveable(const Velmont::CellList& iAllPos);
    bool CheckMoveable(const TargetObj* iTarget) const;

    void SetTileMask(bool iEnable);
    void SetTileMask(bool iEnable, const Velmont::CellList& iAllPos);
    void SetTileRayTarget(bool iEnable);
    // Shows or hides every overlay; with a list, only the listed cells are selectable and the
    // others are dimmed.
    void SetTileAsSplyTgt(bool iEnable);
    void SetTileAsSplyTgt(bool iEnable, const Velmont::CellList& iTiles);
    static bool CheckPosition(int iRowIdx, int iColIdx, const Velmont::CellList& iRange);

    // The frame of an area whose upper left cell is iStartTile.
    void SetRangeImg(bool iEnable, const Velmont::Cell& iStartTile, int iRowCount, int iColCount);
    void SetRangeImg(bool iEnable);

    // The fog of the tile lifts: 1 down, 2 left, 3 right, anything else up.
    void UnlockTile(int iRowIdx, int iColIdx, int iDirection);
    static const char* UnlockAnimation(int iDirection);

    // Bound to Block's click.
    void OnClickBlock();

    static void Fields(Platform::Layout::FieldList<BoardCtrler>& f) {
        f.Bind("Tile", &BoardCtrler::Tile)
            .Bind("Block", &BoardCtrler::Block)
            .Bind("TileMap", &BoardCtrler::TileMap)
            .Bind("TileMask", &BoardCtrler::TileMask)
            .Bind("TargetMap", &BoardCtrler::TargetMap)
            .Bind("EffectRangePanel", &BoardCtrler::EffectRangePanel)
            .Bind("ChessTips", &BoardCtrler::ChessTips)
            .Bind("BuildList", &BoardCtrler::BuildList)
            .Bind("Size", &BoardCtrler::Size)
            .Bind("RangeImg", &BoardCtrler::RangeImg)
            .Bind("BorderImg", &BoardCtrler::BorderImg)
            .Bind("FitWidth", &BoardCtrler::FitWidth)
            .Method("ShiftTileMask", &BoardCtrler::ShiftTileMask)
            .Method("OnClickBlock", &BoardCtrler::OnClickBlock);
    }

private:
    void ClearTiles();
    // Half a cell in world pixels, at the tiles' scale.
    Platform::Vec2 HalfCellPixels() const;

    Platform::Handle<BuildTapObj> onShowBuildTap_;
};
