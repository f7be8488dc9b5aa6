/*
 * Derives the scaler's match and the pixels per design unit from the screen size; Awake keeps the
 * latter in a value shared by every canvas, which ScaleRate reads.
 */
#include "UIFrame/Common/CanvasCtrler.h"

#include "Platform/Core/Screen.h"
#include "UIFrame/Common/UIComponentTypes.h"

namespace {

float gScaleRate = 0.0f;

float ScreenWidth() { return static_cast<float>(Platform::Screen::Width()); }
float ScreenHeight() { return static_cast<float>(Platform::Screen::Height()); }

}  // namespace

Platform::Vec2 CanvasCtrler::MatchAndScale(float iWidth, float iHeight, float iStandardRate) {
    // A screen without a size gives scale 0, which ScaleRate treats as not set.
    if (!(iWidth > 0.0f) || !(iHeight > 0.0f)) return {0.0f, 0.0f};
    // At 1536 x 2048 the ratio 0.75 exceeds 0.5, so height rules: 2048 / 2160 = 0.948. At 1080 x
    // 2400 it is 0.45, so width rules: 1.
    if (iStandardRate < iWidth / iHeight) return {1.0f, iHeight / 2160.0f};
    return {0.0f, iWidth / 1080.0f};
}

float CanvasCtrler::ScaleRate() {
    if (gScaleRate > 0.0f) return gScaleRate;
    return MatchAndScale(ScreenWidth(), ScreenHeight(), 0.5f).y;
}

void CanvasCtrler::ResetForTesting() { gScaleRate = 0.0f; }

void CanvasCtrler::Awake() {
    const Platform::Vec2 rule = MatchAndScale(ScreenWidth(), ScreenHeight(), standardRate);
    if (Platform::CanvasScaler* scaler = Scaler.Get()) scaler->SetMatch(rule.x);
    gScaleRate = rule.y;
}

namespace Velmont::CmnFuncForUI {

void RegisterCanvasTypes() { Platform::Layout::RegisterComponentType<CanvasCtrler>("CanvasCtrler"); }

}  // namespace Velmont::CmnFuncForUI
