/*
 * Runs the start-up scene on two separate tracks. Update plays the fades frame by frame, steered
 * by showZorbel, showVX and logosDone, and then disables the component. The login track is steered
 * by loginState: QuorvLogin starts CheckQuorvUser, which goes on to ExecuteQuorvLogin when there
 * is no account, and StartCompliance then waits for OnComplianceResult. QuorvSDKInit must come
 * first, from Awake or PolicyAccept, because QuorvLogin does nothing until the SDK is initialised.
 */
#include "UIFrame/EnterGame/Ctrler/EnterCtrler.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/Time.h"
#include "Platform/Services/Compliance.h"
#include "Platform/Services/Login.h"
#include "Platform/Services/StoreSdk.h"
#include "UIFrame/Common/CmnFuncForUI.h"

using Platform::Compliance;
using Platform::Login;
using Platform::StoreSdk;

void EnterCtrler::Awake() {
    if (GameParameter::Instance().playerData.accept()) QuorvSDKInit();
}

void EnterCtrler::OnDestroy() {
    // A late answer (a minor's play time running out on the menu) must not reach a scene that
    // is gone.
    if (callbackSet) Compliance::Instance().ClearCallback();
    callbackSet = false;
}

// A missing image counts as finished, so the sequence moves on without it. With showSpeed 0.3, the
// rise from alpha 0 to 1 takes about 3.3 seconds and the fall, at 0.9 per second, about 1.1.
bool EnterCtrler::FadeLogo(Platform::Image* iLogo, float iDelta) {
    if (iLogo == nullptr) return true;
    Platform::Color color = iLogo->GetColor();
    if (logoRising) {
        color.a = std::min(1.0f, color.a + showSpeed * iDelta);
        if (color.a >= 1.0f) logoRising = false;
        iLogo->SetColor(color);
        return false;
    }
    color.a = std::max(0.0f, color.a - 3.0f * showSpeed * iDelta);
    iLogo->SetColor(color);
    return color.a <= 0.0f;
}

void EnterCtrler::Update() {
    const float delta = Platform::Time::DeltaTime();
    if (showZorbel) {
        if (FadeLogo(LogoZorbel.Get(), delta)) {
            showZorbel = false;
            // Both logos share this flag and a completed fade leaves it false; without the reset
            // the second logo would start by fading out.
            logoRising = true;
        }
        return;
    }
    // showVX is false both before and after the second logo, and logosDone tells the two apart.
    // Without it the elapsed pause would set showVX again and the logo would replay.
    if (!showVX && !logosDone) {
        intervalTime += delta;
        if (intervalTime >= checkTime) showVX = true;
        return;
    }
    if (showVX) {
        if (FadeLogo(LogoVX.Get(), delta)) {
            showVX = false;
            logosDone = true;
        }
        return;
    }
    if (!GameParameter::Instance().playerData.accept()) {
        // This runs on each frame of the panel's fade, so the ActiveSelf test keeps an open notice
        // from being activated again.
        if (Platform::GameObject* notice = policyWindow.Get(); notice != nullptr && !notice->ActiveSelf()) {
            notice->SetActive(true);
        }
    }
    Platform::CanvasGroup* panel = loginPanel.Get();
    if (panel != nullptr) panel->SetAlpha(panel->Alpha() + 3.0f * showSpeed * delta);
    // Disabling ends the Update calls and is what SequenceDone reads. Without a panel this happens
    // on the first frame after the logos.
    if (panel == nullptr || panel->Alpha() >= 1.0f) SetEnabled(false);
}

void EnterCtrler::QuorvSDKInit() {
    StoreSdk::Instance().Init(StoreSdk::CoreOptions{},
                              {StoreSdk::ComplianceOptions{.switchAccount = true, .ageRange = true}});
    // The callback keeps a handle instead of a raw this, and drops the answer when the handle no
    // longer yields a controller.
    Platform::Handle<EnterCtrler> self(this);
    Compliance::Instance().SetCallback([self](int iCode, const std::string& iMessage) {
        if (EnterCtrler* ctrler = self.Get()) ctrler->OnComplianceResult(iCode, iMessage);
    });
    callbackSet = true;
}

void EnterCtrler::PolicyAccept() {
    GameParameter::Instance().playerData.set_accept(true);
    UserManager::Instance().SaveUser();
    if (Platform::GameObject* notice = policyWindow.Get()) notice->SetActive(false);
    QuorvSDKInit();
}

void EnterCtrler::QuitGame() {
    // Further presses during the delay neither restart it nor schedule a second quit.
    if (IsInvoking("ExecuteQuit")) return;
    Invoke("ExecuteQuit", QuitDelay, [this] { ExecuteQuit(); });
}

void EnterCtrler::ExecuteQuit() { Platform::App::Quit(); }

