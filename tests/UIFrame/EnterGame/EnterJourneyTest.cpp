// The shipped start-up scene played as a player would: the logo sequence, the privacy notice on a
// first start (accepted, saved and read back; declined, quitting), the second start without it,
// the login chain over the login and compliance stand-ins, its failures, and one chain at a time.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "EnterFixture.h"
#include "Platform/Services/ServicePost.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace EnterTest {
namespace {

using Platform::Compliance;
using Platform::Login;
using Platform::StoreSdk;
using Level = Platform::Log::Level;

// Plays the start-up scene from outside: a test may first write a save, then loads the scene,
// steps the app in fixed frames, taps through the pointer input and reads the results from the
// service singletons, the save file and the log. A save must be seeded before StartScene, because
// the start reads it to decide on the notice and the SDK. Scripted service answers must likewise
// be set before the tap that uses them. A pass swaps the scene at the end of its frame, so after
// the menu is requested the tests no longer touch ctrler or scene objects.
class EnterJourneyTest : public EnterFixture {};

// Works only for an object with an Image, since the component is used unchecked. The login panel
// fades through its CanvasGroup, so its alpha is read from there instead.
float Alpha(const Platform::GameObject* iObject) { return iObject->GetComponent<Platform::Image>()->GetColor().a; }

// Records one sample per frame, finds the frame at which each fade begins or ends, then checks the
// lengths between those frames and the state of every sample.
TEST_F(EnterJourneyTest, FirstStartFadesTheLogosInTurnThenShowsTheNoticeOverTheLoginPanel) {
    StartScene();
    // The game state's first use wrote a new player's record, notice not accepted.
    const std::optional<proto::UserData> saved = SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->accept());
    // With the notice still unaccepted, neither the SDK nor the compliance callback may be set up
    // by loading the scene.
    EXPECT_FALSE(StoreSdk::Instance().IsInited());
    EXPECT_FALSE(Compliance::Instance().HasCallback());

    // What is visible on one frame. The index in samples counts the frames stepped since sampling
    // began, so differences of indices are durations.
    struct Sample {
        float zorbel;
        float vx;
        float panel;
        bool notice;
    };
    const auto* panel = Object("LoginPanel")->GetComponent<Platform::CanvasGroup>();
    std::vector<Sample> samples;
    // The limit of 3000 frames is about 47 s, while the expected sequence takes about 10.3 s. The
    // sample is taken before the check for the end, so the last one shows the finished state.
    while (samples.size() < 3000) {
        samples.push_back({Alpha(Object("LogoZorbel")), Alpha(Object("LogoVX")), panel->Alpha(), NoticeShown()});
        if (ctrler->SequenceDone()) break;
        Frames(1);
    }
    ASSERT_TRUE(ctrler->SequenceDone());
    // Returns the size of samples when nothing matches. A later search starting there also finds
    // nothing, so one missed step carries through to panelStart and the single assertion on it
    // covers the whole chain.
    const auto first = [&](size_t iFrom, auto iPred) {
        for (size_t i = iFrom; i < samples.size(); ++i) {
            if (iPred(samples[i])) return i;
        }
        return samples.size();
    };
    // Each search starts where the previous one ended. Without that, the search for vx at 0 would
    // already match the first sample, where that logo has not appeared yet.
    const size_t zorbelIn = first(0, [](const Sample& s) { return s.zorbel >= 1.0f; });
    const size_t zorbelOut = first(zorbelIn, [](const Sample& s) { return s.zorbel <= 0.0f; });
    const size_t vxStart = first(zorbelOut, [](const Sample& s) { return s.vx > 0.0f; });
    const size_t vxIn = first(vxStart, [](const Sample& s) { return s.vx >= 1.0f; });
    const size_t vxOut = first(vxIn, [](const Sample& s) { return s.vx <= 0.0f; });
    const size_t panelStart = first(vxOut, [](const Sample& s) { return s.panel > 0.0f; });
    ASSERT_LT(panelStart, samples.size());
    const auto seconds = [](size_t iFrames) { return static_cast<float>(iFrames) * kFrame; };
    // In at 0.3 per second, out at 0.9, a 0.3 s pause, then the maker's logo the same way.
    EXPECT_NEAR(seconds(zorbelIn), 1.0f / 0.3f, 2 * kFrame);
    // 1 / 0.9 is 1.11 s, or about 71 frames, and 1 / 0.3 is about 213. Fades end on whole frames,
    // so each end of an interval may be off by a fraction of a frame; two frames (0.03 s) absorb
    // that.
    EXPECT_NEAR(seconds(zorbelOut - zorbelIn), 1.0f / 0.9f, 2 * kFrame);
    EXPECT_NEAR(seconds(vxStart - zorbelOut), 0.3f, 2 * kFrame);
    EXPECT_NEAR(seconds(vxIn - vxStart), 1.0f / 0.3f, 2 * kFrame);
    EXPECT_NEAR(seconds(vxOut - vxIn), 1.0f / 0.9f, 2 * kFrame);
    // The last sample is the first on which the sequence was done, so this runs from the second
    // logo's end to the end of the panel's fade.
    EXPECT_NEAR(seconds(samples.size() - 1 - vxOut), 1.0f / 0.9f, 2 * kFrame) << "the panel's fade";
    for (size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        const Sample& s = samples[i];
        // Exact zeros are meant here: a logo that has not started, or has finished, must be fully
        // transparent and not merely faint.
        if (i < zorbelOut) {
            EXPECT_EQ(s.vx, 0.0f) << "one logo at a time";
        } else {
            EXPECT_EQ(s.zorbel, 0.0f);
        }
        if (i < vxOut) {
            EXPECT_EQ(s.panel, 0.0f);
            EXPECT_FALSE(s.notice);
        }
        // The test for i > 0 comes first because the body reads the sample before. Equal
        // neighbours are allowed; only a step in the wrong direction fails.
        if (i > 0 && i <= zorbelIn) {
            EXPECT_GE(s.zorbel, samples[i - 1].zorbel);
        } else if (i > zorbelIn && i <= zorbelOut) {
            EXPECT_LE(s.zorbel, samples[i - 1].zorbel);
        }
    }
    EXPECT_TRUE(samples[panelStart].notice) << "the notice comes with the panel";
    // Compared exactly, so the fade has to finish at 1 and may not stop just short of it or
    // overshoot.
    EXPECT_EQ(samples.back().panel, 1.0f);
    // Once done, nothing moves any more.
    Frames(30);
    EXPECT_EQ(panel->Alpha(), 1.0f);
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(StoreSdk::Instance().IsInited()) << "nothing starts the SDK but the notice";
}

