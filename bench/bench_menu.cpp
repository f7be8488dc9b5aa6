// The main menu's steady frame: the shipped scene past its title (the main menu, the player card
// and the bottom row showing, the music playing), one App::Step plus a software render of the
// 1080 x 2160 design screen at half size (a 540 x 1080 frame), as a phone shows it most of the
// time. Also the same once the wardrobe has no news (its button shows a picture instead of the
// news animation), and with the settings open over the menu, the panel with the most texts and
// the three sliders.
//
// Every case counts the calls of the global operator new made by its frames
// ("allocs_per_frame"); a steady menu should make none.

#include <benchmark/benchmark.h>

#include "PB/GameParameter.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "UIFrame/MainMenu/Object/PanelSwitch.h"

#include "ScreenBench.h"

namespace {

// The menu as a returning player sees it: past the title, a story run in progress; with
// iWardrobeSeen the wardrobe has no news (its button shows a picture, not the animation).
void OpenMenu(bool iWardrobeSeen = false) {
    Bench::StartApp("menu");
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
    Bench::Steps(90);
}

void RunFrames(benchmark::State& ioState) {
    Bench::RunFrames(ioState, false);
    Bench::StopApp();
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
    Bench::Steps(5);
    RunFrames(ioState);
}
BENCHMARK(BM_MenuFrame_SettingsOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
