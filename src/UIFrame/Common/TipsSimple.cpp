/*
 * Sets the title and position before BeginShow starts the showing. ResetSize changes no size and
 * leaves it to SuitScreen to bring the tip back onto the screen.
 */
#include "UIFrame/Common/TipsSimple.h"

#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CmnFuncForUI.h"

void TipsSimple::SetTitle(const std::string& iTitle) {
    if (Platform::Text* title = Title.Get()) title->SetText(iTitle);
}

void TipsSimple::ActiveTips(Platform::Vec3 iPosition, const std::string& iTitle) {
    SetTitle(iTitle);
    GetRect().SetPosition(iPosition);
    BeginShow();
}

void TipsSimple::ResetSize() { Velmont::CmnFuncForUI::SuitScreen(GetGameObject()); }
