/*
 * Checks the login and compliance services against scripted outcomes, with answers delivered by
 * draining the main-thread queue. Login calls return a task that is not ready until a frame has
 * passed, and its Value either gives the result or throws the stored error. Compliance has no
 * task: Startup queues a code, which later reaches the one callback that is set. Both services
 * need the store to be started first, but they refuse in different ways, Login through its task
 * and Compliance by throwing from the call.
 */
#include "ServiceTestSupport.h"

#include "Platform/Services/Compliance.h"
#include "Platform/Services/Login.h"
#include "Platform/Services/ServiceError.h"

#include <utility>

namespace Platform {
namespace {

using Testing::ServicesTest;
using Account = Login::Account;

// The store is left unstarted on purpose, as the first test needs it that way; the others call
// StartStore themselves.
class LoginTest : public ServicesTest {};

TEST_F(LoginTest, CallsBeforeTheStoreStartsFailOnTheMainLoop) {
    auto current = Login::Instance().CurrentAccount();
    auto login = Login::Instance().LogIn({"public_profile"});
    EXPECT_FALSE(current.IsReady());
    EXPECT_FALSE(login.IsReady());
    Frames();
    ASSERT_TRUE(current.IsReady());
    // The error travels inside the task, so neither call above throws; it comes out only when the
    // value is read.
    EXPECT_THROW(current.Value(), ServiceError);
    EXPECT_THROW(login.Value(), ServiceError);
}

TEST_F(LoginTest, CurrentAccountAnswersAFrameLater) {
    StartStore();
    auto none = Login::Instance().CurrentAccount();
    Frames();
    ASSERT_TRUE(none.IsReady());
    // Having no account is a normal answer, an empty optional, and not an error.
    EXPECT_FALSE(none.Value().has_value());

    Login::Instance().SetCurrentAccount(Account{"u1", "o1"});
    auto some = Login::Instance().CurrentAccount();
    EXPECT_FALSE(some.IsReady());
    Frames();
    EXPECT_EQ(some.Value(), (Account{"u1", "o1"}));
    EXPECT_EQ(Login::Instance().CurrentAccountCalls(), 2);
}

TEST_F(LoginTest, ScriptedCurrentAccountFailureRejectsOnce) {
    StartStore();
    Login::Instance().ScriptCurrentAccountFailure("token expired");
    auto failed = Login::Instance().CurrentAccount();
    // Asked before the first answer is delivered, so the failure has to belong to the call that
    // took it and not to whatever runs in that frame.
    auto next = Login::Instance().CurrentAccount();
    Frames();
    try {
        failed.Value();
        FAIL() << "no error";
    } catch (const ServiceError& e) {
        EXPECT_STREQ(e.what(), "token expired");
    }
    EXPECT_NO_THROW(next.Value());
}

TEST_F(LoginTest, LogInOutcomes) {
    StartStore();
    Login& login = Login::Instance();
    // Scripts queue up and are used one per LogIn, in this order. The fourth call below finds the
    // queue empty and gets the default account.
    login.ScriptLogIn(Login::Failure("no network"));
    login.ScriptLogIn(Login::Cancelled());
    login.ScriptLogIn(Login::Success(Account{"u9", "o9"}));

    auto failure = login.LogIn({"public_profile"});
    Frames();
    // A failed or cancelled login is a value with a status; it does not throw the way a missing
    // store does.
    EXPECT_EQ(failure.Value().status, Login::Result::Status::Failure);
    EXPECT_EQ(failure.Value().message, "no network");
    EXPECT_FALSE(login.PeekCurrentAccount().has_value());

    auto cancelled = login.LogIn({"public_profile"});
    Frames();
    EXPECT_EQ(cancelled.Value().status, Login::Result::Status::Cancelled);

    auto success = login.LogIn({"public_profile"});
    EXPECT_FALSE(login.PeekCurrentAccount().has_value()) << "the account is set on the main loop, not in the call";
    Frames();
    EXPECT_EQ(success.Value().account, (Account{"u9", "o9"}));
    EXPECT_EQ(login.PeekCurrentAccount(), (Account{"u9", "o9"}));

    // Without a script: the configured local account.
    login.SetDefaultAccount(Account{"local", "l"});
    auto unscripted = login.LogIn({"public_profile"});
    Frames();
    EXPECT_EQ(unscripted.Value().account, (Account{"local", "l"}));

    EXPECT_EQ(login.LogInCalls(), 4);
    EXPECT_EQ(login.Scopes().at(0), (std::vector<std::string>{"public_profile"}));
    login.LogOut();
    EXPECT_FALSE(login.PeekCurrentAccount().has_value());
    EXPECT_EQ(login.LogOutCalls(), 1);
}

class ComplianceTest : public ServicesTest {
protected:
    // The base set-up resets the services, so the store start and the callback must come after it
    // or they would be wiped.
    void SetUp() override {
        ServicesTest::SetUp();
        StartStore();
        Compliance::Instance().SetCallback(
            [this](int iCode, const std::string& iMessage) { answers.emplace_back(iCode, iMessage); });
    }
    std::vector<std::pair<int, std::string>> answers;
};

TEST_F(ComplianceTest, StartupBeforeTheStoreStartsThrows) {
    // Undoes the store start made in SetUp.
    StoreSdk::ResetAllServices();
    EXPECT_THROW(Compliance::Instance().Startup("u1"), ServiceError);
}

// Every code the game reacts to, plus one it ignores, comes back unchanged a frame later.
class ComplianceCodeTest : public ComplianceTest, public ::testing::WithParamInterface<int> {};

// The value 4242 is in the list to show that a code without a named constant passes through
// unfiltered.
TEST_P(ComplianceCodeTest, DeliversTheScriptedCodeAfterAFrame) {
    Compliance::Instance().ScriptCode(GetParam(), "why");
    Compliance::Instance().Startup("union-7");
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    Frames();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, GetParam());
    EXPECT_EQ(answers[0].second, "why");
    EXPECT_EQ(Compliance::Instance().StartupIds(), (std::vector<std::string>{"union-7"}));
}

INSTANTIATE_TEST_SUITE_P(Codes, ComplianceCodeTest,
                         ::testing::Values(Compliance::kPass, Compliance::kRefusedPlayTime, Compliance::kRefusedCurfew,
                                           Compliance::kRefusedUnverified, Compliance::kNetworkError,
                                           Compliance::kSwitchAccount, 4242));

TEST_F(ComplianceTest, WithoutAScriptThePlayerPasses) {
    Compliance::Instance().Startup("u");
    Frames();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, Compliance::kPass);
}

