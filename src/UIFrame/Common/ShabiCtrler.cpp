/*
 * Both ways of choosing a notch, by pointer or by value, end in MoveTo, which keeps the handle,
 * posNow and the shown text in step. Moving the handle stores nothing by itself: a setter called
 * afterwards takes posNow through Volume, writes it to one field of the shared player record and
 * saves at once.
 */
#include "UIFrame/Common/ShabiCtrler.h"

#include <algorithm>
#include <string>

#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/Common/ShabiObj.h"

void ShabiCtrler::MoveTo(const ShabiObj& iSB) {
    if (Platform::GameObject* hander = Hander.Get()) hander->GetRect().SetPosition(iSB.GetRect().Position());
    posNow = iSB.Value;
    if (Platform::Text* text = ValueNow.Get()) text->SetText(std::to_string(posNow));
}

void ShabiCtrler::ActiveSBObj(ShabiObj* iSB) {
    if (iSB == nullptr) return;
    MoveTo(*iSB);
    Velmont::CmnFuncForUI::PlayUIAudio(Player.Get());
}

void ShabiCtrler::ActiveSBObj(int iValue) {
    for (const ShabiObj* notch : GetGameObject()->GetComponentsInChildren<ShabiObj>(true)) {
        if (notch->Value == iValue) {
            MoveTo(*notch);
            return;
        }
    }
}

// Clamps before the cast to unsigned: -5 becomes 0 instead of wrapping to a huge number, and 130
// becomes 100. posNow itself stays as it is.
uint32_t ShabiCtrler::Volume() const {
    // A notch outside 0..100 is a scene slip; the record only ever holds a volume.
    return static_cast<uint32_t>(std::clamp(posNow, 0, 100));
}

void ShabiCtrler::SetSysVol() {
    GameParameter::Instance().playerData.set_main_vol(Volume());
    UserManager::Instance().SaveUser();
}

void ShabiCtrler::SetBGMVol() {
    GameParameter::Instance().playerData.set_bgm_vol(Volume());
    UserManager::Instance().SaveUser();
}

void ShabiCtrler::SetAudioVol() {
    GameParameter::Instance().playerData.set_audio_vol(Volume());
    UserManager::Instance().SaveUser();
}
