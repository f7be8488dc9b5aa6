// The story and wild screen (the shipped scene "GameField") in the biggest battle the shipped
// stages offer: an 8 x 8 board (the last story stage of the second campaign, hard degree) filled
// with the player's characters, every cell held, against the stage's first wave. Each frame is one
// App::Step (input, timers, the event player, animators, updates) plus a software render at half
// the 1080 x 2160 design size, 540 x 1080.
//
// Cases:
//  - BM_StoryScreen_BattleFrames: the replay of that whole fight, frame by frame, from the press
//    of the fight to the end of its events; reports the mean, the 95th percentile and the worst
//    frame in wall time ("mean_ms", "p95_ms", "max_ms") and in the thread's CPU time
//    ("cpu_mean_ms", "cpu_p95_ms", "cpu_max_ms"; the figures to read on a loaded machine), the
//    slowest step and the slowest render of the replay in CPU time ("cpu_max_step_ms",
//    "cpu_max_render_ms", not always of the same frame) and the calls of the global operator new
//    per frame.
//  - BM_StoryScreen_SteadyFrame: the full board at rest, waiting for the player's move; its
//    frames should make no allocation.
//  - BM_StoryScreen_FightToFirstFrame: the press of the fight (the engine computes the whole
//    battle, the event player starts its replay) to the first frame drawn after it.
//
// For finding where a slow frame goes (the battle case): VELMONT_BENCH_FRAMES=<file.csv> writes
// one line per frame (its step, layout pass, draw list and drawing apart);
// VELMONT_BENCH_SHOT=<frame>:<file.png> keeps a picture of one frame; VELMONT_BENCH_PERF_CTL and
// VELMONT_BENCH_PERF_FRAMES turn a profiler on over some frames only (see ProfiledFrames).

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "Config/CharaConfigMgr.h"
#include "PB/GameParameter.h"
#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/UI/RectLayout.h"
#include "UIFrame/GameField/Controller/UIEngine.h"

#include "BenchSupport.h"
#include "PlayInputs.h"
#include "ScreenBench.h"

namespace {

constexpr uint32_t kStage = 205;
// Ten minutes of frames: more than any fight takes.
constexpr int kMaxFrames = 36000;

UIEngine* Screen() {
    Platform::GameObject* canvas = Platform::SceneManager::Current().Find("Canvas");
    Platform::GameObject* screen = canvas != nullptr ? canvas->Find("Screen") : nullptr;
    return screen != nullptr ? screen->GetComponent<UIEngine>() : nullptr;
}

bool Idle(const UIEngine& iScreen) {
    return iScreen.engine && iScreen.engine->Events.empty() && !iScreen.Replaying() && iScreen.ChessRespond();
}

// Steps until the replay is over (at most iFrames frames).
void StepUntilIdle(UIEngine& ioScreen, int iFrames) {
    for (int i = 0; i < iFrames && !Idle(ioScreen); ++i) Platform::App::Step();
}

// The stage open and replayed, every free cell holding one of the player's rank-3 characters.
UIEngine* OpenFullBoard() {
    Bench::StartApp("story");
    GameParameter::Instance().playerData.set_first_rename(true);
    UIEngine::EngineInfo = PlayInputs::Story(kStage, 4711);
    Platform::SceneManager::LoadScene("GameField");
    Platform::App::Step();
    UIEngine* screen = Screen();
    if (screen == nullptr) return nullptr;
    StepUntilIdle(*screen, 3000);

    Velmont::ChessGame::ChessEngine& engine = *screen->engine;
    std::vector<const CharaConfig*> fighters;
    for (const CharaConfig* row : engine.charaPool) {
        const int32_t strong = row->ID() + 20;
        fighters.push_back(CharaConfigMgr::Instance().Contains(strong) ? &CharaConfigMgr::Instance().Get(strong) : row);
    }
    size_t next = 0;
    for (int r = 0; r < engine.rowCount; ++r) {
        for (int c = 0; c < engine.colCount; ++c) {
            if (engine.GetTile(r, c).Locked()) engine.GetTile(r, c).UnLockTile(0);
            if (engine.GetChess(r, c) != nullptr || fighters.empty()) continue;
            engine.CreateChe(r, c, Velmont::ChessType::Chara, false, fighters[next++ % fighters.size()], nullptr, true);
        }
    }
    screen->EventAnalysis();
    StepUntilIdle(*screen, 6000);
    // The creation effects and the tiles' unlocking are over.
    Bench::Steps(120);
    return screen;
}

// The full board before the fight, drawn a few times: what the renderer keeps of pictures drawn
// frame after frame is there, as in the game. No screen: the scene did not build, and the
// benchmark says so.
struct FightBoard {
    UIEngine* screen = OpenFullBoard();
    Platform::SoftwareTarget target{Bench::kFrameWidth, Bench::kFrameHeight, Bench::kRenderScale};

