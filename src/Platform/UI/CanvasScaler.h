#pragma once

// Scales a root canvas with the screen: the design resolution (1080 x 2160 by default) is matched
// to the screen's width (match 0), height (match 1) or a blend of both in log space.

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

namespace Platform {

class CanvasScaler : public Component {
public:
    Vec2 Reference() const { return reference_; }
    void SetReference(float iWidth, float iHeight);
    float Match() const { return match_; }
    // Clamped to 0..1.
    void SetMatch(float iMatch);
    // Pixels per design unit for the current screen size.
    float Scale() const;

protected:
    void Awake() override { RefreshCanvas(); }
    void OnEnable() override { RefreshCanvas(); }
    void OnDisable() override { RefreshCanvas(); }

private:
    void RefreshCanvas();

    Vec2 reference_{1080.0f, 2160.0f};
    float match_ = 0.0f;
};

}  // namespace Platform
