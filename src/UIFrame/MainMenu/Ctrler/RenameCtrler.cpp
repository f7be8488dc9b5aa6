#include "UIFrame/MainMenu/Ctrler/RenameCtrler.h"

#include <string>

#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"

void RenameCtrler::Awake() {
    if (Platform::InputField* field = NameInputer.Get()) {
        Platform::Handle<RenameCtrler> self(this);
        field->OnEndEdit().Add([self](const std::string&) {
            if (RenameCtrler* prompt = self.Get()) prompt->Commit();
        });
    }
}

void RenameCtrler::Commit() {
    // Once taken, a name is not taken again while the prompt fades.
    if (activeFlag) return;
    Platform::InputField* field = NameInputer.Get();
    const std::string typed = field != nullptr ? field->GetText() : std::string();
    // Nothing but blanks or control characters is no name: the player is asked on.
    if (UserInfoCtrler::CleanUserName(typed).empty()) return;
    activeFlag = true;
    // Ending the edit reports its end again, which the flag above turns away.
    if (field != nullptr && field->IsFocused()) field->DeactivateInputField();
    if (UserInfoCtrler* card = PlayerInfo.Get()) card->OnEditUserName(typed);
    GameParameter::Instance().playerData.set_first_rename(true);
    UserManager::Instance().SaveUser();
}

void RenameCtrler::Update() {
    if (!activeFlag) return;
    Platform::CanvasGroup* group = Canvas.Get();
    const float alpha = group != nullptr ? group->Alpha() - tSpeed * Platform::Time::DeltaTime() : 0.0f;
    if (group != nullptr) group->SetAlpha(alpha);
    if (alpha <= 0.0f) {
        activeFlag = false;
        GetGameObject()->SetActive(false);
    }
}
