#pragma once

// Sets its object's width and/or height to the object's preferred size (the largest preferred
// value among its enabled ILayoutElement components: a text, a layout group). Applied by the
// layout pass; the pivot stays in place, so a top pivot grows the rectangle downwards.

#include "Platform/Core/Component.h"

namespace Platform {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode HorizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode iMode) { horizontal_ = iMode; }
    FitMode VerticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode iMode) { vertical_ = iMode; }

    // Applies the fit now (width first: a text's preferred height depends on its width).
    void Fit();

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace Platform
