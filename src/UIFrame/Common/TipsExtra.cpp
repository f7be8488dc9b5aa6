/*
 * Adds a second text to the title and makes the frame's height follow it. Both texts are set
 * before BeginShow, so the showing starts with the new content.
 */
#include "UIFrame/Common/TipsExtra.h"

void TipsExtra::SetContent(const std::string& iContent) {
    if (Platform::Text* content = Content.Get()) content->SetText(iContent);
}

float TipsExtra::ContentHeight() const {
    const Platform::Text* content = Content.Get();
    return content != nullptr ? content->PreferredHeight() : 0.0f;
}

void TipsExtra::ActiveTips(const std::string& iTitle, const std::string& iContent) {
    SetTitle(iTitle);
    SetContent(iContent);
    BeginShow();
}

// Only the height depends on the text: a base of 60, a text of 45 and a HeightPlus of 10 give 115.
void TipsExtra::ResetSize() {
    const Platform::Vec2 base = BaseSize();
    SetFrameSize({base.x + static_cast<float>(WidthPlus), base.y + ContentHeight() + static_cast<float>(HeightPlus)});
}
