#pragma once

// A clickable control: OnClick listeners run on a pointer click when the button is interactable
// (its own switch and every CanvasGroup above it) and active. It needs a raycast-target Graphic
// on its object or below it to be hit. Drags pass through it to the objects above.

#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"

#include <string>
#include <vector>

namespace Platform {

class Button : public Component, public PointerHandler {
public:
    Button();

    Event<>& OnClick() { return onClick_; }

    // Calls wired in a layout file: on a click, after the listeners, the method is sent to the
    // target object (GameObject::SendMessage). Copies of the button keep them.
    struct PersistentCall {
        Handle<GameObject> target;
        std::string method;
    };
    const std::vector<PersistentCall>& PersistentCalls() const { return persistentCalls_; }
    void SetPersistentCalls(std::vector<PersistentCall> iCalls) { persistentCalls_ = std::move(iCalls); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool iInteractable) { interactable_ = iInteractable; }
    // Its own switch and the canvas groups above agree.
    bool IsInteractable() const;
    // Whether the pointer is held on it now.
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }

    void OnPointerDown(const PointerEvent& iEvent) override;
    void OnPointerUp(const PointerEvent& iEvent) override;
    void OnPointerClick(const PointerEvent& iEvent) override;
    void OnPointerEnter(const PointerEvent& iEvent) override;
    void OnPointerExit(const PointerEvent& iEvent) override;

protected:
    void OnDisable() override;

private:
    Event<> onClick_;
    std::vector<PersistentCall> persistentCalls_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace Platform
