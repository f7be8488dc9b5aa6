#pragma once

// A one-line tip: a title in a frame of the size its template (or its caller) gives, kept on the
// screen once shown.

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/RectResetCtrler.h"

class TipsSimple : public RectResetCtrler {
public:
    Platform::Handle<Platform::Text> Title;

    // Shows iTitle at the world position iPosition (pixels), fading in from nothing.
    void ActiveTips(Platform::Vec3 iPosition, const std::string& iTitle);
    // The size stays; the tip is moved back onto the screen.
    void ResetSize() override;

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        RectResetCtrler::DeclareFields(f);
        f.Bind("Title", &TipsSimple::Title);
    }
    static void Fields(Platform::Layout::FieldList<TipsSimple>& f) { DeclareFields(f); }

protected:
    void SetTitle(const std::string& iTitle);
};