    explicit FightBoard(benchmark::State& ioState) {
        if (screen == nullptr) {
            ioState.SkipWithError("the scene did not build");
            return;
        }
        for (int i = 0; i < 3; ++i) target.RenderScene();
    }
};

double Milliseconds(std::chrono::steady_clock::duration iTime) {
    return std::chrono::duration<double, std::milli>(iTime).count();
}

// The CPU time of this thread, in milliseconds: the frame's own cost, which the waits of a
// machine loaded by other work do not inflate as they do the wall time.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Spread {
    double mean = 0.0;
    double p95 = 0.0;
    double max = 0.0;
};

Spread SpreadOf(const std::vector<double>& iValues) {
    Spread out;
    if (iValues.empty()) return out;
    std::vector<double> sorted = iValues;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double value : sorted) sum += value;
    out.mean = sum / static_cast<double>(sorted.size());
    out.p95 = sorted[static_cast<size_t>(0.95 * static_cast<double>(sorted.size() - 1))];
    out.max = sorted.back();
    return out;
}

// With VELMONT_BENCH_FRAMES=<file>, the battle case writes one line per frame (wall and CPU time
// of the frame, CPU time of its step and of its render, allocations) for finding where the slow
// frames spend their time.
void WriteFrames(const std::vector<double>& iFrames, const std::vector<double>& iCpu, const std::vector<double>& iSteps,
                 const std::vector<double>& iRenders, const std::vector<double>& iLayouts,
                 const std::vector<double>& iLists, const std::vector<int64_t>& iAllocs) {
    const char* path = std::getenv("VELMONT_BENCH_FRAMES");
    if (path == nullptr || *path == '\0') return;
    std::ofstream out(path);
    out << "frame,wall_ms,cpu_ms,step_cpu_ms,render_cpu_ms,layout_cpu_ms,list_cpu_ms,draw_cpu_ms,allocs\n";
    for (size_t i = 0; i < iFrames.size(); ++i) {
        out << i << ',' << iFrames[i] << ',' << iCpu[i] << ',' << iSteps[i] << ',' << iRenders[i] << ','
            << iLayouts[i] << ',' << iLists[i] << ',' << iRenders[i] - iLayouts[i] - iLists[i] << ',' << iAllocs[i]
            << '\n';
    }
}

// With VELMONT_BENCH_SHOT=<frame>:<file.png>, the battle case keeps a picture of that frame.
class FrameShot {
public:
    FrameShot() {
        const char* spec = std::getenv("VELMONT_BENCH_SHOT");
        if (spec == nullptr) return;
        const std::string text = spec;
        const size_t colon = text.find(':');
        if (colon == std::string::npos) return;
        frame_ = std::atoi(text.substr(0, colon).c_str());
        path_ = text.substr(colon + 1);
    }
    void After(int iFrame, const Platform::SoftwareTarget& iTarget) const {
        if (iFrame == frame_ && !path_.empty()) iTarget.SavePng(path_);
    }

private:
    int frame_ = -1;
    std::string path_;
};

// With VELMONT_BENCH_PERF_CTL=<fifo> and VELMONT_BENCH_PERF_FRAMES=<first>-<last>, the battle case
// turns a profiler on over those frames only, through the control fifo of
// `perf record -D -1 --control fifo:<fifo>` (the slow frames of a wave's arrival apart from the
// set-up and the rest of the fight).
class ProfiledFrames {
public:
    ProfiledFrames() {
        const char* path = std::getenv("VELMONT_BENCH_PERF_CTL");
        const char* frames = std::getenv("VELMONT_BENCH_PERF_FRAMES");
        if (path == nullptr || *path == '\0' || frames == nullptr) return;
        if (std::sscanf(frames, "%d-%d", &first_, &last_) != 2) return;
        control_.open(path);
    }
    void Before(int iFrame) {
        if (control_.is_open() && iFrame == first_) control_ << "enable" << std::endl;
    }
    void After(int iFrame) {
        if (control_.is_open() && iFrame == last_) control_ << "disable" << std::endl;
    }

private:
    std::ofstream control_;
    int first_ = -1;
    int last_ = -1;
};

