#pragma once

// Settings for a whole subtree: its alpha multiplies into everything drawn below (groups nest
// multiplicatively), Interactable off makes the buttons below ignore clicks, and BlocksRaycasts off
// lets the pointer pass through the graphics below to whatever lies underneath.

#include "Platform/Core/Component.h"

namespace Platform {

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float iAlpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool iInteractable) { interactable_ = iInteractable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool iBlocks) { blocksRaycasts_ = iBlocks; }

    // What the enabled groups on an object and its ancestors add up to.
    static float InheritedAlpha(const GameObject& iObject);
    static bool InheritedInteractable(const GameObject& iObject);
    static bool InheritedBlocksRaycasts(const GameObject& iObject);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace Platform
