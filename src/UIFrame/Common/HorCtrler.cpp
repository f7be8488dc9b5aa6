/*
 * Moves a handle through its local x, where 0 is the bar's middle, either to a given fraction or
 * to the pointer.
 */
#include "UIFrame/Common/HorCtrler.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Input/Input.h"
#include "UIFrame/Common/CmnFuncForUI.h"

// With BarLength 200, 0.25 gives 200 * 0.25 - 100 = -50. iPosition is not clamped, so the caller
// keeps it within 0 to 1.
void HorCtrler::InitHorCtrler(float iPosition) {
    Platform::GameObject* hander = Hander.Get();
    if (hander == nullptr) return;
    Platform::Rect& rect = hander->GetRect();
    Platform::Vec3 local = rect.LocalPosition();
    // The half length as a whole number, as the bar's notches are.
    local.x = static_cast<float>(BarLength) * iPosition - static_cast<float>(BarLength / 2);
    local.z = 0.0f;
    rect.SetLocalPosition(local);
}

void HorCtrler::ResetPosition() {
    Platform::GameObject* hander = Hander.Get();
    if (hander == nullptr) return;
    Platform::Rect& rect = hander->GetRect();
    Platform::Vec3 world = rect.Position();
    world.x = Platform::Input::PointerPosition().x;
    world.z = 0.0f;
    rect.SetPosition(world);
    // Read back after the world move, which turns the pointer's x into the bar's own units; the
    // clamp works only in those.
    Platform::Vec3 local = rect.LocalPosition();
    const float half = static_cast<float>(BarLength) / 2.0f;
    local.x = std::clamp(local.x, -half, half);
    rect.SetLocalPosition(local);
}

void HorCtrler::PlayAudioClio() { Velmont::CmnFuncForUI::PlayUIAudio(Player.Get()); }