TEST_F(ComplianceTest, SwitchAccountThenPassOverTwoStartups) {
    // The first Startup takes the switch code and the second takes the pass.
    Compliance::Instance().ScriptCode(Compliance::kSwitchAccount);
    Compliance::Instance().ScriptCode(Compliance::kPass);
    // The game checks the user again on 9002, which starts the service up again.
    Compliance::Instance().SetCallback([this](int iCode, const std::string& iMessage) {
        answers.emplace_back(iCode, iMessage);
        if (iCode == Compliance::kSwitchAccount) {
            // Called from inside a delivery, so the service must accept a new request while it is
            // still handing out a code. The second answer is queued in turn, which is why two
            // frames are run.
            Compliance::Instance().Startup("u2");
        }
    });
    Compliance::Instance().Startup("u1");
    Frames(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, Compliance::kSwitchAccount);
    EXPECT_EQ(answers[1].first, Compliance::kPass);
    EXPECT_EQ(Compliance::Instance().StartupIds(), (std::vector<std::string>{"u1", "u2"}));
}

TEST_F(ComplianceTest, DelayInFrames) {
    Compliance::Instance().SetDelayFrames(3);
    Compliance::Instance().Startup("u");
    Frames(2);
    EXPECT_TRUE(answers.empty());
    Frames();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ComplianceTest, LateCodeAfterTheCallbackIsClearedIsDropped) {
    // Deliver queues a code without any Startup. The callback is looked up when the code is handed
    // out, so clearing it in between drops the code.
    Compliance::Instance().Deliver(Compliance::kRefusedPlayTime, "time is up");
    Compliance::Instance().ClearCallback();
    Frames();
    EXPECT_TRUE(answers.empty());
}

TEST_F(ComplianceTest, AThrowingCallbackIsLoggedAndTheQueueGoesOn) {
    // Both codes run in the same drain. Finding two log lines with the message shows that the
    // first exception neither escaped nor kept the second code from its callback.
    Compliance::Instance().SetCallback([](int, const std::string&) { throw std::runtime_error("boom"); });
    Compliance::Instance().Deliver(1030);
    Compliance::Instance().Deliver(500);
    EXPECT_NO_THROW(Frames());
    int failures = 0;
    for (const std::string& line : logLines) {
        failures += line.find("boom") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failures, 2);
}

}  // namespace
}  // namespace Platform
