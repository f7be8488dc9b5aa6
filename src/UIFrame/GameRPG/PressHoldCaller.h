#pragma once

// Binds a press-and-hold in a layout file: held for HoldTime seconds, the object sends
// HoldMethod to Target; let go after that, it sends ReleaseMethod. A release before the hold
// time sends nothing. Switched off while held, it lets go.

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"

class PressHoldCaller : public Platform::Component, public Platform::PointerHandler {
public:
    PressHoldCaller() : PointerHandler(Platform::PointerEvents::kPress) {}

    // Who gets the messages; its own object when not wired.
    Platform::Handle<Platform::GameObject> Target;
    std::string HoldMethod;
    std::string ReleaseMethod;
    float HoldTime = 0.5f;

    static constexpr const char* kHoldCall = "HoldReached";

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;

    bool Holding() const { return reached_; }

    static void Fields(Platform::Layout::FieldList<PressHoldCaller>& f) {
        f.Bind("Target", &PressHoldCaller::Target)
            .Bind("HoldMethod", &PressHoldCaller::HoldMethod)
            .Bind("ReleaseMethod", &PressHoldCaller::ReleaseMethod)
            .Bind("HoldTime", &PressHoldCaller::HoldTime);
    }

protected:
    void OnDisable() override;

private:
    void Send(const std::string& iMethod);
    void Release();

    bool pressed_ = false;
    bool reached_ = false;
};
