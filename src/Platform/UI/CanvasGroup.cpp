/*
 * Combines group settings by walking from an object up to the root on each call, with nothing
 * cached. Disabled groups are passed over.
 */
#include "Platform/UI/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"

namespace Platform {

// NaN would pass through clamp and spread into every product below, so any non-finite value
// becomes 0.
void CanvasGroup::SetAlpha(float iAlpha) { alpha_ = std::isfinite(iAlpha) ? std::clamp(iAlpha, 0.0f, 1.0f) : 0.0f; }

float CanvasGroup::InheritedAlpha(const GameObject& iObject) {
    float alpha = 1.0f;
    for (const GameObject* node = &iObject; node != nullptr; node = node->Parent()) {
        for (const CanvasGroup* g : node->GetComponents<CanvasGroup>()) {
            // Two nested groups at 0.5 give 0.25; with no groups the result is 1.
            if (g->Enabled()) alpha *= g->alpha_;
        }
    }
    return alpha;
}

bool CanvasGroup::InheritedInteractable(const GameObject& iObject) {
    for (const GameObject* node = &iObject; node != nullptr; node = node->Parent()) {
        for (const CanvasGroup* g : node->GetComponents<CanvasGroup>()) {
            // One enabled group with the switch off decides; a group further down cannot turn it
            // back on.
            if (g->Enabled() && !g->interactable_) return false;
        }
    }
    return true;
}

bool CanvasGroup::InheritedBlocksRaycasts(const GameObject& iObject) {
    for (const GameObject* node = &iObject; node != nullptr; node = node->Parent()) {
        for (const CanvasGroup* g : node->GetComponents<CanvasGroup>()) {
            if (g->Enabled() && !g->blocksRaycasts_) return false;
        }
    }
    return true;
}

}  // namespace Platform
