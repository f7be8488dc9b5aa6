#pragma once

// What the screen benchmarks share: the headless app over the shipped assets and the build's
// stand-ins with a save folder of this run only, frame stepping, and the timed frames drawn by
// the software renderer with their allocations counted (in the programs that link
// CountingAlloc.cpp).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "Platform/App/App.h"

namespace Bench {

// The 1080 x 2160 design screen, drawn at half size into a 540 x 1080 frame.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 2160;
constexpr float kRenderScale = 0.5f;
constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 1080;
constexpr float kFrame = 1.0f / 60.0f;

// The save folder of this run (named after the program of the first call, the process and a
// random number), made at the first call and removed at exit, so that no real save is touched.
const std::filesystem::path& SaveHome(const char* iProgram);

// The headless app's settings: the design size, silent audio, the shipped assets and the build's
// stand-ins; App::Step() advances by iFrame.
Platform::AppConfig ScreenConfig(float iFrame = kFrame);

// A fresh start of the game, headless at the design size: the tables, the records and the
// canvas forgotten, an empty save folder (SaveHome's, through XDG_DATA_HOME), silent audio and
// log, the game's components registered, the tables loaded, the random numbers seeded.
// App::Step() advances by iFrame.
void StartApp(const char* iProgram, float iFrame = kFrame);
// Shuts the app down and forgets the canvas.
void StopApp();

// iCount frames of iFrame.
void Steps(int iCount, float iFrame = kFrame);
// As many whole frames of kFrame as fit in iSeconds.
void Frames(float iSeconds);

// Five warm-up frames, then the benchmark's frames: iPerFrame (given the frame's number) if
// any, one App::Step of kFrame and a software render of the screen into a kFrameWidth x
// kFrameHeight frame. Sets "allocs_per_frame" (calls of the global operator new in the timed
// frames) and with iFrameTimes "mean_ms", "p95_ms" and "worst_ms". Only in the programs that
// link the counting operator new.
void RunFrames(benchmark::State& ioState, bool iFrameTimes, const std::function<void(int)>& iPerFrame = {});

}  // namespace Bench
