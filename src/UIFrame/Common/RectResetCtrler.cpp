/*
 * BeginShow makes the frame transparent and notes the frame number; Update then sizes it once and
 * raises its alpha until it reaches 1.
 */
#include "UIFrame/Common/RectResetCtrler.h"

#include <cstdint>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"

void RectResetCtrler::Update() {
    // Equality makes the sizing run once: shown in frame 100, sized in 101. Without the test for
    // -1, the cast plus 1 would wrap to 0 and match frame 0.
    if (startFrame >= 0 && Platform::Time::FrameCount() == static_cast<uint64_t>(startFrame) + 1) ResetSize();
    if (Platform::CanvasGroup* group = Canvas.Get(); group != nullptr && group->Alpha() < 1.0f) {
        group->SetAlpha(group->Alpha() + kFadeSpeed * Platform::Time::DeltaTime());
    }
}

void RectResetCtrler::BeginShow() {
    if (Platform::CanvasGroup* group = Canvas.Get()) group->SetAlpha(0.0f);
    startFrame = static_cast<int>(Platform::Time::FrameCount());
}

Platform::Vec2 RectResetCtrler::BaseSize() const {
    const Platform::GameObject* base = BaseRect.Get();
    return base != nullptr ? base->GetRect().Size() : Platform::Vec2{};
}

void RectResetCtrler::SetFrameSize(Platform::Vec2 iSize) {
    if (Platform::GameObject* frame = ResetRect.Get()) frame->GetRect().SetSize(iSize);
}

// A base of 300 x 80 with margins 40 and 20 gives 340 x 100; without a base part only the margins
// remain.
void RectResetCtrler::ResetSize() {
    const Platform::Vec2 base = BaseSize();
    SetFrameSize({base.x + static_cast<float>(WidthPlus), base.y + static_cast<float>(HeightPlus)});
}
