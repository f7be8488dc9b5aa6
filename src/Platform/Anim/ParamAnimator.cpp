/*
 * Plays one state at a time, a tween or a keyframe clip, on its object, and changes state when a
 * parameter takes the value a state waits for. Setters look for a matching state and Enter it;
 * Update advances the motion and calls Finish at its end, which runs the end callbacks and methods
 * and then enters the next state. entered_ counts starts and stops, so Finish can tell whether a
 * callback took over. Add states before setting the values meant to start them: a value set
 * earlier is not replayed.
 */
#include "Platform/Anim/ParamAnimator.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

#include <cmath>
#include <exception>

namespace Platform {
namespace {

const char* KindName(AnimatorParameterKind iKind) {
    switch (iKind) {
        case AnimatorParameterKind::Bool: return "bool";
        case AnimatorParameterKind::Int: return "int";
        case AnimatorParameterKind::Trigger: return "trigger";
        default: return "?";
    }
}

std::optional<AnimatorParameterKind> KindOf(AnimatorCondition::Kind iKind) {
    switch (iKind) {
        case AnimatorCondition::Kind::Bool: return AnimatorParameterKind::Bool;
        case AnimatorCondition::Kind::Int: return AnimatorParameterKind::Int;
        case AnimatorCondition::Kind::Trigger: return AnimatorParameterKind::Trigger;
        // A state without a condition needs no parameter, which AddState recognises by the empty
        // result.
        case AnimatorCondition::Kind::None:
        default: return std::nullopt;
    }
}

float MotionLength(const AnimatorState& iState) {
    if (const auto* clip = std::get_if<AnimationClip>(&iState.motion)) return clip->length;
    return std::get<Tween>(iState.motion).duration;
}

}  // namespace

AnimatorCondition AnimatorCondition::Bool(std::string iParameter, bool iValue) {
    // Stored as 1 or 0 to share the integer field; the kind keeps a bool true apart from an
    // integer 1.
    return {Kind::Bool, std::move(iParameter), iValue ? 1 : 0};
}

AnimatorCondition AnimatorCondition::Int(std::string iParameter, int iValue) {
    return {Kind::Int, std::move(iParameter), iValue};
}

AnimatorCondition AnimatorCondition::Trigger(std::string iParameter) {
    // A trigger has no value to compare. The fixed 0 lets the condition built in SetTrigger match
    // the one a state was given.
    return {Kind::Trigger, std::move(iParameter), 0};
}

// Gives names such as "Show=true". The AddState and OnStateEnd overloads that take a parameter and
// a value both build the state's name here, so they refer to the same state.
std::string ParamAnimator::Key(std::string_view iParameter, bool iValue) {
    return std::string(iParameter) + (iValue ? "=true" : "=false");
}

std::string ParamAnimator::Key(std::string_view iParameter, int iValue) {
    return std::string(iParameter) + "=" + std::to_string(iValue);
}

void ParamAnimator::AddParameter(std::string iName, AnimatorParameterKind iKind) {
    if (iName.empty()) throw AnimatorError("animator parameter without a name");
    // Declaring a name again with the same kind changes nothing; with another kind it throws.
    Use(iName, iKind);
}

std::vector<std::pair<std::string, AnimatorParameterKind>> ParamAnimator::Parameters() const {
    std::vector<std::pair<std::string, AnimatorParameterKind>> out;
    for (const auto& [name, parameter] : parameters_) out.emplace_back(name, parameter.kind);
    return out;
}

std::vector<AnimatorState> ParamAnimator::States() const {
    std::vector<AnimatorState> out;
    for (const Entry& entry : states_) out.push_back(entry.state);
    return out;
}

std::optional<AnimatorParameterKind> ParamAnimator::ParameterKind(std::string_view iName) const {
    const auto it = parameters_.find(iName);
    if (it == parameters_.end()) return std::nullopt;
    return it->second.kind;
}

// Finds the parameter or declares it on first use, which fixes its kind from then on. Every write
// goes through here, so a name can be set without AddParameter.
ParamAnimator::Parameter& ParamAnimator::Use(std::string_view iName, AnimatorParameterKind iKind) {
    auto it = parameters_.find(iName);
    if (it == parameters_.end()) {
        it = parameters_.emplace(std::string(iName), Parameter{iKind, 0, false}).first;
    } else if (it->second.kind != iKind) {
        throw AnimatorError("animator parameter \"" + std::string(iName) + "\" is a " + KindName(it->second.kind) +
                            ", used as a " + KindName(iKind));
    }
    return it->second;
}

// The reading counterpart of Use: it declares nothing, and an unknown name gives null, which the
// getters turn into false or 0. A wrong kind still throws.
const ParamAnimator::Parameter* ParamAnimator::Peek(std::string_view iName, AnimatorParameterKind iKind) const {
    const auto it = parameters_.find(iName);
    if (it == parameters_.end()) return nullptr;
    if (it->second.kind != iKind) {
        throw AnimatorError("animator parameter \"" + std::string(iName) + "\" is a " + KindName(it->second.kind) +
                            ", read as a " + KindName(iKind));
    }
    return &it->second;
}

void ParamAnimator::Assign(std::string_view iName, AnimatorParameterKind iKind, int iValue) {
    Parameter& parameter = Use(iName, iKind);
    // Repeating a value must not restart the state it started. The assigned flag separates "never
    // set" from 0: a first SetBool with false goes on and can start a state waiting for false, a
    // second one stops here.
    if (parameter.assigned && parameter.value == iValue) return;
    parameter.assigned = true;
    parameter.value = iValue;
    const AnimatorCondition condition = iKind == AnimatorParameterKind::Bool
                                            ? AnimatorCondition::Bool(std::string(iName), iValue != 0)
                                            : AnimatorCondition::Int(std::string(iName), iValue);
    // A value without a state keeps whatever is playing.
    if (const std::optional<size_t> state = StateFor(condition)) Enter(*state, 0.0f);
}

void ParamAnimator::SetBool(std::string_view iName, bool iValue) {
    Assign(iName, AnimatorParameterKind::Bool, iValue ? 1 : 0);
}

bool ParamAnimator::GetBool(std::string_view iName) const {
    const Parameter* parameter = Peek(iName, AnimatorParameterKind::Bool);
    return parameter != nullptr && parameter->value != 0;
}

void ParamAnimator::SetInteger(std::string_view iName, int iValue) {
    Assign(iName, AnimatorParameterKind::Int, iValue);
}

int ParamAnimator::GetInteger(std::string_view iName) const {
    const Parameter* parameter = Peek(iName, AnimatorParameterKind::Int);
    return parameter != nullptr ? parameter->value : 0;
}

void ParamAnimator::SetTrigger(std::string_view iName) {
    Parameter& parameter = Use(iName, AnimatorParameterKind::Trigger);
    parameter.assigned = true;
    const std::optional<size_t> state = StateFor(AnimatorCondition::Trigger(std::string(iName)));
    // A trigger is used up at once if a state waits for it, and otherwise stays set until it is
    // reset or a later call finds a state. There is no test for a repeat as in Assign, so each
    // call starts the state from the beginning again.
    parameter.value = state ? 0 : 1;
    if (state) Enter(*state, 0.0f);
}

// Clears a trigger that is still set; a state it has already started plays on.
void ParamAnimator::ResetTrigger(std::string_view iName) { Use(iName, AnimatorParameterKind::Trigger).value = 0; }

bool ParamAnimator::IsTriggerSet(std::string_view iName) const {
    const Parameter* parameter = Peek(iName, AnimatorParameterKind::Trigger);
    return parameter != nullptr && parameter->value != 0;
}

void ParamAnimator::AddState(AnimatorState iState) {
    if (iState.name.empty()) throw AnimatorError("animator state without a name");
    if (IndexOf(iState.name)) throw AnimatorError("animator state \"" + iState.name + "\" is defined twice");
    // The checks all come before push_back, so a throw leaves the list of states as it was. The
    // error is rethrown to add the state's name, which the clip does not know.
    if (const auto* clip = std::get_if<AnimationClip>(&iState.motion)) {
        try {
            clip->Validate();
        } catch (const AnimatorError& e) {
            throw AnimatorError("animator state \"" + iState.name + "\": " + e.what());
        }
    }
    if (const std::optional<AnimatorParameterKind> kind = KindOf(iState.when.kind)) {
        if (iState.when.parameter.empty()) {
            throw AnimatorError("animator state \"" + iState.name + "\": its condition names no parameter");
        }
        try {
            // Declares the condition's parameter if it is new, or throws if it exists with another
            // kind.
            Use(iState.when.parameter, *kind);
        } catch (const AnimatorError& e) {
            throw AnimatorError("animator state \"" + iState.name + "\": " + e.what());
        }
    }
    states_.push_back(Entry{std::move(iState), {}});
}

void ParamAnimator::AddState(std::string iParameter, bool iValue, Tween iTween) {
    AnimatorState state;
    // The name has to be built before iParameter is moved into the condition below.
    state.name = Key(iParameter, iValue);
    state.motion = std::move(iTween);
    state.when = AnimatorCondition::Bool(std::move(iParameter), iValue);
    AddState(std::move(state));
}

void ParamAnimator::AddState(std::string iParameter, int iValue, Tween iTween) {
    AnimatorState state;
    state.name = Key(iParameter, iValue);
    state.motion = std::move(iTween);
    state.when = AnimatorCondition::Int(std::move(iParameter), iValue);
    AddState(std::move(state));
}

bool ParamAnimator::HasState(std::string_view iName) const { return IndexOf(iName).has_value(); }

const AnimatorState* ParamAnimator::FindState(std::string_view iName) const {
    const std::optional<size_t> index = IndexOf(iName);
    // Points at the animator's own entry, not at a copy.
    return index ? &states_[*index].state : nullptr;
}

std::optional<size_t> ParamAnimator::IndexOf(std::string_view iName) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].state.name == iName) return i;
    }
    return std::nullopt;
}

