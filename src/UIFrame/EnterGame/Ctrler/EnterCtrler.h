#pragma once

// The start-up scene: the partner studio's logo and then the maker's fade in and out, then the
// login panel fades in, with the privacy notice until the player has accepted it once. The
// accepted notice starts the store's SDK and registers the compliance callback; the login
// button checks the player's account (logging in when nobody is) and starts the compliance
// service, whose answer decides: a pass loads the main menu, refusals and network failures show
// a fixed text, a request to check again runs the check again.
//
// One check at a time: presses while a check runs or before the SDK has started do nothing,
// and once the main menu is requested no answer does anything more. The compliance callback
// ends with the controller.

#include <string>
#include <string_view>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Task.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

class EnterCtrler : public Platform::Component {
public:
    // Where the login chain is.
    enum class LoginState {
        Idle,      // the login button may be pressed
        Checking,  // the account is being read or the player logs in
        Awaiting,  // the compliance service was started and its answer is awaited
        Entering,  // the main menu was requested
    };

    // The maker's logo.
    Platform::Handle<Platform::Image> LogoVX;
    // The partner studio's logo.
    Platform::Handle<Platform::Image> LogoZorbel;
    // The login panel, with the login button and Info.
    Platform::Handle<Platform::CanvasGroup> loginPanel;
    // The privacy notice, with its accept and decline buttons.
    Platform::Handle<Platform::GameObject> policyWindow;
    // The login panel's message line.
    Platform::Handle<Platform::Text> Info;

    // Phase flags of the logo sequence: the partner logo shows, then (after the pause) the maker's.
    bool showZorbel = true;
    bool showVX = false;
    // The pause counter, seconds.
    float intervalTime = 0.0f;
    // The pause between the logos, seconds.
    float checkTime = 0.3f;
    // Alpha per second of a logo fading in; logos fade out and the panel fades in three times as fast.
    float showSpeed = 0.3f;

    static constexpr const char* LoginScope = "public_profile";
    static constexpr const char* RefusalText = "根据防沉迷规定，该帐号当前无法进行游戏";
    static constexpr const char* NetworkText = "数据请求失败或网络异常，请稍后再试";
    static constexpr const char* LoginFailedText = "登录失败，请联系开发者: ";
    static constexpr const char* UserCheckFailedLog = "获取用户信息失败 ";
    // Seconds a refusal or network text floats.
    static constexpr float InfoTime = 2.0f;
    static constexpr float QuitDelay = 0.5f;

    // Starts the store's SDK with the compliance option (switch-account offer and age-range mode
    // on) and registers the compliance callback.
    void QuorvSDKInit();
    // The notice's accept button: saves the acceptance, hides the notice, starts the SDK.
    void PolicyAccept();
    // The notice's decline button: the game quits half a second later.
    void QuitGame();
    void ExecuteQuit();
    // The login button.
    void QuorvLogin();
    // Logs the current account out of the login service.
    void ClearLogInfo();
    // Loads the main menu, once.
    void EnterGame();
    // The compliance service's answer.
    void OnComplianceResult(int iCode, const std::string& iMessage);

    LoginState State() const { return loginState; }
    // The logo sequence and the panel's fade are over.
    bool SequenceDone() const { return !Enabled(); }

    static void Fields(Platform::Layout::FieldList<EnterCtrler>& f) {
        f.Bind("LogoVX", &EnterCtrler::LogoVX)
            .Bind("LogoZorbel", &EnterCtrler::LogoZorbel)
            .Bind("loginPanel", &EnterCtrler::loginPanel)
            .Bind("policyWindow", &EnterCtrler::policyWindow)
            .Bind("Info", &EnterCtrler::Info)
            .Bind("checkTime", &EnterCtrler::checkTime)
            .Bind("showSpeed", &EnterCtrler::showSpeed)
            .Method("PolicyAccept", &EnterCtrler::PolicyAccept)
            .Method("QuitGame", &EnterCtrler::QuitGame)
            .Method("ExecuteQuit", &EnterCtrler::ExecuteQuit)
            .Method("QuorvLogin", &EnterCtrler::QuorvLogin)
            .Method("ClearLogInfo", &EnterCtrler::ClearLogInfo)
            .Method("EnterGame", &EnterCtrler::EnterGame);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Reads the current account; with one, starts the compliance service, otherwise logs in.
    Platform::Task CheckQuorvUser();
    // Logs in with the scope and starts the compliance service with the new account.
    Platform::Task ExecuteQuorvLogin();
    // Starts the compliance service; its answer comes through OnComplianceResult.
    void StartCompliance(const std::string& iUnionId);
    void LogCheckFailure(std::string_view iMessage);
    // A floating text at the screen's centre for InfoTime seconds.
    void ShowInfo(const std::string& iText);
    // One step of a logo's fade in and out; true once it is out.
    bool FadeLogo(Platform::Image* iLogo, float iDelta);

    LoginState loginState = LoginState::Idle;
    // The logo of the current phase is fading in (else out).
    bool logoRising = true;
    bool logosDone = false;
    // This controller registered the compliance callback.
    bool callbackSet = false;
};
