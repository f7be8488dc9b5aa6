#pragma once

// The application: window or headless frame, and the frame loop.
//
// One frame (Step) does, in order:
//   1. time: the frame begins (DeltaTime = dt x TimeScale, FrameCount + 1), and the audio
//      backend advances by the unscaled dt;
//   2. input: window events (quit on close; typing, input-method composition and editing keys
//      to the focused input field; mouse, wheel and touches queued as pointer events), then
//      pointer dispatch (wheel turns included) and hover refresh;
//   3. MainThread::RunPosted (service callbacks);
//   4. due delayed calls (Invoke), then tasks whose wait is over;
//   5. Start of new components, then Update;
//   6. due delayed destroys; OnDisable/OnDestroy and freeing of everything destroyed;
//   7. a pending scene load;
//   8. layout, and drawing when there is a window.
//
// Headless (tests, tools): no window and no SDL video; the caller steps frames with a fixed or
// given frame time and can render the current tree to a PNG with the software renderer. Sound
// goes to the null backend.
// Windowed: a portrait window scaled to fit the display, the GPU renderer when there is one,
// sound through SDL_mixer, typed and composed text for the focused input field, the system
// clipboard for paste, the simulated advert screen for rewarded videos, and Run() paces frames
// to the target frame rate until quit.
//
// Init also sets the resource roots, installs the text backend, and gives the login stand-in
// the account of the services configuration.

#include <SDL.h>

#include <filesystem>
#include <string>

#include "Platform/Core/Math.h"

namespace Platform {

class RenderContext;

// Where sound goes: Auto plays through SDL_mixer in a window and nowhere headless (the null
// backend records the plays); Device asks for the sound card headless too; Silent never opens it.
enum class AudioOutput { Auto, Device, Silent };

struct AppConfig {
    std::string title = "Velmont";
    bool headless = true;
    // The resource roots; an empty assets folder means "assets" and "standins" from the nearest
    // folder at or above the executable's that has them. An empty stand-in folder beside a given
    // assets folder turns the overlay off.
    std::filesystem::path assets;
    std::filesystem::path standIns;
    AudioOutput audio = AudioOutput::Auto;
    // Every character 20 x 40 design units (tests of screens that compare layout numbers);
    // otherwise SDL_ttf over the game's fonts.
    bool fixedWidthText = false;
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

// Back to a fresh start with the same configuration: every object destroyed; scenes, templates,
// queued work, input, time and time scale, random seed, fake clock and log sink reset; the
// resource roots set again and the loaded resources forgotten; a new text backend and audio
// backend of the configured kinds; the store, login, compliance and advert stand-ins back to
// never started.
void ResetForTesting();
// Everything ResetForTesting clears, then the audio and text backends close, and the window and
// SDL video go away.
void Shutdown();

}  // namespace App
}  // namespace Platform
