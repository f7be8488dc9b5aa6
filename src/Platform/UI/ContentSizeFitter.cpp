/*
 * Resizes the owning object along each axis set to PreferredSize, storing the new width before the
 * height is measured, and leaves unconstrained axes alone.
 */
#include "Platform/UI/ContentSizeFitter.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/RectLayout.h"

namespace Platform {

void ContentSizeFitter::Fit() {
    GameObject* object = GetGameObject();
    if (object == nullptr) return;
    if (horizontal_ == FitMode::PreferredSize) object->GetRect().SetWidth(RectLayout::PreferredWidth(*object));
    if (vertical_ == FitMode::PreferredSize) object->GetRect().SetHeight(RectLayout::PreferredHeight(*object));
}

}  // namespace Platform
