/*
 * Joins the looked-up strings without a separator and sets the text once; without a text object
 * nothing is looked up.
 */
#include "UIFrame/Common/TextLoader.h"

#include <string>

#include "UIFrame/Common/CmnFuncForUI.h"

void TextLoader::Awake() {
    Platform::Text* text = TextObject.Get();
    if (text == nullptr) return;
    std::string shown = Velmont::CmnFuncForUI::GetGameString(TextID);
    for (int id : ExtraTexts) shown += Velmont::CmnFuncForUI::GetGameString(id);
    text->SetText(std::move(shown));
}
