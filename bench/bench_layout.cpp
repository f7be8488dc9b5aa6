// Layout files: loading and copying a screen of about 300 objects (the size of a play screen),
// read from the file each time ("first") and taken from the cache ("cached").

#include <benchmark/benchmark.h>

#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Scene.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Resources/Resources.h"

namespace {

using namespace Platform;

void StartApp() {
    AppConfig config;
    config.headless = true;
    config.audio = AudioOutput::Silent;
    config.assets = VELMONT_LAYOUT_FIXTURES;
    App::Init(config);
}

// Parse, build and copy into the scene, with nothing cached.
void BM_LayoutFirstLoad(benchmark::State& ioState) {
    StartApp();
    int objects = 0;
    for (auto _ : ioState) {
        Layout::ClearCache();
        SceneManager::LoadScene("PlayScreen");
        SceneManager::RunPendingLoad();
        objects = Layout::Load("Scenes/PlayScreen")->ObjectCount();
    }
    ioState.counters["objects"] = objects;
    App::Shutdown();
}
BENCHMARK(BM_LayoutFirstLoad)->Unit(benchmark::kMillisecond);

// A loaded file copied into a fresh scene (what every later LoadScene or Instantiate costs).
void BM_LayoutCachedInstantiate(benchmark::State& ioState) {
    StartApp();
    Layout::Load("Scenes/PlayScreen");
    for (auto _ : ioState) {
        SceneManager::LoadScene("PlayScreen");
        SceneManager::RunPendingLoad();
        benchmark::DoNotOptimize(SceneManager::Current().RootCount());
    }
    ioState.counters["objects"] = Layout::Load("Scenes/PlayScreen")->ObjectCount();
    App::Shutdown();
}
BENCHMARK(BM_LayoutCachedInstantiate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
