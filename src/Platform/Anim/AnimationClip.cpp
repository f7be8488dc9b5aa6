/*
 * Turns the keyed curves of a clip into property values on a tree of objects. A sample maps the
 * caller's time into the clip with ClipTime, then finds each curve's target, evaluates its keys
 * and hands the value to Apply, which writes it to the rect, a component or the active flag. The
 * cursor form of Sample also remembers the last key of each step curve, so that these write only
 * on a change of key. Sampling relies on sorted keys and does not check them; Validate does, and
 * has to be called before a clip is played.
 */
#include "Platform/Anim/AnimationClip.h"

#include "Platform/Anim/AnimatorError.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Platform {
namespace {

// ValueIndex returns bare numbers for these alternatives. The asserts tie the two together:
// reordering ClipValue stops the build here instead of making Validate compare against the wrong
// kinds.
static_assert(std::is_same_v<std::variant_alternative_t<0, ClipValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<1, ClipValue>, Vec2>);
static_assert(std::is_same_v<std::variant_alternative_t<2, ClipValue>, Color>);
static_assert(std::is_same_v<std::variant_alternative_t<3, ClipValue>, bool>);
static_assert(std::is_same_v<std::variant_alternative_t<4, ClipValue>, std::string>);

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Blends two values of the same kind; a pair of different kinds (a clip that was never
// validated) keeps the first.
ClipValue Blend(const ClipValue& iFrom, const ClipValue& iTo, float iT) {
    if (const auto* a = std::get_if<float>(&iFrom)) {
        if (const auto* b = std::get_if<float>(&iTo)) return Lerp(*a, *b, iT);
    } else if (const auto* a = std::get_if<Vec2>(&iFrom)) {
        if (const auto* b = std::get_if<Vec2>(&iTo)) return Vec2(Lerp(a->x, b->x, iT), Lerp(a->y, b->y, iT));
    } else if (const auto* a = std::get_if<Color>(&iFrom)) {
        if (const auto* b = std::get_if<Color>(&iTo)) {
            return Color(Lerp(a->r, b->r, iT), Lerp(a->g, b->g, iT), Lerp(a->b, b->b, iT), Lerp(a->a, b->a, iT));
        }
    }
    // Bool and string values also end here, since no branch blends them; they keep the earlier
    // value.
    return iFrom;
}

// An empty path is the root itself. The path is looked up again on every sample, so the result
// follows the tree as it is at that moment, and it is null while no such object exists.
GameObject* TargetOf(GameObject& iRoot, const std::string& iPath) {
    return iPath.empty() ? &iRoot : iRoot.Find(iPath);
}

void Apply(GameObject& ioTarget, ClipProperty iProperty, const ClipValue& iValue) {
    Rect& rect = ioTarget.GetRect();
    switch (iProperty) {
        case ClipProperty::Position:
            // The curve holds only x and y, so z is read back first: a value of (2, 3) on an
            // object at (0, 0, 5) gives (2, 3, 5).
            if (const auto* v = std::get_if<Vec2>(&iValue)) rect.SetLocalPosition(Vec3(*v, rect.LocalPosition().z));
            break;
        case ClipProperty::Scale:
            if (const auto* v = std::get_if<Vec2>(&iValue)) rect.SetLocalScale(Vec3(*v, rect.LocalScale().z));
            break;
        case ClipProperty::Rotation:
            if (const auto* v = std::get_if<float>(&iValue)) rect.SetRotationZ(*v);
            break;
        case ClipProperty::Alpha:
            if (const auto* v = std::get_if<float>(&iValue)) {
                // The group wins: on an object with both components the graphic's own colour is
                // left alone. The graphic branch replaces only the alpha and keeps red, green and
                // blue.
                if (CanvasGroup* group = ioTarget.GetComponent<CanvasGroup>()) {
                    group->SetAlpha(*v);
                } else if (Graphic* graphic = ioTarget.GetComponent<Graphic>()) {
                    graphic->SetColor(graphic->GetColor().WithAlpha(std::clamp(*v, 0.0f, 1.0f)));
                }
            }
            break;
        case ClipProperty::Color:
            if (const auto* v = std::get_if<Color>(&iValue)) {
                if (Graphic* graphic = ioTarget.GetComponent<Graphic>()) graphic->SetColor(*v);
            }
            break;
        case ClipProperty::Sprite:
            if (const auto* v = std::get_if<std::string>(&iValue)) {
                if (Image* image = ioTarget.GetComponent<Image>()) {
                    // An empty path clears the image instead of being passed on as a resource
                    // path.
                    if (v->empty()) {
                        image->SetSprite(nullptr);
                    } else {
                        image->SetSpritePath(*v);
                    }
                }
            }
            break;
        case ClipProperty::Active:
            if (const auto* v = std::get_if<bool>(&iValue)) ioTarget.SetActive(*v);
            break;
        default:
            break;
    }
}

// Gives texts such as: scale of "Icon/Glow", or: alpha of the animator's object.
std::string CurveName(const ClipCurve& iCurve) {
    return std::string(AnimationClip::PropertyName(iCurve.property)) + " of " +
           (iCurve.target.empty() ? std::string("the animator's object") : "\"" + iCurve.target + "\"");
}

}  // namespace

int ClipCurve::StepKeyAt(float iTime) const {
    if (keys.empty()) return -1;
    // Finds the first key strictly later than iTime; the one before it is the last key reached.
    // With keys at 0, 0.5 and 1, a time of 0.5 or 0.7 gives index 1, and a time before all keys
    // gives 0. The binary search needs the keys sorted by time.
    const auto after = std::upper_bound(keys.begin(), keys.end(), iTime,
                                        [](float iT, const ClipKey& iKey) { return iT < iKey.time; });
    return after == keys.begin() ? 0 : static_cast<int>(after - keys.begin()) - 1;
}

std::optional<ClipValue> ClipCurve::Evaluate(float iTime) const {
    if (keys.empty()) return std::nullopt;
    // The check for empty keys above keeps the -1 of StepKeyAt out of this cast.
    const size_t at = static_cast<size_t>(StepKeyAt(iTime));
    const ClipKey& key = keys[at];
    // Nothing to blend for a step property, at or after the last key, or at or before the found
    // key. The last case also covers times ahead of the first key, where StepKeyAt answers 0 as
    // well.
    if (AnimationClip::IsStep(property) || at + 1 >= keys.size() || iTime <= key.time) return key.value;
    const ClipKey& next = keys[at + 1];
    const float span = next.time - key.time;
    // The share of the way to the next key: between keys at 1 and 3, a time of 1.5 gives 0.25. A
    // span that is not positive counts as fully travelled, which avoids a division by zero.
    const float t = span > 0.0f ? (iTime - key.time) / span : 1.0f;
    return Blend(key.value, next.value, Tween::Apply(key.ease, t));
}

float AnimationClip::ClipTime(float iTime) const {
    // Written as a negated comparison so that a NaN length is caught too.
    if (!(length > 0.0f) || !std::isfinite(length) || std::isnan(iTime)) return 0.0f;
    if (!loop) return std::clamp(iTime, 0.0f, length);
    float t = std::fmod(iTime, length);
    if (std::isnan(t)) return 0.0f;  // an infinite time has no place in a loop
    // fmod keeps the sign of its first argument: with a length of 2, a time of -0.5 stays -0.5 and
    // becomes 1.5 here.
    if (t < 0.0f) t += length;
    // Adding the length to a tiny negative remainder can round up to the length itself, which
    // belongs to the start of the next pass.
    return t < length ? t : 0.0f;
}

void AnimationClip::Sample(GameObject& iRoot, float iTime) const {
    const float t = ClipTime(iTime);
    for (const ClipCurve& curve : curves) {
        GameObject* target = TargetOf(iRoot, curve.target);
        if (target == nullptr) continue;
        if (const std::optional<ClipValue> value = curve.Evaluate(t)) Apply(*target, curve.property, *value);
    }
}

void AnimationClip::Sample(GameObject& iRoot, float iTime, ClipCursor& ioCursor) const {
    const float t = ClipTime(iTime);
    // Entries already present keep their value. New ones get -1, which equals no key index, so the
    // first sample applies every step curve whose target exists.
    ioCursor.stepKeys.resize(curves.size(), -1);
    for (size_t i = 0; i < curves.size(); ++i) {
        const ClipCurve& curve = curves[i];
        GameObject* target = TargetOf(iRoot, curve.target);
        // Skipped before the cursor is touched, so a step curve whose object turns up later is
        // still applied then.
        if (target == nullptr || curve.keys.empty()) continue;
        if (IsStep(curve.property)) {
            const int key = curve.StepKeyAt(t);
            if (key == ioCursor.stepKeys[i]) continue;
            ioCursor.stepKeys[i] = key;
            Apply(*target, curve.property, curve.keys[static_cast<size_t>(key)].value);
        } else if (const std::optional<ClipValue> value = curve.Evaluate(t)) {
            Apply(*target, curve.property, *value);
        }
    }
}

std::vector<std::string> AnimationClip::TargetPaths() const {
    std::vector<std::string> paths;
    for (const ClipCurve& curve : curves) {
        // A linear search rather than a set, which keeps the order of first mention.
        if (!curve.target.empty() && std::find(paths.begin(), paths.end(), curve.target) == paths.end()) {
            paths.push_back(curve.target);
        }
    }
    return paths;
}

void AnimationClip::Validate() const {
    // The negation also rejects NaN. A length of 0 is accepted; as times must increase, each curve
    // then has room for just one key, at time 0.
    if (!(length >= 0.0f) || !std::isfinite(length)) {
        throw AnimatorError("clip length " + std::to_string(length) + " is not a finite number >= 0");
    }
    for (const ClipCurve& curve : curves) {
        if (curve.keys.empty()) throw AnimatorError("clip curve " + CurveName(curve) + " has no keys");
        for (size_t i = 0; i < curve.keys.size(); ++i) {
            const ClipKey& key = curve.keys[i];
            const std::string where = "key " + std::to_string(i) + " of clip curve " + CurveName(curve);
            if (!std::isfinite(key.time) || key.time < 0.0f || key.time > length) {
                throw AnimatorError(where + ": time " + std::to_string(key.time) + " is outside [0, " +
                                    std::to_string(length) + "]");
            }
            // StepKeyAt's binary search and the division in Evaluate both depend on this strict
            // order; two keys at the same time are refused.
            if (i > 0 && !(key.time > curve.keys[i - 1].time)) {
                throw AnimatorError(where + ": times must increase");
            }
            if (key.value.index() != ValueIndex(curve.property)) {
                throw AnimatorError(where + ": the value is of the wrong kind for " + PropertyName(curve.property));
            }
        }
    }
}

bool AnimationClip::IsStep(ClipProperty iProperty) {
    return iProperty == ClipProperty::Sprite || iProperty == ClipProperty::Active;
}

size_t AnimationClip::ValueIndex(ClipProperty iProperty) {
    switch (iProperty) {
        case ClipProperty::Position:
        case ClipProperty::Scale: return 1;
        case ClipProperty::Rotation:
        case ClipProperty::Alpha: return 0;
        case ClipProperty::Color: return 2;
        case ClipProperty::Active: return 3;
        case ClipProperty::Sprite: return 4;
        // Equals the index of no variant that holds a value, so Validate refuses such keys under
        // an unknown property.
        default: return std::variant_npos;
    }
}

// Serves error texts. ReadProperty in the YAML reader keeps its own list of the same words, so a
// new property has to be added in both places.
const char* AnimationClip::PropertyName(ClipProperty iProperty) {
    switch (iProperty) {
        case ClipProperty::Position: return "position";
        case ClipProperty::Scale: return "scale";
        case ClipProperty::Rotation: return "rotation";
        case ClipProperty::Alpha: return "alpha";
        case ClipProperty::Color: return "color";
        case ClipProperty::Sprite: return "sprite";
        case ClipProperty::Active: return "active";
        default: return "?";
    }
}

}  // namespace Platform
