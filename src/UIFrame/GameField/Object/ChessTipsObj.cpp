/*
 * Blinks a merge preview against the piece it would replace. ChessInit picks the picture and, for
 * a character with a target, arms the blink; Update then moves both alphas in opposite directions
 * until Unenabled stops it and makes the target opaque again. The target picture is held by handle
 * between these calls.
 */
#include "UIFrame/GameField/Object/ChessTipsObj.h"

#include <string>

#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "UIFrame/GameField/Object/ChessObj.h"

namespace {

void SetAlpha(Platform::Image* iImage, float iAlpha) {
    if (iImage != nullptr) iImage->SetColor(iImage->GetColor().WithAlpha(iAlpha));
}

float Alpha(const Platform::Image* iImage) { return iImage != nullptr ? iImage->GetColor().a : 0.0f; }

}  // namespace

void ChessTipsObj::ChessInit(Velmont::ChessGame::CheBase* iSource, ChessObj* iTarget) {
    if (iSource == nullptr) return;
    Platform::Image* image = CheImg.Get();
    // A resource piece gets its picture and returns before the blink is armed, so no target is
    // taken.
    if (iSource->AsRsrc() != nullptr) {
        if (image != nullptr) image->SetSpritePath("UI/Chess/Rsrc/" + std::to_string(iSource->id));
        return;
    }
    if (iSource->AsChara() == nullptr || iTarget == nullptr || iTarget->source == nullptr) return;
    // The preview shows the source's line at the rank of the piece it would raise.
    const int32_t preview = (iTarget->source->rank - iSource->rank) * 10 + iSource->id;
    // The tens digit of the id carries the rank: source 101 at rank 1 over a target of rank 3
    // gives (3 - 1) * 10 + 101 = 121.
    if (image != nullptr) image->SetSpritePath(ChessSimpleObj::CharaSpritePath(preview, true));
    activeFlag = true;
    goWhatever = true;
    targetImg = iTarget->CheImg;
}

void ChessTipsObj::Unenabled() {
    GetGameObject()->SetActive(false);
    activeFlag = false;
    SetAlpha(CheImg.Get(), kLowAlpha);
    // The target must be restored before its handle is dropped, or it would stay half faded.
    SetAlpha(targetImg.Get(), 1.0f);
    targetImg.Reset();
}

void ChessTipsObj::Update() {
    if (!activeFlag) return;
    Platform::Image* preview = CheImg.Get();
    // The piece under the preview may have gone meanwhile; the preview still blinks alone.
    Platform::Image* target = targetImg.Get();
    const float step = goSpeed * Platform::Time::DeltaTime();
    if (goWhatever) {
        SetAlpha(preview, Alpha(preview) + step);
        SetAlpha(target, Alpha(target) - step);
        // The preview's alpha alone decides the turn, so a missing target does not stop the swing.
        // At speed 1 the way from 0.5 to 1 takes half a second.
        if (Alpha(preview) >= 1.0f) goWhatever = false;
    } else {
        SetAlpha(preview, Alpha(preview) - step);
        SetAlpha(target, Alpha(target) + step);
        if (Alpha(preview) <= kLowAlpha) goWhatever = true;
    }
}
