#pragma once

// Fills a text from the Language table when it is created: one text followed directly by the
// extra ones.

#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"

class TextLoader : public Platform::Component {
public:
    Platform::Handle<Platform::Text> TextObject;
    int TextID = 0;
    std::vector<int> ExtraTexts;

    static void Fields(Platform::Layout::FieldList<TextLoader>& f) {
        f.Bind("TextObject", &TextLoader::TextObject)
            .Bind("TextID", &TextLoader::TextID)
            .Bind("ExtraTexts", &TextLoader::ExtraTexts);
    }

protected:
    void Awake() override;
};
