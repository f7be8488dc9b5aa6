#pragma once

// One card of the result panel's offer: a stage modifier after a hard victory, or a
// role-playing upgrade. A press shows the pressed card; a click takes the card (a stage modifier
// joins the run and is saved, an upgrade spends a point on the player's role-playing values) and
// calls the panel back.

#include <cstdint>

#include "Config/StageBuffConfig.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/CmnFuncForUI.h"

class StageBuffObj : public Platform::Component, public Platform::PointerHandler {
public:
    StageBuffObj() : PointerHandler(Platform::PointerEvents::kPress) {}

    Platform::Handle<Platform::Text> BuffName;
    Platform::Handle<Platform::Text> BuffDes;
    Platform::Handle<Platform::Image> CardImg;
    // Plays the press sound.
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    Platform::AudioClipPtr EnterClip;
    Platform::AudioClipPtr PressClip;
    // The offered row; null until InitBuffObj.
    const StageBuffConfig* source = nullptr;
    Velmont::CmnFuncForUI::MethodSimple onClick;
    // Called for an upgrade card with [the row's id (int32)] before the point is spent.
    Velmont::CmnFuncForUI::MethodWithParas onClickExtra;
    int32_t stageID = 0;
    // The panel's player: the click sound outlives the card, which the click may take away.
    Platform::Handle<Platform::AudioSource> externalPlayer;

    static constexpr const char* kCardSprite = "UI/Common/StgBuff";
    static constexpr const char* kPressedSprite = "UI/Common/StgBuff_E";
    // Rows from this id on are role-playing upgrades.
    static constexpr int32_t kFirstUpgrade = 100;

    void InitBuffObj(Platform::AudioSource* iAudioPlayer, const StageBuffConfig& iStgBuff,
                     Velmont::CmnFuncForUI::MethodSimple iMethod, int32_t iStageID,
                     Velmont::CmnFuncForUI::MethodWithParas iExtraMetod);
    // Bound to the card's button.
    void OnClick();
    // Spends one role-playing point on the card's upgrade and saves; nothing without a point.
    void ExecuteRPGEffect();

    // Adds the upgrade iID with the value iValue to iData (the p_skl_pt upgrade turns 100
    // points into one more passive skill); false for an id that upgrades nothing.
    static bool ApplyUpgrade(proto::RPGData& ioData, int32_t iID, int32_t iValue);

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;

    static void Fields(Platform::Layout::FieldList<StageBuffObj>& f) {
        f.Bind("BuffName", &StageBuffObj::BuffName)
            .Bind("BuffDes", &StageBuffObj::BuffDes)
            .Bind("CardImg", &StageBuffObj::CardImg)
            .Bind("AudioPlayer", &StageBuffObj::AudioPlayer)
            .Bind("EnterClip", &StageBuffObj::EnterClip)
            .Bind("PressClip", &StageBuffObj::PressClip)
            .Method("OnClick", &StageBuffObj::OnClick);
    }
};
