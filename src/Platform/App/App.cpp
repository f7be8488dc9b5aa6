/*
 * Runs the program's life cycle: Init builds it up from a configuration, Step plays one frame, Run
 * repeats Step at the target rate and Shutdown takes it down. All of it shares the one State
 * object behind S(). A null window there means headless, and a null context means that a frame
 * lays out the scene without drawing. Init, ResetForTesting and Shutdown go through the same
 * ClearState, which needs the old backends still in place, so new ones are started only after it.
 */
#include "Platform/App/App.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/Templates.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/Services/Login.h"
#include "Platform/Services/ServiceConfig.h"
#include "Platform/Services/StoreSdk.h"
#include "Platform/Text/FixedTextBackend.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/TextBackend.h"
#include "Platform/Text/TtfTextBackend.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/RectLayout.h"

namespace Platform::App {

namespace {

constexpr uint32_t kDefaultSeed = 5489u;
// Longest real frame time handed to the game in the windowed loop (a stalled window must not
// fast-forward game time).
constexpr float kMaxRealDelta = 0.1f;

// Shared by the functions of this namespace. The window and renderer are raw SDL handles that
// CloseWindow must destroy, while the context is owned and has to go before the renderer it was
// made from.
struct State {
    bool initialized = false;
    bool videoStarted = false;
    AppConfig config;
    bool quit = false;
    int targetFrameRate = 60;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderContext> context;
    // The login stand-in's account from the services configuration, read once by Init.
    std::optional<Login::Account> configuredAccount;
};

State& S() {
    static State state;
    return state;
}

// Takes the renderer's output size in pixels, which can differ from the window's size. The old
// context is replaced, so a pointer from WindowContext is no longer valid after a resize. When the
// size cannot be read or is zero, the previous size and context stay.
void UpdateScreenFromWindow() {
    State& s = S();
    int w = 0;
    int h = 0;
    if (s.renderer != nullptr && SDL_GetRendererOutputSize(s.renderer, &w, &h) == 0 && w > 0 && h > 0) {
        Screen::SetSizeForTest(w, h);
        s.context = std::make_unique<RenderContext>(s.renderer, w, h, 1.0f);
    }
}

// Both window sizes must be positive to be used; otherwise the design's shape is fitted into 92%
// of the usable display. A 1080 x 2160 design on 1280 x 720 gives height 662.4 and width 331.2,
// cut to 331 x 662. If that width is too large, the width is set first and the height follows from
// it.
void FitWindow(const AppConfig& iConfig, int& oWidth, int& oHeight) {
    if (iConfig.windowWidth > 0 && iConfig.windowHeight > 0) {
        oWidth = iConfig.windowWidth;
        oHeight = iConfig.windowHeight;
        return;
    }
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 1280, 720};
    const double aspect = static_cast<double>(iConfig.designWidth) / static_cast<double>(iConfig.designHeight);
    double h = usable.h * 0.92;
    double w = h * aspect;
    if (w > usable.w * 0.92) {
        w = usable.w * 0.92;
        h = w / aspect;
    }
    oWidth = std::max(1, static_cast<int>(w));
    oHeight = std::max(1, static_cast<int>(h));
}

void OpenWindow() {
    State& s = S();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw PlatformError(std::string("App::Init: SDL video failed: ") + SDL_GetError());
    }
    // Set before the window is made, so that CloseWindow also gives the subsystems back when a
    // later step here throws.
    s.videoStarted = true;
    int w = 0;
    int h = 0;
    FitWindow(s.config, w, h);
    s.window = SDL_CreateWindow(s.config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (s.window == nullptr) throw PlatformError(std::string("App::Init: no window: ") + SDL_GetError());
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
    if (s.renderer == nullptr) {
        Log::Info(std::string("No GPU renderer (") + SDL_GetError() + "); drawing in software");
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (s.renderer == nullptr) throw PlatformError(std::string("App::Init: no renderer: ") + SDL_GetError());
    UpdateScreenFromWindow();
}

// Works on a half-opened window too, since each handle is checked first, and a second call finds
// nothing left to do. The order is context, renderer, window, then the subsystems they depend on.
void CloseWindow() {
    State& s = S();
    s.context.reset();
    if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    if (s.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // Nothing else of SDL in use (audio has its own subsystem): let SDL release the rest too.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    s.videoStarted = false;
}

void PollWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                Quit();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) Quit();
                // This runs before the frame is drawn, so the same frame already uses the new
                // size.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenFromWindow();
                break;
            default:
                // The input field gets the event first; what it takes does not reach the pointer
                // queue.
                if (!InputField::HandleSdlEvent(event)) Input::QueueSdlEvent(event);
                break;
        }
    }
}

