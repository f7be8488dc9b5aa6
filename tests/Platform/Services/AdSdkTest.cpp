/*
 * Drives the advert SDK and its simulated advert screen, one drain of the main-thread queue at a
 * time, to pin in which frame an answer arrives and in what order. Recorder turns listener
 * callbacks into short strings in the fixture's reports list, and the tests compare that list with
 * the sequence they expect. Start brings the SDK up, and LoadedAd then takes an advert through its
 * load, so a test can begin at Show. Scripted outcomes have to be set before the call that uses
 * them. In desktop mode the reports come from a screen that the test ticks and closes by hand.
 */
#include "ServiceTestSupport.h"

#include "Platform/Core/World.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/Services/SimulatedAdScreen.h"
#include "Platform/UI/Button.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

using Testing::ServicesTest;

// Writes every report into one shared list, in order.
struct Recorder : IRewardVideoLoadListener, IRewardVideoInteractionListener, IUserActionCallback {
    // Keeps a reference, not a copy, so the vector must outlive the recorder; the fixture holds
    // both and reads the strings from its own list.
    explicit Recorder(std::vector<std::string>& iLog) : log(iLog) {}
    void OnError(int iCode, const std::string& iMessage) override {
        log.push_back("error " + std::to_string(iCode) + " " + iMessage);
    }
    void OnRewardVideoCached(RewardVideoAd* iAd) override { log.push_back("cached " + std::to_string(iAd->Id())); }
    void OnRewardVideoAdLoad(RewardVideoAd* iAd) override { log.push_back("loaded " + std::to_string(iAd->Id())); }
    void OnAdShow() override { log.push_back("show"); }
    void OnAdVideoBarClick() override { log.push_back("click"); }
    void OnAdClose() override { log.push_back("close"); }
    void OnVideoComplete() override { log.push_back("complete"); }
    void OnVideoError() override { log.push_back("video error"); }
    void OnRewardVerify(bool iVerified, int iAmount, const std::string& iName, int, const std::string&) override {
        log.push_back("reward " + std::string(iVerified ? "yes " : "no ") + std::to_string(iAmount) + " " + iName);
    }
    void OnVideoSkip() override { log.push_back("skip"); }
    void OnSuccess() override { log.push_back("upload ok"); }
    std::vector<std::string>& log;
};

// Location is the one permission refused here. The others are granted, while the optional values
// come back as nullopt, so Init runs with a controller that has little to give.
struct NoPrivacy : IPrivacyController {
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

// The log test searches for the first 12 characters only, so a shortened print of the key would
// fail it as well as a full one.
const std::string kSecretKey = "K3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yZ";

class AdSdkTest : public ServicesTest {
protected:
    AdSettings Settings() const { return AdSettings{"5001", "Velmont", kSecretKey, "1", "local", "abcdefghijklmnopqr", false}; }
    // Relies on the default start delay being no longer than one frame; a test that needs another
    // delay calls SetStartDelayFrames and Init itself.
    void Start() {
        sdk().Init(Settings(), std::make_shared<NoPrivacy>(), [] {});
        Frames();
        ASSERT_TRUE(sdk().IsStarted());
    }
    // Needs a started SDK. Two frames are needed because the cached report comes in the first and
    // the loaded report in the second. Both stay in reports, so tests that compare the show
    // sequence clear the list before calling Show. The name and the amount 9 given here come back
    // later in the reward report.
    RewardVideoAdPtr LoadedAd() {
        RewardVideoAdPtr ad = sdk().CreateRewardVideoAd(AdRequest{"space", "Marrowgate_1", 9});
        ad->SetLoadListener(recorder);
        ad->SetInteractionListener(recorder);
        ad->Load();
        Frames(2);
        return ad;
    }
    static AdSdk& sdk() { return AdSdk::Instance(); }

