#pragma once

// One building card in a slot's list: the building's picture, how many of it stand against its
// limit, a selection frame and the wood price the screen's build handler checks. Held down, it
// shows the building's detailed tip and is drawn enlarged above the other cards until released.

#include <cstdint>

#include "BackFrame/Common/EngineFwd.h"
#include "Config/BuildingConfig.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/TipsManager.h"

class BuildObj : public Platform::Component, public Platform::PointerHandler {
public:
    BuildObj() : PointerHandler(Platform::PointerEvents::kPress) {}

    // Its sorting override lifts the card while its tip shows.
    Platform::Handle<Platform::Canvas> canvas;
    Platform::Handle<Platform::Image> OnSelImg;
    Platform::Handle<Platform::Image> BuildImg;
    Platform::Handle<Platform::Button> BtnOnClick;
    // The count, "/" and the limit.
    Platform::Handle<Platform::Text> BuildCount;
    // Set to the slot's click player.
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    Platform::AudioClipPtr ClipSelect;
    Platform::AudioClipPtr ClipCancel;
    Platform::AudioClipPtr RsrcNotEnough;

    // The slot's row.
    int32_t rowIdx = 0;
    // Wood price of this card.
    int32_t cost = 0;
    // The stage's limit for this building is reached.
    bool cntLmt = false;
    const BuildingConfig* source = nullptr;
    // How many of this building stand.
    int32_t count = 0;
    Platform::Handle<TipsManager> tipsMgr;
    Velmont::ChessGame::ChessEngine* gameEngine = nullptr;

    static constexpr const char* kBuildSpritePath = "UI/Chess/Build/";
    // Seconds the pointer must stay down before the tip shows.
    static constexpr float kHoldTime = 0.7f;
    // The tip's height above the card, in design units.
    static constexpr float kTipsOffset = 300.0f;
    static constexpr float kHeldScale = 3.0f;

    int32_t RowIdx() const { return rowIdx; }
    int32_t Cost() const { return cost; }
    bool CntLmt() const { return cntLmt; }
    const BuildingConfig* Source() const { return source; }

    void SetBuild(const BuildingConfig* iCfg, int index, TipsManager* iTipsMgr,
                  Velmont::ChessGame::ChessEngine* iEngine);
    void SetCount(int iCount);
    void RfhCost(int iCost);
    // The detailed tip above the card; the card grows and is drawn above the others.
    void SetBuildTips();

    // A hold shows the tip, the release takes it away.
    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;

    static void Fields(Platform::Layout::FieldList<BuildObj>& f) {
        f.Bind("canvas", &BuildObj::canvas)
            .Bind("OnSelImg", &BuildObj::OnSelImg)
            .Bind("BuildImg", &BuildObj::BuildImg)
            .Bind("BtnOnClick", &BuildObj::BtnOnClick)
            .Bind("BuildCount", &BuildObj::BuildCount)
            .Bind("AudioPlayer", &BuildObj::AudioPlayer)
            .Bind("ClipSelect", &BuildObj::ClipSelect)
            .Bind("ClipCancel", &BuildObj::ClipCancel)
            .Bind("RsrcNotEnough", &BuildObj::RsrcNotEnough)
            .Method("SetBuildTips", &BuildObj::SetBuildTips);
    }

protected:
    // A card hidden or destroyed while held leaves no tip behind.
    void OnDisable() override;

private:
    void EndTips();

    bool held_ = false;
    bool tipShown_ = false;
};
