// One headless app through Init, frames and ResetForTesting twice: the parts that live outside
// the object tree (resource roots, text and audio backends, service stand-ins) are started by
// Init, used by the frame loop, and come back fresh after a reset.

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Platform/App/App.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/MixerAudioBackend.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Task.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/Services/Login.h"
#include "Platform/Services/StoreSdk.h"
#include "Platform/Text/FixedTextBackend.h"
#include "Platform/Text/TextBackend.h"
#include "Platform/Text/TtfTextBackend.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"

namespace Platform {
namespace {

// The start-up controller's shape: log in, remember who.
class Greeter : public Component {
public:
    std::optional<Login::Account> account;
    Task SignIn() {
        std::vector<std::string> scopes{"public_profile"};
        const Login::Result result = co_await Login::Instance().LogIn(std::move(scopes));
        account = result.account;
    }
};

// Counts the text's opaque pixels inside its own rectangle, in a full-size software frame.
int InkInside(const Text& iText) {
    SoftwareTarget target(1080, 2160, 1.0f);
    target.RenderScene();
    const RectF box = iText.GetRect().WorldCorners().Bounds();
    int ink = 0;
    for (int y = static_cast<int>(2160 - box.YMax()); y < static_cast<int>(2160 - box.y); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.XMax()); ++x) {
            ink += target.PixelAt(x, y).r > 0.5f ? 1 : 0;
        }
    }
    return ink;
}

class WiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A private data folder whose services configuration names the login account.
        home = std::filesystem::temp_directory_path() / ("velmont-wiring-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home / "velmont");
        std::ofstream(home / "velmont" / "services.cfg") << "login.union_id=wired-union\nlogin.open_id=wired-open\n";
        if (const char* old = std::getenv("XDG_DATA_HOME")) savedXdg = old;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }
    void TearDown() override {
        App::Shutdown();
        if (savedXdg) {
            setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }

    std::filesystem::path home;
    std::optional<std::string> savedXdg;
    // On, so that the reset is seen to forget it.
    Resources::ScopedRequestLog requestLog;
};

TEST_F(WiringTest, InitStepAndResetTwice) {
    App::Init(AppConfig{});
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));

        // Roots beside the build's executables: the assets and the generated stand-ins.
        EXPECT_EQ(Resources::Root().filename(), "assets");
        EXPECT_EQ(Resources::Overlay().filename(), "standins");
        EXPECT_TRUE(Resources::Requests().empty()) << "a reset forgets the load log";
        ASSERT_NE(dynamic_cast<TtfTextBackend*>(&TextBackend::Current()), nullptr) << "texts draw with the fonts";
        auto* audio = dynamic_cast<NullAudioBackend*>(&AudioBackend::Current());
        ASSERT_NE(audio, nullptr) << "headless: the recording backend";
        EXPECT_TRUE(audio->Plays().empty());
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_FALSE(StoreSdk::Instance().IsInited());
        EXPECT_FALSE(AdSdk::Instance().DesktopMode());

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();

        GameObject* label = GameObject::Create("Title", canvas);
        label->GetRect().SetSizeDelta({400, 100});
        label->GetRect().SetAnchoredPosition({0, 500});
        Text* text = label->AddComponent<Text>();
        text->SetFontSize(60);
        text->SetColor(Color(1, 0, 0));
        text->SetText("设置 Язык");

        Image* tile = GameObject::Create("Tile", canvas)->AddComponent<Image>();
        tile->SetSpritePath("UI/Tiles/1");
        ASSERT_NE(tile->GetSprite(), nullptr);
        EXPECT_FALSE(tile->GetSprite()->IsPlaceholder()) << "the stand-in overlay answers";

        AudioSource* sound = GameObject::Create("Sound")->AddComponent<AudioSource>();
        sound->SetClip(Resources::Load<AudioClip>("AudioClips/UI/Press"));
        ASSERT_NE(sound->GetClip(), nullptr);
        sound->Play();

        StoreSdk::Instance().Init({}, {});
        Greeter* greeter = GameObject::Create("Greeter")->AddComponent<Greeter>();
        greeter->StartTask(greeter->SignIn());

        // State that a test may leave behind for the reset to clear.
        Time::SetTimeScale(4.0f);
        TextBackend::SetCurrent(std::make_unique<FixedTextBackend>());
        TextBackend::SetCurrent(std::make_unique<TtfTextBackend>());  // one backend replacing another
        InputField* field = GameObject::Create("Name", canvas)->AddComponent<InputField>();
        field->ActivateInputField();
        MainThread::Post([] {});

        for (int i = 0; i < 3; ++i) App::Step();
        ASSERT_TRUE(greeter->account.has_value());
        EXPECT_EQ(greeter->account->unionId, "wired-union") << "the configured account logs in";
        EXPECT_GT(InkInside(*text), 200) << "glyphs drawn by SDL_ttf";

        ASSERT_EQ(audio->Plays().size(), 1u);
        EXPECT_EQ(audio->Plays()[0].clip, "Press");
        EXPECT_TRUE(sound->IsPlaying());
        // The frame loop gives the backend real time: scaled time runs four times faster, but
        // the clip still plays for its own length.
        const int framesToEnd = static_cast<int>(sound->GetClip()->Length() * 60.0f) + 2;
        for (int i = 0; i < framesToEnd; ++i) App::Step();
        EXPECT_FALSE(sound->IsPlaying());

        App::ResetForTesting();
        EXPECT_EQ(SceneManager::Current().RootCount(), 0);
        EXPECT_EQ(Time::FrameCount(), 0u);
        EXPECT_EQ(InputField::Focused(), nullptr);
        EXPECT_EQ(MainThread::PendingCount(), 0u);
        EXPECT_EQ(Login::Instance().LogInCalls(), 0);
        EXPECT_FALSE(Login::Instance().PeekCurrentAccount().has_value());
    }
    App::Shutdown();
    EXPECT_EQ(TTF_WasInit(), 0) << "the text backend let SDL_ttf go";
}

// The configuration's choices of backends hold through resets.
TEST_F(WiringTest, ConfiguredBackendsComeBackAfterAReset) {
    AppConfig config;
    config.fixedWidthText = true;
    config.audio = AudioOutput::Device;  // the dummy driver in tests
    App::Init(config);
    for (int round = 0; round < 2; ++round) {
        EXPECT_NE(dynamic_cast<FixedTextBackend*>(&TextBackend::Current()), nullptr);
        EXPECT_NE(dynamic_cast<MixerAudioBackend*>(&AudioBackend::Current()), nullptr);
        TextBackend::SetCurrent(nullptr);
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
        App::ResetForTesting();
    }
    config.audio = AudioOutput::Silent;
    App::Init(config);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioBackend::Current()), nullptr);
}

}  // namespace
}  // namespace Platform
