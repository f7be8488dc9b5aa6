/*
 * Opens a one-line tip of the set size on press and closes the manager's open tip on release.
 */
#include "UIFrame/Common/TipsQuickChecker.h"

#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/Common/TipsManager.h"

void TipsQuickChecker::OnPointerDown(const Platform::PointerEvent&) {
    TipsManager* tips = TipsMgr.Get();
    if (tips == nullptr) return;
    // The offset is not multiplied by the screen scale: an object at x 300 has its tip at 500 on
    // any screen.
    tips->ActiveSimpleTips(GetRect().Position() + Platform::Vec3{kOffsetX, 0.0f, 0.0f},
                           Velmont::CmnFuncForUI::GetGameString(ContentID),
                           {static_cast<float>(TipsWidth), static_cast<float>(TipsHeight)});
}

void TipsQuickChecker::OnPointerUp(const Platform::PointerEvent&) {
    if (TipsManager* tips = TipsMgr.Get()) tips->CloseTips();
}
