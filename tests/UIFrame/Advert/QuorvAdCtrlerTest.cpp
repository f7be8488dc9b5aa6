// The rewarded-advert controller over the advert stand-in: a headless app with the shipped
// assets, the services configuration in a private data folder, the save file in a temporary one.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ShippedApp.h"
#include "PB/GameParameter.h"
#include "PB/QuorvAdCtrler.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/Services/SimulatedAdScreen.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Picture.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace UITest {
namespace {

using Platform::AdEvent;
using Platform::AdLoadOutcome;
using Platform::AdSdk;
using Platform::Clock::DateTime;
using Type = Platform::AdEvent::Type;

const std::string kMediaKey = "Zq7Wm2Lp9Xr4Tn6Vb1Kc8Hd3Fg5Js0Ay7Ue2Io9Pw4Qs6Rt1Yx3Cv8Bn5Mk0Lz2Aa";

// The key lines go in the middle as given, so a test can pass the key once or twice. Each must end
// with its own newline, or it would run into the channel line.
std::string ConfigText(const std::string& iKeyLines) {
    return "login.union_id=u-7\n"
           "login.open_id=o-7\n"
           "ad.media_id=5090001\n"
           "ad.media_name=Velmont\n" +
           iKeyLines +
           "ad.channel=desktop\n"
           "ad.client_id=qwertyuiopasdfghjk\n"
           "ad.space_id=946812\n";
}

// Builds a fresh app, clock and controller for each test. Nothing here starts the SDK: a test does
// that through Started, Init or LoadRewardVideoAd, then steps frames, because the reports arrive
// on later frames.
class QuorvAdCtrlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied before setenv replaces it, since the pointer from getenv may not
        // outlive the change. An empty oldXdg tells TearDown to unset the variable.
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldXdg = old;
        ::setenv("XDG_DATA_HOME", dataEnv.DataDir().c_str(), 1);
        WriteConfig(ConfigText("ad.media_key=" + kMediaKey + "\n"));