TEST_F(EnterJourneyTest, FirstStartAcceptSavesStartsTheSdkAndTheLoginReachesTheMenu) {
    StartScene();
    RunSequence();
    ASSERT_TRUE(NoticeShown());
    // The notice is modal and there is no SDK yet: the login button does nothing.
    Tap("LoginPanel/BtnLogin");
    // Calling the controller directly goes round the modal notice, so this shows that the login
    // itself refuses to start without the SDK, whatever covers the button.
    ctrler->QuorvLogin();
    // Time for an answer to arrive, in case a chain had been started after all.
    Frames(5);
    EXPECT_EQ(Login::Instance().CurrentAccountCalls(), 0);
    EXPECT_EQ(Login::Instance().LogInCalls(), 0);
    EXPECT_EQ(ctrler->State(), EnterCtrler::LoginState::Idle);

    Tap("PolicyWindow/Panel/BtnAccept");
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(GameParameter::Instance().playerData.accept());
    // Read back from disk, since playerData above shows only the copy in memory.
    const std::optional<proto::UserData> saved = SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->accept()) << "the acceptance is in the file";
    ASSERT_EQ(StoreSdk::Instance().InitCount(), 1);
    // Asserted, not just expected, because the next line indexes the first option.
    ASSERT_EQ(StoreSdk::Instance().Options().size(), 1u);
    // Gives null if the option is of another kind, which the next assertion catches before the
    // fields are read.
    const auto* options = std::get_if<StoreSdk::ComplianceOptions>(&StoreSdk::Instance().Options()[0]);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->switchAccount);
    EXPECT_TRUE(options->ageRange);
    EXPECT_TRUE(Compliance::Instance().HasCallback());
    Frames(30);
    EXPECT_FALSE(NoticeShown()) << "an accepted notice does not come back";

    Tap("LoginPanel/BtnLogin");
    // The condition looks only at the load requests, which outlive the scene and its controller.
    ASSERT_TRUE(StepUntil([this] { return MenuRequested(); }));
    // Nobody was logged in: a log-in with the one scope, the account read again, its union id
    // (the configured stand-in account) handed to the compliance service, which passed.
    EXPECT_EQ(Login::Instance().Scopes(), (std::vector<std::vector<std::string>>{{"public_profile"}}));
    // One lookup finds nobody, and a second follows the log-in.
    EXPECT_EQ(Login::Instance().CurrentAccountCalls(), 2);
    EXPECT_EQ(Compliance::Instance().StartupIds(), (std::vector<std::string>{"local-union"}));
    Frames(1);
    EXPECT_EQ(Platform::SceneManager::Current().Name(), "MainMenu");
    EXPECT_FALSE(Compliance::Instance().HasCallback()) << "the callback ends with the scene";
    EXPECT_TRUE(SavedRecord()->accept());
    EXPECT_EQ(MenuRequests(), 1);
}

