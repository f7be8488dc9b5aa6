// The steady frame of every screen: the main menu, each of its panels and sub-menus open over it,
// the story board at rest after its opening, the role-playing board and the training board. One
// App::Step plus a software render of the 1080 x 2160 screen at half size (a 540 x 1080 frame)
// per iteration.
//
// Counters: the mean, 95th percentile and worst frame in milliseconds ("mean_ms", "p95_ms",
// "worst_ms") and the calls of the global operator new per frame ("allocs_per_frame"); a steady
// screen should make none.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"
#include "UIFrame/MainMenu/Ctrler/MenuCtrler.h"

#include "PlayInputs.h"
#include "ScreenBench.h"

namespace {

using Bench::Frames;

// The headless app over the shipped assets and tables, with a returning player's record
// (trained, a story run in progress) in a fresh save folder.
void StartApp() {
    Bench::StartApp("screens");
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
    Bench::RunFrames(ioState, true);
    Bench::StopApp();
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
    UIEngine::EngineInfo = PlayInputs::Story(100, 1234);
    PlayScene(s, "GameField");
}

void BM_Screen_RolePlayBoard(benchmark::State& s) {
    StartApp();
    UIRPGEngine::EngineInfo = PlayInputs::RolePlay(4321);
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

BENCHMARK_MAIN();