// Everything a frame can leave behind, back to empty: the services first (a shown advert has
// a view in the tree), then the objects, while the backends their voices and pictures belong
// to are still there.
void ClearState() {
    StoreSdk::ResetAllServices();
    Detail::World::Instance().Reset();
    SceneManager::Reset();
    Resources::ClearTemplates();
    Resources::ClearCache();
    Resources::ClearRequests();
    MainThread::Clear();
    Input::Reset();
    Time::Reset();
    Random::SeedForTest(kDefaultSeed);
    Clock::ClearFake();
    Log::SetSink(nullptr);
    State& s = S();
    s.quit = false;
    // Drops a rate set through SetTargetFrameRate and returns to the configured one, at least 1
    // because Run divides by it.
    s.targetFrameRate = std::max(1, s.config.targetFrameRate);
    // An open window keeps its real size; only a headless screen returns to the configured one.
    if (s.window == nullptr) Screen::SetSizeForTest(s.config.headlessWidth, s.config.headlessHeight);
}

void SetResourceRoots(const AppConfig& iConfig) {
    if (iConfig.assets.empty()) {
        Resources::UseDefaultRoots();
    } else {
        Resources::SetRoot(iConfig.assets);
        Resources::SetOverlay(iConfig.standIns);
    }
}

// The login account of the services configuration; none (with the reason logged) when the file
// is missing, names no account or cannot be read.
std::optional<Login::Account> ReadConfiguredAccount() {
    try {
        const ServiceConfig config = ServiceConfig::LoadDefault();
        if (!config.loginUnionId.empty() && !config.loginOpenId.empty()) {
            return Login::Account{config.loginUnionId, config.loginOpenId};
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("App: services configuration ignored: ") + e.what());
    }
    return std::nullopt;
}

// Auto follows the configuration's headless flag, not whether a window is open.
bool WantsSoundCard(const AppConfig& iConfig) {
    switch (iConfig.audio) {
        case AudioOutput::Device: return true;
        case AudioOutput::Silent: return false;
        case AudioOutput::Auto:
        default: return !iConfig.headless;
    }
}

// The text and audio backends and the services' settings of the configuration, fresh.
void StartBackends() {
    State& s = S();
    if (s.config.fixedWidthText) {
        TextBackend::SetCurrent(std::make_unique<FixedTextBackend>());
    } else {
        auto fonts = std::make_unique<TtfTextBackend>();
        if (!fonts->CanOpen(*Font::Default())) Log::Error("App: the game's fonts cannot be opened; texts draw nothing");
        TextBackend::SetCurrent(std::move(fonts));
    }
    if (WantsSoundCard(s.config)) {
        AudioBackend::OpenDefault();
    } else {
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
    }
    // Given on every start of the backends, because ClearState has reset the services before.
    if (s.configuredAccount) Login::Instance().SetDefaultAccount(*s.configuredAccount);
    // A player at a window watches (or closes) the stand-in advert; tests script the reports.
    AdSdk::Instance().SetDesktopMode(s.window != nullptr);
}

void StopBackends() {
    AudioBackend::SetCurrent(nullptr);
    TextBackend::SetCurrent(nullptr);
}

}  // namespace

// The configuration is stored before ClearState, which reads the frame rate and headless size from
// it. The resource roots are set after ClearState, and the backends start last, when it is known
// whether a window exists. If the window fails, what was opened is closed again and the app stays
// uninitialized.
void Init(const AppConfig& iConfig) {
    // Must come before the new configuration is stored, so that the running app is taken down
    // under its own settings.
    if (S().initialized) Shutdown();
    S().config = iConfig;
    ClearState();
    SetResourceRoots(iConfig);
    S().configuredAccount = ReadConfiguredAccount();
    if (!iConfig.headless) {
        try {
            OpenWindow();
        } catch (...) {
            CloseWindow();
            throw;
        }
        // Replaces the fixed seed from ClearState, so windowed runs differ while headless runs
        // repeat.
        Random::SeedFromSystem();
    }
    StartBackends();
    S().initialized = true;
}