TEST_F(EnterJourneyTest, SecondStartSkipsTheNoticeAndAnAccountAlreadyInSkipsTheLogIn) {
    SeedSave(true);
    StartScene();
    // Started when the scene was created, not after the logos.
    EXPECT_EQ(StoreSdk::Instance().InitCount(), 1);
    EXPECT_TRUE(Compliance::Instance().HasCallback());
    bool noticeSeen = false;
    ASSERT_TRUE(StepUntil([&] {
        // Updated before the end is tested, so the final frame counts too. Looking only after the
        // sequence would miss a notice that flashed up during it.
        noticeSeen = noticeSeen || NoticeShown();
        return ctrler->SequenceDone();
    }));
    EXPECT_FALSE(noticeSeen);
    EXPECT_EQ(Object("LoginPanel")->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);

    // Set before the tap, so the first lookup finds an account. The first of its two values, u7,
    // is the one expected at the compliance service below.
    Login::Instance().SetCurrentAccount(Login::Account{"u7", "o7"});
    Tap("LoginPanel/BtnLogin");
    ASSERT_TRUE(StepUntil([this] { return MenuRequested(); }));
    EXPECT_EQ(Login::Instance().LogInCalls(), 0);
    EXPECT_EQ(Compliance::Instance().StartupIds(), (std::vector<std::string>{"u7"}));
    EXPECT_EQ(StoreSdk::Instance().InitCount(), 1);
}

TEST_F(EnterJourneyTest, ADamagedSaveIsSetAsideAndTheStartGoesOnAsAFirstOne) {
    std::filesystem::create_directories(SaveFile().parent_path());
    {
        std::ofstream out(SaveFile(), std::ios::binary | std::ios::trunc);
        out << "\xff\xff\xff not a record";
    }
    StartScene();
    RunSequence();
    EXPECT_TRUE(NoticeShown());
    // The unreadable file is kept beside the save under another name, not overwritten.
    EXPECT_TRUE(std::filesystem::exists(SaveFile().parent_path() / "UserData.bad"));
    ASSERT_TRUE(SavedRecord().has_value()) << "a new record took its place";
    Tap("PolicyWindow/Panel/BtnAccept");
    EXPECT_TRUE(SavedRecord()->accept());
}

TEST_F(EnterJourneyTest, DecliningQuitsHalfASecondLaterAndSavesNothing) {
    StartScene();
    RunSequence();
    Tap("PolicyWindow/Panel/BtnDecline");
    Tap("PolicyWindow/Panel/BtnDecline");  // a second tap schedules nothing more
    Frames(28);  // 30 frames (0.47 s) after the first tap
    EXPECT_FALSE(Platform::App::QuitRequested());
    // Now 33 frames (0.52 s) after the first tap, just past the 32 that make half a second. Had
    // the second tap restarted the delay, only 31 frames (0.48 s) would have passed and the quit
    // would not have come yet.
    Frames(3);
    EXPECT_TRUE(Platform::App::QuitRequested());
    EXPECT_FALSE(SavedRecord()->accept());
    EXPECT_FALSE(StoreSdk::Instance().IsInited());
}

TEST_F(EnterJourneyTest, AFailedLogInShowsItsTextACancelledOneNothingAndTheButtonWorksAgain) {
    SeedSave(true);
    StartScene();
    RunSequence();
    Platform::Text* info = Object("LoginPanel/Info")->GetComponent<Platform::Text>();
    // Holds for the next log-in only: the third attempt below is not scripted and goes through.
    Login::Instance().ScriptLogIn(Login::Failure("network down"));
    Tap("LoginPanel/BtnLogin");
    ASSERT_TRUE(StepUntil([this] {
        // Idle alone would also be true before the chain has begun; the call count shows that this
        // attempt was made and is over.
        return Login::Instance().LogInCalls() == 1 && ctrler->State() == EnterCtrler::LoginState::Idle;
    }));
    EXPECT_EQ(info->GetText(), "登录失败，请联系开发者: network down");

    Login::Instance().ScriptLogIn(Login::Cancelled());
    Tap("LoginPanel/BtnLogin");
    ASSERT_TRUE(StepUntil([this] {
        return Login::Instance().LogInCalls() == 2 && ctrler->State() == EnterCtrler::LoginState::Idle;
    }));
    EXPECT_EQ(info->GetText(), "登录失败，请联系开发者: network down") << "a cancel leaves the line as it was";
    // Neither attempt gave an account, so the compliance check must not have been started.
    EXPECT_TRUE(Compliance::Instance().StartupIds().empty());
    EXPECT_TRUE(FloatingTexts().empty());
    EXPECT_FALSE(MenuRequested());

    Tap("LoginPanel/BtnLogin");
    ASSERT_TRUE(StepUntil([this] { return MenuRequested(); }));
    EXPECT_EQ(Login::Instance().LogInCalls(), 3);
}

