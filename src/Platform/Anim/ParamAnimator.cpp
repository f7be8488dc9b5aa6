#include "Platform/Anim/ParamAnimator.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"

namespace Platform {
namespace {

// Sets a parameter; true when its value changed (a parameter set for the first time changes).
template <class Map, class Value>
bool Assign(Map& ioParameters, std::string_view iName, Value iValue) {
    const auto it = ioParameters.find(iName);
    if (it == ioParameters.end()) {
        ioParameters.emplace(std::string(iName), iValue);
        return true;
    }
    if (it->second == iValue) {
        return false;
    }
    it->second = iValue;
    return true;
}

}  // namespace

std::string ParamAnimator::Key(std::string_view iParameter, bool iValue) {
    return std::string(iParameter) + (iValue ? "=true" : "=false");
}

std::string ParamAnimator::Key(std::string_view iParameter, int iValue) {
    return std::string(iParameter) + "=" + std::to_string(iValue);
}

void ParamAnimator::SetBool(std::string_view iName, bool iValue) {
    if (Assign(bools, iName, iValue)) {
        Enter(Key(iName, iValue));
    }
}

bool ParamAnimator::GetBool(std::string_view iName) const {
    const auto it = bools.find(iName);
    return it != bools.end() && it->second;
}

void ParamAnimator::SetInteger(std::string_view iName, int iValue) {
    if (Assign(ints, iName, iValue)) {
        Enter(Key(iName, iValue));
    }
}

int ParamAnimator::GetInteger(std::string_view iName) const {
    const auto it = ints.find(iName);
    return it != ints.end() ? it->second : 0;
}

void ParamAnimator::AddState(std::string iParameter, bool iValue, Tween iTween) {
    states[Key(iParameter, iValue)].tween = std::move(iTween);
}

void ParamAnimator::AddState(std::string iParameter, int iValue, Tween iTween) {
    states[Key(iParameter, iValue)].tween = std::move(iTween);
}

void ParamAnimator::OnStateEnd(std::string iParameter, bool iValue, std::function<void()> iCallback) {
    states[Key(iParameter, iValue)].onEnd.push_back(std::move(iCallback));
}

void ParamAnimator::OnStateEnd(std::string iParameter, int iValue, std::function<void()> iCallback) {
    states[Key(iParameter, iValue)].onEnd.push_back(std::move(iCallback));
}

std::optional<std::string> ParamAnimator::CurrentState() const { return current; }

void ParamAnimator::Enter(const std::string& iKey) {
    const auto it = states.find(iKey);
    if (it == states.end() || GetGameObject() == nullptr) {
        return;  // a value without a state keeps whatever is playing
    }
    current = iKey;
    run = TweenRun(it->second.tween, *GetGameObject());
}

void ParamAnimator::Update() {
    if (!current) {
        return;
    }
    if (!run.Advance(Time::DeltaTime())) {
        return;
    }
    const std::string ended = *current;
    current.reset();
    lastState = ended;
    const auto it = states.find(ended);
    if (it == states.end()) {
        return;
    }
    // A copy: a callback may add states or set parameters that start the next state.
    const std::vector<std::function<void()>> callbacks = it->second.onEnd;
    for (const auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
}

}  // namespace Platform
