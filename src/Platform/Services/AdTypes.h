#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Platform {

class RewardVideoAd;

// Start-up settings of the advert SDK (values of the game's advert account, from configuration).
struct AdSettings {
    std::string mediaId;
    std::string mediaName;
    std::string mediaKey;  // secret: never logged
    std::string mediaVersion;
    std::string channel;
    std::string clientId;
    bool debugLog = false;
};

// What a rewarded-video request asks for.
struct AdRequest {
    std::string spaceId;
    std::string rewardName;
    int rewardCount = 0;
};

// One user action reported to the advert SDK.
struct AdUserAction {
    int actionType = 0;
    int64_t actionTime = 0;  // UTC milliseconds
    int amount = 0;
    int winStatus = 0;
};

// The privacy answers the SDK consults before it reads anything of the device.
class IPrivacyController {
public:
    virtual ~IPrivacyController() = default;
    virtual bool CanUseLocation() const = 0;
    // Latitude and longitude.
    virtual std::optional<std::pair<double, double>> Location() const = 0;
    virtual bool CanUsePhoneState() const = 0;
    virtual std::string DevImei() const = 0;
    virtual bool CanUseWifiState() const = 0;
    virtual bool CanWriteExternal() const = 0;
    virtual std::optional<std::string> DevOaid() const = 0;
    virtual bool AlistAvailable() const = 0;
    virtual bool CanUseAndroidId() const = 0;
    virtual std::optional<std::string> CustomerData() const = 0;
};

class IRewardVideoLoadListener {
public:
    virtual ~IRewardVideoLoadListener() = default;
    virtual void OnError(int iCode, const std::string& iMessage) = 0;
    virtual void OnRewardVideoCached(RewardVideoAd* iAd) = 0;
    virtual void OnRewardVideoAdLoad(RewardVideoAd* iAd) = 0;
};

class IRewardVideoInteractionListener {
public:
    virtual ~IRewardVideoInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool iVerified, int iAmount, const std::string& iName, int iCode,
                                const std::string& iMessage) = 0;
    virtual void OnVideoSkip() = 0;
};

class IUserActionCallback {
public:
    virtual ~IUserActionCallback() = default;
    virtual void OnSuccess() = 0;
    virtual void OnError(int iCode, const std::string& iMessage) = 0;
};

// One report of a shown advert, as the stand-in scripts them.
struct AdEvent {
    enum class Type { Show, RewardVerify, VideoComplete, Skipped, VideoError, Click, Close };
    Type type = Type::Show;
    // RewardVerify only.
    bool verified = true;
    int amount = 0;
    std::string name;
    int code = 0;
    std::string message;

    static AdEvent Of(Type iType) { return AdEvent{iType, true, 0, {}, 0, {}}; }
    static AdEvent Reward(bool iVerified = true, int iAmount = 9, std::string iName = {}) {
        return AdEvent{Type::RewardVerify, iVerified, iAmount, std::move(iName), 0, {}};
    }
};

// How a load ends, after `frames` frames.
struct AdLoadOutcome {
    enum class Kind { CachedThenLoaded, Loaded, Error };
    Kind kind = Kind::CachedThenLoaded;
    int code = 0;
    std::string message;
    int frames = 1;

    static AdLoadOutcome Error(int iCode, std::string iMessage, int iFrames = 1) {
        return AdLoadOutcome{Kind::Error, iCode, std::move(iMessage), iFrames};
    }
};

}  // namespace Platform