void BM_StoryScreen_BattleFrames(benchmark::State& ioState) {
    std::vector<double> frames;
    std::vector<double> cpuFrames;
    std::vector<double> steps;
    std::vector<double> renders;
    std::vector<double> layouts;
    std::vector<double> lists;
    std::vector<int64_t> frameAllocs;
    long long allocations = 0;
    for (auto _ : ioState) {
        ioState.PauseTiming();
        FightBoard board(ioState);
        if (board.screen == nullptr) return;
        UIEngine* screen = board.screen;
        Platform::SoftwareTarget& target = board.target;
        ioState.ResumeTiming();

        screen->ExecuteGoBatte();
        // The records of the frames allocate nothing while counting.
        for (std::vector<double>* record : {&frames, &cpuFrames, &steps, &renders, &layouts, &lists}) {
            record->reserve(record->size() + kMaxFrames);
        }
        frameAllocs.reserve(frameAllocs.size() + kMaxFrames);
        ProfiledFrames profiled;
        FrameShot shot;
        Bench::StartCounting();
        // The whole fight's replay, frame by frame, up to its end (or ten minutes of frames).
        for (int i = 0; i < kMaxFrames && !Idle(*screen); ++i) {
            profiled.Before(i);
            const int64_t allocsBefore = Bench::Allocations();
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            Platform::App::Step();
            const double cpuStepped = ThreadCpuMs();
            // RenderScene in its parts, timed apart.
            Platform::RectLayout::RebuildScene();
            const double cpuLaidOut = ThreadCpuMs();
            Platform::RenderContext& context = target.Context();
            context.SceneDraws().Build();
            const double cpuListed = ThreadCpuMs();
            context.Clear(Platform::Color::Black());
            context.SceneDraws().Render(context);
            context.CollectTextures();
            SDL_RenderPresent(context.Renderer());
            const double cpuEnd = ThreadCpuMs();
            shot.After(i, target);
            frames.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            cpuFrames.push_back(cpuEnd - cpuStart);
            steps.push_back(cpuStepped - cpuStart);
            renders.push_back(cpuEnd - cpuStepped);
            layouts.push_back(cpuLaidOut - cpuStepped);
            lists.push_back(cpuListed - cpuLaidOut);
            frameAllocs.push_back(Bench::Allocations() - allocsBefore);
            profiled.After(i);
        }
        Bench::StopCounting();
        allocations += Bench::Allocations();

        ioState.PauseTiming();
        Bench::StopApp();
        ioState.ResumeTiming();
    }
    if (frames.empty()) return;
    WriteFrames(frames, cpuFrames, steps, renders, layouts, lists, frameAllocs);
    const Spread wall = SpreadOf(frames);
    const Spread cpu = SpreadOf(cpuFrames);
    ioState.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(ioState.iterations());
    ioState.counters["mean_ms"] = wall.mean;
    ioState.counters["p95_ms"] = wall.p95;
    ioState.counters["max_ms"] = wall.max;
    ioState.counters["cpu_mean_ms"] = cpu.mean;
    ioState.counters["cpu_p95_ms"] = cpu.p95;
    ioState.counters["cpu_max_ms"] = cpu.max;
    ioState.counters["cpu_max_step_ms"] = SpreadOf(steps).max;
    ioState.counters["cpu_max_render_ms"] = SpreadOf(renders).max;
    ioState.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames.size());
}
BENCHMARK(BM_StoryScreen_BattleFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StoryScreen_SteadyFrame(benchmark::State& ioState) {
    UIEngine* screen = OpenFullBoard();
    if (screen == nullptr) {
        ioState.SkipWithError("the scene did not build");
        return;
    }
    Bench::RunFrames(ioState, false);
    ioState.counters["pieces"] = static_cast<double>(screen->chesses.size());
    Bench::StopApp();
}
BENCHMARK(BM_StoryScreen_SteadyFrame)->Unit(benchmark::kMillisecond);

void BM_StoryScreen_FightToFirstFrame(benchmark::State& ioState) {
    for (auto _ : ioState) {
        ioState.PauseTiming();
        FightBoard board(ioState);
        if (board.screen == nullptr) return;
        ioState.ResumeTiming();

        board.screen->ExecuteGoBatte();
        Platform::App::Step();
        board.target.RenderScene();

        ioState.PauseTiming();
        Bench::StopApp();
        ioState.ResumeTiming();
    }
}
BENCHMARK(BM_StoryScreen_FightToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
