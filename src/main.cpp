// The game: a portrait window scaled to fit the display, 60 frames per second, starting in the
// start-up scene. The player's save lives in the persistent data folder ($XDG_DATA_HOME/velmont,
// or ~/.local/share/velmont); tables, layouts and art come from the assets folder beside the
// executable with the build's stand-ins behind it. Closing the window, SIGTERM or SIGINT ends
// the frame loop; every change was saved when it was made, so nothing is lost.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneManager.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/EnterGame/GameLaunch.h"

namespace {

void PrintUsage(std::FILE* iOut) {
    std::fprintf(iOut,
                 "usage: game [--auto-login]\n"
                 "  --auto-login  accept the privacy notice and press the login button at once\n"
                 "                (automated runs: tests, benchmarks)\n");
}

}  // namespace

int main(int argc, char** argv) {
    bool autoLogin = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--auto-login") == 0) {
            autoLogin = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "game: unknown option '%s'\n", argv[i]);
            PrintUsage(stderr);
            return 2;
        }
    }

    try {
        Platform::AppConfig config;
        config.headless = false;
        config.targetFrameRate = 60;
        Platform::App::Init(config);
        Velmont::CmnFuncForUI::ConnectDataToPlatform();
        Velmont::CmnFuncForUI::RegisterComponentTypes();
        Platform::Log::Info("Save file: " + UserManager::Instance().SaveFilePath().string());
        GameLaunch::LogSceneLoads();
        if (autoLogin) GameLaunch::AutoLogin();
        Platform::SceneManager::LoadScene(GameLaunch::FirstScene);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game: cannot start: %s\n", e.what());
        if (Platform::App::IsInitialized()) Platform::App::Shutdown();
        return 1;
    }

    int status = 0;
    try {
        Platform::App::Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game: stopped: %s\n", e.what());
        status = 1;
    }
    Platform::App::Shutdown();
    return status;
}
