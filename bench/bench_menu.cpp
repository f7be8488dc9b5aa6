// The main menu's steady frame: the shipped scene past its title (the main menu, the player card
// and the bottom row showing, the music playing), one App::Step plus a software render at half
// the design size (540 x 1080), as a phone shows it most of the time. Also the same once the
// wardrobe has no news (its button shows a picture instead of the news animation), and with the
// settings open over the menu, the panel with the most texts and the three sliders.
//
// Every case counts the calls of the global operator new made by its frames
// ("allocs_per_frame"); a steady menu should make none.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <string_view>

#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Render/SoftwareTarget.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/MainMenu/Object/PanelSwitch.h"

#include "BenchSupport.h"

namespace {

namespace fs = std::filesystem;

// A save folder of this run only, so that the player's own save is never touched.
const fs::path& DataHome() {
    static const fs::path dir = [] {
        std::random_device rd;
        fs::path made = fs::temp_directory_path() / ("velmont-bench-menu-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(rd()));
        fs::create_directories(made);
        return made;
    }();
    return dir;
}

// The menu as a returning player sees it: past the title, a story run in progress; with
// iWardrobeSeen the wardrobe has no news (its button shows a picture, not the animation).
void OpenMenu(bool iWardrobeSeen = false) {
    setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    Velmont::DataEnv::SetPersistentDataDir({});
    Velmont::ConfigTables::ResetAllForTesting();
    GameParameter::ResetInstanceForTesting();
    UserManager::ResetInstanceForTesting();

    Platform::AppConfig config;
    config.headless = true;
    config.audio = Platform::AudioOutput::Silent;
    config.assets = VELMONT_ASSETS;
    config.standIns = VELMONT_STANDINS;
    config.headlessWidth = 540;
    config.headlessHeight = 1080;
    Platform::App::Init(config);
    Velmont::CmnFuncForUI::ConnectDataToPlatform();
    Velmont::CmnFuncForUI::RegisterComponentTypes();
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});

    GameParameter& state = GameParameter::Instance();
    state.OpenMenu = true;
    state.playerData.set_first_rename(true);
    state.playerData.set_trained(true);
    state.playerData.set_stage_id(203);
    state.playerData.set_stage_degree(proto::SD_Hard);
    if (iWardrobeSeen) state.playerData.add_stories(229);
    Platform::SceneManager::LoadScene("MainMenu");
    // The creation, the menus' motions, the input blocker and the progress texts are over
    // after a second.
    for (int i = 0; i < 90; ++i) Platform::App::Step();
}

void RunFrames(benchmark::State& ioState) {
    Platform::SoftwareTarget target(540, 1080, 0.5f);
    // Warm-up: textures, glyphs and caches made once.
    for (int i = 0; i < 5; ++i) {
        Platform::App::Step();
        target.RenderScene();
    }
    Bench::StartCounting();
    for (auto _ : ioState) {
        Platform::App::Step();
        target.RenderScene();
        benchmark::ClobberMemory();
    }
    Bench::StopCounting();
    const long long calls = Bench::Allocations();
    ioState.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    Platform::App::Shutdown();
}

void BM_MenuFrame_Steady(benchmark::State& ioState) {
    OpenMenu();
    RunFrames(ioState);
}
BENCHMARK(BM_MenuFrame_Steady)->Unit(benchmark::kMillisecond);

void BM_MenuFrame_SteadyNoWardrobeNews(benchmark::State& ioState) {
    OpenMenu(true);
    RunFrames(ioState);
}
BENCHMARK(BM_MenuFrame_SteadyNoWardrobeNews)->Unit(benchmark::kMillisecond);

void BM_MenuFrame_SettingsOpen(benchmark::State& ioState) {
    OpenMenu();
    if (Platform::GameObject* settings = Platform::SceneManager::Current().Find("Canvas/Panels/Settings")) {
        settings->GetComponent<PanelSwitch>()->Open();
    }
    for (int i = 0; i < 5; ++i) Platform::App::Step();
    RunFrames(ioState);
}
BENCHMARK(BM_MenuFrame_SettingsOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(DataHome(), ec);
    return 0;
}
