/*
 * Derives the canvas scale from the screen and reference sizes, and has the canvas on the same
 * object lay itself out again after a change.
 */
#include "Platform/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "Platform/UI/Canvas.h"

namespace Platform {

void CanvasScaler::SetReference(float iWidth, float iHeight) {
    // A zero, negative or NaN side keeps the old reference, so Scale never divides by zero.
    if (iWidth > 0.0f && iHeight > 0.0f) reference_ = {iWidth, iHeight};
    RefreshCanvas();
}

void CanvasScaler::SetMatch(float iMatch) {
    match_ = std::isfinite(iMatch) ? std::clamp(iMatch, 0.0f, 1.0f) : 0.0f;
    RefreshCanvas();
}

float CanvasScaler::Scale() const {
    const double logW = std::log2(static_cast<double>(Screen::Width()) / static_cast<double>(reference_.x));
    const double logH = std::log2(static_cast<double>(Screen::Height()) / static_cast<double>(reference_.y));
    // Blending logarithms treats doubling and halving evenly: ratios 2 and 0.5 at match 0.5 give
    // 1, not 1.25.
    const double blended = logW + (logH - logW) * static_cast<double>(match_);
    return static_cast<float>(std::exp2(blended));
}

void CanvasScaler::RefreshCanvas() {
    if (GetGameObject() == nullptr) return;
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->RefreshRootRect();
}

}  // namespace Platform
