// Portraits, avatars, head pictures, backgrounds and logos.

#include "ArtParts.h"
#include "Catalogue.h"
#include "SceneryParts.h"

#include <set>

namespace Art {

// Fills the picture list with pairs of an asset path and the picture the Scene functions draw for
// it. Portrait and avatar names come from the Chat and Chara tables; the rest are fixed lists
// whose numbers and suffixes are built into the path. Entries are appended, so whatever ioOut
// already holds stays in place.
void AddScenery(std::vector<Picture>& ioOut, const std::filesystem::path& iTables) {
    // Every speaker of the dialogues has a portrait named after them.
    std::set<std::string> speakers;
    for (const auto& row : ReadTable(iTables, "Chat")) {
        // The size test comes first because row[1] on a one-column row would read past its end.
        // The set then folds repeated speakers into one entry, so no portrait is added twice.
        if (row.size() > 1 && !row[1].empty()) {
            speakers.insert(row[1]);
        }
    }
    for (const std::string& speaker : speakers) {
        ioOut.push_back({"UI/Characters/" + speaker, Scene::Portrait(speaker)});
    }
    // The role-playing avatars are the characters of camps 4 and 5: the wave leaders and bosses.
    for (const auto& row : ReadTable(iTables, "Chara")) {
        const int id = Int(row, 0, -1);
        // Both ends are kept: 400 and 599 pass, while 399, 600 and -1 are skipped.
        if (id < 400 || id > 599) {
            continue;
        }
        const std::string n = std::to_string(id);
        ioOut.push_back({"UI/RPGMode/Avatar" + n, Scene::AvatarPiece(id)});
        ioOut.push_back({"UI/RPGMode/AvatarHead" + n, Scene::AvatarHead(id, 200)});
        ioOut.push_back({"UI/RPGMode/AvatarSmallHead_" + n, Scene::AvatarHead(id, 96)});
    }
    for (int i = 0; i <= 7; ++i) {
        ioOut.push_back({"UI/Heads/" + std::to_string(i), Scene::PlayerHead(i)});
    }
    using Scene::Use;
    ioOut.push_back({"UI/BigPicture/BattleBG_1", Scene::Backdrop(1, 1080, 2160, Use::Play)});
    ioOut.push_back({"UI/BigPicture/BattleBG_2", Scene::Backdrop(2, 1080, 2160, Use::Play)});
    ioOut.push_back({"UI/MainMenu/BG_BK", Scene::Backdrop(1, 1080, 2160, Use::Menu)});
    ioOut.push_back({"UI/MainMenu/BG_DG", Scene::Backdrop(2, 1080, 2160, Use::Menu)});
    ioOut.push_back({"UI/Loading/BG_BK", Scene::Backdrop(1, 1080, 2160, Use::Loading)});
    ioOut.push_back({"UI/Loading/BG_DG", Scene::Backdrop(2, 1080, 2160, Use::Loading)});
    ioOut.push_back({"UI/EnterGame/LoginBG", Scene::Backdrop(3, 1080, 2160, Use::Menu)});
    // Two flags give four pictures per camp, and the suffixes join in a fixed order, as in
    // CampBK_Hard_Sel. Training below has no hard pair.
    for (int camp : {1, 2}) {
        const std::string name = camp == 1 ? "UI/MainMenu/CampBK" : "UI/MainMenu/CampDG";
        ioOut.push_back({name, Scene::CampCard(camp, false, false)});
        ioOut.push_back({name + "_Sel", Scene::CampCard(camp, false, true)});
        ioOut.push_back({name + "_Hard", Scene::CampCard(camp, true, false)});
        ioOut.push_back({name + "_Hard_Sel", Scene::CampCard(camp, true, true)});
    }
    ioOut.push_back({"UI/MainMenu/Training", Scene::CampCard(0, false, false)});
    ioOut.push_back({"UI/MainMenu/Training_Sel", Scene::CampCard(0, false, true)});
    ioOut.push_back({"UI/EnterGame/LogoZorbel", Scene::StudioLogo(0)});
    ioOut.push_back({"UI/EnterGame/LogoVX", Scene::StudioLogo(1)});
    ioOut.push_back({"UI/EnterGame/Title", Scene::GameEmblem(900, 360)});
    ioOut.push_back({"UI/MainMenu/Logo", Scene::GameEmblem(820, 380)});
    // Frames count from 1 because Runner clamps its frame to 1..3; starting at 0 would draw the
    // first step twice.
    for (int f = 1; f <= 3; ++f) {
        ioOut.push_back({"UI/Loading/RunnerBK" + std::to_string(f), Scene::Runner(1, f)});
        ioOut.push_back({"UI/Loading/RunnerDG" + std::to_string(f), Scene::Runner(2, f)});
    }
    for (int v = 1; v <= 4; ++v) {
        ioOut.push_back({"UI/Loading/Road" + std::to_string(v), Scene::RoadTile(v)});
    }
}

}  // namespace Art
