/*
 * Fits a root canvas to the screen, using the scale of an enabled CanvasScaler on the same object.
 * Nested canvases are left untouched.
 */
#include "Platform/UI/Canvas.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "Platform/UI/CanvasScaler.h"

namespace Platform {

bool Canvas::IsRoot() const {
    for (const GameObject* node = GetGameObject()->Parent(); node != nullptr; node = node->Parent()) {
        const Canvas* above = node->GetComponent<Canvas>();
        // A disabled canvas does not count, but the search goes on above it.
        if (above != nullptr && above->Enabled()) return false;
    }
    return true;
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler == nullptr || !scaler->Enabled()) return 1.0f;
    return scaler->Scale();
}

void Canvas::RefreshRootRect() {
    if (GetGameObject() == nullptr || !IsRoot()) return;
    const float scale = ScaleFactor();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    Rect& rect = GetRect();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetRotationZ(0.0f);
    // Avoids dividing by zero; the previous size and scale then stay. A 1620 x 3240 screen at
    // scale 1.5 gives 1080 x 2160 units.
    if (scale > 0.0f) {
        rect.SetSizeDelta({w / scale, h / scale});
        rect.SetLocalScale({scale, scale, 1.0f});
    }
    rect.SetPosition({w * 0.5f, h * 0.5f, 0.0f});
}

}  // namespace Platform
