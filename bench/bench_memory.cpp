// An hour of simulated play, headless with fast frames: the story stages played one after
// another through the screens (the menu, the stage's opening, the fight pressed and replayed to
// its result, back to the menu), with the training and a role-playing stage in between. After each
// stage back in the menu: the process's resident memory and the bytes the allocator holds that
// were allocated since the first stage ended.
//
//   bench_memory [--minutes 60]
//
// Prints one line per stage and the growth per stage over the second half of the run.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Resources/Resources.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"

#include "BenchSupport.h"
#include "PlayInputs.h"
#include "ScreenBench.h"

namespace {

// Nothing in a replay is timed finer than this.
constexpr float kFastFrame = 0.1f;
const std::vector<uint32_t> kStages{100, 101, 102, 103, 104, 105, 200, 201, 202, 203, 204, 205};

double simulated = 0;

void Run(float iSeconds) {
    for (int i = 0; i < static_cast<int>(iSeconds / kFastFrame); ++i) {
        Platform::App::Step(kFastFrame);
        simulated += kFastFrame;
    }
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Fights at once, turn after turn, until the result panel shows (at most twelve fights).
bool PlayStory(uint32_t iStage, uint32_t iSeed) {
    GameParameter::Instance().SaveStageData(iStage, proto::SD_Hard);
    UIEngine::EngineInfo = PlayInputs::Story(iStage, iSeed);
    Platform::SceneManager::LoadScene("GameField");
    Run(15.0f);
    Platform::GameObject* object = Platform::SceneManager::Current().Find("Canvas/Screen");
    UIEngine* screen = object != nullptr ? object->GetComponent<UIEngine>() : nullptr;
    if (screen == nullptr) return false;
    const auto shown = [screen] { return screen->GameResult && screen->GameResult->GetGameObject()->ActiveSelf(); };
    for (int fight = 0; fight < 12 && !shown(); ++fight) {
        screen->ExecuteGoBatte();
        // The fight's replay and the next turn's opening.
        Run(30.0f);
    }
    const bool result = shown();
    Run(5.0f);
    return result;
}

void PlayRolePlay(uint32_t iSeed) {
    UIRPGEngine::EngineInfo = PlayInputs::RolePlay(iSeed);
    Platform::SceneManager::LoadScene("GameRPG");
    Run(40.0f);
}

}  // namespace

int main(int argc, char** argv) {
    float minutes = 60.0f;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string_view(argv[i]) == "--minutes") minutes = std::stof(argv[i + 1]);
    }
    Bench::StartApp("memory", kFastFrame);
    GameParameter& state = GameParameter::Instance();
    state.OpenMenu = true;
    state.playerData.set_first_rename(true);
    state.playerData.set_trained(true);
    UserManager::Instance().SaveUser();

    struct Sample {
        int stage;
        double minute;
        long rssKiB;
        long long liveBytes;
    };
    std::vector<Sample> samples;
    samples.reserve(1000);
    // resource_log: the lookups the resource layer keeps for the resource tests (at most 10 000).
    std::printf("%5s %8s %10s %12s %10s %12s  %s\n", "stage", "minute", "rss_KiB", "live_bytes", "save_bytes", "resource_log",
                "played");
    for (int n = 0; simulated < minutes * 60.0; ++n) {
        std::string played;
        if (n % 6 == 5) {
            Platform::SceneManager::LoadScene("GameTraining");
            Run(40.0f);
            played = "training";
        } else if (n % 6 == 2) {
            PlayRolePlay(1000u + static_cast<uint32_t>(n));
            played = "role-playing";
        } else {
            const uint32_t stage = kStages[static_cast<size_t>(n) % kStages.size()];
            const bool result = PlayStory(stage, 1234u + static_cast<uint32_t>(n));
            played = "story " + std::to_string(stage) + (result ? ", result shown" : ", no result");
        }
        Platform::SceneManager::LoadScene("MainMenu");
        Run(3.0f);
        // Everything the first stage made once (caches, textures, glyphs) is the baseline.
        if (n == 0) Bench::StartCounting();
        samples.push_back({n, simulated / 60.0, ResidentKiB(), static_cast<long long>(Bench::LiveBytes())});
        std::printf("%5d %8.1f %10ld %12lld %10zu %12zu  %s\n", n, simulated / 60.0, samples.back().rssKiB,
                    samples.back().liveBytes, GameParameter::Instance().playerData.ByteSizeLong(),
                    Platform::Resources::Requests().size(), played.c_str());
        std::fflush(stdout);
    }
    Bench::StopCounting();
    if (samples.size() >= 4) {
        const Sample& mid = samples[samples.size() / 2];
        const Sample& last = samples.back();
        const double stages = static_cast<double>(last.stage - mid.stage);
        std::printf("growth per stage over the second half: rss %.1f KiB, live %.0f bytes\n",
                    static_cast<double>(last.rssKiB - mid.rssKiB) / stages,
                    static_cast<double>(last.liveBytes - mid.liveBytes) / stages);
    }
    Bench::StopApp();
    return 0;
}
