/*
 * Shows a supply's picture and cooldown and runs the press-and-hold that opens its tip. A press
 * shrinks the card and schedules SetSupplyTips, which enlarges the card and lifts it above its
 * neighbours after kHoldTime. Letting go and being disabled both end in Release, which undoes all
 * of this, with held_ and tipShown_ telling whether there is anything to undo.
 */
#include "UIFrame/GameField/Object/SupplyObj.h"

#include <string>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "Config/SupplyConfig.h"
#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CanvasCtrler.h"

namespace {

constexpr const char* kHoldCall = "SetSupplyTips";

void SetUniformScale(Platform::Rect& ioRect, float iScale) { ioRect.SetLocalScale({iScale, iScale, iScale}); }

}  // namespace

void SupplyObj::SetSupply(Velmont::ChessGame::BaseSupply* iSource, TipsManager* iTipsMgr,
                          Velmont::ChessGame::ChessEngine* iEngine) {
    source = iSource;
    tipsMgr = iTipsMgr;
    gameEngine = iEngine;
    if (Platform::Image* image = SupplyImg.Get(); image != nullptr && iSource != nullptr) {
        image->SetSpritePath(kSupplySpritePath + std::to_string(iSource->Cfg().ID()));
    }
    SetCoolDown();
}

void SupplyObj::SetCoolDown() {
    // A card without a supply counts as ready, so its mask and number are hidden.
    const int32_t left = source != nullptr ? source->CoolDown() : 0;
    const bool cooling = left > 0;
    if (Platform::Text* text = CDText.Get()) {
        text->SetText(std::to_string(left));
        text->GetGameObject()->SetActive(cooling);
    }
    if (Platform::Image* mask = CDMask.Get()) mask->GetGameObject()->SetActive(cooling);
}

void SupplyObj::SetSupplyTips() {
    TipsManager* tips = tipsMgr.Get();
    if (tips == nullptr || source == nullptr) return;
    const int32_t gold = gameEngine != nullptr ? gameEngine->RsrcGold() : 0;
    Platform::Vec3 at = GetRect().Position();
    // The offset is in design units and has to follow the canvas scale: at a rate of 0.5 the tip
    // sits 250 higher, not 500.
    at.y += kTipsOffset * CanvasCtrler::ScaleRate();
    tips->ActiveNormalTips(at, source->Cfg().Name(), source->RealDes(), Velmont::RsrcType::Gold, source->Cost(), gold,
                           nullptr, false, false);
    SetUniformScale(GetRect(), kHeldScale);
    if (Platform::Canvas* own = canvas.Get()) own->SetOverrideSorting(true);
    tipShown_ = true;
}

void SupplyObj::OnPointerDown(const Platform::PointerEvent&) {
    held_ = true;
    Invoke(kHoldCall, kHoldTime, [this] { SetSupplyTips(); });
    SetUniformScale(GetRect(), kPressedScale);
}

void SupplyObj::OnPointerUp(const Platform::PointerEvent&) {
    if (!held_) return;
    held_ = false;
    Release();
}

void SupplyObj::OnDisable() {
    // An idle card leaves early, so disabling it does not close a tip that another card opened
    // through the same manager.
    if (!held_ && !tipShown_) return;
    held_ = false;
    Release();
}

void SupplyObj::Release() {
    // After a short press the call is still pending and would open the tip with the card already
    // released.
    CancelInvoke(kHoldCall);
    if (TipsManager* tips = tipsMgr.Get()) tips->CloseTips();
    tipShown_ = false;
    SetUniformScale(GetRect(), 1.0f);
    if (Platform::Canvas* own = canvas.Get()) own->SetOverrideSorting(false);
}