        Platform::AppConfig config = UITest::ShippedAppConfig();
        Platform::App::Init(config);
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            lines.emplace_back(iLevel, std::string(iLine));
        });
        // This date gives the date number 20240305. The record of a new player holds 0, so a
        // permission request is due unless a test stores another date.
        Platform::Clock::SetFake(DateTime{2024, 3, 5, 12, 0, 0});
        ctrler = NewCtrler("AdHolder");
        ctrler->RewardMethod = [this] { ++rewards; };
    }
    void TearDown() override {
        Platform::App::Shutdown();
        if (oldXdg) {
            ::setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }

    void WriteConfig(const std::string& iText) const {
        std::filesystem::create_directories(dataEnv.DataDir() / "velmont");
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // when the method returns. Calling it again replaces the earlier configuration.
        std::ofstream(dataEnv.DataDir() / "velmont" / "services.cfg", std::ios::trunc) << iText;
    }
    static QuorvAdCtrler* NewCtrler(const std::string& iName) {
        return Platform::GameObject::Create(iName)->AddComponent<QuorvAdCtrler>();
    }
    static void Frames(int iCount = 1) {
        // One step is a sixtieth of a second, so Frames(60) advances the app by one second without
        // waiting for real time.
        for (int i = 0; i < iCount; ++i) Platform::App::Step(1.0f / 60.0f);
    }
    static AdSdk& sdk() { return AdSdk::Instance(); }
    static const std::vector<std::string>& History() { return AdSdk::Instance().History(); }
    // Compares the level and the whole line; LogMentions looks for a part of a line at any level.
    bool Logged(Platform::Log::Level iLevel, const std::string& iLine) const {
        for (const auto& [level, line] : lines) {
            if (level == iLevel && line == iLine) return true;
        }
        return false;
    }
    bool LogMentions(const std::string& iNeedle) const {
        for (const auto& entry : lines) {
            if (entry.second.find(iNeedle) != std::string::npos) return true;
        }
        return false;
    }
    // The record as the save file holds it.
    proto::UserData SavedRecord() const {
        // Reads the disk on each call, so it shows what was really saved and not what playerData
        // holds in memory.
        std::ifstream in(dataEnv.SaveFile(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        proto::UserData data;
        // A file that fails to open leaves the stream neither good nor at its end, so this line
        // reports the missing file by its path.
        EXPECT_TRUE(in.good() || in.eof()) << dataEnv.SaveFile();
        EXPECT_TRUE(data.ParseFromString(bytes.str()));
        return data;
    }
    // Starts the SDK through the controller and lets its start report arrive.
    void Started() {
        ctrler->Init();
        Frames(2);
        // These assertions leave Started alone; the calling test continues after a failure.
        ASSERT_TRUE(sdk().IsStarted());
        ASSERT_TRUE(ctrler->inited);
    }

    // Declared first, so it is destroyed after the other members. TearDown runs before that, which
    // lets the app shut down while the save folder still exists.
    TestSupport::ScopedDataEnv dataEnv;
    std::optional<std::string> oldXdg;
    std::vector<std::pair<Platform::Log::Level, std::string>> lines;
    // Belongs to its game object, so the pointer must not be used once a test has destroyed that
    // object.
    QuorvAdCtrler* ctrler = nullptr;
    int rewards = 0;
};

// Covers the whole path without a prior Init: the load call itself starts the SDK, waits for the
// start report, then creates, loads and shows the advert.
TEST_F(QuorvAdCtrlerTest, AWatchedVideoIsLoadedShownAndPaidOnceAfterTheClose) {
    ctrler->LoadRewardVideoAd();
    Frames(10);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(History(), (std::vector<std::string>{"create 1", "load 1", "show 1"}));
    ASSERT_EQ(sdk().Requests().size(), 1u);
    // The space id comes from ad.space_id in the configuration; the reward name and count are not
    // in that file and are the controller's own.
    EXPECT_EQ(sdk().Requests()[0].spaceId, "946812");
    EXPECT_EQ(sdk().Requests()[0].rewardName, "Marrowgate_1");
    EXPECT_EQ(sdk().Requests()[0].rewardCount, 9);
    EXPECT_TRUE(Logged(Platform::Log::Level::Info, "RewardVideo素材 Cached 完毕! ad != null: true"));
    EXPECT_TRUE(Logged(Platform::Log::Level::Info, "RewardVideo素材 Load 完毕! ad != null: true"));

    // The callback stays set: the next video pays again.
    ctrler->LoadRewardVideoAd();
    Frames(10);
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(History().back(), "show 2");
}

// Payment needs a Reward report and then a Close for the same advert. In "closed before the
// reward" the Close finds no reward yet and the later Reward has no Close after it, so nothing is
// paid. In "closed twice" the first Close pays and the second finds nothing left to pay.
TEST_F(QuorvAdCtrlerTest, OnlyAVerifiedRewardFollowedByTheClosePays) {
    struct Case {
        const char* name;
        std::vector<AdEvent> reports;
        int rewards;
    };
    const Case cases[] = {
        {"reward then close", {AdEvent::Reward(), AdEvent::Of(Type::Close)}, 1},
        {"closed before the reward", {AdEvent::Of(Type::Show), AdEvent::Of(Type::Close), AdEvent::Reward()}, 0},
        {"skipped and closed", {AdEvent::Of(Type::Show), AdEvent::Of(Type::Skipped), AdEvent::Of(Type::Close)}, 0},
        {"video error", {AdEvent::Of(Type::Show), AdEvent::Of(Type::VideoError)}, 0},
        {"video error then close", {AdEvent::Of(Type::VideoError), AdEvent::Of(Type::Close)}, 0},
        {"reward never closed", {AdEvent::Of(Type::Show), AdEvent::Reward()}, 0},
        // The report's own values are not examined.
        {"unverified report", {AdEvent::Reward(false, 0, "other"), AdEvent::Of(Type::Close)}, 1},
        {"closed twice", {AdEvent::Reward(), AdEvent::Of(Type::Close), AdEvent::Of(Type::Close)}, 1},
        {"click, complete, reward, close",
         {AdEvent::Of(Type::Click), AdEvent::Of(Type::VideoComplete), AdEvent::Reward(), AdEvent::Of(Type::Close)},
         1},
    };
    // Started once before the loop, so the frames of each case go to loading and showing alone.
    Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and would otherwise carry payments over from the
        // previous case.
        rewards = 0;
        sdk().ScriptShow(c.reports);
        ctrler->LoadRewardVideoAd();
        Frames(12);
        EXPECT_EQ(rewards, c.rewards);
    }
    // The click is expected at error level. It is checked after the loop because lines collects
    // the output of all the cases.
    EXPECT_TRUE(Logged(Platform::Log::Level::Error, "激励视频 点击"));
}

TEST_F(QuorvAdCtrlerTest, AFailedLoadShowsAndPaysNothing) {
    Started();
    // The scripted outcome serves the next load. The history then ends at "load 1", with no show
    // after it.
    sdk().ScriptLoad(AdLoadOutcome::Error(40020, "no fill"));
    ctrler->LoadRewardVideoAd();
    Frames(10);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(History(), (std::vector<std::string>{"create 1", "load 1"}));
    EXPECT_FALSE(sdk().Screen().IsOpen());

    // The debug switch of the desktop game: every load fails, silently.
    sdk().SetFailLoads(true);
    ctrler->LoadRewardVideoAd();
    Frames(10);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(History().back(), "load 2");
}

// With the SDK already up, both calls act at once in the same frame. The first records create 1
// and load 1, the second records dispose 1, create 2 and load 2, and just advert 2 lives long
// enough to be shown and paid.
TEST_F(QuorvAdCtrlerTest, ASecondLoadDisposesTheFirstAdvertBeforeCreatingItsOwn) {
    Started();
    ctrler->LoadRewardVideoAd();
    ctrler->LoadRewardVideoAd();
    Frames(10);
    EXPECT_EQ(History(), (std::vector<std::string>{"create 1", "load 1", "dispose 1", "create 2", "load 2", "show 2"}));
    EXPECT_EQ(rewards, 1);
}

TEST_F(QuorvAdCtrlerTest, AReplacedAdvertsLateLoadReportDoesNotShowItsSuccessor) {
    Started();
    sdk().ScriptLoad(AdLoadOutcome{AdLoadOutcome::Kind::Loaded, 0, {}, 1});
    // The second advert must still be loading after the two frames stepped below. If it had
    // finished by then, a "show 2" in the history could not be blamed on the first advert's
    // report.
    sdk().ScriptLoad(AdLoadOutcome{AdLoadOutcome::Kind::Loaded, 0, {}, 5});
    ctrler->LoadRewardVideoAd();
    // This copy keeps the first advert alive after the controller has let go of it, so the late
    // report below still has a valid advert to pass.
    const Platform::RewardVideoAdPtr first = ctrler->_quorvRewardAd;
    ASSERT_NE(first, nullptr);
    // The report a real SDK may still deliver for the first advert after it was replaced.
    RewardVideoAdLoadListener firstListener(ctrler, first);
    ctrler->LoadRewardVideoAd();
    ASSERT_NE(ctrler->_quorvRewardAd, first);
    // Called by hand in place of the SDK. The report must be dropped because its advert is no
    // longer the one in _quorvRewardAd.
    firstListener.OnRewardVideoAdLoad(first.get());
    Frames(2);
    EXPECT_EQ(History(), (std::vector<std::string>{"create 1", "load 1", "dispose 1", "create 2", "load 2"}));
    // The second advert is shown once it has loaded itself.
    Frames(10);
    EXPECT_EQ(History().back(), "show 2");
    EXPECT_EQ(rewards, 1);
}

// The start takes 6 frames. The load after frame 1 makes the second start call; after 4 frames
// there is still no request, and after 16 the load has gone through and been paid without another
// tap.
TEST_F(QuorvAdCtrlerTest, ALoadWhileTheSdkIsStartingWaitsForTheStartAndAsksAgain) {
    sdk().SetStartDelayFrames(6);
    ctrler->Init();
    Frames(1);
    ctrler->LoadRewardVideoAd();
    EXPECT_TRUE(ctrler->IsWaitingForStart());
    EXPECT_EQ(sdk().InitCalls().size(), 2u);
    EXPECT_TRUE(sdk().Requests().empty());
    Frames(3);
    EXPECT_TRUE(sdk().Requests().empty());
    Frames(12);
    EXPECT_FALSE(ctrler->IsWaitingForStart());
    EXPECT_TRUE(ctrler->inited);
    EXPECT_EQ(rewards, 1);
    // Both start reports came; only the first was due for the permission request.
    EXPECT_EQ(sdk().PermissionRequests(), 1);

    // Once started, Init asks nothing more of the SDK.
    ctrler->Init();
    EXPECT_EQ(sdk().InitCalls().size(), 2u);
}

// The three taps fall within 3 frames of an 8-frame start, so all of them come while the
// controller waits and together they lead to one request.
TEST_F(QuorvAdCtrlerTest, RepeatedTapsWhileTheSdkStartsShowOneVideo) {
    sdk().SetStartDelayFrames(8);
    for (int i = 0; i < 3; ++i) {
        ctrler->LoadRewardVideoAd();
        Frames(1);
    }
    Frames(20);
    EXPECT_EQ(sdk().Requests().size(), 1u);
    EXPECT_EQ(rewards, 1);
}

TEST_F(QuorvAdCtrlerTest, ALoadGivesUpQuietlyWhenTheSdkNeverStarts) {
    // A negative delay means the start report never comes, which leaves the timeout as the way out
    // of the wait.
    sdk().SetStartDelayFrames(-1);
    ctrler->startTimeout = 1.0f;
    ctrler->LoadRewardVideoAd();
    // 30 frames are half a second, inside the one-second limit. The next 40 bring the total to 70
    // frames, about 1.17 seconds, which is past it.
    Frames(30);
    EXPECT_TRUE(ctrler->IsWaitingForStart());
    Frames(40);
    EXPECT_FALSE(ctrler->IsWaitingForStart());
    EXPECT_TRUE(sdk().Requests().empty());
    EXPECT_FALSE(sdk().Screen().IsOpen());
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(LogMentions("has not started in time"));
}

TEST_F(QuorvAdCtrlerTest, AScreenLeftWhileWaitingOrShowingHearsNothingMore) {
    // Waiting for a slow start when the screen goes: the load and the start report end with it.
    sdk().SetStartDelayFrames(10);
    ctrler->LoadRewardVideoAd();
    Frames(2);
    Platform::Destroy(ctrler->GetGameObject());
    Frames(20);
    EXPECT_TRUE(sdk().IsStarted());
    EXPECT_TRUE(sdk().Requests().empty());
    // A new player's date would have made the request due, so 0 shows that the destroyed
    // controller did not handle the start report.
    EXPECT_EQ(sdk().PermissionRequests(), 0);

    // Showing when the screen goes: its advert is disposed and nobody is paid.
    QuorvAdCtrler* next = NewCtrler("NextScreen");
    next->RewardMethod = [this] { ++rewards; };
    // The second Show puts Reward and Close further back, so the screen can be destroyed after
    // "show 1" and before the payment.
    sdk().ScriptShow({AdEvent::Of(Type::Show), AdEvent::Of(Type::Show), AdEvent::Reward(), AdEvent::Of(Type::Close)});
    next->LoadRewardVideoAd();
    Frames(4);
    ASSERT_EQ(History().back(), "show 1");
    Platform::Destroy(next->GetGameObject());
    Frames(10);
    EXPECT_EQ(History().back(), "dispose 1");
    EXPECT_EQ(rewards, 0);
}

TEST_F(QuorvAdCtrlerTest, EveryScreenAsksTheSdkToStartAndGetsItsOwnReport) {
    Started();
    Platform::Destroy(ctrler->GetGameObject());
    Frames(1);
    // The next screen's controller starts again; the SDK, already up, answers it too.
    QuorvAdCtrler* next = NewCtrler("NextScreen");
    EXPECT_FALSE(next->inited);
    next->Init();
    next->Init();
    Frames(2);
    EXPECT_TRUE(next->inited);
    // One call comes from Started and two from the new controller: inited stays false until its
    // report arrives, so its second Init asks again.
    EXPECT_EQ(sdk().InitCalls().size(), 3u);
}

// Dates are compared as plain yyyymmdd numbers, and a request is due when today is at least the
// stored number plus 2. From 20240301, 20240302 is too early and 20240303 is due. Across a month
// end the numbers jump: 20240201 is 70 above 20240131, so one day is enough.
TEST_F(QuorvAdCtrlerTest, PermissionsAreRequestedAtMostEveryTwoDateNumbers) {
    struct Case {
        const char* name;
        uint32_t stored;
        DateTime today;
        bool requested;
        uint32_t after;
    };
    const Case cases[] = {
        {"new player", 0, {2024, 3, 5, 9, 0, 0}, true, 20240305},
        {"the next day", 20240301, {2024, 3, 2, 9, 0, 0}, false, 20240301},
        {"two days later", 20240301, {2024, 3, 3, 9, 0, 0}, true, 20240303},
        {"the same day", 20240303, {2024, 3, 3, 23, 59, 59}, false, 20240303},
        {"over the month end, one day later", 20240131, {2024, 2, 1, 0, 0, 1}, true, 20240201},
        {"over the year end", 20241231, {2025, 1, 1, 0, 0, 0}, true, 20250101},
        {"a clock set back", 20240310, {2024, 3, 5, 9, 0, 0}, false, 20240310},
        {"an edited record at the top", UINT32_MAX - 1, {2024, 3, 5, 9, 0, 0}, false, UINT32_MAX - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own request count and player record, so the app is reset before the
        // stored date and clock are set.
        Platform::App::ResetForTesting();
        Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
        GameParameter::Instance().playerData.set_api_call_date(c.stored);
        // Saved up front so that SavedRecord has a file to read even in the cases where no request
        // is made.
        UserManager::Instance().SaveUser();
        Platform::Clock::SetFake(c.today);
        QuorvAdCtrler* screen = NewCtrler("Screen");
        screen->Init();
        Frames(2);
        ASSERT_TRUE(screen->inited);
        EXPECT_EQ(sdk().PermissionRequests(), c.requested ? 1 : 0);
        EXPECT_EQ(GameParameter::Instance().playerData.api_call_date(), c.after);
        // Memory and disk are both checked: the new date has to be saved along with the request,
        // or a restart would ask again.
        EXPECT_EQ(SavedRecord().api_call_date(), c.after);
    }
}

// With 20240304 stored, the next request is due from 20240306. One second before midnight the
// number is still 20240305; two seconds later the date has changed and the request goes out.
TEST_F(QuorvAdCtrlerTest, TheDateRuleFollowsTheLocalDateAcrossMidnight) {
    GameParameter::Instance().playerData.set_api_call_date(20240304);
    Platform::Clock::SetFake(DateTime{2024, 3, 5, 23, 59, 59});
    ctrler->Init();
    Frames(2);
    EXPECT_EQ(sdk().PermissionRequests(), 0);

    // Just after midnight the next screen's start report is due.
    Platform::Clock::SetFake(DateTime{2024, 3, 6, 0, 0, 1});
    QuorvAdCtrler* next = NewCtrler("NextScreen");
    next->Init();
    Frames(2);
    EXPECT_EQ(sdk().PermissionRequests(), 1);
    EXPECT_EQ(SavedRecord().api_call_date(), 20240306u);

    // And not again on the same date.
    QuorvAdCtrler* third = NewCtrler("ThirdScreen");
    third->Init();
    Frames(2);
    EXPECT_EQ(sdk().PermissionRequests(), 1);
}

TEST_F(QuorvAdCtrlerTest, TheSdkStartsWithTheConfiguredSettingsAndTheKeyStaysOutOfTheLog) {
    // Makes the upload from OnClickUserActionButton fail, so that the failure line is also among
    // the log lines searched for the key.
    sdk().ScriptUpload(false, 7, "bad action");
    ctrler->Init();
    Frames(2);
    ctrler->LoadRewardVideoAd();
    Frames(10);
    ctrler->OnClickUserActionButton();
    Frames(2);

    ASSERT_FALSE(sdk().InitCalls().empty());
    const Platform::AdSdk::InitRecord& start = sdk().InitCalls()[0];
    EXPECT_EQ(start.settings.mediaId, "5090001");
    EXPECT_EQ(start.settings.mediaName, "Velmont");
    EXPECT_EQ(start.settings.mediaKey, kMediaKey);
    // The version and the debug flag do not come from the configuration file, unlike the other
    // settings checked here.
    EXPECT_EQ(start.settings.mediaVersion, "1");
    EXPECT_EQ(start.settings.channel, "desktop");
    EXPECT_EQ(start.settings.clientId, "qwertyuiopasdfghjk");
    EXPECT_FALSE(start.settings.debugLog);
    ASSERT_NE(start.privacy, nullptr);
    EXPECT_FALSE(start.privacy->CanUseLocation());
    EXPECT_FALSE(start.privacy->Location().has_value());
    EXPECT_TRUE(start.privacy->CanUsePhoneState());
    EXPECT_EQ(start.privacy->DevImei(), "");
    EXPECT_TRUE(start.privacy->CanUseWifiState());
    EXPECT_TRUE(start.privacy->CanWriteExternal());
    EXPECT_FALSE(start.privacy->DevOaid().has_value());
    EXPECT_TRUE(start.privacy->AlistAvailable());
    EXPECT_TRUE(start.privacy->CanUseAndroidId());
    EXPECT_FALSE(start.privacy->CustomerData().has_value());

    EXPECT_TRUE(Logged(Platform::Log::Level::Info, "上报失败 code: 7 message: bad action"));
    // Without any captured lines the search for the key would pass while proving nothing.
    EXPECT_FALSE(lines.empty());
    // Searching for the first 16 characters also catches a key that was logged cut short.
    EXPECT_FALSE(LogMentions(kMediaKey.substr(0, 16)));
    // The data layer logs through its own sink, so its lines are searched separately from those of
    // Platform::Log.
    for (const std::string& line : dataEnv.LogLines()) EXPECT_EQ(line.find(kMediaKey.substr(0, 16)), std::string::npos);

    // A broken file (the key given twice) is reported by line, never by value.
    WriteConfig(ConfigText("ad.media_key=" + kMediaKey + "\nad.media_key=" + kMediaKey + "\n"));
    QuorvAdCtrler* next = NewCtrler("NextScreen");
    next->Init();
    Frames(2);
    EXPECT_TRUE(LogMentions("services configuration ignored"));
    EXPECT_FALSE(LogMentions(kMediaKey.substr(0, 16)));
    // An ignored configuration does not stop the start report from reaching the controller.
    EXPECT_TRUE(next->inited);
}

TEST_F(QuorvAdCtrlerTest, UserActionsReportTimeAmountAndWinStatus) {
    // The last three digits are milliseconds, so a time cut to whole seconds would fail the
    // comparison below.
    Platform::Clock::SetFakeUtcMillis(1709640000123);
    Started();
    ctrler->OnClickUserActionButton();
    Frames(2);
    ASSERT_EQ(sdk().Uploads().size(), 1u);
    const auto& actions = sdk().Uploads()[0];
    ASSERT_EQ(actions.size(), 3u);
    // The entries follow their index: types 0, 1 and 2 carry amounts 0, 1000 and 2000, and type 1
    // alone has the win status set.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i].actionType, i);
        EXPECT_EQ(actions[i].actionTime, 1709640000123);
        EXPECT_EQ(actions[i].amount, i * 1000);
        EXPECT_EQ(actions[i].winStatus, i == 1 ? 1 : 0);
    }
    EXPECT_TRUE(Logged(Platform::Log::Level::Info, "上报成功"));
}

// A screen's reward callback that counts the advert toward the wardrobe, as the wardrobe and the
// battlefield offers do: one video, one count, in the save file.
TEST_F(QuorvAdCtrlerTest, ACountedAdvertReachesTheWardrobeRecordOnce) {
    ctrler->RewardMethod = [this] {
        ++rewards;
        GameParameter::Instance().GetAdPoint();
    };
    sdk().ScriptShow({AdEvent::Reward(), AdEvent::Of(Type::Close), AdEvent::Of(Type::Close)});
    ctrler->LoadRewardVideoAd();
    Frames(12);
    ctrler->LoadRewardVideoAd();
    Frames(12);
    EXPECT_EQ(rewards, 2);
    const proto::UserData saved = SavedRecord();
    // Two counted adverts leave level 1, one skin point and 1 experience in the record, so the
    // experience does not simply equal the number of videos.
    EXPECT_EQ(saved.ad_lv(), 1u);
    EXPECT_EQ(saved.skin_point(), 1u);
    EXPECT_EQ(saved.ad_exp(), 1u);
}

// The desktop game: the simulated advert screen is what the player sees and taps.
class QuorvAdCtrlerDesktopTest : public QuorvAdCtrlerTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first, since it initialises the app before the SDK is
        // switched to desktop mode.
        QuorvAdCtrlerTest::SetUp();
        sdk().SetDesktopMode(true);
    }
    static void TapClose() {
        Platform::GameObject* close = AdSdk::Instance().Screen().View()->Find("Backdrop/Close");
        ASSERT_NE(close, nullptr);
        // The button's corners are taken in world space, so the tap lands on its centre wherever
        // the layout puts it.
        const Platform::RectF box = close->GetRect().WorldCorners().Bounds();
        const Platform::Vec2 at{box.x + box.width / 2, box.y + box.height / 2};
        Platform::Input::InjectDown(at);
        // A frame passes between press and release so that the app sees them as two separate input
        // states, and one more lets it handle the release.
        Frames(1);
        Platform::Input::InjectUp(at);
        Frames(1);
    }
};

