#pragma once

#include "Platform/Anim/Tween.h"
#include "Platform/Core/Math.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

class GameObject;

// What a curve of a clip drives on its target, and the kind of value its keys hold.
enum class ClipProperty {
    Position,  // local position x and y (Vec2); z stays
    Scale,     // local scale x and y (Vec2); z stays
    Rotation,  // rotation about z in degrees (float)
    Alpha,     // the target's CanvasGroup alpha, or else its Graphic's colour alpha (float)
    Color,     // the target's Graphic colour, alpha included (Color)
    Sprite,    // the target's Image sprite by resource path, "" for none (std::string); step keys
    Active,    // the target's active flag (bool); step keys
};

// One key's value; the alternative a property takes is AnimationClip::ValueIndex.
using ClipValue = std::variant<float, Vec2, Color, bool, std::string>;

struct ClipKey {
    float time = 0.0f;
    ClipValue value;
    // How a numeric value travels from this key to the next one; step curves ignore it.
    Ease ease = Ease::Linear;
};

struct ClipCurve {
    // "" for the animator's own object, else a path of child names below it ("Icon/Glow").
    std::string target;
    ClipProperty property = ClipProperty::Position;
    // At strictly increasing times.
    std::vector<ClipKey> keys;

    // The value at a clip time: the first key's before it, the last key's after it, between two
    // keys the eased blend of numbers (colours per channel), or the earlier key's value for step
    // properties. None without keys.
    std::optional<ClipValue> Evaluate(float iTime) const;
    // The key whose value a step curve shows at iTime (0 before the first key); -1 without keys.
    int StepKeyAt(float iTime) const;
};

// What one playback of a clip has applied so far: step curves (sprites, active flags) are set
// when their key changes, not every frame, so that they neither reload a sprite each frame nor
// fight code that switched the object meanwhile.
struct ClipCursor {
    std::vector<int> stepKeys;  // per curve; -1 before the first sample
};

// A keyframed animation of an object and its descendants: plain data, sampled at a time.
struct AnimationClip {
    float length = 0.0f;  // seconds
    bool loop = false;
    std::vector<ClipCurve> curves;

    // iTime clamped to [0, length], or wrapped into [0, length) when looping (NaN gives 0).
    float ClipTime(float iTime) const;
    // Applies every curve at ClipTime(iTime) to its target under iRoot; a target path that names
    // no object, or a target without the component a property needs, is skipped.
    void Sample(GameObject& iRoot, float iTime) const;
    // The same, with the step curves set only when their key differs from the cursor's.
    void Sample(GameObject& iRoot, float iTime, ClipCursor& ioCursor) const;

    // The distinct non-empty target paths, in the order the curves name them (a loader checks
    // them against the tree once).
    std::vector<std::string> TargetPaths() const;
    // Throws AnimatorError for a length that is negative or not finite, a curve without keys,
    // key times that are not finite, not strictly increasing or outside [0, length], and values
    // of another kind than the property takes.
    void Validate() const;

    static bool IsStep(ClipProperty iProperty);
    // The index in ClipValue of the alternative a property's keys hold.
    static size_t ValueIndex(ClipProperty iProperty);
    // "position", "scale", "rotation", "alpha", "color", "sprite", "active".
    static const char* PropertyName(ClipProperty iProperty);
};

}  // namespace Platform
