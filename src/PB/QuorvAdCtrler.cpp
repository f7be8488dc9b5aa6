/*
 * Runs one rewarded video from request to payout. A load starts the advert SDK if needed, waits
 * for it frame by frame, then creates an advert and holds it in _quorvRewardAd. The load listener
 * calls back to show that advert, and the interaction listener runs RewardMethod on close. The
 * held pointer decides whether a load report still counts, and the load counter does the same for
 * tasks still waiting for the SDK.
 */
#include "PB/QuorvAdCtrler.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Services/AdSdk.h"

namespace Log = Platform::Log;
using Platform::AdSdk;
using Platform::RewardVideoAd;
using Platform::RewardVideoAdPtr;
using Platform::ServiceConfig;

namespace {

// The configuration as it is now: a player may put the account's values in place between two
// screens. A file that cannot be read starts the SDK with empty values; the stand-in answers
// anyway, and the reason (which never quotes a value) goes to the log.
ServiceConfig ReadConfig() {
    try {
        return ServiceConfig::LoadDefault();
    } catch (const std::exception& e) {
        Log::Error(std::string("QuorvAdCtrler: services configuration ignored: ") + e.what());
        return ServiceConfig{};
    }
}

std::string LoadLine(const char* iStep, const RewardVideoAd* iAd) {
    return std::string(RewardVideoAd::AdType()) + "素材 " + iStep + " 完毕! ad != null: " +
           (iAd != nullptr ? "true" : "false");
}

}  // namespace

// Computed in 64 bits so that an extreme year cannot overflow the product, then clamped because a
// negative result would wrap in the unsigned cast. Year 2030, month 2, day 5 gives 20300000 + 200
// + 5 = 20300205.
uint32_t QuorvAdCtrler::DateNumber(const Platform::Clock::DateTime& iDate) {
    const int64_t number =
        static_cast<int64_t>(iDate.year) * 10000 + static_cast<int64_t>(iDate.month) * 100 + iDate.day;
    return static_cast<uint32_t>(std::clamp<int64_t>(number, 0, UINT32_MAX));
}

Platform::AdSettings QuorvAdCtrler::MediaSettings(const ServiceConfig& iConfig) {
    Platform::AdSettings settings;
    settings.mediaId = iConfig.mediaId;
    settings.mediaName = iConfig.mediaName;
    settings.mediaKey = iConfig.mediaKey;
    settings.mediaVersion = MediaVersion;
    settings.channel = iConfig.channel;
    settings.clientId = iConfig.clientId;
    settings.debugLog = false;
    return settings;
}

Platform::AdRequest QuorvAdCtrler::RewardRequest(const ServiceConfig& iConfig) {
    return Platform::AdRequest{iConfig.adSpaceId, RewardName, RewardCount};
}

void QuorvAdCtrler::Init() {
    if (inited) {
        return;
    }
    Platform::Handle<QuorvAdCtrler> self(this);
    AdSdk::Instance().Init(MediaSettings(ReadConfig()), std::make_shared<FormalCustomControllerWrapper>(this),
                           [self] {
                               if (QuorvAdCtrler* ctrler = self.Get()) {
                                   ctrler->OnInitedCallback();
                               }
                           });
}

void QuorvAdCtrler::OnInitedCallback() {
    const uint32_t today = DateNumber(Platform::Clock::LocalNow());
    proto::UserData& player = GameParameter::Instance().playerData;
    // On the date numbers themselves, as stored; 64 bits so that an edited record near the top
    // of the range cannot wrap into "always due".
    if (static_cast<uint64_t>(today) >= static_cast<uint64_t>(player.api_call_date()) + 2) {
        AdSdk::Instance().RequestPermissionIfNecessary();
        player.set_api_call_date(today);
        UserManager::Instance().SaveUser();
    }
    inited = true;
}

void QuorvAdCtrler::LoadRewardVideoAd() { StartTask(LoadTask(++loads)); }

Platform::Task QuorvAdCtrler::LoadTask(uint64_t iLoad) {
    AdSdk& sdk = AdSdk::Instance();
    // With the SDK already running Init is skipped, so this load brings the controller no start
    // report and inited can stay false.
    if (!sdk.IsStarted()) {
        Init();
        waitingForStart = true;
        float waited = 0.0f;
        while (!sdk.IsStarted()) {
            co_await Platform::NextFrame{};
            // Checked right after each wake-up: if two calls arrive during the wait, loads is 2,
            // so the task numbered 1 ends here and only the second creates an advert.
            if (iLoad != loads) {
                co_return;  // a newer load waits (or has loaded) in its place
            }
            waited += Platform::Time::UnscaledDeltaTime();
            if (startTimeout > 0.0f && waited >= startTimeout) {
                waitingForStart = false;
                Log::Info("QuorvAdCtrler: the advert SDK has not started in time; the load is dropped");
                co_return;
            }
        }
        waitingForStart = false;
    }
    CreateAndLoad();
}

