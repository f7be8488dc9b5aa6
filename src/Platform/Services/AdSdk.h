#pragma once

#include "Platform/Core/KeptRecord.h"
#include "Platform/Services/AdTypes.h"
#include "Platform/Services/RewardVideoAd.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SimulatedAdScreen;

// The rewarded-video advert SDK (local stand-in). It accepts a start request while starting or
// already started and answers every one; all reports arrive on the main loop. Outcomes are
// scripted by tests; in desktop mode a shown advert opens the simulated advert screen, which the
// player watches (the reward comes after a countdown) or closes early (no reward).
class AdSdk {
public:
    struct InitRecord {
        AdSettings settings;
        std::shared_ptr<const IPrivacyController> privacy;
    };

    static AdSdk& Instance();

    void Init(AdSettings iSettings, std::shared_ptr<const IPrivacyController> iPrivacy, std::function<void()> iOnStarted);
    bool IsStarted() const { return started; }
    void RequestPermissionIfNecessary();
    RewardVideoAdPtr CreateRewardVideoAd(AdRequest iRequest);
    void UploadUserActions(std::vector<AdUserAction> iActions, std::shared_ptr<IUserActionCallback> iCallback);

    // Scripting (tests and the desktop switches).
    // Frames from the first start request to the start report; negative: never starts.
    void SetStartDelayFrames(int iFrames) { startDelayFrames = iFrames; }
    // Outcomes of the next loads, in order; then the default (cached, then loaded, a frame apart).
    void ScriptLoad(AdLoadOutcome iOutcome) { loadScripts.push_back(std::move(iOutcome)); }
    // Reports of the next shows, in order; then the default (desktop screen, or reward then close).
    void ScriptShow(std::vector<AdEvent> iEvents) { showScripts.push_back(std::move(iEvents)); }
    // The debug switch: every load fails.
    void SetFailLoads(bool iFail) { failLoads = iFail; }
    void SetDesktopMode(bool iDesktop) { desktopMode = iDesktop; }
    bool DesktopMode() const { return desktopMode; }
    // Outcome of the next uploads: success without a script.
    void ScriptUpload(bool iSuccess, int iCode = 0, std::string iMessage = {});

    // Inspection (tests): the latest kKeptRecords entries of each record, oldest first.
    static constexpr size_t kKeptRecords = 256;
    const std::vector<InitRecord>& InitCalls() const { return inits; }
    int PermissionRequests() const { return permissionRequests; }
    const std::vector<AdRequest>& Requests() const { return requests; }
    const std::vector<std::vector<AdUserAction>>& Uploads() const { return uploads; }
    // "create N", "load N", "show N", "dispose N" in the order they happened.
    const std::vector<std::string>& History() const { return history; }
    SimulatedAdScreen& Screen();
    void Reset();

    // For RewardVideoAd.
    AdLoadOutcome NextLoadOutcome();
    bool TakeShowScript(std::vector<AdEvent>& oEvents);
    void Note(std::string iEntry) { KeepLatest(history, std::move(iEntry), kKeptRecords); }

private:
    AdSdk();
    ~AdSdk();

    bool started = false;
    bool starting = false;
    int startDelayFrames = 1;
    std::vector<std::function<void()>> waiting;
    std::vector<InitRecord> inits;
    int permissionRequests = 0;
    int nextAdId = 1;
    std::vector<AdRequest> requests;
    std::deque<AdLoadOutcome> loadScripts;
    std::deque<std::vector<AdEvent>> showScripts;
    bool failLoads = false;
    bool desktopMode = false;
    struct UploadScript {
        bool success;
        int code;
        std::string message;
    };
    std::deque<UploadScript> uploadScripts;
    std::vector<std::vector<AdUserAction>> uploads;
    std::vector<std::string> history;
    std::unique_ptr<SimulatedAdScreen> screen;
};

}  // namespace Platform