void EnterCtrler::QuorvLogin() {
    if (loginState != LoginState::Idle) return;
    // Before the notice is accepted there is no SDK to log in with.
    if (!StoreSdk::Instance().IsInited()) return;
    // Set before the task starts, so that a second press finds the state busy and returns.
    loginState = LoginState::Checking;
    StartTask(CheckQuorvUser());
}

void EnterCtrler::ClearLogInfo() { Login::Instance().LogOut(); }

void EnterCtrler::EnterGame() {
    if (loginState == LoginState::Entering) return;
    loginState = LoginState::Entering;
    try {
        Platform::SceneManager::LoadScene(Velmont::CmnFuncForUI::MainScene);
    } catch (const std::exception& e) {
        // Nothing to go to: the player stays here and may try again.
        Platform::Log::Error(std::string("EnterCtrler: the main menu cannot be loaded: ") + e.what());
        loginState = LoginState::Idle;
    }
}

Platform::Task EnterCtrler::CheckQuorvUser() {
    std::optional<Login::Account> account;
    try {
        account = co_await Login::Instance().CurrentAccount();
        // Kept inside the try so that an exception from the compliance start-up also reaches
        // LogCheckFailure, which makes the login button usable again.
        if (account) StartCompliance(account->unionId);
    } catch (const std::exception& e) {
        LogCheckFailure(e.what());
        co_return;
    }
    // The state stays Checking across this hand-over, so the button remains blocked while the
    // player logs in.
    if (!account) StartTask(ExecuteQuorvLogin());
}

Platform::Task EnterCtrler::ExecuteQuorvLogin() {
    try {
        // Built outside the co_await: g++ 12 cannot keep a braced list in a coroutine frame.
        std::vector<std::string> scopes{LoginScope};
        const Login::Result result = co_await Login::Instance().LogIn(std::move(scopes));
        if (result.status == Login::Result::Status::Success && result.account) {
            // The account is read again from the service, and its union id, not the one in the
            // result, goes to compliance. If there is none, the throw leads to the catch below.
            const std::optional<Login::Account> account = co_await Login::Instance().CurrentAccount();
            if (!account) throw std::runtime_error("no current account after the log-in");
            StartCompliance(account->unionId);
            co_return;
        }
        // Only Failure shows a message; any other status that gets here just makes the button
        // usable again.
        if (result.status == Login::Result::Status::Failure) {
            if (Platform::Text* info = Info.Get()) info->SetText(LoginFailedText + result.message);
        }
        // The test protects a state that changed during the awaits: Entering, for example, must
        // not fall back to Idle.
        if (loginState == LoginState::Checking) loginState = LoginState::Idle;
    } catch (const std::exception& e) {
        LogCheckFailure(e.what());
    }
}

void EnterCtrler::StartCompliance(const std::string& iUnionId) {
    // Set before the call: a start-up that throws is caught by the chain, which resets it.
    loginState = LoginState::Awaiting;
    Compliance::Instance().Startup(iUnionId);
}

void EnterCtrler::LogCheckFailure(std::string_view iMessage) {
    Platform::Log::Error(std::string(UserCheckFailedLog) + std::string(iMessage));
    // Entering is left alone, so an error that arrives after the main menu was requested does not
    // reopen the login.
    if (loginState == LoginState::Checking || loginState == LoginState::Awaiting) loginState = LoginState::Idle;
}

void EnterCtrler::OnComplianceResult(int iCode, const std::string&) {
    if (loginState == LoginState::Entering) return;
    // An answer ends the wait for it; a stray one while the account is read leaves that check be.
    const bool answered = loginState == LoginState::Awaiting;
    switch (iCode) {
        case Compliance::kPass:
            EnterGame();
            return;
        case Compliance::kRefusedPlayTime:
        case Compliance::kRefusedCurfew:
        case Compliance::kRefusedUnverified:
            ShowInfo(RefusalText);
            break;
        case Compliance::kNetworkError:
            ShowInfo(NetworkText);
            break;
        case Compliance::kSwitchAccount:
            // A check already under way serves this request too. From Idle or Awaiting a new one
            // starts, and the return below skips the final reset, which would otherwise turn
            // Checking back into Idle.
            if (loginState == LoginState::Checking) return;
            loginState = LoginState::Checking;
            StartTask(CheckQuorvUser());
            return;
        default:
            break;
    }
    // A curfew refusal while Awaiting shows its text and ends in Idle; the same code while
    // Checking shows the text but leaves the state as it is. Unlisted codes follow the same path
    // without a text.
    if (answered) loginState = LoginState::Idle;
}

void EnterCtrler::ShowInfo(const std::string& iText) {
    const Platform::Vec3 centre{static_cast<float>(Platform::Screen::Width() / 2),
                                static_cast<float>(Platform::Screen::Height() / 2), 0.0f};
    Velmont::CmnFuncForUI::CreateInfo(iText, GetGameObject(), centre, InfoTime, 1.0f);
}
