// Renders every layout file headless at half size for review:
//   gallery [--assets <folder>] [--out <folder>] [--scale 0.5]
// One PNG per scene and template in the output folder, plus contact-sheet.png. Exits with 1 when
// a file fails to load. The three play scenes get a stage to play and are shown once their
// opening has been replayed; the player record they read is a new player's, kept in a folder of
// its own that is removed afterwards, so that no real save is touched.

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "Platform/App/App.h"
#include "Platform/Layout/Gallery.h"
#include "Platform/Layout/LayoutFile.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"

#include "../common/PlayInputs.h"

namespace {

// Shown after the loading screen and the opening replay, not after half a second.
const std::vector<std::string> kPlayScenes{"Scenes/GameField", "Scenes/GameRPG", "Scenes/GameTraining"};
constexpr float kPlaySeconds = 14.0f;
// Fixed seeds: every run shows the same boards.
constexpr uint32_t kStorySeed = 1234;
constexpr uint32_t kRPGSeed = 4321;

bool IsPlayScene(const std::string& iPath) {
    return std::find(kPlayScenes.begin(), kPlayScenes.end(), iPath) != kPlayScenes.end();
}

// The inputs the menu would write before loading the play scenes: the first story stage on the
// hard degree (which shows no story scene over the board), and the role-playing stage of a new
// player's record with the first avatar the entry panel offers. The training screen builds its
// own input.
void PrepareStages() {
    UIEngine::EngineInfo = PlayInputs::Story(100, kStorySeed);
    UIRPGEngine::EngineInfo = PlayInputs::RolePlay(kRPGSeed);
}

}  // namespace

int main(int argc, char** argv) {
    Platform::AppConfig config;
    config.headless = true;
    config.audio = Platform::AudioOutput::Silent;
    Platform::Layout::GalleryOptions options;
    options.out = "gallery";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--assets") {
            config.assets = argv[i + 1];
        } else if (flag == "--out") {
            options.out = argv[i + 1];
        } else if (flag == "--scale") {
            options.scale = std::stof(argv[i + 1]);
        } else {
            std::cerr << "gallery: unknown option " << flag << '\n';
            return 2;
        }
    }
    const std::filesystem::path saveDir =
        std::filesystem::temp_directory_path() / ("velmont-gallery-" + std::to_string(getpid()));
    Velmont::DataEnv::SetPersistentDataDir(saveDir);
    int status = 0;
    try {
        Platform::App::Init(config);
        // Texts given by id and the game's own components, as in the game.
        Velmont::CmnFuncForUI::ConnectDataToPlatform();
        bool tables = true;
        try {
            Velmont::ConfigTables::InitAll();
        } catch (const std::exception& e) {
            // A folder of layouts without the tables: only texts given by id cannot be shown,
            // and the play scenes have no stage to play.
            std::cerr << "gallery: no texts by id: " << e.what() << '\n';
            tables = false;
        }
        Velmont::CmnFuncForUI::RegisterComponentTypes();
        if (tables) PrepareStages();

        std::vector<std::string> paths = Platform::Layout::AllFiles();
        std::vector<std::string> others;
        std::vector<std::string> plays;
        for (const std::string& path : paths) (IsPlayScene(path) && tables ? plays : others).push_back(path);
        // Two runs of different lengths make one sheet below.
        options.contactSheet = false;
        std::vector<Platform::Layout::GalleryEntry> entries = Platform::Layout::RenderGallery(options, others);
        Platform::Layout::GalleryOptions playOptions = options;
        playOptions.seconds = kPlaySeconds;
        std::vector<Platform::Layout::GalleryEntry> played;
        if (!plays.empty()) played = Platform::Layout::RenderGallery(playOptions, plays);
        // One sheet of all of them, in the order of the files.
        std::vector<Platform::Layout::GalleryEntry> all;
        for (const std::string& path : paths) {
            for (const auto* list : {&entries, &played}) {
                for (const auto& entry : *list) {
                    if (entry.path == path) all.push_back(entry);
                }
            }
        }
        Platform::Layout::SaveContactSheet(options, all);

        int failed = 0;
        for (const auto& entry : all) {
            if (entry.png.empty()) {
                ++failed;
                std::cerr << "gallery: " << entry.path << ": " << entry.error << '\n';
            }
        }
        std::cout << "gallery: " << all.size() - failed << " of " << all.size() << " layout files rendered into "
                  << std::filesystem::absolute(options.out).string() << '\n';
        Platform::App::Shutdown();
        status = failed == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "gallery: " << e.what() << '\n';
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(saveDir, ignored);
    return status;
}
