#pragma once

// A pop-up frame that fades in and, on the frame after it was shown (once its texts are laid
// out), sizes itself around a base part plus margins.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/CanvasGroup.h"

class RectResetCtrler : public Platform::Component {
public:
    // The frame's alpha.
    Platform::Handle<Platform::CanvasGroup> Canvas;
    // The frame that is resized, and the part whose size is the base.
    Platform::Handle<Platform::GameObject> ResetRect;
    Platform::Handle<Platform::GameObject> BaseRect;
    // Margins added to the base, in design units.
    int WidthPlus = 0;
    int HeightPlus = 0;
    // The frame it was shown in; -1: not shown.
    int startFrame = -1;

    // Alpha per second while fading in.
    static constexpr float kFadeSpeed = 3.0f;

    virtual void ResetSize();

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        f.Bind("Canvas", &RectResetCtrler::Canvas)
            .Bind("ResetRect", &RectResetCtrler::ResetRect)
            .Bind("BaseRect", &RectResetCtrler::BaseRect)
            .Bind("WidthPlus", &RectResetCtrler::WidthPlus)
            .Bind("HeightPlus", &RectResetCtrler::HeightPlus);
    }
    static void Fields(Platform::Layout::FieldList<RectResetCtrler>& f) { DeclareFields(f); }

protected:
    void Update() override;
    // Starts the fade from nothing and schedules the sizing for the next frame.
    void BeginShow();
    // The base part's size (0 x 0 without one).
    Platform::Vec2 BaseSize() const;
    void SetFrameSize(Platform::Vec2 iSize);
};
