/*
 * Passes clicks and hover on a board cell's overlay to the screen given in TargetInit; without a
 * screen they are dropped.
 */
#include "UIFrame/GameField/Object/TargetObj.h"

#include "UIFrame/GameField/Controller/UIBaseEngine.h"

void TargetObj::TargetInit(int iRowIdx, int iColIdx, UIBaseEngine* iEngine) {
    rowIdx = iRowIdx;
    colIdx = iColIdx;
    engine = iEngine;
}

void TargetObj::OnClickTarget() {
    if (UIBaseEngine* screen = engine.Get()) screen->MemoTargetTiles(this);
}

bool TargetObj::OverlayShown() const {
    // Hover reports depend on this check, while OnClickTarget forwards a click without asking it.
    const Platform::Image* image = TargetImg.Get();
    return image != nullptr && image->Enabled();
}

void TargetObj::OnPointerEnter(const Platform::PointerEvent&) {
    if (!OverlayShown()) return;
    if (UIBaseEngine* screen = engine.Get()) screen->EnterTile(this);
}

void TargetObj::OnPointerExit(const Platform::PointerEvent&) {
    if (!OverlayShown()) return;
    if (UIBaseEngine* screen = engine.Get()) screen->ExitTile(this);
}
