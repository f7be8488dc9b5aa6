#pragma once

#include "Platform/Anim/Tween.h"
#include "Platform/Core/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// An animator driven by named bool and int parameters. Its states are defined in code: a state
// belongs to one value of one parameter ("Show" = true) and plays a tween on the object when the
// parameter changes to that value; a state's end callbacks run when its tween has played out.
// Setting a parameter to the value it has already changes nothing. The tween runs on scaled time
// while the component is enabled and its object active, and a newer state replaces a running one.
class ParamAnimator : public Component {
public:
    void SetBool(std::string_view iName, bool iValue);
    // False for a parameter never set.
    bool GetBool(std::string_view iName) const;
    void SetInteger(std::string_view iName, int iValue);
    // 0 for a parameter never set.
    int GetInteger(std::string_view iName) const;

    void AddState(std::string iParameter, bool iValue, Tween iTween);
    void AddState(std::string iParameter, int iValue, Tween iTween);
    void OnStateEnd(std::string iParameter, bool iValue, std::function<void()> iCallback);
    void OnStateEnd(std::string iParameter, int iValue, std::function<void()> iCallback);

    // The state playing now ("Show=true", "State=2"), or none; the last state that ended stays
    // readable through LastState.
    std::optional<std::string> CurrentState() const;
    const std::string& LastState() const { return lastState; }

protected:
    void Update() override;

private:
    struct State {
        Tween tween;
        std::vector<std::function<void()>> onEnd;
    };
    static std::string Key(std::string_view iParameter, bool iValue);
    static std::string Key(std::string_view iParameter, int iValue);
    void Enter(const std::string& iKey);

    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, State, std::less<>> states;
    std::optional<std::string> current;
    std::string lastState;
    TweenRun run;
};

}  // namespace Platform
