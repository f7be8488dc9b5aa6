#pragma once

// What the buttons with a hold tip share (HoldTip), and what the stage-information and rules
// buttons add (TipButton): clicked, such a button opens its panel from transparent with a sound.

#include <cstdint>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "UIFrame/Common/TipsManager.h"

// The hold tip alone: held, the button grows on top of its neighbours with a one-line tip beside
// it. A mix-in beside Component: the owner passes its own rectangle.
class HoldTip {
public:
    // Text id of the hold tip; 0 or less for none.
    int BtnDes = 0;
    Platform::Handle<TipsManager> TipsMgr;
    // The hold tip's offset from the button, in design units.
    int TipsXValue = 0;
    int TipsYValue = 0;
    // The button's own canvas: drawn on top while the hold tip shows.
    Platform::Handle<Platform::Canvas> canvas;

    static constexpr float kHeldScale = 3.0f;

protected:
    ~HoldTip() = default;

    // The button ioButton on top at kHeldScale, and the tip of BtnDes at its position + the
    // offset x the screen scale (no tip without a manager or a text).
    void ShowHoldTip(Platform::Rect& ioButton);
    // The tip closed, the button back to its size and its drawing order.
    void EndHoldTip(Platform::Rect& ioButton);
};

class TipButton : public HoldTip {
public:
    // Plays the opening sound.
    Platform::Handle<Platform::AudioSource> player;

    // Binds the hold tip's five fields and the player, in this order.
    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        f.Bind("BtnDes", &TipButton::BtnDes)
            .Bind("TipsMgr", &TipButton::TipsMgr)
            .Bind("TipsXValue", &TipButton::TipsXValue)
            .Bind("TipsYValue", &TipButton::TipsYValue)
            .Bind("canvas", &TipButton::canvas)
            .Bind("player", &TipButton::player);
    }

protected:
    ~TipButton() = default;

    // Shows ioPanel with ioGroup's alpha at 0 (it fades in from there) and plays the sound;
    // returns the frame number it was shown in.
    int64_t OpenFaded(Platform::GameObject* ioPanel, Platform::CanvasGroup* ioGroup);
};