std::optional<size_t> ParamAnimator::StateFor(const AnimatorCondition& iCondition) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        // If several states share a condition, the one added first is started.
        if (states_[i].state.when == iCondition) return i;
    }
    return std::nullopt;
}

ParamAnimator::Entry& ParamAnimator::EntryNamed(std::string_view iName) {
    const std::optional<size_t> index = IndexOf(iName);
    if (!index) {
        // The animator may not be attached to an object yet, and then has no owner to name.
        const std::string owner = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string("?");
        throw AnimatorError("animator on \"" + owner + "\" has no state \"" + std::string(iName) + "\"");
    }
    return states_[*index];
}

void ParamAnimator::SetDefaultState(std::string iName) {
    // Called only for its exception on an unknown name. An empty name is allowed and removes the
    // default.
    if (!iName.empty()) EntryNamed(iName);
    default_ = std::move(iName);
}

void ParamAnimator::OnStateEnd(std::string_view iState, std::function<void()> iCallback) {
    // Callbacks add up, run in the order they were added, and stay for later ends of the state. A
    // looping clip does not reach Finish, so its callbacks do not run.
    EntryNamed(iState).onEnd.push_back(std::move(iCallback));
}

void ParamAnimator::OnStateEnd(std::string iParameter, bool iValue, std::function<void()> iCallback) {
    OnStateEnd(Key(iParameter, iValue), std::move(iCallback));
}

