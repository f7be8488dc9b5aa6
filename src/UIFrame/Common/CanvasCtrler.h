#pragma once

// The per-canvas scaler of the 1080 x 2160 portrait design: when a canvas is created it makes
// its scaler match the screen's height (screens wider than 1 : 2) or width, and sets the
// design-unit scale every screen positions by.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/CanvasScaler.h"

class CanvasCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::CanvasScaler> Scaler;
    // Width : height of the design screen.
    float standardRate = 0.5f;

    // Pixels per design unit, set by the last canvas created. Before any canvas the same rule
    // is applied to the screen's size, so that nothing computed early collapses to 0.
    static float ScaleRate();
    // The rule itself, for a screen of iWidth x iHeight pixels: {match, scale}.
    static Platform::Vec2 MatchAndScale(float iWidth, float iHeight, float iStandardRate);
    // Tests: back to "no canvas yet".
    static void ResetForTesting();

    static void Fields(Platform::Layout::FieldList<CanvasCtrler>& f) {
        f.Bind("Scaler", &CanvasCtrler::Scaler).Bind("standardRate", &CanvasCtrler::standardRate);
    }

protected:
    void Awake() override;
};
