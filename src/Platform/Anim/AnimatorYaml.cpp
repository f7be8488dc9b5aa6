/*
 * Reads an animator's description from a YAML node into plain data, and in separate steps loads
 * that data into a ParamAnimator and checks its target paths against an object tree. ParseAnimator
 * takes parameters first, because conditions refer to them, then the states, and resolves next and
 * default names once the list of states is complete. The helpers throw at the node concerned, so a
 * caller gets either a whole definition or an exception. Curve targets are collected on the way
 * with their place in the file, for the later check against the tree.
 */
#include "Platform/Anim/AnimatorYaml.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Layout/YamlRead.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <utility>

namespace Platform {
namespace {

using Layout::NodeError;

// Streaming gives the short form for messages: 0.3 prints as 0.3, where std::to_string would print
// 0.300000.
std::string Number(float iValue) {
    std::ostringstream out;
    out << iValue;
    return out.str();
}

// yaml-cpp keeps every entry of a map whose key is repeated; a second value would be ignored.
void CheckUniqueKeys(const YAML::Node& iMap) {
    std::set<std::string, std::less<>> seen;
    for (const auto& kv : iMap) {
        const std::string key = Layout::ReadString(kv.first);
        // insert reports false for a key met before, so the error points at the repeated entry and
        // not at the first one.
        if (!seen.insert(key).second) throw NodeError(kv.first, "'" + key + "' is given twice");
    }
}

// Two separate checks: one against the allowed keys, one for an allowed key that appears twice.
void CheckMap(const YAML::Node& iMap, std::initializer_list<std::string_view> iAllowed) {
    Layout::CheckKeys(iMap, iAllowed);
    CheckUniqueKeys(iMap);
}

YAML::Node Required(const YAML::Node& iMap, std::string_view iKey) {
    YAML::Node node = Layout::Entry(iMap, iKey);
    // A missing entry has no place in the file, so the error points at the map that lacks it. Only
    // absence is caught here; the value is judged by whichever reader receives it.
    if (!node.IsDefined()) throw NodeError(iMap, "'" + std::string(iKey) + "' is missing");
    return node;
}

std::vector<YAML::Node> ReadBoundedList(const YAML::Node& iNode, int iMax, const char* iWhat) {
    std::vector<YAML::Node> items = Layout::ReadList(iNode);
    // The limit is inclusive: with a maximum of 64, 64 items pass and 65 throw. The count is
    // checked before the caller parses any item.
    if (items.size() > static_cast<size_t>(iMax)) {
        throw NodeError(iNode, "too many " + std::string(iWhat) + " (" + std::to_string(items.size()) + ", at most " +
                                   std::to_string(iMax) + ")");
    }
    return items;
}

// iWhat completes the message, as in "empty state name".
std::string ReadName(const YAML::Node& iNode, const char* iWhat) {
    std::string name = Layout::ReadString(iNode);
    if (name.empty()) throw NodeError(iNode, std::string("empty ") + iWhat);
    return name;
}

std::string ReadTargetPath(const YAML::Node& iNode) {
    std::string path = Layout::ReadString(iNode);
    // An empty path is valid and means the animator's own object, so it skips the check for empty
    // names below.
    if (path.empty()) return path;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        // A name is empty when it ends where it starts. That catches a leading slash, a doubled
        // one and a trailing one: in "Icon/" the second name starts at 5, which is also the end of
        // the string.
        if (end == start) throw NodeError(iNode, "target path '" + path + "' has an empty name");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return path;
}

Ease ReadEase(const YAML::Node& iNode) {
    // ReadChoice's result is used as an index into this array, so the words below and the eases
    // here must stay in the same order: "in-out" is at position 3, as is EaseInOut.
    static constexpr Ease kEases[] = {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::Constant};
    return kEases[Layout::ReadChoice(iNode, {"linear", "in", "out", "in-out", "constant"})];
}

ClipProperty ReadProperty(const YAML::Node& iNode) {
    // Paired by position with the words below. A new property also needs a case in ReadValue.
    static constexpr ClipProperty kProperties[] = {ClipProperty::Position, ClipProperty::Scale, ClipProperty::Rotation,
                                                   ClipProperty::Alpha,    ClipProperty::Color, ClipProperty::Sprite,
                                                   ClipProperty::Active};
    return kProperties[Layout::ReadChoice(iNode,
                                          {"position", "scale", "rotation", "alpha", "color", "sprite", "active"})];
}

// The property decides which alternative of ClipValue is made. It has to agree with
// AnimationClip::ValueIndex, or AddState refuses the clip later when it validates it.
ClipValue ReadValue(const YAML::Node& iNode, ClipProperty iProperty) {
    switch (iProperty) {
        case ClipProperty::Position: return Layout::ReadVec2(iNode);
        case ClipProperty::Scale:
            // One number stands for both axes: 1.1 becomes (1.1, 1.1).
            if (iNode.IsScalar()) {
                const float s = Layout::ReadFloat(iNode);
                return Vec2(s, s);
            }
            return Layout::ReadVec2(iNode);
        // No range is given for rotation, and clips blend it as a plain number: linear keys of 0
        // and 720 pass through 360 halfway.
        case ClipProperty::Rotation: return Layout::ReadFloat(iNode);
        case ClipProperty::Alpha: return Layout::ReadFloat(iNode, 0.0f, 1.0f);
        case ClipProperty::Color: return Layout::ReadColor(iNode);
        case ClipProperty::Sprite: return Layout::ReadString(iNode);
        case ClipProperty::Active: return Layout::ReadBool(iNode);
        default: throw NodeError(iNode, "unknown property");
    }
}

ClipCurve ReadCurve(const YAML::Node& iNode, float iLength, AnimatorDefinition& ioDefinition) {
    CheckMap(iNode, {"target", "property", "ease", "keys"});
    ClipCurve curve;
    if (const YAML::Node target = Layout::Entry(iNode, "target"); target.IsDefined()) {
        curve.target = ReadTargetPath(target);
        if (!curve.target.empty()) {
            // yaml-cpp counts lines and columns from 0, the definition from 1. Curves on the
            // animator's own object are not recorded, since there is no path to look up.
            ioDefinition.targets.push_back({curve.target, target.Mark().line + 1, target.Mark().column + 1});
        }
    }
    // Read ahead of the keys, because it decides how each key's value is parsed.
    curve.property = ReadProperty(Required(iNode, "property"));
    // The fallback for keys without a third element. A key that names an ease overrides it for its
    // own stretch only.
    Ease ease = Ease::Linear;
    if (const YAML::Node node = Layout::Entry(iNode, "ease"); node.IsDefined()) ease = ReadEase(node);
    const YAML::Node keys = Required(iNode, "keys");
    const std::vector<YAML::Node> items = ReadBoundedList(keys, AnimatorDefinition::kMaxKeys, "keys");
    if (items.empty()) throw NodeError(keys, "a curve needs at least one key");
    for (const YAML::Node& item : items) {
        // The size is settled first, so that reading item[0], item[1] and, with three elements,
        // item[2] below finds an element each time.
        if (!item.IsSequence() || (item.size() != 2 && item.size() != 3)) {
            throw NodeError(item, "expected a key [time, value] or [time, value, ease]");
        }
        ClipKey key;
        key.time = Layout::ReadFloat(item[0]);
        // Both ends belong to the clip: a key at exactly 0 or exactly the length is accepted.
        if (key.time < 0.0f || key.time > iLength) {
            // Shows the time as it is written in the file, not the parsed number.
            throw NodeError(item[0],
                            "key time " + item[0].Scalar() + " lies outside the clip [0, " + Number(iLength) + "]");
        }
        if (!curve.keys.empty() && !(key.time > curve.keys.back().time)) {
            throw NodeError(item[0], "key time " + item[0].Scalar() + " does not come after the key before it");
        }
        key.value = ReadValue(item[1], curve.property);
        key.ease = item.size() == 3 ? ReadEase(item[2]) : ease;
        curve.keys.push_back(std::move(key));
    }
    return curve;
}

AnimationClip ReadClip(const YAML::Node& iNode, AnimatorDefinition& ioDefinition) {
    CheckMap(iNode, {"length", "loop", "curves"});
    AnimationClip clip;
    // The length comes before the curves, since ReadCurve checks key times against it.
    clip.length = Layout::ReadFloat(Required(iNode, "length"), 0.0f, AnimatorDefinition::kMaxLength);
    if (const YAML::Node loop = Layout::Entry(iNode, "loop"); loop.IsDefined()) clip.loop = Layout::ReadBool(loop);
    // A clip without curves is valid; if it does not loop, it acts as a pause of its length before
    // the end methods and the next state.
    if (const YAML::Node curves = Layout::Entry(iNode, "curves"); curves.IsDefined()) {
        for (const YAML::Node& item : ReadBoundedList(curves, AnimatorDefinition::kMaxCurves, "curves")) {
            ClipCurve curve = ReadCurve(item, clip.length, ioDefinition);
            for (const ClipCurve& other : clip.curves) {
                // Two such curves would both write the same property in each sample, and the later
                // one would win. Several curves on one target are fine as long as their properties
                // differ.
                if (other.target == curve.target && other.property == curve.property) {
                    const std::string of = curve.target.empty() ? std::string("the object") : "'" + curve.target + "'";
                    throw NodeError(item, std::string("a second ") + AnimationClip::PropertyName(curve.property) +
                                              " curve for " + of);
                }
            }
            clip.curves.push_back(std::move(curve));
        }
    }
    return clip;
}

// Expects iDefinition to hold all parameters already, because the declared kind decides how the
// value is read.
AnimatorCondition ReadCondition(const YAML::Node& iNode, const AnimatorDefinition& iDefinition) {
    // Exactly one entry is required, which also makes the dereference of begin() below valid.
    if (!iNode.IsMap() || iNode.size() != 1) {
        throw NodeError(iNode, "expected one parameter and its value {Name: value}");
    }
    const auto kv = *iNode.begin();
    const std::string name = ReadName(kv.first, "parameter name");
    const auto parameter = std::find_if(iDefinition.parameters.begin(), iDefinition.parameters.end(),
                                        [&](const AnimatorDefinition::Parameter& p) { return p.name == name; });
    if (parameter == iDefinition.parameters.end()) {
        throw NodeError(kv.first, "'" + name + "' is not among the animator's parameters");
    }
    switch (parameter->kind) {
        case AnimatorParameterKind::Bool: return AnimatorCondition::Bool(name, Layout::ReadBool(kv.second));
        case AnimatorParameterKind::Int: return AnimatorCondition::Int(name, Layout::ReadInt(kv.second));
        case AnimatorParameterKind::Trigger:
            // Called for its check alone: the value has to be the word "trigger", and the index
            // returned is of no use.
            Layout::ReadChoice(kv.second, {"trigger"});
            return AnimatorCondition::Trigger(name);
        default: throw NodeError(kv.second, "unknown parameter kind");
    }
}

}  // namespace

AnimatorDefinition ParseAnimator(const YAML::Node& iNode) {
    AnimatorDefinition definition;
    // A component entry with nothing after its colon is an animator without parameters or states.
    if (iNode.IsNull()) return definition;
    CheckMap(iNode, {"parameters", "default", "states"});

    if (const YAML::Node parameters = Layout::Entry(iNode, "parameters"); parameters.IsDefined()) {
        if (!parameters.IsMap()) throw NodeError(parameters, "expected a map of parameter names and kinds");
        // ReadBoundedList handles lists, so the limit for this map is checked separately.
        if (parameters.size() > static_cast<size_t>(AnimatorDefinition::kMaxParameters)) {
            throw NodeError(parameters, "too many parameters (" + std::to_string(parameters.size()) + ", at most " +
                                            std::to_string(AnimatorDefinition::kMaxParameters) + ")");
        }
        // Parameter names are free, so there is no list of allowed keys to check against, only
        // repeats.
        CheckUniqueKeys(parameters);
        static constexpr AnimatorParameterKind kKinds[] = {AnimatorParameterKind::Bool, AnimatorParameterKind::Int,
                                                           AnimatorParameterKind::Trigger};
        for (const auto& kv : parameters) {
            definition.parameters.push_back({ReadName(kv.first, "parameter name"),
                                             kKinds[Layout::ReadChoice(kv.second, {"bool", "int", "trigger"})]});
        }
    }

    // Names first: a state's next may name a state further down.
    struct Pending {
        // Kept as a node so that an unknown name can be reported where the file gives it.
        YAML::Node next;
        std::string from;
    };
    std::vector<Pending> nexts;
    if (const YAML::Node states = Layout::Entry(iNode, "states"); states.IsDefined()) {
        for (const YAML::Node& item : ReadBoundedList(states, AnimatorDefinition::kMaxStates, "states")) {
            CheckMap(item, {"name", "when", "clip", "on_end", "next"});
            AnimatorState state;
            const YAML::Node name = Required(item, "name");
            state.name = ReadName(name, "state name");
            for (const AnimatorState& other : definition.states) {
                // States are looked up by name, by next, default and the animator itself, so a
                // name has to identify one state.
                if (other.name == state.name) throw NodeError(name, "a second state named '" + state.name + "'");
            }
            // Read before on_end and next, because both are refused when the clip loops.
            const AnimationClip clip = ReadClip(Required(item, "clip"), definition);
            if (const YAML::Node when = Layout::Entry(item, "when"); when.IsDefined()) {
                state.when = ReadCondition(when, definition);
                for (const AnimatorState& other : definition.states) {
                    // The animator starts the first state that matches a condition, so a second
                    // one could never be started by it. States without a when skip this check and
                    // may be as many as the limit allows.
                    if (other.when == state.when) {
                        throw NodeError(when, "state '" + other.name + "' already starts on this condition");
                    }
                }
            }
            if (const YAML::Node onEnd = Layout::Entry(item, "on_end"); onEnd.IsDefined()) {
                // The presence of the key is enough: even an empty list is refused on a looping
                // clip.
                if (clip.loop) throw NodeError(onEnd, "a looping clip never ends: on_end would never run");
                const std::vector<YAML::Node> methods =
                    ReadBoundedList(onEnd, AnimatorDefinition::kMaxEndMethods, "end methods");
                for (const YAML::Node& method : methods) state.endMethods.push_back(ReadName(method, "method name"));
            }
            if (const YAML::Node next = Layout::Entry(item, "next"); next.IsDefined()) {
                if (clip.loop) throw NodeError(next, "a looping clip never ends: its next state would never come");
                state.next = ReadName(next, "state name");
                nexts.push_back({next, state.name});
            }
            state.motion = clip;
            definition.states.push_back(std::move(state));
        }
    }
    const auto known = [&](const std::string& iName) {
        return std::any_of(definition.states.begin(), definition.states.end(),
                           [&](const AnimatorState& s) { return s.name == iName; });
    };
    // All states are known by now, so a state may name one declared after it, or itself.
    for (const Pending& pending : nexts) {
        if (!known(pending.next.Scalar())) {
            throw NodeError(pending.next, "no state named '" + pending.next.Scalar() + "'");
        }
    }
    if (const YAML::Node fallback = Layout::Entry(iNode, "default"); fallback.IsDefined()) {
        definition.defaultState = ReadName(fallback, "state name");
        if (!known(definition.defaultState)) {
            throw NodeError(fallback, "no state named '" + definition.defaultState + "'");
        }
    }
    return definition;
}

// The order matters: parameters are declared before the states whose conditions use them, and the
// default is set last because SetDefaultState throws for a name not yet added. If a step throws,
// what was added before it stays in the animator.
void ApplyAnimator(ParamAnimator& ioAnimator, const AnimatorDefinition& iDefinition) {
    for (const AnimatorDefinition::Parameter& parameter : iDefinition.parameters) {
        ioAnimator.AddParameter(parameter.name, parameter.kind);
    }
    for (const AnimatorState& state : iDefinition.states) ioAnimator.AddState(state);
    if (!iDefinition.defaultState.empty()) ioAnimator.SetDefaultState(iDefinition.defaultState);
}

void CheckAnimatorTargets(const AnimatorDefinition& iDefinition, const GameObject& iRoot) {
    for (const AnimatorDefinition::Target& target : iDefinition.targets) {
        if (iRoot.Find(target.path) == nullptr) {
            // The stored line and column take the place of the YAML node, which is no longer at
            // hand here.
            throw NodeError(target.line, target.column,
                            "'" + iRoot.Name() + "' has no object '" + target.path + "' for the animator's curve");
        }
    }
}

}  // namespace Platform
