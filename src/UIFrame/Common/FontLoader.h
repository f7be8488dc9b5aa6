#pragma once

// Gives a text the font of the player's language when it is created.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"

class FontLoader : public Platform::Component {
public:
    Platform::Handle<Platform::Text> TextObject;

    // "Font/CN", "Font/TCN", "Font/JP" or "Font/EN" for a language of the player record.
    static const char* FontPath(int iLanguage);

    static void Fields(Platform::Layout::FieldList<FontLoader>& f) { f.Bind("TextObject", &FontLoader::TextObject); }

protected:
    void Awake() override;
};
