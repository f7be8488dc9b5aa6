#pragma once

// A pressable button's own behaviour: a visual reaction on press and release, a sound for each,
// and, with a tip text, an explanation that shows while the button is held.

#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/BtnReactionType.h"
#include "UIFrame/Common/TipButton.h"
#include "UIFrame/Common/TipsManager.h"

// The tip's fields (BtnDes, TipsMgr, TipsXValue, TipsYValue) and its own canvas, whose sorting
// override lifts the held button above the rest, come from HoldTip.
class BtnBaseCtrler : public Platform::Component, public Platform::PointerHandler, public HoldTip {
public:
    BtnBaseCtrler() : PointerHandler(Platform::PointerEvents::kPress) {}

    Velmont::BtnReactionType BtnPress = Velmont::BtnReactionType::None;
    Platform::AudioClipPtr AudioPress;
    Platform::AudioClipPtr AudioUp;
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    Platform::Handle<Platform::Image> BtnImg;
    Platform::Handle<Platform::Image> BGImg;
    Platform::Handle<Platform::Text> BtnText;
    // The reaction's amount: percent for Scale, design units for the moves, degrees for Rotate.
    int PressValue = 0;

    // Seconds the pointer must stay down before the tip shows.
    static constexpr float kHoldTime = 0.5f;

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;
    // Shows the hold tip (called by name, kHoldTime after a press).
    void Hehe();
    // Plays a clip on AudioPlayer when both are there.
    void PlayAudio(const Platform::AudioClipPtr& iClip);
    // The reaction of BtnPress for a press (iPressed) or a release.
    void ExecuteReaction(bool iPressed);

    // Whether the pointer is down on the button now.
    bool IsHeld() const { return held_; }

    static std::vector<std::pair<std::string_view, Velmont::BtnReactionType>> ReactionNames();

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        f.Bind("canvas", &BtnBaseCtrler::canvas)
            .template Choice<Velmont::BtnReactionType>(
                "BtnPress", [](const T& iSelf) { return iSelf.BtnPress; },
                [](T& ioSelf, Velmont::BtnReactionType iType) { ioSelf.BtnPress = iType; }, ReactionNames())
            .Bind("AudioPress", &BtnBaseCtrler::AudioPress)
            .Bind("AudioUp", &BtnBaseCtrler::AudioUp)
            .Bind("AudioPlayer", &BtnBaseCtrler::AudioPlayer)
            .Bind("BtnImg", &BtnBaseCtrler::BtnImg)
            .Bind("BGImg", &BtnBaseCtrler::BGImg)
            .Bind("BtnText", &BtnBaseCtrler::BtnText)
            .Bind("PressValue", &BtnBaseCtrler::PressValue)
            .Bind("BtnDes", &BtnBaseCtrler::BtnDes)
            .Bind("TipsMgr", &BtnBaseCtrler::TipsMgr)
            .Bind("TipsXValue", &BtnBaseCtrler::TipsXValue)
            .Bind("TipsYValue", &BtnBaseCtrler::TipsYValue)
            .Method("Hehe", &BtnBaseCtrler::Hehe);
    }
    static void Fields(Platform::Layout::FieldList<BtnBaseCtrler>& f) { DeclareFields(f); }

protected:
    // A button switched off while held is let go: its reaction is undone and its tip closes, so
    // that it comes back as it was.
    void OnDisable() override;

private:
    bool HasTips() const;
    // Stops the pending tip, closes the tip and puts the button back to its size and drawing order.
    void EndTips();

    bool held_ = false;
};
