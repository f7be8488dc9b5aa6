#pragma once

// The application: window or headless frame, and the frame loop.
//
// One frame (Step) does, in order:
//   1. time: the frame begins (DeltaTime = dt x TimeScale, FrameCount + 1);
//   2. input: window events (quit on close), then pointer dispatch and hover refresh;
//   3. MainThread::RunPosted (service callbacks);
//   4. due delayed calls (Invoke), then tasks whose wait is over;
//   5. Start of new components, then Update;
//   6. due delayed destroys; OnDisable/OnDestroy and freeing of everything destroyed;
//   7. a pending scene load;
//   8. layout, and drawing when there is a window.
//
// Headless (tests, tools): no window and no SDL video; the caller steps frames with a fixed or
// given frame time and can render the current tree to a PNG with the software renderer.
// Windowed: a portrait window scaled to fit the display, the GPU renderer when there is one, and
// Run() paces frames to the target frame rate until quit.

#include <SDL.h>

#include <filesystem>
#include <string>

#include "Platform/Core/Math.h"

namespace Platform {

class RenderContext;

struct AppConfig {
    std::string title = "Velmont";
    bool headless = true;
    // The portrait design the window's shape follows.
    int designWidth = 1080;
    int designHeight = 2160;
    // Headless screen size in pixels.
    int headlessWidth = 1080;
    int headlessHeight = 2160;
    // Window size; 0 fits the design's shape into the display's usable area.
    int windowWidth = 0;
    int windowHeight = 0;
    // Step() without an argument advances by this much.
    float fixedDeltaTime = 1.0f / 60.0f;
    int targetFrameRate = 60;
    Color background = Color::Black();
};

namespace App {

// Starts the app (a running one is shut down first). Throws PlatformError when the window or the
// renderer cannot be made.
void Init(const AppConfig& iConfig);
bool IsInitialized();
bool IsHeadless();
const AppConfig& Config();

// One frame of the configured fixed frame time, or of iUnscaledDelta seconds.
void Step();
void Step(float iUnscaledDelta);
// The windowed loop: frames paced to the target frame rate until Quit. Throws when headless.
void Run();

void Quit();
bool QuitRequested();

// Frames per second that Run aims at (at least 1).
void SetTargetFrameRate(int iFramesPerSecond);
int TargetFrameRate();

// Renders the current tree with the software renderer at iScale (0.5: half size) and writes a
// PNG. Throws PlatformError on failure.
void SaveFramePNG(const std::filesystem::path& iPath, float iScale = 1.0f);

// The window and its renderer's context (nullptr when headless).
SDL_Window* Window();
RenderContext* WindowContext();

// Back to a fresh start with the same configuration: every object destroyed, scenes, templates,
// queued work, input, time, random seed, fake clock and log sink reset.
void ResetForTesting();
// ResetForTesting, then the window and SDL video go away.
void Shutdown();

}  // namespace App
}  // namespace Platform
