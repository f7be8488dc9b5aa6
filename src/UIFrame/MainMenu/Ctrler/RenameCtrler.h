#pragma once

// The prompt that asks a new player for a name, once. The typed name goes to the player card,
// which cleans and stores it; a name that cleans to nothing keeps the prompt open. Once a name is
// taken the record remembers that the player was asked, and the prompt fades out.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/UserInfoCtrler.h"

class RenameCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::CanvasGroup> Canvas;
    // The typed name (the field's text).
    Platform::Handle<Platform::Text> UserName;
    // Where the name is typed.
    Platform::Handle<Platform::InputField> NameInputer;
    // The card that stores the name.
    Platform::Handle<UserInfoCtrler> PlayerInfo;
    // Fading out.
    bool activeFlag = false;
    // Alpha lost per second while fading.
    float tSpeed = 1.0f;

    // The end of the name input (and the prompt's confirm button).
    void Commit();

    static void Fields(Platform::Layout::FieldList<RenameCtrler>& f) {
        f.Bind("Canvas", &RenameCtrler::Canvas)
            .Bind("UserName", &RenameCtrler::UserName)
            .Bind("NameInputer", &RenameCtrler::NameInputer)
            .Bind("PlayerInfo", &RenameCtrler::PlayerInfo)
            .Bind("tSpeed", &RenameCtrler::tSpeed)
            .Method("Commit", &RenameCtrler::Commit);
    }

protected:
    void Awake() override;
    void Update() override;
};
