#pragma once

// A text of the start-up scene, which runs before the game's tables are read: the scene gives it
// in each of the nine languages, in the order of the player record's languages, and it shows
// the player's one when it is created (English for a language it has no text for).

#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"

class SceneTextObj : public Platform::Component {
public:
    Platform::Handle<Platform::Text> TextObject;
    // Index = language of the player record.
    std::vector<std::string> Texts;

    // The entry for iLanguage, else the English one, else "".
    static std::string Pick(const std::vector<std::string>& iTexts, int iLanguage);

    static void Fields(Platform::Layout::FieldList<SceneTextObj>& f) {
        f.Bind("TextObject", &SceneTextObj::TextObject).Bind("Texts", &SceneTextObj::Texts);
    }

protected:
    void Awake() override;
};