    std::vector<std::string> reports;
    // Declared after reports, because the recorder is built around a reference to that list and is
    // destroyed before it.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>(reports);
};

TEST_F(AdSdkTest, EveryStartRequestIsAnsweredOnceTheSdkIsUp) {
    int answered = 0;
    // The delay counts from the first Init: one frame passes before the second request and two
    // after it, which makes three, and both callbacks run then. The second request does not
    // restart the count.
    sdk().SetStartDelayFrames(3);
    sdk().Init(Settings(), std::make_shared<NoPrivacy>(), [&] { ++answered; });
    Frames();
    sdk().Init(Settings(), std::make_shared<NoPrivacy>(), [&] { ++answered; });  // while starting
    EXPECT_FALSE(sdk().IsStarted());
    Frames(2);
    EXPECT_TRUE(sdk().IsStarted());
    EXPECT_EQ(answered, 2);
    // With the SDK already up the callback is still queued, so the caller can rely on it never
    // running before Init returns.
    sdk().Init(Settings(), std::make_shared<NoPrivacy>(), [&] { ++answered; });  // already started
    EXPECT_EQ(answered, 2) << "never inside the call";
    Frames();
    EXPECT_EQ(answered, 3);
    // Requests made while starting or after the start are recorded too, hence three entries for
    // one actual start.
    ASSERT_EQ(sdk().InitCalls().size(), 3u);
    EXPECT_EQ(sdk().InitCalls()[0].settings.mediaVersion, "1");
    EXPECT_NE(sdk().InitCalls()[0].privacy, nullptr);
}

TEST_F(AdSdkTest, ASdkThatNeverStartsNeverAnswers) {
    bool answered = false;
    // A negative delay stands for a start that never completes; the callback stays unanswered
    // rather than being called with a failure.
    sdk().SetStartDelayFrames(-1);
    sdk().Init(Settings(), std::make_shared<NoPrivacy>(), [&] { answered = true; });
    Frames(100);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(sdk().IsStarted());
}

TEST_F(AdSdkTest, TheMediaKeyNeverReachesTheLog) {
    Start();
    RewardVideoAdPtr ad = LoadedAd();
    ad->Show();
    // The default show needs four frames to reach its close, so five cover the whole run from Init
    // to close before the log is searched.
    Frames(5);
    // Without this check an empty log would let the loop below pass without having compared
    // anything.
    ASSERT_FALSE(logLines.empty());
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find(kSecretKey.substr(0, 12)), std::string::npos) << line;
    }
}

TEST_F(AdSdkTest, LoadReportsCachedThenLoadedAFrameApart) {
    Start();
    RewardVideoAdPtr ad = sdk().CreateRewardVideoAd(AdRequest{"space", "Marrowgate_1", 9});
    ad->SetLoadListener(recorder);
    ad->Load();
    EXPECT_TRUE(reports.empty());
    Frames();
    EXPECT_EQ(reports, (std::vector<std::string>{"cached 1"}));
    Frames();
    EXPECT_EQ(reports, (std::vector<std::string>{"cached 1", "loaded 1"}));
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(sdk().Requests().at(0).rewardName, "Marrowgate_1");
    EXPECT_EQ(sdk().Requests().at(0).rewardCount, 9);
}

TEST_F(AdSdkTest, ScriptedLoadErrorAndTheFailSwitch) {
    Start();
    // The last argument is the delay in frames: nothing is reported after the first drain and the
    // error arrives in the second.
    sdk().ScriptLoad(AdLoadOutcome::Error(5004, "no fill", 2));
    RewardVideoAdPtr first = sdk().CreateRewardVideoAd({});
    first->SetLoadListener(recorder);
    first->Load();
    Frames();
    EXPECT_TRUE(reports.empty());
    Frames();
    EXPECT_EQ(reports, (std::vector<std::string>{"error 5004 no fill"}));
    EXPECT_FALSE(first->IsLoaded());

    // The scripted error was used up by the first advert, so this failure comes from the switch
    // alone.
    sdk().SetFailLoads(true);
    RewardVideoAdPtr second = sdk().CreateRewardVideoAd({});
    second->SetLoadListener(recorder);
    second->Load();
    Frames(3);
    EXPECT_EQ(reports.size(), 2u);
    // rfind with position 0 matches only at the start of the string, so this asks for an error
    // report without fixing its code or message.
    EXPECT_EQ(reports.back().rfind("error", 0), 0u);
}

