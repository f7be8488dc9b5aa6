// The steady frame of every screen: the main menu, each of its panels and sub-menus open over it,
// the story board at rest after its opening, the role-playing board and the training board. One
// App::Step plus a software render of the 1080 x 2160 screen at half size (a 540 x 1080 frame)
// per iteration.
//
// Counters: the mean, 95th percentile and worst frame in milliseconds ("mean_ms", "p95_ms",
// "worst_ms") and the calls of the global operator new per frame ("allocs_per_frame"); a steady
// screen should make none.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "BackFrame/Common/DataEnv.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Render/SoftwareTarget.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameRPG/RPGPanelCtrler.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"
#include "UIFrame/MainMenu/Ctrler/MenuCtrler.h"

#include "BenchSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

const fs::path& DataHome() {
    static const fs::path dir = [] {
        std::random_device rd;
        fs::path made = fs::temp_directory_path() /
                        ("velmont-bench-screens-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(made);
        return made;
    }();
    return dir;
}

void Frames(float iSeconds) {
    for (int i = 0; i < static_cast<int>(iSeconds / kFrame); ++i) Platform::App::Step(kFrame);
}

// A headless app at half size over the shipped assets and tables, with a returning player's
// record (trained, a story run in progress) in a fresh save folder.
void StartApp() {
    setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    fs::remove_all(DataHome() / "velmont");
    Velmont::DataEnv::SetPersistentDataDir({});
    Velmont::ConfigTables::ResetAllForTesting();
    GameParameter::ResetInstanceForTesting();
    UserManager::ResetInstanceForTesting();
    CanvasCtrler::ResetForTesting();

    Platform::AppConfig config;
    config.headless = true;
    config.audio = Platform::AudioOutput::Silent;
    config.assets = VELMONT_ASSETS;
    config.standIns = VELMONT_STANDINS;
    config.headlessWidth = 1080;
    config.headlessHeight = 2160;
    config.fixedDeltaTime = kFrame;
    Platform::App::Init(config);
    Platform::Random::SeedForTest(20240611);
    Velmont::CmnFuncForUI::ConnectDataToPlatform();
    Velmont::CmnFuncForUI::RegisterComponentTypes();
    Velmont::ConfigTables::InitAll();
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});

    GameParameter& state = GameParameter::Instance();
    state.OpenMenu = true;
    state.playerData.set_first_rename(true);
    state.playerData.set_trained(true);
    state.playerData.set_first_for_bk(true);
    state.playerData.set_stage_id(203);
    state.playerData.set_stage_degree(proto::SD_Hard);
    // The wardrobe seen: its button's news animation is a stand-in skeleton whose caption (its
    // name and time, redrawn every tenth of a second) real art does not draw.
    state.playerData.add_stories(229);
    UserManager::Instance().SaveUser();
}

Platform::GameObject* Obj(const std::string& iPath) { return Platform::SceneManager::Current().Find("Canvas/" + iPath); }
MenuCtrler* Menu() { return Platform::SceneManager::Current().Find("Canvas")->GetComponent<MenuCtrler>(); }

// Steady frames with their times and allocations; the app is shut down afterwards.
void RunFrames(benchmark::State& ioState) {
    Platform::SoftwareTarget target(540, 1080, 0.5f);
    for (int i = 0; i < 5; ++i) {
        Platform::App::Step(kFrame);
        target.RenderScene();
    }
    std::vector<double> times(1 << 16);
    size_t count = 0;
    Bench::StartCounting();
    for (auto _ : ioState) {
        const auto start = std::chrono::steady_clock::now();
        Platform::App::Step(kFrame);
        target.RenderScene();
        benchmark::ClobberMemory();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (count < times.size()) times[count++] = took.count();
    }
    Bench::StopCounting();
    ioState.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Bench::Allocations()), benchmark::Counter::kAvgIterations);
    if (count > 0) {
        times.resize(count);
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (double t : times) sum += t;
        ioState.counters["mean_ms"] = sum / static_cast<double>(count);
        ioState.counters["p95_ms"] = times[std::min(count - 1, count * 95 / 100)];
        ioState.counters["worst_ms"] = times.back();
    }
    Platform::App::Shutdown();
    CanvasCtrler::ResetForTesting();
}

