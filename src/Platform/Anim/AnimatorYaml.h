#pragma once

// Animators in layout files. The value of a ParamAnimator component:
//
//   ParamAnimator:
//     parameters: {Show: bool, State: int, Hit: trigger}  # optional; kinds: bool, int, trigger
//     default: Idle                    # optional; the state played when the animator starts
//     states:                          # optional
//       - name: Idle                   # required, unique
//         clip:                        # required
//           length: 1.0                # required; seconds, 0 to 3600
//           loop: true                 # optional; false by default
//           curves:                    # optional
//             - target: Icon           # optional; child names ("Icon/Glow"); absent: the animator's object
//               property: scale        # required; see below
//               ease: linear           # optional; the ease of keys that name none
//               keys: [[0, [1, 1]], [0.5, [1.1, 1.1], out], [1, [1, 1]]]  # [time, value] or [time, value, ease]
//       - name: Show
//         when: {Show: true}           # optional; one parameter and true/false, a whole number, or trigger
//         clip: {length: 0.3, curves: [{property: alpha, keys: [[0, 0], [0.3, 1]]}]}
//         on_end: [EndAnimeShow]       # optional; methods called by name on the object when the state ends
//         next: Idle                   # optional; the state that follows the end
//
// Properties and their values: position [x, y] (local), scale [x, y] or one number, rotation
// (degrees about z), alpha (0..1: the CanvasGroup's, else the Graphic colour's), color ("#RRGGBB",
// "#RRGGBBAA" or [r, g, b(, a)] in 0..1), sprite (a resource path, "" for none) and active
// (true/false). Sprite and active keys are steps: the last key passed holds; the other properties
// blend between keys by the key's ease: linear, in, out, in-out or constant (hold until the next key).
//
// The reader is strict; each of these is a Layout::NodeError at the node concerned: an unknown key,
// a key given twice, a value of the wrong kind, a missing name, clip, length, property or keys, a
// state name given twice, a `next` or `default` naming no state, a `when` on an undeclared parameter
// or with a value of another kind, two states waiting for the same condition, two curves of one
// target and property, key times that do not increase or lie outside [0, length], end methods or a
// `next` on a looping clip (it never ends), a malformed target path, and lists longer than the limits
// below. Target paths are checked against the object tree by CheckAnimatorTargets once it is built.

#include <yaml-cpp/yaml.h>

#include "Platform/Anim/ParamAnimator.h"

#include <string>
#include <vector>

namespace Platform {

class GameObject;

struct AnimatorDefinition {
    static constexpr int kMaxParameters = 64;
    static constexpr int kMaxStates = 64;
    static constexpr int kMaxCurves = 64;
    static constexpr int kMaxKeys = 1024;
    static constexpr int kMaxEndMethods = 8;
    static constexpr float kMaxLength = 3600.0f;

    struct Parameter {
        std::string name;
        AnimatorParameterKind kind = AnimatorParameterKind::Bool;
    };
    // A curve's target path and where the file names it (1-based).
    struct Target {
        std::string path;
        int line = 0;
        int column = 0;
    };

    std::vector<Parameter> parameters;
    std::string defaultState;  // "" for none
    std::vector<AnimatorState> states;
    // One per curve with a target, in file order.
    std::vector<Target> targets;
};

// Reads the value of a ParamAnimator entry. Throws Layout::NodeError.
AnimatorDefinition ParseAnimator(const YAML::Node& iNode);
// Declares the parameters, adds the states and sets the default state. Throws AnimatorError for
// a state name or parameter kind that clashes with what the animator already has.
void ApplyAnimator(ParamAnimator& ioAnimator, const AnimatorDefinition& iDefinition);
// Throws Layout::NodeError at the first target path that names no object below iRoot (the object
// the animator sits on).
void CheckAnimatorTargets(const AnimatorDefinition& iDefinition, const GameObject& iRoot);

}  // namespace Platform