TEST_F(AdSdkTest, ADisposedAdvertReportsNothingAndTheOrderIsRecorded) {
    Start();
    RewardVideoAdPtr first = sdk().CreateRewardVideoAd({});
    first->SetLoadListener(recorder);
    first->Load();
    // Disposed while its load is still pending. Three frames would be enough for both of its
    // reports, so their absence shows they were dropped and not merely late.
    first->Dispose();
    RewardVideoAdPtr second = sdk().CreateRewardVideoAd({});
    second->SetLoadListener(recorder);
    second->Load();
    Frames(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"cached 2", "loaded 2"}));
    // The history holds the calls made on adverts, not the reports that came back, so the disposed
    // load is still listed.
    EXPECT_EQ(sdk().History(), (std::vector<std::string>{"create 1", "load 1", "dispose 1", "create 2", "load 2"}));
}

TEST_F(AdSdkTest, DefaultShowReportsTheRewardThenTheCloseOnePerFrame) {
    Start();
    RewardVideoAdPtr ad = LoadedAd();
    reports.clear();
    ad->Show();
    EXPECT_TRUE(reports.empty());
    Frames();
    EXPECT_EQ(reports, (std::vector<std::string>{"show"}));
    // One event per frame: show in the first, then complete, reward and close in the second, third
    // and fourth.
    Frames(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"show", "complete", "reward yes 9 Marrowgate_1", "close"}));
    EXPECT_FALSE(ad->IsShowing());
}

TEST_F(AdSdkTest, ScriptedShowsAndShowBeforeLoad) {
    Start();
    RewardVideoAdPtr ad = LoadedAd();
    reports.clear();
    // A script replaces the default sequence entirely, so this show closes without a complete or a
    // reward report.
    sdk().ScriptShow({AdEvent::Of(AdEvent::Type::Show), AdEvent::Of(AdEvent::Type::Click),
                      AdEvent::Of(AdEvent::Type::Close)});
    ad->Show();
    Frames(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"show", "click", "close"}));

    RewardVideoAdPtr early = sdk().CreateRewardVideoAd({});
    early->SetInteractionListener(recorder);
    // Never loaded, so the show answers with a video error on the next frame instead of throwing
    // or opening.
    early->Show();
    Frames();
    EXPECT_EQ(reports.back(), "video error");
}

TEST_F(AdSdkTest, PermissionRequestsAndUploadsAreRecorded) {
    Start();
    sdk().RequestPermissionIfNecessary();
    EXPECT_EQ(sdk().PermissionRequests(), 1);
    // Applies to the next upload only; the second one falls back to success. Both answers arrive
    // in one drain, in the order of the calls.
    sdk().ScriptUpload(false, 7, "denied");
    sdk().UploadUserActions({{0, 1, 0, 0}, {1, 1, 1000, 1}}, recorder);
    sdk().UploadUserActions({{2, 1, 2000, 0}}, recorder);
    EXPECT_TRUE(reports.empty());
    Frames();
    EXPECT_EQ(reports, (std::vector<std::string>{"error 7 denied", "upload ok"}));
    ASSERT_EQ(sdk().Uploads().size(), 2u);
    EXPECT_EQ(sdk().Uploads()[0].at(1).amount, 1000);
}

