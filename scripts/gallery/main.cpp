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
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Layout/Gallery.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameRPG/RPGPanelCtrler.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"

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
    proto::GameInput story;
    story.set_rand_seed(kStorySeed);
    story.set_stage_id(100);
    story.set_stage_degree(proto::SD_Hard);
    UIEngine::EngineInfo = story;

    const proto::RPGData& rpg = GameParameter::Instance().playerData.rpg_data();
    proto::GameInput input;
    input.set_rand_seed(kRPGSeed);
    *input.mutable_rpg_input() = rpg;
    input.set_stage_id(rpg.stage_id());
    input.set_stage_degree(proto::SD_Hard);
    for (const CharaConfig* boss : CharaConfigMgr::Instance().GetAllBosses()) {
        const proto::Camp camp = RPGPanelCtrler::AvatarCamp(boss->ID());
        if (camp == proto::Cp_None) continue;
        input.set_avatar_id(static_cast<uint32_t>(boss->ID()));
        input.set_player_camp(camp);
        break;
    }
    UIRPGEngine::EngineInfo = input;
}

// The contact sheet of every entry, in order: each picture at a fifth of the screen with its
// name below.
void SaveSheet(const std::filesystem::path& iOut, const std::vector<Platform::Layout::GalleryEntry>& iEntries) {
    constexpr int kColumns = 6;
    const int columns = std::max(1, std::min(kColumns, static_cast<int>(iEntries.size())));
    const int rows = std::max(1, static_cast<int>((iEntries.size() + columns - 1) / columns));
    const float cellW = 200, pictureH = 400, labelH = 60, gap = 20;
    const float width = columns * (cellW + gap) + gap;
    const float height = rows * (pictureH + labelH + gap) + gap;
    const Platform::AppConfig original = Platform::App::Config();
    Platform::AppConfig sheet = original;
    const float fit = std::min({1.0f, 4096.0f / width, 4096.0f / height});
    sheet.headlessWidth = static_cast<int>(width * fit);
    sheet.headlessHeight = static_cast<int>(height * fit);
    Platform::App::Init(sheet);
    Platform::GameObject* canvas = Platform::GameObject::Create("Sheet");
    canvas->AddComponent<Platform::Canvas>();
    canvas->AddComponent<Platform::CanvasScaler>()->SetReference(width, height);
    Platform::GameObject* back = Platform::GameObject::Create("Back", canvas);
    back->GetRect().StretchToParent();
    back->AddComponent<Platform::Image>()->SetColor({0.08f, 0.08f, 0.1f, 1.0f});
    for (size_t i = 0; i < iEntries.size(); ++i) {
        const float x = gap + static_cast<float>(i % columns) * (cellW + gap);
        const float y = gap + static_cast<float>(i / columns) * (pictureH + labelH + gap);
        Platform::GameObject* picture = Platform::GameObject::Create("Picture", canvas);
        Platform::Rect& rect = picture->GetRect();
        rect.SetAnchorPoint({0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({cellW, pictureH});
        rect.SetAnchoredPosition({x, -y});
        Platform::Image* image = picture->AddComponent<Platform::Image>();
        if (!iEntries[i].png.empty()) {
            image->SetSprite(Platform::Sprite::FromFile(iEntries[i].png, iEntries[i].path));
        } else {
            image->SetColor({0.6f, 0.1f, 0.1f, 1.0f});
        }
        Platform::GameObject* label = Platform::GameObject::Create("Label", canvas);
        Platform::Rect& labelRect = label->GetRect();
        labelRect.SetAnchorPoint({0, 1});
        labelRect.SetPivot({0, 1});
        labelRect.SetSizeDelta({cellW, labelH});
        labelRect.SetAnchoredPosition({x, -(y + pictureH)});
        Platform::Text* text = label->AddComponent<Platform::Text>();
        text->SetText(iEntries[i].path);
        text->SetFontSize(16);
        text->SetAlignment(Platform::TextAnchor::MiddleCenter);
    }
    Platform::App::Step(1.0f / 60.0f);
    Platform::App::SaveFramePNG(iOut / "contact-sheet.png", 1.0f);
    Platform::App::Init(original);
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
        SaveSheet(options.out, all);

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