TEST_F(QuorvAdCtrlerDesktopTest, ThePlayerWatchesTheCountdownAndClosesForTheReward) {
    ctrler->LoadRewardVideoAd();
    Frames(8);
    ASSERT_TRUE(sdk().Screen().IsOpen());
    ASSERT_NE(sdk().Screen().View(), nullptr);
    Frames(60);
    // On screen: the dark panel over everything, the light close button in its corner.
    const std::filesystem::path shot = dataEnv.DataDir() / "advert.png";
    Platform::App::SaveFramePNG(shot, 0.25f);
    // The picture gets the same scale as the saved frame, so the areas below can be given in
    // unscaled units.
    const PlatformTest::Picture picture(shot, 0.25f);
    ASSERT_TRUE(picture.Loaded());
    const Platform::RectF closeBox =
        sdk().Screen().View()->Find("Backdrop/Close")->GetRect().WorldCorners().Bounds();
    const auto light = [](Platform::Color iColor) { return iColor.r > 0.7f && iColor.g > 0.7f; };
    const auto dark = [](Platform::Color iColor) { return iColor.r < 0.15f && iColor.g < 0.15f && iColor.b < 0.15f; };
    const Platform::RectF corner{closeBox.x + 10, closeBox.y + 10, 30, 30};
    // The second count accepts any colour and so gives the number of pixels in the area; equality
    // means that all of them are light.
    EXPECT_EQ(picture.Count(corner, light), picture.Count(corner, [](Platform::Color) { return true; }));
    const Platform::RectF lowerHalf{0, 0, 1080, 900};
    EXPECT_EQ(picture.Count(lowerHalf, dark), picture.Count(lowerHalf, [](Platform::Color) { return true; }));
    // About 3.5 seconds have now passed since the screen was found open, enough for the countdown
    // to end.
    Frames(150);
    EXPECT_TRUE(sdk().Screen().Rewarded());
    EXPECT_EQ(rewards, 0);  // not before the close
    TapClose();
    Frames(3);
    EXPECT_FALSE(sdk().Screen().IsOpen());
    EXPECT_EQ(rewards, 1);
}

