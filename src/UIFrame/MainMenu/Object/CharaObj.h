#pragma once

// One character of the wild roster: its picture, the mark that shows it is chosen, and the sounds
// of choosing it. A press shows the character in the roster's tip panel; a click (its button, set
// up by the roster) chooses or drops it.

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"

class CharaConfig;

class CharaObj : public Platform::Component, public Platform::PointerHandler {
public:
    CharaObj() : PointerHandler(Platform::MaskOf(Platform::PointerEventType::Down)) {}

    Platform::Handle<Platform::Image> CharaImg;
    Platform::Handle<Platform::GameObject> OnSelImg;
    Platform::Handle<Platform::Button> BtnClick;
    Platform::Handle<Platform::AudioSource> ClickAudio;
    Platform::AudioClipPtr OnSelect;
    Platform::AudioClipPtr CancelSelect;
    // The row it shows; the table owns it for the life of the process.
    const CharaConfig* cfg = nullptr;
    Platform::Handle<ChessTipsCtrler> tips;

    const CharaConfig* Cfg() const { return cfg; }

    // Shows the sprite "UI/Chess/Chara/" + the character's id.
    void InitCharaObj(const CharaConfig& iCfg, ChessTipsCtrler* iTips);
    // The character's name, description, rank, attack, hit points and speed in the tip panel.
    void OnPointerDown(const Platform::PointerEvent& iEvent) override;

    static void Fields(Platform::Layout::FieldList<CharaObj>& f) {
        f.Bind("CharaImg", &CharaObj::CharaImg)
            .Bind("OnSelImg", &CharaObj::OnSelImg)
            .Bind("BtnClick", &CharaObj::BtnClick)
            .Bind("ClickAudio", &CharaObj::ClickAudio)
            .Bind("OnSelect", &CharaObj::OnSelect)
            .Bind("CancelSelect", &CharaObj::CancelSelect);
    }
};