bool IsInitialized() { return S().initialized; }
bool IsHeadless() { return S().window == nullptr; }
const AppConfig& Config() { return S().config; }

void Step() { Step(S().config.fixedDeltaTime); }

// The order is part of the behaviour: events polled here are dispatched in the same frame, and
// objects destroyed during the updates are gone before a pending scene load and before drawing.
void Step(float iUnscaledDelta) {
    State& s = S();
    Time::BeginFrame(iUnscaledDelta);
    AudioBackend::UpdateCurrent(Time::UnscaledDeltaTime());
    if (s.window != nullptr) PollWindowEvents();
    Input::ProcessFrame();
    MainThread::RunPosted();
    Detail::World& world = Detail::World::Instance();
    world.RunInvokes();
    world.RunTasks();
    world.RunUpdates();
    world.RunDestroys();
    SceneManager::RunPendingLoad();
    if (s.context != nullptr) {
        RenderScene(*s.context, s.config.background);
        SDL_RenderPresent(s.renderer);
    } else {
        // Without a context nothing is drawn, but the layout is still rebuilt so that callers can
        // read positions after the step.
        RectLayout::RebuildScene();
    }
}

void Run() {
    if (S().window == nullptr) throw PlatformError("App::Run needs a window; headless callers use App::Step");
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    // No frame has been measured yet, so the first one gets the nominal time, 1/60 s at 60 frames
    // per second.
    float delta = 1.0f / static_cast<float>(S().targetFrameRate);
    while (!S().quit) {
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        Step(delta);
        // Read anew each round, so a rate changed during a frame counts at once.
        const double budget = 1.0 / static_cast<double>(std::max(1, S().targetFrameRate));
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        // Cut to whole milliseconds: at 60 frames per second with 4 ms spent, 12.67 ms are left
        // and 12 are waited. A frame over budget does not wait.
        if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0));
        const uint64_t now = SDL_GetPerformanceCounter();
        // Measured from the end of the previous round, so it covers both the work and the wait.
        // After a 2 s stall the game is given only 0.1 s.
        delta = std::min(kMaxRealDelta, static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
    }
}

void Quit() { S().quit = true; }
bool QuitRequested() { return S().quit; }

void SetTargetFrameRate(int iFramesPerSecond) { S().targetFrameRate = std::max(1, iFramesPerSecond); }
int TargetFrameRate() { return S().targetFrameRate; }

// Draws the tree anew in software instead of copying the window, so it works headless too. A 1080
// x 2160 screen at 0.5 gives 540 x 1080, and no side falls below one pixel.
void SaveFramePNG(const std::filesystem::path& iPath, float iScale) {
    // Written as a negated test so that NaN is refused as well.
    if (!(iScale > 0.0f) || iScale > 4.0f) throw PlatformError("SaveFramePNG: scale must be in (0, 4]");
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(Screen::Width()) * iScale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(Screen::Height()) * iScale)));
    SoftwareTarget target(w, h, iScale);
    target.RenderScene(S().config.background);
    target.SavePng(iPath);
}

SDL_Window* Window() { return S().window; }
RenderContext* WindowContext() { return S().context.get(); }

// Keeps the window and the account that Init read, without reading the services configuration
// again. The random seed stays the fixed one even with a window.
void ResetForTesting() {
    ClearState();
    SetResourceRoots(S().config);
    StartBackends();
}

// Objects are cleared while their backends exist, and the window closes last.
void Shutdown() {
    ClearState();
    StopBackends();
    CloseWindow();
    S().initialized = false;
    // ClearState left the size alone if a window was open, so it is set here now that the window
    // is gone.
    Screen::SetSizeForTest(S().config.headlessWidth, S().config.headlessHeight);
}

}  // namespace Platform::App
