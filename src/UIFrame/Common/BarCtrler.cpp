#include "UIFrame/Common/BarCtrler.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"

void BarCtrler::SetProgress(float iRate) {
    Platform::Image* mask = Mask.Get();
    if (mask == nullptr) return;
    // A rate out of range (an edited save, a maximum of 0) fills no more than the bar.
    const float rate = iRate > 0.0f ? std::min(iRate, 1.0f) : 0.0f;
    mask->GetRect().SetWidth(static_cast<float>(UILength) * rate);
}
