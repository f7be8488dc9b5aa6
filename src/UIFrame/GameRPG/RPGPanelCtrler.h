#pragma once

// The role-playing entry panel: the avatar values the player has earned, the avatars to play
// as (one BossObj per boss character) with the chosen one's skills, and the start of a run.
// The main menu and the result panel open it by the message "InitPanel".

#include <cstdint>
#include <string>
#include <vector>

#include "Config/CharaConfig.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/Common/RpgValueTexts.h"
#include "shared.pb.h"

// One avatar to choose.
class BossObj : public Platform::Component {
public:
    Platform::Handle<Platform::Image> BossImg;
    // The selection frame.
    Platform::Handle<Platform::Image> OnSelImg;
    Platform::Handle<Platform::AudioSource> ClickAudio;
    // The avatar's voice.
    Platform::Handle<Platform::AudioSource> Hehe;
    const CharaConfig* source = nullptr;
    Velmont::CmnFuncForUI::MethodWithParas onClick;

    const CharaConfig* Source() const { return source; }

    void InitObj(const CharaConfig& iCfg, Velmont::CmnFuncForUI::MethodWithParas iOnSel);
    void OnClick();
    void SetSelected(bool iSelected);

    static void Fields(Platform::Layout::FieldList<BossObj>& f) {
        f.Bind("BossImg", &BossObj::BossImg)
            .Bind("OnSelImg", &BossObj::OnSelImg)
            .Bind("ClickAudio", &BossObj::ClickAudio)
            .Bind("Hehe", &BossObj::Hehe)
            .Method("OnClick", &BossObj::OnClick);
    }
};

class RPGPanelCtrler : public Platform::Component, public RpgValueTexts {
public:
    // An avatar item (BossObj).
    Platform::TemplateRef BossObj;
    Platform::Handle<Platform::GameObject> BossList;
    // The ten value texts come from RpgValueTexts.
    Platform::Handle<Platform::Text> SklDetail;

    // The chosen item and what it stands for; kept while the panel closes and opens again.
    Platform::Handle<::BossObj> onSelObj;
    int32_t avatarID = 0;
    proto::Camp avatarCamp = proto::Cp_None;

    static constexpr int kNoAvatarText = 505;
    static constexpr float kRefusalTime = 2.0f;

    void InitPanel();
    void OnSelBoss(const std::vector<Velmont::CmnFuncForUI::Para>& iParas);
    void StartRPGGame();
    // Closes the panel (its back button).
    void ClosePanel();

    // The camp an avatar belongs to; Cp_None for an id that is not an avatar.
    static proto::Camp AvatarCamp(int32_t iCharaID);

    static void Fields(Platform::Layout::FieldList<RPGPanelCtrler>& f) {
        f.Bind("BossObj", &RPGPanelCtrler::BossObj).Bind("BossList", &RPGPanelCtrler::BossList);
        RpgValueTexts::DeclareFields(f);
        f.Bind("SklDetail", &RPGPanelCtrler::SklDetail)
            .Method("InitPanel", &RPGPanelCtrler::InitPanel)
            .Method("StartRPGGame", &RPGPanelCtrler::StartRPGGame)
            .Method("ClosePanel", &RPGPanelCtrler::ClosePanel);
    }
};