void QuorvAdCtrler::CreateAndLoad() {
    if (_quorvRewardAd) {
        _quorvRewardAd->Dispose();
        _quorvRewardAd.reset();
    }
    RewardVideoAdPtr ad = AdSdk::Instance().CreateRewardVideoAd(RewardRequest(ReadConfig()));
    // The old advert is already gone at this point, so nothing is held and PlayRewardVideoAd does
    // nothing.
    if (!ad) {
        return;
    }
    // Held before the listener is set and Load is called, because IsHeld compares against this
    // field: a report arriving inside Load would otherwise count as one from a replaced advert.
    _quorvRewardAd = ad;
    ad->SetLoadListener(std::make_shared<RewardVideoAdLoadListener>(this, ad));
    ad->Load();
}

void QuorvAdCtrler::PlayRewardVideoAd() {
    // The local copy keeps the advert alive through Show even if a callback replaces or drops the
    // held one.
    const RewardVideoAdPtr ad = _quorvRewardAd;
    if (!AdSdk::Instance().IsStarted() || !ad) {
        return;
    }
    // A fresh listener for each showing starts with reward false, so a reward report from an
    // earlier showing cannot pay for this one.
    ad->SetInteractionListener(std::make_shared<RewardVideoInteractionListener>(this));
    ad->Show();
}

void QuorvAdCtrler::OnClickUserActionButton() {
    std::vector<Platform::AdUserAction> actions;
    // Apart from the time stamp, the three entries are (0, 0, 0), (1, 1000, 1) and (2, 2000, 0).
    for (int i = 0; i < 3; ++i) {
        actions.push_back(Platform::AdUserAction{i, Platform::Clock::UtcMillis(), i * 1000, i % 2 == 1 ? 1 : 0});
    }
    AdSdk::Instance().UploadUserActions(std::move(actions), std::make_shared<CustomUserAction>(this));
}

void QuorvAdCtrler::OnDestroy() {
    // The screen is leaving: its advert goes with it (a disposed advert reports nothing more).
    if (_quorvRewardAd) {
        _quorvRewardAd->Dispose();
        _quorvRewardAd.reset();
    }
    waitingForStart = false;
}

// The weak pointer is locked for the comparison, so an advert that has been destroyed never counts
// as held. A null iAd is accepted and leaves the decision to the held pointer alone.
bool RewardVideoAdLoadListener::IsHeld(const RewardVideoAd* iAd) const {
    const QuorvAdCtrler* ctrler = adCtrler.Get();
    const RewardVideoAdPtr mine = ad.lock();
    return ctrler != nullptr && mine != nullptr && ctrler->_quorvRewardAd == mine &&
           (iAd == nullptr || iAd == mine.get());
}

// The failed advert stays held until the next load or OnDestroy disposes of it; a retry needs a
// new LoadRewardVideoAd call.
void RewardVideoAdLoadListener::OnError(int, const std::string&) {}

void RewardVideoAdLoadListener::OnRewardVideoCached(RewardVideoAd* iAd) { Log::Info(LoadLine("Cached", iAd)); }

void RewardVideoAdLoadListener::OnRewardVideoAdLoad(RewardVideoAd* iAd) {
    Log::Info(LoadLine("Load", iAd));
    if (!IsHeld(iAd)) {
        Log::Info("QuorvAdCtrler: a replaced advert has loaded; it is not shown");
        return;
    }
    adCtrler->PlayRewardVideoAd();
}

void RewardVideoInteractionListener::OnAdVideoBarClick() { Log::Error("激励视频 点击"); }

void RewardVideoInteractionListener::OnRewardVerify(bool, int, const std::string&, int, const std::string&) {
    reward = true;
}

void RewardVideoInteractionListener::OnAdClose() {
    if (!reward) {
        return;
    }
    // Cleared first: the reward is paid once even if the callback throws or closes again.
    reward = false;
    QuorvAdCtrler* ctrler = adCtrler.Get();
    if (ctrler == nullptr || !ctrler->RewardMethod) {
        return;
    }
    // A copy is called, since the callback may set a new RewardMethod or destroy the controller
    // while it runs.
    const Velmont::CmnFuncForUI::MethodSimple method = ctrler->RewardMethod;
    method();
}

void CustomUserAction::OnSuccess() { Log::Info("上报成功"); }

void CustomUserAction::OnError(int iCode, const std::string& iMessage) {
    Log::Info("上报失败 code: " + std::to_string(iCode) + " message: " + iMessage);
}
