/*
 * Sums hits into one floating number and restyles it with each new total. InitObj places the
 * number and starts it, RefreshObj adds a further hit, and both go through SetValue, which also
 * schedules the object's removal.
 */
#include "UIFrame/GameField/Object/ValueObj.h"

#include <cstdint>
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"

namespace {

struct NumberStyle {
    Platform::Color colour;
    Platform::Color outline;
    int size;
};

constexpr Platform::Color kDeepRed{77.0f / 255.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void ValueObj::InitObj(int iValue, Velmont::ChessGame::CheBase* iSource) {
    Platform::Rect& rect = GetGameObject()->GetRect();
    rect.SetLocalScale({1.0f, 1.0f, 1.0f});
    rect.SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The upper bound is exclusive, hence the + 1: x runs from -25 to 25 and y from -10 to 10.
    const int x = Platform::Random::Range(-kJitterX, kJitterX + 1);
    const int y = Platform::Random::Range(-kJitterY, kJitterY + 1);
    rect.SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
    valueSource = iSource;
    SetValue(iValue);
    if (Platform::ParamAnimator* pop = animator.Get()) pop->SetInteger("State", iValue < level_1 ? 1 : 2);
}

void ValueObj::RefreshObj(int iValue) {
    // The removal set by the previous hit must go first, or the number would vanish 0.75 s after
    // that one.
    CancelInvoke();
    SetValue(iValue);
    // Switching between 3 and 0 changes the state on every hit, so the animator has a new value to
    // react to each time.
    if (Platform::ParamAnimator* pop = animator.Get()) pop->SetInteger("State", pop->GetInteger("State") == 3 ? 0 : 3);
}

void ValueObj::SetValue(int iValue) {
    Invoke("DestroySelf", kLifeTime, [this] { DestroySelf(); });
    // A long fight must not wrap the total round to a negative number.
    const int64_t total = static_cast<int64_t>(sumValue) + iValue;
    sumValue = total > INT32_MAX ? INT32_MAX : (total < INT32_MIN ? INT32_MIN : static_cast<int32_t>(total));
    Platform::Text* text = value.Get();
    if (text == nullptr) return;
    text->SetText(std::to_string(sumValue));
    NumberStyle style{kDeepRed, Platform::Color::White(), 50};
    // The higher limit is tested first, as a total of 1000 also passes level_1. With the default
    // limits 99 is drawn at size 50, 100 at 80 and 1000 at 150.
    if (sumValue >= level_2) {
        style = {{1.0f, 194.0f / 255.0f, 56.0f / 255.0f, 1.0f}, kDeepRed, 150};
    } else if (sumValue >= level_1) {
        style = {{228.0f / 255.0f, 54.0f / 255.0f, 54.0f / 255.0f, 1.0f}, kDeepRed, 80};
    }
    text->SetColor(style.colour);
    text->SetOutlineColor(style.outline);
    text->SetFontSize(style.size);
}

void ValueObj::DestroySelf() { Platform::Destroy(GetGameObject()); }
