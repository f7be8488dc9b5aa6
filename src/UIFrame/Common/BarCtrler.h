#pragma once

// A progress bar: the mask's width shows the fill.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"

class BarCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::Image> Mask;
    // Full width in design units.
    int UILength = 0;

    // The mask's width becomes UILength x iRate, iRate taken in 0..1 (NaN as 0); its height stays.
    void SetProgress(float iRate);

    static void Fields(Platform::Layout::FieldList<BarCtrler>& f) {
        f.Bind("Mask", &BarCtrler::Mask).Bind("UILength", &BarCtrler::UILength);
    }
};
