#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// The store's player-compliance service (local stand-in). Start-up with an account id answers,
// some frames later and on the main loop, with a result code through the registered callback.
// Only a pass lets a player in; the other codes are refusals, a network failure or a request to
// check the account again.
class Compliance {
public:
    static constexpr int kPass = 500;
    static constexpr int kRefusedPlayTime = 1030;
    static constexpr int kRefusedCurfew = 1050;
    static constexpr int kRefusedUnverified = 1100;
    static constexpr int kNetworkError = 1200;
    static constexpr int kSwitchAccount = 9002;

    using Callback = std::function<void(int iCode, const std::string& iMessage)>;

    static Compliance& Instance();

    void SetCallback(Callback iCallback);
    // A controller that goes away clears its callback; later answers are dropped.
    void ClearCallback();
    bool HasCallback() const { return static_cast<bool>(callback); }

    // Records the account id and answers with the next scripted code (a pass without a script).
    // Throws ServiceError before the store SDK is started.
    void Startup(std::string iUnionId);
    // Delivers a code at any time (a late refusal), on the main loop.
    void Deliver(int iCode, std::string iMessage = {});

    // Scripting and inspection (tests).
    void ScriptCode(int iCode, std::string iMessage = {});
    void SetDelayFrames(int iFrames) { delayFrames = iFrames < 1 ? 1 : iFrames; }
    const std::vector<std::string>& StartupIds() const { return startupIds; }
    void Reset();

private:
    Compliance() = default;
    void Answer(int iCode, std::string iMessage, int iFrames);

    struct Scripted {
        int code;
        std::string message;
    };
    Callback callback;
    std::deque<Scripted> scripted;
    std::vector<std::string> startupIds;
    int delayFrames = 1;
};

}  // namespace Platform
