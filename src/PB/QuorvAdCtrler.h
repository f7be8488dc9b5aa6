#pragma once

// The rewarded-video adverts of one screen. The screen sets RewardMethod and calls
// LoadRewardVideoAd; the controller starts the advert SDK when it has not started, loads a video
// for the game's ad space, shows it once it has loaded and calls RewardMethod after the SDK has
// verified the reward and the player has closed the video. Nothing is shown for SDK failures.
//
// The media settings and the ad space come from the services configuration (ServiceConfig);
// the media key is a secret and never reaches the log. Every SDK report reaches the controller
// through a weak handle, so a report that arrives after the screen is gone does nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Task.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/Services/AdTypes.h"
#include "Platform/Services/RewardVideoAd.h"
#include "Platform/Services/ServiceConfig.h"
#include "UIFrame/Common/CmnFuncForUI.h"

class QuorvAdCtrler : public Platform::Component {
public:
    // What every rewarded-video request asks for.
    static constexpr const char* RewardName = "Marrowgate_1";
    static constexpr int RewardCount = 9;
    static constexpr const char* MediaVersion = "1";

    // Called once per verified and closed video; the screen sets it before each load.
    Velmont::CmnFuncForUI::MethodSimple RewardMethod;
    // The advert being loaded or shown; none at first.
    Platform::RewardVideoAdPtr _quorvRewardAd;
    // This controller has received the SDK's start report.
    bool inited = false;
    // Unscaled seconds a load waits for the SDK to start before it is dropped without a word
    // (a tap long ago must not pop up a video); 0 or less waits for as long as the screen lives.
    float startTimeout = 30.0f;

    // Asks the SDK to start unless this controller has had its start report.
    void Init();
    // The SDK's start report: asks for the device permissions at most every two date numbers.
    void OnInitedCallback();
    // Loads one rewarded video and shows it once loaded (asynchronous; a new load replaces the
    // held advert).
    void LoadRewardVideoAd();
    // Shows the held advert once the SDK has started.
    void PlayRewardVideoAd();
    // Uploads three sample user actions (offered to a scene button; the result is only logged).
    void OnClickUserActionButton();

    // year x 10000 + month x 100 + day.
    static uint32_t DateNumber(const Platform::Clock::DateTime& iDate);
    // The SDK's start-up settings from a services configuration.
    static Platform::AdSettings MediaSettings(const Platform::ServiceConfig& iConfig);
    // The request of every load for the configuration's ad space.
    static Platform::AdRequest RewardRequest(const Platform::ServiceConfig& iConfig);

    // True while a load waits for the SDK to start.
    bool IsWaitingForStart() const { return waitingForStart; }

    static void Fields(Platform::Layout::FieldList<QuorvAdCtrler>& f) {
        f.Bind("startTimeout", &QuorvAdCtrler::startTimeout)
            .Method("Init", &QuorvAdCtrler::Init)
            .Method("LoadRewardVideoAd", &QuorvAdCtrler::LoadRewardVideoAd)
            .Method("PlayRewardVideoAd", &QuorvAdCtrler::PlayRewardVideoAd)
            .Method("OnClickUserActionButton", &QuorvAdCtrler::OnClickUserActionButton);
    }

protected:
    void OnDestroy() override;

private:
    Platform::Task LoadTask(uint64_t iLoad);
    // Asks the SDK for a new advert in place of the held one and loads it.
    void CreateAndLoad();

    // Numbers the loads: a load waiting for the SDK gives way to a newer one.
    uint64_t loads = 0;
    bool waitingForStart = false;
};

// The privacy answers the SDK consults before it reads anything of the device.
class FormalCustomControllerWrapper : public Platform::IPrivacyController {
public:
    explicit FormalCustomControllerWrapper(QuorvAdCtrler* iCtrler) : adCtrler(iCtrler) {}

    Platform::Handle<QuorvAdCtrler> adCtrler;

    bool CanUseLocation() const override { return false; }
    std::optional<std::pair<double, double>> Location() const override { return std::nullopt; }
    bool CanUsePhoneState() const override { return true; }
    std::string DevImei() const override { return ""; }
    bool CanUseWifiState() const override { return true; }
    bool CanWriteExternal() const override { return true; }
    std::optional<std::string> DevOaid() const override { return std::nullopt; }
    bool AlistAvailable() const override { return true; }
    bool CanUseAndroidId() const override { return true; }
    std::optional<std::string> CustomerData() const override { return std::nullopt; }
};

// The load listener of one advert. Only the advert the controller still holds may be shown: the
// late "loaded" of a replaced advert must not show its successor before that one has loaded.
class RewardVideoAdLoadListener : public Platform::IRewardVideoLoadListener {
public:
    RewardVideoAdLoadListener(QuorvAdCtrler* iCtrler, const Platform::RewardVideoAdPtr& iAd)
        : adCtrler(iCtrler), ad(iAd) {}

    Platform::Handle<QuorvAdCtrler> adCtrler;
    std::weak_ptr<Platform::RewardVideoAd> ad;

    void OnError(int iCode, const std::string& iMessage) override;
    void OnRewardVideoCached(Platform::RewardVideoAd* iAd) override;
    void OnRewardVideoAdLoad(Platform::RewardVideoAd* iAd) override;

private:
    bool IsHeld(const Platform::RewardVideoAd* iAd) const;
};

// The interaction listener of one shown advert: the reward is paid on the close that follows
// the SDK's reward report, once.
class RewardVideoInteractionListener : public Platform::IRewardVideoInteractionListener {
public:
    explicit RewardVideoInteractionListener(QuorvAdCtrler* iCtrler) : adCtrler(iCtrler) {}

    Platform::Handle<QuorvAdCtrler> adCtrler;
    bool reward = false;

    void OnAdShow() override {}
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override {}
    void OnVideoError() override {}
    void OnRewardVerify(bool iVerified, int iAmount, const std::string& iName, int iCode,
                        const std::string& iMessage) override;
    void OnVideoSkip() override {}
};

// The result of a user-action upload (log only).
class CustomUserAction : public Platform::IUserActionCallback {
public:
    explicit CustomUserAction(QuorvAdCtrler* iCtrler) : adCtrler(iCtrler) {}

    Platform::Handle<QuorvAdCtrler> adCtrler;

    void OnSuccess() override;
    void OnError(int iCode, const std::string& iMessage) override;
};
