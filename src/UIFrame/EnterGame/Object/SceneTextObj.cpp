/*
 * Sets a label's text once, on Awake, from the language in the player record; Pick makes the
 * choice from its arguments alone.
 */
#include "UIFrame/EnterGame/Object/SceneTextObj.h"

#include "PB/GameParameter.h"

std::string SceneTextObj::Pick(const std::vector<std::string>& iTexts, int iLanguage) {
    if (iLanguage >= 0 && static_cast<size_t>(iLanguage) < iTexts.size()) {
        const std::string& text = iTexts[static_cast<size_t>(iLanguage)];
        // An empty entry is treated like a negative or too large index and falls through to
        // English.
        if (!text.empty()) return text;
    }
    if (static_cast<size_t>(proto::SL_English) < iTexts.size()) return iTexts[proto::SL_English];
    return "";
}

void SceneTextObj::Awake() {
    Platform::Text* text = TextObject.Get();
    // Without texts the layout's own stays.
    if (text == nullptr || Texts.empty()) return;
    text->SetText(Pick(Texts, GameParameter::Instance().playerData.language()));
}
