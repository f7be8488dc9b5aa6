/*
 * Fills a building card and runs its press and hold tip. A press starts a timer that ends in
 * SetBuildTips; release or disabling both go through EndTips, which undoes the timer, the tip and
 * the enlargement together.
 */
#include "UIFrame/GameField/Object/BuildObj.h"

#include <string>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CanvasCtrler.h"

namespace {

// Names the timer for both Invoke and CancelInvoke, so an early release stops it.
constexpr const char* kHoldCall = "SetBuildTips";

}  // namespace

// Sets the base price and hides the counter until SetCount runs.
void BuildObj::SetBuild(const BuildingConfig* iCfg, int index, TipsManager* iTipsMgr,
                        Velmont::ChessGame::ChessEngine* iEngine) {
    source = iCfg;
    rowIdx = index;
    tipsMgr = iTipsMgr;
    if (Platform::Image* image = BuildImg.Get(); image != nullptr && iCfg != nullptr) {
        image->SetSpritePath(kBuildSpritePath + std::to_string(iCfg->ID()));
    }
    if (Platform::Text* counter = BuildCount.Get()) counter->GetGameObject()->SetActive(false);
    gameEngine = iEngine;
    cost = iCfg != nullptr ? iCfg->Cost() : 0;
}

// With 2 standing and a limit of 3 the text is "2/3" and the card stays available; at 3 cntLmt
// turns true. A count of 0 hides the text.
void BuildObj::SetCount(int iCount) {
    count = iCount;
    const int32_t limit = source != nullptr ? source->Limit() : 0;
    if (Platform::Text* counter = BuildCount.Get()) {
        counter->GetGameObject()->SetActive(iCount > 0);
        counter->SetText(std::to_string(iCount) + "/" + std::to_string(limit));
    }
    cntLmt = iCount >= limit;
}

void BuildObj::RfhCost(int iCost) { cost = iCost; }

void BuildObj::SetBuildTips() {
    TipsManager* tips = tipsMgr.Get();
    if (tips == nullptr || source == nullptr) return;
    const int32_t wood = gameEngine != nullptr ? gameEngine->RsrcWood() : 0;
    Platform::Vec3 at = GetRect().Position();
    at.y += kTipsOffset * CanvasCtrler::ScaleRate();
    tips->ActiveNormalTips(at, source->Name(), source->Des(), Velmont::RsrcType::Wood, cost, wood, nullptr, false,
                           false);
    GetRect().SetLocalScale({kHeldScale, kHeldScale, kHeldScale});
    if (Platform::Canvas* own = canvas.Get()) own->SetOverrideSorting(true);
    tipShown_ = true;
}

void BuildObj::OnPointerDown(const Platform::PointerEvent&) {
    held_ = true;
    Invoke(kHoldCall, kHoldTime, [this] { SetBuildTips(); });
}

void BuildObj::OnPointerUp(const Platform::PointerEvent&) {
    // A release without a press on this card must not close a tip that another card may be
    // showing.
    if (!held_) return;
    held_ = false;
    EndTips();
}

void BuildObj::OnDisable() {
    // An idle card leaves the shared tips alone when it is disabled.
    if (!held_ && !tipShown_) return;
    held_ = false;
    EndTips();
}

void BuildObj::EndTips() {
    CancelInvoke(kHoldCall);
    if (TipsManager* tips = tipsMgr.Get()) tips->CloseTips();
    tipShown_ = false;
    GetRect().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (Platform::Canvas* own = canvas.Get()) own->SetOverrideSorting(false);
}
