/*
 * Drives the headless app for the benchmarks: StartApp() brings it to a known state, Steps() and
 * Frames() advance it and StopApp() shuts it down. RunFrames() neither starts nor stops the app,
 * so it belongs between those two calls. It steps and draws a few frames untimed, then one per
 * benchmark iteration with allocations counted. The app and the game's records are reached through
 * static calls, not through an object handed from one function to the next.
 */
#include "ScreenBench.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "BackFrame/Common/DataEnv.h"
#include "BenchSupport.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Render/SoftwareTarget.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "ShippedApp.h"

namespace fs = std::filesystem;

namespace Bench {
namespace {

struct Home {
    fs::path dir;
    explicit Home(const char* iProgram) {
        std::random_device rd;
        dir = fs::temp_directory_path() /
              (std::string("velmont-bench-") + iProgram + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    ~Home() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

const fs::path& SaveHome(const char* iProgram) {
    static const Home home(iProgram);
    return home.dir;
}

Platform::AppConfig ScreenConfig(float iFrame) { return UITest::ShippedAppConfig(kScreenWidth, kScreenHeight, iFrame); }

void StartApp(const char* iProgram, float iFrame) {
    const fs::path& home = SaveHome(iProgram);
    // The final 1 replaces a value already in the environment, which would otherwise stay in
    // force.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::error_code ec;
    // Only the subfolder goes; the home folder itself is kept for the next start, until the static
    // in SaveHome() is destroyed.
    fs::remove_all(home / "velmont", ec);
    Velmont::DataEnv::SetPersistentDataDir({});
    // The tables and records outlive StopApp(), so without these resets a second start in the same
    // process would inherit them.
    Velmont::ConfigTables::ResetAllForTesting();
    GameParameter::ResetInstanceForTesting();
    UserManager::ResetInstanceForTesting();
    CanvasCtrler::ResetForTesting();

    Platform::App::Init(ScreenConfig(iFrame));
    // A fixed seed repeats the same random sequence at each start, so that runs can be compared.
    Platform::Random::SeedForTest(20240611);
    Velmont::CmnFuncForUI::ConnectDataToPlatform();
    Velmont::CmnFuncForUI::RegisterComponentTypes();
    Velmont::ConfigTables::InitAll();
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
}

void StopApp() {
    Platform::App::Shutdown();
    CanvasCtrler::ResetForTesting();
}

void Steps(int iCount, float iFrame) {
    for (int i = 0; i < iCount; ++i) Platform::App::Step(iFrame);
}

// The cast drops a part frame: 0.11 s is about 6.6 frames and runs 6.
void Frames(float iSeconds) { Steps(static_cast<int>(iSeconds / kFrame)); }

#ifdef VELMONT_BENCH_COUNTING
void RunFrames(benchmark::State& ioState, bool iFrameTimes, const std::function<void(int)>& iPerFrame) {
    // Made before StartCounting(), like the times buffer below, so that neither adds to the
    // allocations per frame.
    Platform::SoftwareTarget target(kFrameWidth, kFrameHeight, kRenderScale);
    int frame = 0;
    // Warm-up: textures, glyphs and caches made once.
    for (; frame < 5; ++frame) {
        if (iPerFrame) iPerFrame(frame);
        Platform::App::Step(kFrame);
        target.RenderScene();
    }
    // Room for 65536 times, taken up front because growing inside the loop would be counted. Later
    // frames still run but are not recorded.
    std::vector<double> times(iFrameTimes ? 1 << 16 : 0);
    size_t count = 0;
    StartCounting();
    for (auto _ : ioState) {
        const auto start = iFrameTimes ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        // Numbering carries on from the warm-up, so the first timed frame is number 5.
        if (iPerFrame) iPerFrame(frame++);
        Platform::App::Step(kFrame);
        target.RenderScene();
        benchmark::ClobberMemory();
        if (count < times.size()) {
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            times[count++] = took.count();
        }
    }
    StopCounting();
    // kAvgIterations divides by the iteration count: 1200 allocations over 300 frames show as 4.
    ioState.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Allocations()), benchmark::Counter::kAvgIterations);
    if (count > 0) {
        times.resize(count);
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (double t : times) sum += t;
        ioState.counters["mean_ms"] = sum / static_cast<double>(count);
        // An index into the sorted times: 200 frames give 190, a single frame gives 0.
        ioState.counters["p95_ms"] = times[std::min(count - 1, count * 95 / 100)];
        ioState.counters["worst_ms"] = times.back();
    }
}
#endif

}  // namespace Bench
