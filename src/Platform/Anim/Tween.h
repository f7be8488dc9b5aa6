#pragma once

#include "Platform/Core/Math.h"

#include <optional>

namespace Platform {

class GameObject;

// Constant holds the start value until the very end (clip keys that jump).
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, Constant };

// A simple move of an object's local position, local scale and/or alpha over a duration of
// scaled game time. A channel without a start value starts from where the object is when the
// tween begins; a channel without an end value is left alone. Alpha goes to the object's
// CanvasGroup, or else to the colour of its Graphic.
struct Tween {
    float duration = 0.25f;
    std::optional<Vec3> fromPosition;
    std::optional<Vec3> toPosition;
    std::optional<Vec3> fromScale;
    std::optional<Vec3> toScale;
    std::optional<float> fromAlpha;
    std::optional<float> toAlpha;
    Ease ease = Ease::Linear;

    // Progress 0..1 after easing.
    static float Apply(Ease iEase, float iT);
};

// A tween running on one object.
class TweenRun {
public:
    TweenRun() = default;
    TweenRun(const Tween& iTween, GameObject& iTarget);

    // Advances by iDt seconds and applies the values; true once the end is reached (the end
    // values are then set exactly).
    bool Advance(float iDt);
    bool Finished() const { return finished; }
    float Elapsed() const { return elapsed; }

private:
    void ApplyAt(float iProgress);

    Tween tween;
    GameObject* target = nullptr;
    Vec3 startPosition;
    Vec3 startScale;
    float startAlpha = 1.0f;
    float elapsed = 0.0f;
    bool finished = true;
};

}  // namespace Platform