void ParamAnimator::OnStateEnd(std::string iParameter, int iValue, std::function<void()> iCallback) {
    OnStateEnd(Key(iParameter, iValue), std::move(iCallback));
}

void ParamAnimator::Play(std::string_view iState) {
    // Throws for an unknown name, which guarantees that IndexOf finds one on the next line. A
    // state that is already playing starts over.
    EntryNamed(iState);
    Enter(*IndexOf(iState), 0.0f);
}

void ParamAnimator::Stop() {
    current_.reset();
    // Counted like a start, so that a Stop from within an end callback also cancels the move to
    // the next state. The end callbacks of the stopped state are not run.
    ++entered_;
}

std::optional<std::string> ParamAnimator::CurrentState() const {
    if (!current_) return std::nullopt;
    return states_[*current_].state.name;
}

float ParamAnimator::StateTime() const {
    if (!current_) return 0.0f;
    // A tween keeps its own clock in tween_; time_ belongs to clips.
    if (std::holds_alternative<Tween>(states_[*current_].state.motion)) return tween_.Elapsed();
    return time_;
}

float ParamAnimator::NormalizedTime() const {
    if (!current_) return 0.0f;
    const float length = MotionLength(states_[*current_].state);
    // A motion without length counts as complete, and is not divided by.
    if (!(length > 0.0f)) return 1.0f;
    // Whole passes plus the share of the current one: 0.5 seconds into the third pass of a 2
    // second clip gives 2.25.
    return static_cast<float>(loops_) + StateTime() / length;
}

// iTime is how far into the state to start: 0, or what the previous state left over when it ended.
void ParamAnimator::Enter(size_t iIndex, float iTime) {
    current_ = iIndex;
    ++entered_;
    time_ = 0.0f;
    loops_ = 0;
    // A fresh cursor makes every step curve apply again, even when the same state is entered twice
    // in a row.
    cursor_ = ClipCursor{};
    GameObject* object = GetGameObject();
    // Without an object the state is still recorded as current, but nothing is applied.
    if (object == nullptr) return;
    const AnimatorState& state = states_[iIndex].state;
    if (const auto* tween = std::get_if<Tween>(&state.motion)) {
        tween_ = TweenRun(*tween, *object);
        if (iTime > 0.0f) tween_.Advance(iTime);
        return;
    }
    const AnimationClip& clip = std::get<AnimationClip>(state.motion);
    time_ = iTime;
    if (clip.loop && clip.length > 0.0f && time_ >= clip.length) {
        // The start may lie several passes in: with a length of 2 and a time of 5, two passes are
        // counted and play begins at 1.
        const float loops = std::floor(time_ / clip.length);
        loops_ = static_cast<int64_t>(loops);
        time_ = clip.ClipTime(time_);
    } else if (!clip.loop) {
        // Left over beyond this clip too: it ends on the next update.
        time_ = std::fmin(time_, clip.length);
    }
    // Applied at once, so the object shows the state's first values without waiting for an update.
    clip.Sample(*object, time_, cursor_);
}

