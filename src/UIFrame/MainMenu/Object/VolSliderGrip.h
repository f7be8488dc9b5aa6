#pragma once

// The track of a notched volume slider: while the player holds it the slider's handle is held
// (ShabiCtrler::HanderDraging), and the notch nearest the pointer takes the handle as the
// pointer goes down and moves along; on release the slider's volume setter runs and the listener
// hears of the change.

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/ShabiCtrler.h"

class ShabiObj;

class VolSliderGrip : public Platform::Component, public Platform::PointerHandler {
public:
    VolSliderGrip()
        : PointerHandler(Platform::PointerEvents::kPress | Platform::PointerEvents::kDrag) {}

    Platform::Handle<ShabiCtrler> Slider;
    // The slider's method that stores its value ("SetSysVol", "SetBGMVol", "SetAudioVol").
    std::string Setter;
    // Told by name after every stored change (may be left out).
    Platform::Handle<Platform::GameObject> Listener;
    std::string ListenerMethod;

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;
    void OnDrag(const Platform::PointerEvent& iEvent) override;

    static void Fields(Platform::Layout::FieldList<VolSliderGrip>& f) {
        f.Bind("Slider", &VolSliderGrip::Slider)
            .Bind("Setter", &VolSliderGrip::Setter)
            .Bind("Listener", &VolSliderGrip::Listener)
            .Bind("ListenerMethod", &VolSliderGrip::ListenerMethod);
    }

protected:
    void OnDisable() override;

private:
    // The notch nearest the pointer's x presses itself unless it holds the handle already.
    void Follow(const Platform::PointerEvent& iEvent);
    void Release();

    bool held_ = false;
};
