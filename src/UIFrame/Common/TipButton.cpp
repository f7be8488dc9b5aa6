/*
 * Puts a button into its held state and back, and opens a panel from transparent. ShowHoldTip and
 * EndHoldTip belong in pairs: the second writes fixed values, not remembered ones, so the button
 * ends at scale 1 whatever its scale was before.
 */
#include "UIFrame/Common/TipButton.h"

#include "Platform/Core/Time.h"
#include "Platform/UI/Rect.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"

void HoldTip::ShowHoldTip(Platform::Rect& ioButton) {
    if (Platform::Canvas* own = canvas.Get()) own->SetOverrideSorting(true);
    ioButton.SetLocalScale({kHeldScale, kHeldScale, kHeldScale});
    TipsManager* tips = TipsMgr.Get();
    // The button is already raised and enlarged at this point, so EndHoldTip is needed even when
    // no tip opens.
    if (tips == nullptr || BtnDes <= 0) return;
    // With TipsXValue 100 and a screen scale of 1.5 the tip stands 150 to the right.
    const float scale = CanvasCtrler::ScaleRate();
    const Platform::Vec3 at = ioButton.Position() + Platform::Vec3{static_cast<float>(TipsXValue) * scale,
                                                                   static_cast<float>(TipsYValue) * scale, 0.0f};
    tips->ActiveSimpleTips(at, Velmont::CmnFuncForUI::GetGameString(BtnDes));
}

void HoldTip::EndHoldTip(Platform::Rect& ioButton) {
    if (TipsManager* tips = TipsMgr.Get()) tips->CloseTips();
    ioButton.SetLocalScale({1.0f, 1.0f, 1.0f});
    if (Platform::Canvas* own = canvas.Get()) own->SetOverrideSorting(false);
}

int64_t TipButton::OpenFaded(Platform::GameObject* ioPanel, Platform::CanvasGroup* ioGroup) {
    if (ioPanel != nullptr) ioPanel->SetActive(true);
    if (ioGroup != nullptr) ioGroup->SetAlpha(0.0f);
    Velmont::CmnFuncForUI::PlayUIAudio(player.Get());
    return static_cast<int64_t>(Platform::Time::FrameCount());
}
