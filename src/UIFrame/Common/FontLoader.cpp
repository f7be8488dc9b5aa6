/*
 * On creation, turns the player record's language number into a font path, loads that font and
 * gives it to the bound text; with no text or no loaded font, nothing is changed.
 */
#include "UIFrame/Common/FontLoader.h"

#include "PB/GameParameter.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Text/Font.h"

const char* FontLoader::FontPath(int iLanguage) {
    switch (iLanguage) {
        case proto::SL_SChinese: return "Font/CN";
        case proto::SL_TChinese: return "Font/TCN";
        case proto::SL_Japanese: return "Font/JP";
        // Also takes in numbers that match no case, so the path is never null.
        default: return "Font/EN";
    }
}

void FontLoader::Awake() {
    Platform::Text* text = TextObject.Get();
    if (text == nullptr) return;
    const char* path = FontPath(GameParameter::Instance().playerData.language());
    if (Platform::FontPtr font = Platform::Resources::Load<Platform::Font>(path)) text->SetFont(font);
}
