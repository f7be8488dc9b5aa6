/*
 * Runs the login, compliance and advert services inside the real frame loop, where coroutines
 * resume and time advances. StartupFlow is a component that chains account lookup, login and
 * compliance start, and notes each stage in its steps list. The compliance callback adds its codes
 * to that same list, so one comparison covers the whole chain. The last test lets the frame loop
 * run the simulated advert's countdown instead of ticking it by hand.
 */
#include "Core/HeadlessFixture.h"
#include "Platform/Core/Time.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/Services/Compliance.h"
#include "Platform/Services/Login.h"
#include "Platform/Services/SimulatedAdScreen.h"
#include "Platform/Services/StoreSdk.h"

#include <string>
#include <vector>

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;

// A start-up controller of the kind the game has: look for an account, log in when there is
// none, then start the compliance check; every step resumes on the main loop.
class StartupFlow : public Component {
public:
    // Some entries end in the frame number, which lets a test check when the chain resumed as well
    // as in what order.
    std::vector<std::string> steps;

    Task CheckUser() {
        // Covers the awaits as well as Startup, so an error from either service ends the chain as
        // a single step entry.
        try {
            std::optional<Login::Account> account = co_await Login::Instance().CurrentAccount();
            steps.push_back("current@" + std::to_string(Time::FrameCount()));
            if (!account) {
                std::vector<std::string> scopes{"public_profile"};
                Login::Result result = co_await Login::Instance().LogIn(std::move(scopes));
                steps.push_back("login@" + std::to_string(Time::FrameCount()));
                if (result.status != Login::Result::Status::Success) {
                    steps.push_back(result.status == Login::Result::Status::Cancelled ? "cancelled" : "failed");
                    co_return;
                }
                // The account is asked for again instead of being taken from the login result, so
                // a first start makes two account queries and spends one more frame.
                account = co_await Login::Instance().CurrentAccount();
            }
            Compliance::Instance().Startup(account->unionId);
            steps.push_back("startup " + account->unionId);
        } catch (const std::exception& e) {
            steps.push_back(std::string("error: ") + e.what());
        }
    }
};

class ServiceFlowTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Must come before the callback is set, since a reset afterwards would clear the services
        // again.
        StoreSdk::ResetAllServices();
        flow = GameObject::Create("EnterCtrler")->AddComponent<StartupFlow>();
        Compliance::Instance().SetCallback([this](int iCode, const std::string&) {
            flow->steps.push_back("code " + std::to_string(iCode) + "@" + std::to_string(Time::FrameCount()));
        });
    }
    void TearDown() override {
        // The services go first, because the callback uses the flow component, which belongs to
        // the scene the base class tears down.
        StoreSdk::ResetAllServices();
        HeadlessFixture::TearDown();
    }
    StartupFlow* flow = nullptr;
};

TEST_F(ServiceFlowTest, FirstStartLogsInThenPassesCompliance) {
    StoreSdk::Instance().Init({}, {StoreSdk::ComplianceOptions{true, true}});
    Login::Instance().ScriptLogIn(Login::Success({"union-1", "open-1"}));
    Frames(1);
    flow->StartTask(flow->CheckUser());
    // The lookup resumes in frame 2 and the login in frame 3. The second lookup resumes in frame 4
    // and calls Startup, and the code follows in frame 5.
    Frames(8);
    // Asked between frames 1 and 2: each answer resumes the chain in the following frame.
    EXPECT_EQ(flow->steps,
              (std::vector<std::string>{"current@2", "login@3", "startup union-1", "code 500@5"}));
    EXPECT_EQ(Login::Instance().Scopes().at(0), (std::vector<std::string>{"public_profile"}));
    EXPECT_EQ(Login::Instance().CurrentAccountCalls(), 2);
}

TEST_F(ServiceFlowTest, AnAccountAlreadyThereSkipsTheLogin) {
    StoreSdk::Instance().Init({}, {});
    Login::Instance().SetCurrentAccount(Login::Account{"union-2", "open-2"});
    Compliance::Instance().ScriptCode(Compliance::kRefusedCurfew);
    flow->StartTask(flow->CheckUser());
    Frames(6);
    ASSERT_EQ(flow->steps.size(), 3u) << ::testing::PrintToString(flow->steps);
    EXPECT_EQ(flow->steps[1], "startup union-2");
    // Only the code is compared, as "code 1050" is nine characters long; the frame number after it
    // is left open.
    EXPECT_EQ(flow->steps[2].substr(0, 9), "code 1050");
    EXPECT_EQ(Login::Instance().LogInCalls(), 0);
}

TEST_F(ServiceFlowTest, ACancelledLoginStopsAndAStoreThatIsNotStartedFails) {
    StoreSdk::Instance().Init({}, {});
    Login::Instance().ScriptLogIn(Login::Cancelled());
    flow->StartTask(flow->CheckUser());
    Frames(6);
    EXPECT_EQ(flow->steps.back(), "cancelled");

    StoreSdk::ResetAllServices();
    flow->steps.clear();
    flow->StartTask(flow->CheckUser());
    Frames(4);
    // One step means the failed account lookup ended the chain before a login was tried.
    ASSERT_EQ(flow->steps.size(), 1u);
    EXPECT_EQ(flow->steps[0], "error: login: the store SDK is not started");
}

TEST_F(ServiceFlowTest, TheSimulatedAdvertRunsOnRealTimeAndIsShownAboveTheScene) {
    AdSdk& sdk = AdSdk::Instance();
    sdk.SetDesktopMode(true);
    sdk.Init(AdSettings{}, nullptr, [] {});
    Frames(2);
    ASSERT_TRUE(sdk.IsStarted());
    RewardVideoAdPtr ad = sdk.CreateRewardVideoAd(AdRequest{"s", "Marrowgate_1", 9});
    ad->Load();
    Frames(3);
    ASSERT_TRUE(ad->IsLoaded());
    Time::SetTimeScale(0.0f);  // a paused game does not pause the advert
    ad->Show();
    Frames(1);
    ASSERT_NE(sdk.Screen().View(), nullptr);
    // With the frame above, 61 frames are still short of the watch time; the 125 that follow carry
    // the countdown past its end. Were it driven by scaled time, it would never finish at scale
    // zero.
    Frames(60);
    EXPECT_FALSE(sdk.Screen().Rewarded());
    Frames(125);
    EXPECT_TRUE(sdk.Screen().Rewarded());
    sdk.Screen().Close();
    Frames(2);
    EXPECT_FALSE(sdk.Screen().IsOpen());
    EXPECT_FALSE(ad->IsShowing());
}

}  // namespace
}  // namespace Platform
