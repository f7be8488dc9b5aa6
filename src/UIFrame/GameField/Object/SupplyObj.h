#pragma once

// One supply card: its picture, a mask and the moves left while it cools down. The screen adds
// the click listener. Held down, it shows the supply's detailed tip and is drawn enlarged above
// the other cards until released.

#include "BackFrame/Common/EngineFwd.h"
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

class SupplyObj : public Platform::Component, public Platform::PointerHandler {
public:
    SupplyObj() : PointerHandler(Platform::PointerEvents::kPress) {}

    Platform::Handle<Platform::Canvas> canvas;
    Platform::Handle<Platform::Image> SupplyImg;
    // Over a cooling card.
    Platform::Handle<Platform::Image> CDMask;
    // The moves left until the card is ready.
    Platform::Handle<Platform::Text> CDText;
    Platform::Handle<Platform::Button> BtnOnClick;
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    Platform::AudioClipPtr ClipSelect;
    Platform::AudioClipPtr ClipCancel;
    Platform::AudioClipPtr RsrcNotEnough;
    Velmont::ChessGame::BaseSupply* source = nullptr;
    Platform::Handle<TipsManager> tipsMgr;
    Velmont::ChessGame::ChessEngine* gameEngine = nullptr;

    static constexpr const char* kSupplySpritePath = "UI/Supplies/";
    static constexpr float kHoldTime = 0.7f;
    // The tip's height above the card, in design units.
    static constexpr float kTipsOffset = 500.0f;
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kHeldScale = 3.0f;

    Velmont::ChessGame::BaseSupply* Source() const { return source; }

    void SetSupply(Velmont::ChessGame::BaseSupply* iSource, TipsManager* iTipsMgr,
                   Velmont::ChessGame::ChessEngine* iEngine);
    void SetCoolDown();
    void SetSupplyTips();

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;

    static void Fields(Platform::Layout::FieldList<SupplyObj>& f) {
        f.Bind("canvas", &SupplyObj::canvas)
            .Bind("SupplyImg", &SupplyObj::SupplyImg)
            .Bind("CDMask", &SupplyObj::CDMask)
            .Bind("CDText", &SupplyObj::CDText)
            .Bind("BtnOnClick", &SupplyObj::BtnOnClick)
            .Bind("AudioPlayer", &SupplyObj::AudioPlayer)
            .Bind("ClipSelect", &SupplyObj::ClipSelect)
            .Bind("ClipCancel", &SupplyObj::ClipCancel)
            .Bind("RsrcNotEnough", &SupplyObj::RsrcNotEnough)
            .Method("SetSupplyTips", &SupplyObj::SetSupplyTips);
    }

protected:
    // A card hidden while held leaves no tip behind and comes back at its size.
    void OnDisable() override;

private:
    void Release();

    bool held_ = false;
    bool tipShown_ = false;
};
