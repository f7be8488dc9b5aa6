/*
 * Simulates an advert SDK in one shared instance: calls are recorded, and their outcomes come from
 * scripted queues or defaults. Start and upload reports are posted through ServicePost at least
 * one frame later, so a caller's callback does not run inside its own call. Load and show scripts
 * are handed out one at a time, oldest first.
 */
#include "Platform/Services/AdSdk.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/ServicePost.h"
#include "Platform/Services/SimulatedAdScreen.h"

#include <algorithm>

namespace Platform {

AdSdk& AdSdk::Instance() {
    static AdSdk sdk;
    return sdk;
}

AdSdk::AdSdk() : screen(std::make_unique<SimulatedAdScreen>()) {}

// Defined here because unique_ptr needs the complete SimulatedAdScreen type, which the header only
// forward-declares.
AdSdk::~AdSdk() = default;

SimulatedAdScreen& AdSdk::Screen() { return *screen; }

void AdSdk::Init(AdSettings iSettings, std::shared_ptr<const IPrivacyController> iPrivacy,
                 std::function<void()> iOnStarted) {
    // The key is a secret: the log names the account, never the key.
    Log::Info("AdSdk: start requested for media " + iSettings.mediaId + " (" + iSettings.mediaName + "), channel " +
              iSettings.channel);
    // Repeated start requests are recorded too. The settings are moved away here, so the log line
    // has to come first.
    KeepLatest(inits, InitRecord{std::move(iSettings), std::move(iPrivacy)}, kKeptRecords);
    if (started) {
        ServicePost::AfterFrames(1, [callback = std::move(iOnStarted)] { ServicePost::Guarded("AdSdk start", callback); });
        return;
    }
    waiting.push_back(std::move(iOnStarted));
    if (starting) {
        return;
    }
    // Requests made from now on only join the waiting list. With a negative delay this flag stays
    // set and they keep waiting.
    starting = true;
    if (startDelayFrames < 0) {
        return;  // scripted: the SDK never comes up
    }
    // A delay of 0 is raised to 1 frame.
    ServicePost::AfterFrames(std::max(1, startDelayFrames), [this] {
        started = true;
        starting = false;
        Log::Info("AdSdk: started");
        std::vector<std::function<void()>> callbacks;
        // Swapping first lets a callback call Init again without changing the list being looped
        // over.
        callbacks.swap(waiting);
        for (const auto& callback : callbacks) {
            ServicePost::Guarded("AdSdk start", callback);
        }
    });
}

void AdSdk::RequestPermissionIfNecessary() { ++permissionRequests; }

RewardVideoAdPtr AdSdk::CreateRewardVideoAd(AdRequest iRequest) {
    KeepLatest(requests, iRequest, kKeptRecords);
    auto ad = std::make_shared<RewardVideoAd>(nextAdId++, std::move(iRequest));
    Note("create " + std::to_string(ad->Id()));
    return ad;
}

void AdSdk::ScriptUpload(bool iSuccess, int iCode, std::string iMessage) {
    uploadScripts.push_back(UploadScript{iSuccess, iCode, std::move(iMessage)});
}

void AdSdk::UploadUserActions(std::vector<AdUserAction> iActions, std::shared_ptr<IUserActionCallback> iCallback) {
    KeepLatest(uploads, std::move(iActions), kKeptRecords);
    // The script is taken at call time, even for a null callback, so outcomes follow the order of
    // the uploads.
    UploadScript outcome{true, 0, {}};
    if (!uploadScripts.empty()) {
        outcome = std::move(uploadScripts.front());
        uploadScripts.pop_front();
    }
    ServicePost::AfterFrames(1, [callback = std::move(iCallback), outcome] {
        if (!callback) {
            return;
        }
        ServicePost::Guarded("AdSdk upload", [&] {
            if (outcome.success) {
                callback->OnSuccess();
            } else {
                callback->OnError(outcome.code, outcome.message);
            }
        });
    });
}

AdLoadOutcome AdSdk::NextLoadOutcome() {
    AdLoadOutcome outcome;
    // A script wins over the failure switch: with one script queued and the switch on, the first
    // load gets the script and the second gets error 40000.
    if (!loadScripts.empty()) {
        outcome = std::move(loadScripts.front());
        loadScripts.pop_front();
    } else if (failLoads) {
        outcome = AdLoadOutcome::Error(40000, "simulated load failure");
    }
    return outcome;
}

bool AdSdk::TakeShowScript(std::vector<AdEvent>& oEvents) {
    // False leaves oEvents untouched; a scripted empty list still counts as a script and returns
    // true.
    if (showScripts.empty()) {
        return false;
    }
    oEvents = std::move(showScripts.front());
    showScripts.pop_front();
    return true;
}

void AdSdk::Reset() {
    screen->Abandon();
    started = false;
    starting = false;
    startDelayFrames = 1;
    // Start callbacks still waiting are dropped without being called.
    waiting.clear();
    inits.clear();
    permissionRequests = 0;
    nextAdId = 1;
    requests.clear();
    loadScripts.clear();
    showScripts.clear();
    failLoads = false;
    desktopMode = false;
    uploadScripts.clear();
    uploads.clear();
    history.clear();
}

}  // namespace Platform
