#pragma once

#include "Platform/Anim/AnimationClip.h"
#include "Platform/Anim/AnimatorError.h"
#include "Platform/Anim/Tween.h"
#include "Platform/Core/Component.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

enum class AnimatorParameterKind { Bool, Int, Trigger };

// What starts a state: a bool or int parameter changing to a value, or a trigger being set.
struct AnimatorCondition {
    enum class Kind { None, Bool, Int, Trigger };
    Kind kind = Kind::None;
    std::string parameter;
    int value = 0;  // Bool: 0 or 1

    static AnimatorCondition Bool(std::string iParameter, bool iValue);
    static AnimatorCondition Int(std::string iParameter, int iValue);
    static AnimatorCondition Trigger(std::string iParameter);
    bool operator==(const AnimatorCondition&) const = default;
};

struct AnimatorState {
    std::string name;
    // A keyframed clip of the animator's object and its descendants, or a tween of the object
    // (an empty clip by default: a state of no length).
    std::variant<AnimationClip, Tween> motion;
    // None: the state plays only by Play, as the default state or as another state's next.
    AnimatorCondition when;
    // Taken when the motion has played out (a looping clip never does); "" for none.
    std::string next;
    // Called by name on the animator's object (GameObject::SendMessage) when the state ends.
    std::vector<std::string> endMethods;
};

// An animator driven by named parameters: a small state machine whose states play keyframed
// clips (or tweens) on the animator's object.
//
// Parameters are bool, int or trigger. A state starts when its condition is met: a bool or int
// parameter changes to the state's value (setting the value a parameter has already changes
// nothing; a parameter's first set always counts as a change), or its trigger is set (the state
// consumes the trigger; a trigger no state waits for stays set until ResetTrigger). A state that
// starts, by a condition or by Play, replaces the one playing and applies its first frame at once.
// Parameters used without a declaration take the kind of their first use.
//
// Motions run on scaled game time while the component is enabled and its object active (an
// inactive object holds its pose and its place in the motion). When a non-looping motion has
// played out, its last frame is applied and the state ends: its end callbacks run (code), then its
// end methods are sent to the object by name, then its next state starts with the time left over,
// unless a callback or method started another state. Looping clips wrap and never end. The default
// state plays when the animator starts (its first update), unless a state started before.
class ParamAnimator : public Component {
public:
    // Declares a parameter (false, 0, not set). Declaring again with the same kind changes nothing;
    // with another kind it throws AnimatorError.
    void AddParameter(std::string iName, AnimatorParameterKind iKind);
    // None for a parameter neither declared nor used.
    std::optional<AnimatorParameterKind> ParameterKind(std::string_view iName) const;

    // The setters and getters throw AnimatorError for a parameter of another kind.
    void SetBool(std::string_view iName, bool iValue);
    // False for a parameter never set.
    bool GetBool(std::string_view iName) const;
    void SetInteger(std::string_view iName, int iValue);
    // 0 for a parameter never set.
    int GetInteger(std::string_view iName) const;
    void SetTrigger(std::string_view iName);
    void ResetTrigger(std::string_view iName);
    // Set and not consumed yet.
    bool IsTriggerSet(std::string_view iName) const;

    // Throws AnimatorError for an empty or taken name, a clip that fails AnimationClip::Validate,
    // or a condition on a parameter of another kind (a new parameter is declared by it). The next
    // state is looked up when it is due.
    void AddState(AnimatorState iState);
    // The state "Show=true" / "State=2", playing the tween when the parameter changes to the value.
    void AddState(std::string iParameter, bool iValue, Tween iTween);
    void AddState(std::string iParameter, int iValue, Tween iTween);
    bool HasState(std::string_view iName) const;
    // Null for an unknown name.
    const AnimatorState* FindState(std::string_view iName) const;

    // "" for none. Throws AnimatorError for an unknown state.
    // What the animator knows, in the order it learnt it (copies of the component take these).
    std::vector<std::pair<std::string, AnimatorParameterKind>> Parameters() const;
    std::vector<AnimatorState> States() const;

    void SetDefaultState(std::string iName);
    const std::string& DefaultState() const { return default_; }

    // Code run each time the state ends, before its end methods. Throws AnimatorError for an
    // unknown state.
    void OnStateEnd(std::string_view iState, std::function<void()> iCallback);
    void OnStateEnd(std::string iParameter, bool iValue, std::function<void()> iCallback);
    void OnStateEnd(std::string iParameter, int iValue, std::function<void()> iCallback);

    // Starts the state from its first frame, replacing the one playing. Throws AnimatorError for
    // an unknown state.
    void Play(std::string_view iState);
    // Nothing plays afterwards; the pose stays and no end events run.
    void Stop();

    // The state playing now, or none; the last state that ended stays readable through LastState.
    std::optional<std::string> CurrentState() const;
    const std::string& LastState() const { return lastState_; }
    // Seconds into the current state's motion (into the current loop of a looping clip); 0 when
    // nothing plays.
    float StateTime() const;
    // StateTime as a fraction of the motion's length, with the loops played so far in the whole
    // part (1.25: a quarter into the second loop); 1 for a motion of no length, 0 when nothing plays.
    float NormalizedTime() const;

protected:
    void Start() override;
    void Update() override;

private:
    struct Parameter {
        AnimatorParameterKind kind = AnimatorParameterKind::Bool;
        int value = 0;
        bool assigned = false;  // set at least once (the first set always counts as a change)
    };
    struct Entry {
        AnimatorState state;
        std::vector<std::function<void()>> onEnd;
    };

    static std::string Key(std::string_view iParameter, bool iValue);
    static std::string Key(std::string_view iParameter, int iValue);
    Parameter& Use(std::string_view iName, AnimatorParameterKind iKind);
    const Parameter* Peek(std::string_view iName, AnimatorParameterKind iKind) const;
    // Sets a bool or int parameter; starts the state waiting for the new value.
    void Assign(std::string_view iName, AnimatorParameterKind iKind, int iValue);
    std::optional<size_t> IndexOf(std::string_view iName) const;
    std::optional<size_t> StateFor(const AnimatorCondition& iCondition) const;
    Entry& EntryNamed(std::string_view iName);
    // Starts a state iTime seconds into its motion.
    void Enter(size_t iIndex, float iTime);
    // Runs the end of the current state and goes on to its next one.
    void Finish(float iLeftOver);

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::deque<Entry> states_;  // a deque: entries stay put while callbacks add states
    std::string default_;
    std::optional<size_t> current_;
    uint64_t entered_ = 0;  // counts state starts, so an end can tell whether a callback started one
    float time_ = 0.0f;
    int64_t loops_ = 0;
    ClipCursor cursor_;
    TweenRun tween_;
    std::string lastState_;
};

}  // namespace Platform
