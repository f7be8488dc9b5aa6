// The compliance service's answers to a login: refusals and the network failure float their
// fixed texts at the screen's centre for 2 s and leave the player on the login panel, an unknown
// code does nothing, a request to check again runs the check again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnterFixture.h"
#include "Platform/UI/Text.h"

namespace EnterTest {
namespace {

using Platform::Compliance;
using Platform::Login;

class EnterComplianceTest : public EnterFixture {
protected:
    void SetUp() override {
        EnterFixture::SetUp();
        SeedSave(true);
        StartScene();
        RunSequence();
    }
    Platform::GameObject* FirstInfo() const { return ctrlerObject->Find("SimpleInfo"); }
};

TEST_F(EnterComplianceTest, RefusalsAndNetworkFailureShowTheirTextAndTheButtonWorksAgain) {
    struct Case {
        int code;
        const char* text;  // nullptr: nothing shown
    };
    const std::vector<Case> cases{
        {1030, "根据防沉迷规定，该帐号当前无法进行游戏"},
        {1050, "根据防沉迷规定，该帐号当前无法进行游戏"},
        {1100, "根据防沉迷规定，该帐号当前无法进行游戏"},
        {1200, "数据请求失败或网络异常，请稍后再试"},
        {4242, nullptr},
    };
    size_t startups = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Compliance::Instance().ScriptCode(c.code);
        Tap("LoginPanel/BtnLogin");
        ++startups;
        ASSERT_TRUE(StepUntil([&] {
            return Compliance::Instance().StartupIds().size() == startups &&
                   ctrler->State() == EnterCtrler::LoginState::Idle;
        }));
        const std::vector<std::string> texts = FloatingTexts();
        if (c.text == nullptr) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts, (std::vector<std::string>{c.text}));
            // Half the 540 x 1080 screen in pixels, rising 100 px/s from there.
            const Platform::Vec3 at = FirstInfo()->GetRect().Position();
            EXPECT_FLOAT_EQ(at.x, 270.0f);
            EXPECT_GE(at.y, 540.0f);
            EXPECT_LT(at.y, 545.0f);
            EXPECT_FLOAT_EQ(FirstInfo()->GetRect().LocalScale().x, 1.0f);
            Frames(124);  // 1.94 s
            EXPECT_EQ(FloatingTexts().size(), 1u);
            Frames(6);
            EXPECT_TRUE(FloatingTexts().empty()) << "gone after 2 s";
        }
        EXPECT_FALSE(MenuRequested());
        EXPECT_EQ(Object("LoginPanel/Info")->GetComponent<Platform::Text>()->GetText(), "");
    }
}

TEST_F(EnterComplianceTest, CheckAgainRunsTheWholeCheckAgainUntilAPass) {
    Compliance::Instance().ScriptCode(Compliance::kSwitchAccount);
    Compliance::Instance().ScriptCode(Compliance::kSwitchAccount);
    Compliance::Instance().ScriptCode(Compliance::kPass);
    Tap("LoginPanel/BtnLogin");
    ASSERT_TRUE(StepUntil([this] { return MenuRequested(); }));
    // The first check logs in; each check again finds that account.
    EXPECT_EQ(Login::Instance().LogInCalls(), 1);
    EXPECT_EQ(Login::Instance().CurrentAccountCalls(), 4);
    EXPECT_EQ(Compliance::Instance().StartupIds(),
              (std::vector<std::string>{"local-union", "local-union", "local-union"}));
    EXPECT_EQ(MenuRequests(), 1);
}

TEST_F(EnterComplianceTest, ALogOutMakesTheNextLoginLogInAgain) {
    Tap("LoginPanel/BtnLogin");
    ASSERT_TRUE(StepUntil([this] { return MenuRequested(); }));
    ASSERT_TRUE(Login::Instance().PeekCurrentAccount().has_value());
    // Back to the start-up scene of the same run (the account stays logged in there).
    Platform::SceneManager::LoadScene("EnterGame");
    Frames(1);
    ctrler = GameLaunch::FindEnterCtrler();
    ASSERT_NE(ctrler, nullptr);
    ctrlerObject = Platform::Handle<Platform::GameObject>(ctrler->GetGameObject());
    Tap("LoginPanel/BtnLogOut");
    EXPECT_EQ(Login::Instance().LogOutCalls(), 1);
    EXPECT_FALSE(Login::Instance().PeekCurrentAccount().has_value());
    Tap("LoginPanel/BtnLogin");
    ASSERT_TRUE(StepUntil([this] { return MenuRequests() == 2; }));
    EXPECT_EQ(Login::Instance().LogInCalls(), 2);
}

}  // namespace
}  // namespace EnterTest
