/*
 * Lists the boss characters as avatars, remembers the chosen one and starts a run with it.
 * InitPanel rebuilds the items on each opening and gives each a callback; BossObj::OnClick passes
 * the item itself through that callback to OnSelBoss. There the frame moves, the id and camp are
 * stored and the skill text is rebuilt. StartRPGGame then reads the stored id and camp, so a
 * choice survives the rebuilding of the items.
 */
#include "UIFrame/GameRPG/RPGPanelCtrler.h"

#include "Config/CharaConfigMgr.h"
#include "Config/SkillConfig.h"
#include "Config/SkillConfigMgr.h"
#include "PB/GameParameter.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/Templates.h"
#include "Platform/Resources/Resources.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"

namespace Cmn = Velmont::CmnFuncForUI;

void BossObj::InitObj(const CharaConfig& iCfg, Cmn::MethodWithParas iOnSel) {
    // The row is kept by address, so it must outlive the item.
    source = &iCfg;
    onClick = std::move(iOnSel);
    if (BossImg) BossImg->SetSpritePath("UI/RPGMode/AvatarSmallHead_" + std::to_string(iCfg.ID()));
    SetSelected(false);
}

void BossObj::SetSelected(bool iSelected) {
    if (OnSelImg) OnSelImg->GetGameObject()->SetActive(iSelected);
}

void BossObj::OnClick() {
    if (!onClick) return;
    // The callback may rebuild the list; this item stays alive until the end of the frame.
    onClick({static_cast<Platform::Component*>(this)});
    Cmn::PlayUIAudio(ClickAudio.Get());
    if (Platform::AudioSource* voice = Hehe.Get(); voice != nullptr && source != nullptr) {
        // Two ids have lettered clips: 550 loads "AudioClips/Battle/ShowBK", while 440 loads
        // "AudioClips/Battle/Show440". A clip that fails to load leaves the voice silent.
        const std::string key = source->ID() == 550   ? std::string("BK")
                                : source->ID() == 551 ? std::string("DG")
                                                      : std::to_string(source->ID());
        if (Platform::AudioClipPtr clip = Platform::Resources::Load<Platform::AudioClip>("AudioClips/Battle/Show" + key)) {
            voice->SetClip(clip);
            voice->Play();
        }
    }
}

// The ids are fixed here, so a new avatar needs its own case. As long as no choice has given a
// camp, StartRPGGame refuses to start.
proto::Camp RPGPanelCtrler::AvatarCamp(int32_t iCharaID) {
    switch (iCharaID) {
        case 440:
        case 441:
        case 442:
        case 550:
            return proto::Cp_BloodyKnight;
        case 443:
        case 444:
        case 445:
        case 551:
            return proto::Cp_GodOfDeath;
        default:
            return proto::Cp_None;
    }
}

void RPGPanelCtrler::InitPanel() {
    GetGameObject()->SetActive(true);
    ShowValues(GameParameter::Instance().playerData.rpg_data(), {});

    Platform::GameObject* list = BossList.Get();
    if (list == nullptr) return;
    // The items go from the list at once, so that the new ones are its only children.
    Platform::DestroyChildren(list);
    // The callbacks hold a handle instead of a bare this, look the panel up at each click and do
    // nothing if the cast gives null.
    const Platform::Handle<Platform::Component> self(this);
    for (const CharaConfig* cfg : CharaConfigMgr::Instance().GetAllBosses()) {
        if (cfg == nullptr) continue;
        // Inside this class BossObj names the template member, so the component type is written
        // with a leading ::.
        Platform::GameObject* copy = Platform::Instantiate(BossObj, list);
        if (copy == nullptr) continue;
        ::BossObj* item = copy->GetComponent<::BossObj>();
        if (item == nullptr) continue;
        item->InitObj(*cfg, [self](const std::vector<Cmn::Para>& iParas) {
            if (auto* panel = dynamic_cast<RPGPanelCtrler*>(self.Get())) panel->OnSelBoss(iParas);
        });
        // The earlier choice stays; its frame shows on the new item of the same avatar.
        if (cfg->ID() == avatarID) {
            item->SetSelected(true);
            // The handle has to move to the new item, or the next choice could not switch this
            // frame off. The skill text is not rebuilt here and stays as the last choice left it.
            onSelObj = item;
        }
    }
}

void RPGPanelCtrler::OnSelBoss(const std::vector<Cmn::Para>& iParas) {
    if (iParas.empty()) return;
    const auto* component = std::get_if<Platform::Component*>(&iParas.front());
    if (component == nullptr) return;
    auto* item = dynamic_cast<::BossObj*>(*component);
    if (item == nullptr || item->Source() == nullptr) return;
    // The old frame goes off before the new one goes on, so a second click on the same item leaves
    // it selected.
    if (::BossObj* previous = onSelObj.Get()) previous->SetSelected(false);
    onSelObj = item;
    item->SetSelected(true);
    avatarID = item->Source()->ID();
    if (const proto::Camp camp = AvatarCamp(avatarID); camp != proto::Cp_None) avatarCamp = camp;
    Platform::Text* detail = SklDetail.Get();
    if (detail == nullptr) return;
    detail->SetColor(Platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
    std::string text;
    const SkillConfigMgr& skills = SkillConfigMgr::Instance();
    for (int32_t id : item->Source()->ASkls()) {
        // A skill missing from the table is left out rather than losing the others.
        if (!skills.Contains(id)) continue;
        const SkillConfig& skill = skills.Get(id);
        text += "<color=#31B9FF><size=35>" + skill.Name() + "</size></color>\n" + skill.Des() + "\n\n";
    }
    detail->SetText(std::move(text));
}

void RPGPanelCtrler::StartRPGGame() {
    // Both values must be set; otherwise a short notice appears at the screen centre and no run
    // starts.
    if (avatarID == 0 || avatarCamp == proto::Cp_None) {
        const Platform::Vec3 centre{static_cast<float>(Platform::Screen::Width()) * 0.5f,
                                    static_cast<float>(Platform::Screen::Height()) * 0.5f, 0.0f};
        Cmn::CreateInfo(Cmn::GetGameString(kNoAvatarText), GetGameObject(), centre, kRefusalTime, 1.0f);
        return;
    }
    Cmn::StartGame(GameParameter::Instance().playerData.rpg_data(), static_cast<uint32_t>(avatarID), avatarCamp);
}

void RPGPanelCtrler::ClosePanel() { GetGameObject()->SetActive(false); }