// A session of hours starts the SDK at every menu and makes an advert at every offer: the records
// keep only their latest entries.
TEST_F(AdSdkTest, RecordsKeepOnlyTheirLatestEntries) {
    const size_t kept = AdSdk::kKeptRecords;
    // With kept + 40 rounds the entries for i = 0 to 39 fall out, so the oldest request left is
    // number 40 and the newest kept + 39. Advert ids start at 1, which makes the last one kept +
    // 40.
    for (size_t i = 0; i < kept + 40; ++i) {
        sdk().Init(Settings(), std::make_shared<NoPrivacy>(), [] {});
        sdk().CreateRewardVideoAd(AdRequest{"space", "Marrowgate_" + std::to_string(i), 9});
        sdk().UploadUserActions({{static_cast<int>(i), 1, 0, 0}}, recorder);
    }
    // A single drain answers all the uploads, including those whose records were already dropped:
    // the limit applies to the records, not to pending callbacks.
    Frames();
    EXPECT_EQ(sdk().InitCalls().size(), kept);
    ASSERT_EQ(sdk().Requests().size(), kept);
    EXPECT_EQ(sdk().Requests().front().rewardName, "Marrowgate_40") << "the oldest went first";
    EXPECT_EQ(sdk().Requests().back().rewardName, "Marrowgate_" + std::to_string(kept + 39));
    ASSERT_EQ(sdk().Uploads().size(), kept);
    EXPECT_EQ(sdk().Uploads().back().at(0).actionType, static_cast<int>(kept + 39));
    ASSERT_EQ(sdk().History().size(), kept);
    EXPECT_EQ(sdk().History().back(), "create " + std::to_string(kept + 40)) << "advert ids keep counting";
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "upload ok"), static_cast<long>(kept + 40));
}

// The simulated screen builds its view from GameObjects, so the world is emptied after each test
// too. The services are reset first, while those objects still exist.
class SimulatedAdScreenTest : public AdSdkTest {
protected:
    void TearDown() override {
        AdSdkTest::TearDown();
        Detail::World::Instance().Reset();
    }
};

TEST_F(SimulatedAdScreenTest, ClosingBeforeTheCountdownEndsGivesNoReward) {
    Start();
    sdk().SetDesktopMode(true);
    RewardVideoAdPtr ad = LoadedAd();
    reports.clear();
    ad->Show();
    SimulatedAdScreen& screen = sdk().Screen();
    ASSERT_TRUE(screen.IsOpen());
    ASSERT_NE(screen.View(), nullptr);
    EXPECT_NE(screen.View()->Find("Backdrop/Close"), nullptr);
    // Frames only drains the queue here and moves no clock, so the countdown has to be ticked by
    // hand. One second off leaves two, so the full watch time is three.
    screen.Tick(1.0f);
    EXPECT_FLOAT_EQ(screen.SecondsLeft(), 2.0f);
    screen.Close();
    EXPECT_FALSE(screen.IsOpen());
    EXPECT_EQ(screen.View(), nullptr);
    Frames(2);
    EXPECT_EQ(reports, (std::vector<std::string>{"show", "skip", "close"}));
}

TEST_F(SimulatedAdScreenTest, WatchingToTheEndEarnsTheRewardBeforeTheClose) {
    Start();
    sdk().SetDesktopMode(true);
    RewardVideoAdPtr ad = LoadedAd();
    reports.clear();
    ad->Show();
    Frames();
    SimulatedAdScreen& screen = sdk().Screen();
    // Ticking exactly the watch time is enough: the reward is earned when the countdown ends,
    // before the screen is closed.
    screen.Tick(SimulatedAdScreen::kWatchSeconds);
    EXPECT_TRUE(screen.Rewarded());
    // The close button closes it, as a player's click would.
    GameObject* close = screen.View()->Find("Backdrop/Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<Button>()->OnClick().Invoke();
    Frames(2);
    EXPECT_EQ(reports, (std::vector<std::string>{"show", "complete", "reward yes 9 Marrowgate_1", "close"}));
}

TEST_F(SimulatedAdScreenTest, DisposingTheShownAdvertTakesTheScreenDown) {
    Start();
    sdk().SetDesktopMode(true);
    RewardVideoAdPtr ad = LoadedAd();
    reports.clear();
    ad->Show();
    // No frame runs between Show and Dispose, so even the show report is still pending and has to
    // be dropped along with the screen.
    ad->Dispose();
    EXPECT_FALSE(sdk().Screen().IsOpen());
    Frames(3);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace Platform