TEST_F(EnterJourneyTest, AFailedAccountLookupIsOnlyLogged) {
    SeedSave(true);
    StartScene();
    RunSequence();
    Login::Instance().ScriptCurrentAccountFailure("token expired");
    Tap("LoginPanel/BtnLogin");
    // This path makes no log-in call to count, so the wait is for the error line, which carries
    // the scripted reason.
    ASSERT_TRUE(StepUntil([this] { return Logged(Level::Error, "获取用户信息失败 token expired"); }));
    EXPECT_EQ(ctrler->State(), EnterCtrler::LoginState::Idle);
    EXPECT_EQ(Object("LoginPanel/Info")->GetComponent<Platform::Text>()->GetText(), "");
    EXPECT_TRUE(FloatingTexts().empty());
    // A failed lookup is not taken for nobody being logged in, which would have led to a log-in.
    EXPECT_EQ(Login::Instance().LogInCalls(), 0);
    // The player may try again.
    Tap("LoginPanel/BtnLogin");
    ASSERT_TRUE(StepUntil([this] { return MenuRequested(); }));
}

TEST_F(EnterJourneyTest, PressesWhileACheckRunsStartNoSecondChain) {
    SeedSave(true);
    StartScene();
    // The button works from the start once the SDK runs, during the logos too.
    ctrler->QuorvLogin();
    // Two direct calls and a tap, all before the first chain ends. The counts below are those of a
    // single chain: one log-in, a lookup on either side of it and one compliance check.
    ctrler->QuorvLogin();
    Tap("LoginPanel/BtnLogin");
    ASSERT_TRUE(StepUntil([this] { return MenuRequested(); }));
    EXPECT_EQ(Login::Instance().LogInCalls(), 1);
    EXPECT_EQ(Login::Instance().CurrentAccountCalls(), 2);
    EXPECT_EQ(Compliance::Instance().StartupIds().size(), 1u);
}

TEST_F(EnterJourneyTest, AnswersAfterThePassDoNothingAndALateOneFindsNoCallback) {
    SeedSave(true);
    StartScene();
    // No login is needed first: the accepted save had the callback registered when the scene was
    // created.
    Compliance::Instance().Deliver(Compliance::kPass);
    Compliance::Instance().Deliver(Compliance::kPass);
    Compliance::Instance().Deliver(Compliance::kRefusedCurfew);
    // Looked at after the three answers, before the frame's scene load.
    std::vector<std::string> shown;
    // Starts as Idle so that finding Entering proves the posted function ran; an empty list of
    // texts alone would not.
    EnterCtrler::LoginState state = EnterCtrler::LoginState::Idle;
    // Captures the locals by reference, which holds because the next step runs it while they are
    // still in scope.
    Platform::ServicePost::AfterFrames(1, [&] {
        shown = FloatingTexts();
        state = ctrler->State();
    });
    Frames(1);
    EXPECT_EQ(state, EnterCtrler::LoginState::Entering);
    EXPECT_TRUE(shown.empty());
    // Two passes came in, yet the menu is asked for once.
    EXPECT_EQ(MenuRequests(), 1);
    EXPECT_EQ(Platform::SceneManager::Current().Name(), "MainMenu");

    // A minor's play time running out on the menu reaches no start-up scene.
    Compliance::Instance().Deliver(Compliance::kRefusedPlayTime);
    Frames(2);
    EXPECT_TRUE(Logged(Level::Info, "Compliance: code 1030 with no callback registered"));
    // Covers the whole run: the late answer may leave an info line but never an error.
    for (const LogLine& line : log) EXPECT_NE(line.level, Level::Error) << line.text;
}

}  // namespace
}  // namespace EnterTest
