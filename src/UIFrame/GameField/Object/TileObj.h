#pragma once

// One board tile: its picture (which catches the pointer only while a piece is dragged), the
// dimming mask, the fog over a locked tile and the fog's lifting, and the tile's own target
// overlay. During a drag the pointer entering the tile is reported to the screen.

#include "BackFrame/Common/EngineFwd.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/Image.h"
#include "UIFrame/GameField/Object/TargetObj.h"

class TileObj : public TargetObj {
public:
    Platform::Handle<Platform::Image> TileImg;
    Platform::Handle<Platform::Image> Mask;
    Platform::Handle<Platform::Image> FogImg;
    Platform::Handle<TargetObj> TarObj;
    Platform::Handle<Platform::SkeletonGraphic> FogAnime;
    // The engine's cell; the engine's board outlives the screen's tiles.
    const Velmont::ChessGame::ChessTile* source = nullptr;

    // Tile pictures are "UI/Tiles/1" to "UI/Tiles/<kTilePictures>".
    static constexpr int kTilePictures = 10;
    static constexpr const char* kTilePath = "UI/Tiles/";

    const Velmont::ChessGame::ChessTile* Source() const { return source; }

    // Stores the cell in the tile and its overlay and draws the tile's picture (one draw).
    void TileInit(int iRowIdx, int iColIdx, const Velmont::ChessGame::ChessTile* iSource, UIBaseEngine* iEngine);

    void OnPointerEnter(const Platform::PointerEvent& iEvent) override;

    static void Fields(Platform::Layout::FieldList<TileObj>& f) {
        DeclareFields(f);
        f.Bind("TileImg", &TileObj::TileImg)
            .Bind("Mask", &TileObj::Mask)
            .Bind("FogImg", &TileObj::FogImg)
            .Bind("TarObj", &TileObj::TarObj)
            .Bind("FogAnime", &TileObj::FogAnime);
    }

protected:
    void Awake() override;
};