void ParamAnimator::Start() {
    // A state started earlier, for example by a parameter, is not replaced by the default.
    if (!current_ && !default_.empty() && HasState(default_)) Play(default_);
}

void ParamAnimator::Update() {
    if (!current_ || GetGameObject() == nullptr) return;
    float dt = Time::DeltaTime();
    // A NaN, infinite or negative step counts as no time passing; the current state is still
    // processed.
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    const AnimatorState& state = states_[*current_].state;
    if (std::holds_alternative<Tween>(state.motion)) {
        // The time beyond the tween's end is passed on: 0.35 elapsed of a duration of 0.3 leaves
        // 0.05 for the next state.
        if (tween_.Advance(dt)) Finish(std::fmax(0.0f, tween_.Elapsed() - std::get<Tween>(state.motion).duration));
        return;
    }
    const AnimationClip& clip = std::get<AnimationClip>(state.motion);
    time_ += dt;
    if (clip.loop) {
        if (clip.length > 0.0f && time_ >= clip.length) {
            const float loops = std::floor(time_ / clip.length);
            // A long step can cover several passes: with a length of 1, going from 0.9 by 2.3
            // gives 3.2, so three passes are added and 0.2 remains.
            loops_ += static_cast<int64_t>(loops);
            time_ = clip.ClipTime(time_);
        } else if (!(clip.length > 0.0f)) {
            // A looping clip of zero length stays at its start and is sampled there on each
            // update.
            time_ = 0.0f;
        }
        clip.Sample(*GetGameObject(), time_, cursor_);
        return;
    }
    if (time_ < clip.length) {
        clip.Sample(*GetGameObject(), time_, cursor_);
        return;
    }
    const float leftOver = time_ - clip.length;
    // The clip is sampled exactly at its end before Finish, so its last keys are applied even when
    // the step jumps past them, and callbacks find the object in its final pose.
    time_ = clip.length;
    clip.Sample(*GetGameObject(), time_, cursor_);
    Finish(leftOver);
}

void ParamAnimator::Finish(float iLeftOver) {
    const size_t ended = *current_;
    // Cleared before any callback runs: callbacks see no current state, and one they start
    // themselves is not overwritten afterwards.
    current_.reset();
    const uint64_t entered = entered_;
    lastState_ = states_[ended].state.name;
    const std::string owner = GetGameObject()->Name();
    // Copies: a callback may add states, end callbacks, or start the next state itself.
    const std::vector<std::function<void()>> callbacks = states_[ended].onEnd;
    const std::vector<std::string> methods = states_[ended].state.endMethods;
    const std::string next = states_[ended].state.next;
    for (const auto& callback : callbacks) {
        // Calling an empty std::function would throw, so it is passed over.
        if (!callback) continue;
        // One failing callback is logged and does not keep the others, the end methods or the next
        // state from running.
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("animator on \"" + owner + "\": end of state \"" + lastState_ + "\": " + e.what());
        }
        // A callback may have destroyed the animator or its object; nothing of either may be used
        // after that.
        if (!IsAlive()) return;
    }
    for (const std::string& method : methods) {
        if (GetGameObject()->SendMessage(method) == 0) {
            Log::Error("animator on \"" + owner + "\": state \"" + lastState_ +
                       "\" ended and no component has a method \"" + method + "\"");
        }
        if (!IsAlive()) return;
    }
    // The count differs if a callback or method entered a state or called Stop. That choice takes
    // precedence over the state's own next, though the remaining callbacks and methods have still
    // run.
    if (entered_ != entered || next.empty()) return;
    const std::optional<size_t> index = IndexOf(next);
    // AddState does not check the next name, so an unknown one shows up only here and leaves the
    // animator without a current state.
    if (!index) {
        Log::Error("animator on \"" + owner + "\": state \"" + lastState_ + "\" goes on to \"" + next +
                   "\", which does not exist");
        return;
    }
    // Handing on the left-over time keeps a chain of states in step with the clock: a clip that
    // ends 0.05 seconds before the update starts its successor at 0.05.
    Enter(*index, iLeftOver);
}

}  // namespace Platform