// The menu past its title with iOpen done to it and a second to settle.
void MenuWith(benchmark::State& ioState, const std::function<void()>& iOpen) {
    StartApp();
    Platform::SceneManager::LoadScene("MainMenu");
    Frames(1.5f);
    if (iOpen) {
        iOpen();
        Frames(1.0f);
    }
    RunFrames(ioState);
}

void Send(const char* iPath, const char* iMethod) {
    if (Platform::GameObject* object = Obj(iPath)) object->SendMessage(iMethod);
}

void BM_Screen_Menu(benchmark::State& s) { MenuWith(s, nullptr); }
void BM_Screen_MenuStory(benchmark::State& s) { MenuWith(s, [] { Menu()->ShowSubMenu(Obj("MainMenu/Body/BtnStoryMode")); }); }
void BM_Screen_MenuWild(benchmark::State& s) { MenuWith(s, [] { Menu()->ShowSubMenu(Obj("MainMenu/Body/BtnWildMode")); }); }
void BM_Screen_CampSelect(benchmark::State& s) { MenuWith(s, [] { Menu()->OpenSelectCamp(); }); }
void BM_Screen_Settings(benchmark::State& s) { MenuWith(s, [] { Send("Panels/Settings", "Open"); }); }
void BM_Screen_Career(benchmark::State& s) { MenuWith(s, [] { Send("Panels/Career", "Open"); }); }
void BM_Screen_Credits(benchmark::State& s) { MenuWith(s, [] { Send("Panels/AboutUs", "Open"); }); }
void BM_Screen_Roster(benchmark::State& s) { MenuWith(s, [] { Send("Panels/WildSelect", "OpenPanel"); }); }
void BM_Screen_HandBook(benchmark::State& s) { MenuWith(s, [] { Send("Panels/HandBook", "OpenPanel"); }); }
void BM_Screen_Wardrobe(benchmark::State& s) { MenuWith(s, [] { Menu()->OpenSkinWindow(); }); }
void BM_Screen_RolePlayEntry(benchmark::State& s) { MenuWith(s, [] { Send("Panels/RPGPanel", "InitPanel"); }); }

// A play scene after its loading screen and opening replay (14 s of fast frames).
void PlayScene(benchmark::State& ioState, const char* iScene) {
    Platform::SceneManager::LoadScene(iScene);
    Frames(14.0f);
    RunFrames(ioState);
}

void BM_Screen_StoryBoard(benchmark::State& s) {
    StartApp();
    GameParameter::Instance().SaveStageData(100, proto::SD_Hard);
    proto::GameInput story;
    story.set_rand_seed(1234);
    story.set_stage_id(100);
    story.set_stage_degree(proto::SD_Hard);
    UIEngine::EngineInfo = story;
    PlayScene(s, "GameField");
}

void BM_Screen_RolePlayBoard(benchmark::State& s) {
    StartApp();
    const proto::RPGData& rpg = GameParameter::Instance().playerData.rpg_data();
    proto::GameInput input;
    input.set_rand_seed(4321);
    *input.mutable_rpg_input() = rpg;
    input.set_stage_id(rpg.stage_id());
    input.set_stage_degree(proto::SD_Hard);
    for (const CharaConfig* boss : CharaConfigMgr::Instance().GetAllBosses()) {
        const proto::Camp camp = RPGPanelCtrler::AvatarCamp(boss->ID());
        if (camp == proto::Cp_None) continue;
        input.set_avatar_id(static_cast<uint32_t>(boss->ID()));
        input.set_player_camp(camp);
        break;
    }
    UIRPGEngine::EngineInfo = input;
    PlayScene(s, "GameRPG");
}

void BM_Screen_TrainingBoard(benchmark::State& s) {
    StartApp();
    PlayScene(s, "GameTraining");
}

BENCHMARK(BM_Screen_Menu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_MenuStory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_MenuWild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_CampSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_Settings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_Career)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_Credits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_Roster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_HandBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_Wardrobe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_RolePlayEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_StoryBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_RolePlayBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_TrainingBoard)->Unit(benchmark::kMillisecond);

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
