#pragma once

// One effect offer card: the effect's picture, name, text and whether it is unique or excludes
// its kind; a click hands the card to the screen, which buys the effect. The card's face already
// shows its name and text, so its press (an EventTrigger on the card) only opens the keywords'
// side tips, up and to the left where the screen has room for them; the owned item's press of
// the base is not used on offers.

#include <cstdint>
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Object/EffectSimpleObj.h"

class EffectObj : public EffectSimpleObj {
public:
    EffectObj();

    Platform::Handle<Platform::Text> EffectDes;
    Platform::Handle<Platform::Text> UniqueInfo;
    Platform::AudioClipPtr ClickAudio;
    Platform::AudioClipPtr CancelAudio;
    Platform::Handle<Platform::AudioSource> audioPlayer;
    Velmont::CmnFuncForUI::MtdSelectEffect onClick;

    static constexpr const char* kCardSpritePath = "UI/BuildingCard/";
    // Texts of an effect that excludes its kind, and of a unique one.
    static constexpr int kExclusiveText = 123;
    static constexpr int kUniqueText = 124;
    // Where the keyword tips open, from the card, in design units.
    static constexpr float kTipsOffsetX = -710.0f;
    static constexpr float kTipsOffsetY = 250.0f;

    Platform::AudioSource* AudioPlayer() const { return audioPlayer.Get(); }

    void InitEffect(const BuffConfig* iEffect, Velmont::CmnFuncForUI::MtdSelectEffect iMethod,
                    Platform::AudioSource* iAudioPlayer, TipsManager* iTips);
    void InitEffect(const RPGCmnCfg* iEffect, Velmont::CmnFuncForUI::MtdSelectEffect iMethod,
                    Platform::AudioSource* iAudioPlayer, TipsManager* iTips);
    // The card's button.
    void OnClick();
    // The card's press and release.
    void OnPointerDown();
    void OnPointerUp();

    // The picture key of an effect id: a family of effects shares one card picture.
    static std::string CardKey(int32_t iEffectID);

    static void Fields(Platform::Layout::FieldList<EffectObj>& f) {
        EffectSimpleObj::DeclareFields(f);
        f.Bind("EffectDes", &EffectObj::EffectDes)
            .Bind("UniqueInfo", &EffectObj::UniqueInfo)
            .Bind("ClickAudio", &EffectObj::ClickAudio)
            .Bind("CancelAudio", &EffectObj::CancelAudio)
            .Method("OnClick", &EffectObj::OnClick)
            .Method("OnPointerDown", static_cast<void (EffectObj::*)()>(&EffectObj::OnPointerDown))
            .Method("OnPointerUp", static_cast<void (EffectObj::*)()>(&EffectObj::OnPointerUp));
    }

    using EffectSimpleObj::OnPointerDown;
    using EffectSimpleObj::OnPointerUp;

protected:
    void Awake() override;
};
