// Renders every layout file headless at half size for review:
//   gallery [--assets <folder>] [--out <folder>] [--scale 0.5]
// One PNG per scene and template in the output folder, plus contact-sheet.png. Exits with 1 when
// a file fails to load.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "Config/ConfigTables.h"
#include "Platform/App/App.h"
#include "Platform/Layout/Gallery.h"
#include "UIFrame/Common/CmnFuncForUI.h"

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
    try {
        Platform::App::Init(config);
        // Texts given by id and the game's own components, as in the game.
        Velmont::CmnFuncForUI::ConnectDataToPlatform();
        try {
            Velmont::ConfigTables::InitAll();
        } catch (const std::exception& e) {
            // A folder of layouts without the tables: only texts given by id cannot be shown.
            std::cerr << "gallery: no texts by id: " << e.what() << '\n';
        }
        Velmont::CmnFuncForUI::RegisterComponentTypes();
        const auto entries = Platform::Layout::RenderGallery(options);
        int failed = 0;
        for (const auto& entry : entries) {
            if (entry.png.empty()) {
                ++failed;
                std::cerr << "gallery: " << entry.path << ": " << entry.error << '\n';
            }
        }
        std::cout << "gallery: " << entries.size() - failed << " of " << entries.size() << " layout files rendered into "
                  << std::filesystem::absolute(options.out).string() << '\n';
        Platform::App::Shutdown();
        return failed == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "gallery: " << e.what() << '\n';
        return 1;
    }
}
