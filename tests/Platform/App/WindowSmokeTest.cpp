// Opens a real window: on the X server in DISPLAY, or on an Xvfb this test starts itself.
// Skipped when neither can be had. Also the tests' own Xvfb servers.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "Platform/App/App.h"
#include "Support/GameProcess.h"
#include "Platform/Audio/MixerAudioBackend.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/UI/InputField.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "UI/SolidGraphic.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace Platform;

// The X11 and D-Bus libraries that SDL loads keep (and, once unloaded, lose) memory of their own;
// the leak checker is not told about what they allocate while the window is open.
class ThirdPartyAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    ThirdPartyAllocations() { __lsan_disable(); }
    ~ThirdPartyAllocations() { __lsan_enable(); }
#endif
};

std::optional<std::string> Env(const char* iName) {
    const char* value = std::getenv(iName);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* iName, const std::optional<std::string>& iValue) {
    if (iValue) {
        setenv(iName, iValue->c_str(), 1);
    } else {
        unsetenv(iName);
    }
}

using GameProcess::FindOnPath;
using GameProcess::PrivateXServer;

TEST(WindowSmokeTest, OpensRendersTakesAClickAndQuits) {
    const std::optional<std::string> savedDisplay = Env("DISPLAY");
    const std::optional<std::string> savedDriver = Env("SDL_VIDEODRIVER");
    PrivateXServer server;
    if (!savedDisplay || savedDisplay->empty()) {
        const std::optional<std::filesystem::path> xvfb = FindOnPath("Xvfb");
        if (!xvfb) GTEST_SKIP() << "no DISPLAY and no Xvfb";
        if (!server.Start(*xvfb)) GTEST_SKIP() << "Xvfb did not start";
        setenv("DISPLAY", server.Display().c_str(), 1);
    }
    // The test environment asks for the dummy driver; this one test wants the real one.
    setenv("SDL_VIDEODRIVER", "x11", 1);

    [[maybe_unused]] ThirdPartyAllocations ignored;
    AppConfig config;
    config.headless = false;
    config.title = "Velmont window test";
    bool opened = false;
    try {
        App::Init(config);
        opened = true;
    } catch (const std::exception& e) {
        Restore("DISPLAY", savedDisplay);
        Restore("SDL_VIDEODRIVER", savedDriver);
        GTEST_SKIP() << "no window: " << e.what();
    }
    ASSERT_TRUE(opened);
    ASSERT_NE(App::Window(), nullptr);
    EXPECT_FALSE(App::IsHeadless());

    // Portrait, in the design's 1:2 shape, inside the display.
    const int w = Screen::Width();
    const int h = Screen::Height();
    EXPECT_GT(h, w);
    EXPECT_NEAR(static_cast<double>(h) / w, 2.0, 0.02);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    EXPECT_LE(h, usable.h);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* box = PlatformTest::MakeBox("Box", canvas, {400, 400}, {0, 0}, {1, 0, 0});
    int clicks = 0;
    box->AddComponent<Button>()->OnClick().Add([&] { ++clicks; });
    for (int i = 0; i < 5; ++i) App::Step(1.0f / 60.0f);
    EXPECT_EQ(box->GetComponent<PlatformTest::SolidGraphic>()->drawCount, 5);

    // A click through SDL's own event queue, in window coordinates (y down).
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.which = 0;
    press.button.windowID = SDL_GetWindowID(App::Window());
    press.button.x = w / 2;
    press.button.y = h / 2 + h / 20;  // below the centre, still on the 400-unit box
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    SDL_PushEvent(&press);
    SDL_PushEvent(&release);
    App::Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    // A window brings sound (the dummy audio driver here), typing and the simulated advert.
    EXPECT_NE(dynamic_cast<MixerAudioBackend*>(&AudioBackend::Current()), nullptr);
    EXPECT_TRUE(AdSdk::Instance().DesktopMode());
    auto* field = GameObject::Create("Name", canvas)->AddComponent<InputField>();
    field->ActivateInputField();
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = SDL_GetWindowID(App::Window());
    SDL_strlcpy(typed.text.text, "Ada", sizeof(typed.text.text));
    SDL_PushEvent(&typed);
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&enter);
    std::string ended;
    field->OnEndEdit().Add([&](const std::string& iText) { ended = iText; });
    App::Step(1.0f / 60.0f);
    EXPECT_EQ(field->GetText(), "Ada");
    EXPECT_EQ(ended, "Ada");

    // The paced loop: 5 frames at 20 per second take at least 4 frame budgets.
    struct QuitAfter : Component {
        int frames = 0;
        void Update() override {
            if (++frames == 5) App::Quit();
        }
    };
    auto* quitter = GameObject::Create("Quitter")->AddComponent<QuitAfter>();
    App::SetTargetFrameRate(20);
    const auto before = std::chrono::steady_clock::now();
    App::Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_EQ(quitter->frames, 5);
    EXPECT_GE(seconds, 0.15);

    App::ResetForTesting();
    EXPECT_FALSE(App::QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    App::Step(1.0f / 60.0f);
    EXPECT_TRUE(App::QuitRequested());

    App::Shutdown();
    EXPECT_EQ(App::Window(), nullptr);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the mixer closed with the app";
    Restore("DISPLAY", savedDisplay);
    Restore("SDL_VIDEODRIVER", savedDriver);
}

// Tests that run side by side each start a server; each must get a display of its own that
// takes connections by the time Start returns.
TEST(PrivateXServerTest, ServersStartedTogetherGetTheirOwnDisplaysReadyForClients) {
    const std::optional<std::filesystem::path> xvfb = FindOnPath("Xvfb");
    if (!xvfb) GTEST_SKIP() << "no Xvfb";
    std::vector<std::unique_ptr<PrivateXServer>> servers;
    for (int i = 0; i < 3; ++i) {
        servers.push_back(std::make_unique<PrivateXServer>());
        ASSERT_TRUE(servers.back()->Start(*xvfb)) << "server " << i;
    }
    std::set<std::string> displays;
    for (const auto& server : servers) {
        const std::string& display = server->Display();
        ASSERT_GE(display.size(), 2u);
        EXPECT_TRUE(displays.insert(display).second) << display << " given twice";
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        ::close(fd);
        EXPECT_TRUE(server->Running()) << display;
    }
    // Stopped by SIGTERM, a server takes its socket with it.
    const std::string path = "/tmp/.X11-unix/X" + servers.front()->Display().substr(1);
    servers.front()->Stop();
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
}

}  // namespace