// The tap comes about one second after the screen was found open, while the countdown still runs.
// The screen closes all the same, but no reward has been earned for the Close to pay.
TEST_F(QuorvAdCtrlerDesktopTest, ClosingBeforeTheCountdownEndsPaysNothing) {
    ctrler->LoadRewardVideoAd();
    Frames(8);
    ASSERT_TRUE(sdk().Screen().IsOpen());
    Frames(60);
    TapClose();
    Frames(3);
    EXPECT_FALSE(sdk().Screen().IsOpen());
    EXPECT_EQ(rewards, 0);
}

TEST_F(QuorvAdCtrlerDesktopTest, LayoutFilesNameTheControllerAndButtonsCallItsMethods) {
    // Registers the component types by name, which the layout text relies on to create a
    // QuorvAdCtrler.
    Velmont::CmnFuncForUI::RegisterComponentTypes();
    const auto doc = Platform::Layout::LoadText(
        "root:\n"
        "  name: AdHolder\n"
        "  components:\n"
        "    - QuorvAdCtrler: {startTimeout: 12}\n",
        "Prefabs/Test/AdHolder");
    Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
    canvas->AddComponent<Platform::Canvas>();
    canvas->AddComponent<Platform::CanvasScaler>();
    Platform::GameObject* copy = Platform::Layout::Instantiate(*doc, canvas);
    ASSERT_NE(copy, nullptr);
    QuorvAdCtrler* loaded = copy->GetComponent<QuorvAdCtrler>();
    ASSERT_NE(loaded, nullptr);
    // The value 12 from the layout has to reach the component's field, replacing its default.
    EXPECT_FLOAT_EQ(loaded->startTimeout, 12.0f);
    loaded->RewardMethod = [this] { ++rewards; };
    // Calls the method by its name in text, as a button set up in a layout does, so renaming the
    // method would break this path without a compile error.
    loaded->CallMethod("LoadRewardVideoAd");
    Frames(8);
    EXPECT_TRUE(sdk().Screen().IsOpen());
}

}  // namespace
}  // namespace UITest
