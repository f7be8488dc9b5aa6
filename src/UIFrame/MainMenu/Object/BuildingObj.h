#pragma once

// One building of the wild roster, laid out like a character item: a press shows the building in
// the roster's tip panel (rank 1, no fighting values); a click chooses or drops it.

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"

class BuildingConfig;

class BuildingObj : public Platform::Component, public Platform::PointerHandler {
public:
    BuildingObj() : PointerHandler(Platform::MaskOf(Platform::PointerEventType::Down)) {}

    Platform::Handle<Platform::Image> BuildingImg;
    Platform::Handle<Platform::GameObject> OnSelImg;
    Platform::Handle<Platform::Button> BtnClick;
    Platform::Handle<Platform::AudioSource> ClickAudio;
    Platform::AudioClipPtr OnSelect;
    Platform::AudioClipPtr CancelSelect;
    // The row it shows; the table owns it for the life of the process.
    const BuildingConfig* cfg = nullptr;
    Platform::Handle<ChessTipsCtrler> tips;

    const BuildingConfig* Cfg() const { return cfg; }

    // Shows the sprite "UI/Chess/Build/" + the building's id.
    void InitBuildingObj(const BuildingConfig& iCfg, ChessTipsCtrler* iTips);
    void OnPointerDown(const Platform::PointerEvent& iEvent) override;

    static void Fields(Platform::Layout::FieldList<BuildingObj>& f) {
        f.Bind("BuildingImg", &BuildingObj::BuildingImg)
            .Bind("OnSelImg", &BuildingObj::OnSelImg)
            .Bind("BtnClick", &BuildingObj::BtnClick)
            .Bind("ClickAudio", &BuildingObj::ClickAudio)
            .Bind("OnSelect", &BuildingObj::OnSelect)
            .Bind("CancelSelect", &BuildingObj::CancelSelect);
    }
};
