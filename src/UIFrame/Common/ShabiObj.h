#pragma once

// One notch of a volume slider: a press on it while the slider's handle is held moves the
// handle there.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/ShabiCtrler.h"

class ShabiObj : public Platform::Component, public Platform::PointerHandler {
public:
    ShabiObj() : PointerHandler(Platform::MaskOf(Platform::PointerEventType::Down)) {}

    int Value = 0;
    Platform::Handle<ShabiCtrler> Ctrler;

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;

    static void Fields(Platform::Layout::FieldList<ShabiObj>& f) {
        f.Bind("Value", &ShabiObj::Value).Bind("Ctrler", &ShabiObj::Ctrler);
    }
};
