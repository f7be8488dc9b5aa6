// Start-up time: from a fresh start of the app to the first drawn frame of the main menu.
//
// Each run is a first start: no save file, no table read yet, no layout file loaded. The app runs
// headless with every frame drawn by the software renderer at half the 1080 x 2160 design size
// (as a window would draw it), the stand-in services answer at once, and the two taps of the
// start-up scene (accept the notice, log in) are made by GameLaunch::AutoLogin as soon as they
// can be. The clock stops once the frame after the main menu's load has been drawn. Should
// there be no main menu scene, the run ends at its request (counter "menu" = 0).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Render/SoftwareTarget.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/EnterGame/GameLaunch.h"

#include "ScreenBench.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameLimit = 600;

void BM_StartupToMainMenu(benchmark::State& state) {
    const fs::path& home = Bench::SaveHome("startup");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    Velmont::DataEnv::SetPersistentDataDir({});
    const bool menuExists = fs::exists(fs::path(VELMONT_ASSETS) / "Scenes" / "MainMenu.yaml");
    long frames = 0;
    // Error lines of the log: a screen that fails to build is quick, not fast.
    long errors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(home / "velmont", ec);
        Velmont::ConfigTables::ResetAllForTesting();
        GameParameter::ResetInstanceForTesting();
        UserManager::ResetInstanceForTesting();
        Platform::Layout::ClearCache();
        bool requested = false;
        state.ResumeTiming();

        Platform::App::Init(Bench::ScreenConfig());
        Velmont::CmnFuncForUI::ConnectDataToPlatform();
        Velmont::CmnFuncForUI::RegisterComponentTypes();
        Platform::Log::SetSink([&requested, &errors](Platform::Log::Level iLevel, std::string_view iLine) {
            requested = requested || iLine.rfind("EnterCtrler: the main menu cannot be loaded", 0) == 0;
            if (iLevel == Platform::Log::Level::Error) ++errors;
        });
        GameLaunch::AutoLogin();
        Platform::SceneManager::LoadScene(GameLaunch::FirstScene);
        Platform::SoftwareTarget target(Bench::kFrameWidth, Bench::kFrameHeight, Bench::kRenderScale);
        int frame = 0;
        for (; frame < kFrameLimit; ++frame) {
            Platform::App::Step();
            target.RenderScene();
            if (menuExists ? Platform::SceneManager::Current().Name() == "MainMenu" : requested) break;
        }
        benchmark::DoNotOptimize(target.PixelAt(Bench::kFrameWidth / 2, Bench::kFrameHeight / 2));

        state.PauseTiming();
        frames += frame + 1;
        Platform::App::Shutdown();
        if (frame == kFrameLimit) {
            state.SkipWithError("the main menu was not reached");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["menu"] = menuExists ? 1 : 0;
    state.counters["errors"] = benchmark::Counter(static_cast<double>(errors), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
