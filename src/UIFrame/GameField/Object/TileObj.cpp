#include "UIFrame/GameField/Object/TileObj.h"

#include <string>

#include "Platform/Core/Random.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"

void TileObj::Awake() {
    // A new tile is neither dimmed nor offered as a target, and its fog waits to lift.
    if (Platform::Image* mask = Mask.Get()) mask->SetEnabled(false);
    if (TargetObj* overlay = TarObj.Get()) {
        if (Platform::Image* image = overlay->TargetImg.Get()) image->SetEnabled(false);
    }
    if (Platform::SkeletonGraphic* lift = FogAnime.Get()) {
        lift->SetEnabled(false);
        // A tile unlocks once: when the fog has lifted, nothing of it stays drawn.
        Platform::Handle<Platform::SkeletonGraphic> handle(lift);
        lift->OnComplete().Add([handle](int iTrack, const Platform::SkeletonGraphic::TrackEntry& iEntry) {
            Platform::SkeletonGraphic* done = handle.Get();
            if (done != nullptr && iTrack == 0 && !iEntry.loop) done->SetEnabled(false);
        });
    }
}

void TileObj::TileInit(int iRowIdx, int iColIdx, const Velmont::ChessGame::ChessTile* iSource, UIBaseEngine* iEngine) {
    TargetInit(iRowIdx, iColIdx, iEngine);
    source = iSource;
    if (TargetObj* overlay = TarObj.Get()) overlay->TargetInit(iRowIdx, iColIdx, iEngine);
    const int picture = Platform::Random::Range(1, kTilePictures + 1);
    if (Platform::Image* image = TileImg.Get()) image->SetSpritePath(kTilePath + std::to_string(picture));
}

void TileObj::OnPointerEnter(const Platform::PointerEvent&) {
    // Tiles catch the pointer only while a piece is dragged.
    const Platform::Image* image = TileImg.Get();
    if (image == nullptr || !image->RaycastTarget()) return;
    if (UIBaseEngine* screen = engine.Get()) screen->MemoTargetTile(this);
}
