/*
 * Works out from the player record whether a camp entry starts on Easy or Hard and dresses the
 * entry to match: mode line, colour, pictures and back. Awake runs it once, and RefreshCamp can be
 * called again at any time because it derives everything anew from the record.
 */
#include "UIFrame/MainMenu/Object/CampObj.h"

#include <string>

#include "PB/GameParameter.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Resources/Resources.h"
#include "UIFrame/Common/CmnFuncForUI.h"

void CampObj::Awake() { RefreshCamp(); }

void CampObj::RefreshCamp() {
    // The scene's colour is the Hard one; Easy replaces it, and a later refresh must find it.
    if (!hardColorTaken_) {
        if (const Platform::Text* mode = Mode.Get()) hardColor_ = mode->GetColor();
        hardColorTaken_ = true;
    }
    const proto::UserData& data = GameParameter::Instance().playerData;
    // Easy is the default, and each camp looks only at its own flag, so the training entry stays
    // on Easy.
    degree = proto::SD_Eazy;
    if (Camp == proto::Cp_GodOfDeath && data.first_for_dg()) degree = proto::SD_Hard;
    if (Camp == proto::Cp_BloodyKnight && data.first_for_bk()) degree = proto::SD_Hard;

    const bool camp = !IsTraining();
    if (Platform::Text* mode = Mode.Get()) mode->GetGameObject()->SetActive(camp);
    if (Platform::Image* back = ModeBG.Get()) back->GetGameObject()->SetActive(camp);
    // Training has no mode line, and its pictures stay as the scene set them.
    if (!camp) return;

    const bool hard = degree == proto::SD_Hard;
    if (Platform::Text* mode = Mode.Get()) {
        const std::string name = Velmont::CmnFuncForUI::GetGameString(hard ? kHardText : kEasyText);
        mode->SetText(Velmont::CmnFuncForUI::ReplaceAll(Velmont::CmnFuncForUI::GetGameString(kModeText), "#", name));
        // 225 is the scale these colours were picked on.
        mode->SetColor(hard ? hardColor_
                            : Platform::Color{static_cast<float>(EasyColorR) / 225.0f,
                                              static_cast<float>(EasyColorG) / 225.0f,
                                              static_cast<float>(EasyColorB) / 225.0f, 1.0f});
    }
    if (Platform::Image* image = BtnImg.Get()) image->SetSprite(hard ? HardSpt : NrmSpt);
    if (Platform::Image* image = BtnSelImg.Get()) image->SetSprite(hard ? HardSelSpt : NrmSelSpt);
    if (Platform::Image* back = ModeBG.Get()) {
        // Hard uses the plain path and Easy the suffixed one, "UI/MainMenu/BGMode_Eazy".
        const std::string path = std::string(kModeBGPath) + (hard ? "" : kEasySuffix);
        back->SetSprite(Platform::Resources::Load<Platform::Sprite>(path));
    }
}
