// Writes the game's skeletons: one .skel with parts and keyframed tracks for every skeleton path
// of the stand-in list, with the animation names and durations the list gives (or the stand-ins'
// defaults), into the build's "anim" folder beside the stand-ins. Run by the build:
//   gen_anim --list assets/StandIns/paths.txt --assets assets --out <build>/anim
// A file whose bytes would not change is left alone; files no path asks for any more are removed.

#include "Rig.h"

#include "Platform/Resources/KeyValueFile.h"
#include "Platform/Resources/StandInGenerator.h"
#include "Platform/Resources/TextAsset.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Marks a folder as this tool's own. Without it a folder that already holds files is refused,
// since the last step of a run deletes whatever it did not ask for.
constexpr const char* kMarker = ".generated-anim";

std::string Option(const Platform::StandInGenerator::Entry& iEntry, const std::string& iKey, const std::string& iDefault) {
    const auto it = iEntry.options.find(iKey);
    return it != iEntry.options.end() ? it->second : iDefault;
}

std::string Where(const Platform::StandInGenerator::Entry& iEntry) {
    return iEntry.path + " (line " + std::to_string(iEntry.line) + ")";
}

// The names and durations exactly as the stand-in of the same entry has them.
std::vector<Platform::SkeletonData::Animation> Animations(const Platform::StandInGenerator::Entry& iEntry) {
    std::vector<Platform::SkeletonData::Animation> animations;
    // A comma at the end adds no item, but two in a row give an empty one, which has no name and
    // throws.
    std::istringstream list(Option(iEntry, "anims", Platform::StandInGenerator::DefaultAnimations()));
    std::string item;
    while (std::getline(list, item, ',')) {
        std::istringstream fields(item);
        std::string name;
        std::string seconds;
        std::getline(fields, name, ':');
        // The split stops after two fields, so a third one such as ":show" is accepted and ignored
        // here.
        std::getline(fields, seconds, ':');
        const auto duration = Platform::KeyValueFile::ParseFloat(seconds);
        if (name.empty() || !duration || *duration <= 0.0f) {
            throw std::runtime_error(Where(iEntry) + ": animation \"" + item + "\" is not name:seconds[:show]");
        }
        Platform::SkeletonData::Animation animation;
        animation.name = name;
        animation.duration = *duration;
        animations.push_back(std::move(animation));
    }
    return animations;
}

Platform::Vec2 Size(const Platform::StandInGenerator::Entry& iEntry) {
    const std::string text = Option(iEntry, "size", "200x200");
    const size_t x = text.find('x');
    const auto w = Platform::KeyValueFile::ParseFloat(text.substr(0, x));
    // Without an 'x' there is no height, so "200" is reported as a bad size, while "200x100" gives
    // 200 by 100.
    const auto h = x == std::string::npos ? std::nullopt : Platform::KeyValueFile::ParseFloat(text.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) {
        throw std::runtime_error(Where(iEntry) + ": bad size \"" + text + "\"");
    }
    return {*w, *h};
}

// Compares sizes first, so the old file is read only when they match. A missing file counts as
// different.
bool SameBytes(const fs::path& iFile, const std::string& iBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(iFile, ec) || fs::file_size(iFile, ec) != iBytes.size()) {
        return false;
    }
    std::ifstream in(iFile, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == iBytes;
}

}  // namespace

// Returns 2 for bad arguments and 1 for a failure during the run. The first exception ends the
// work before the clean-up at the bottom, so stale files stay until a run gets through the whole
// list.
int main(int argc, char** argv) {
    fs::path list;
    fs::path assets;
    fs::path out;
    // Arguments are read in pairs. A last flag without a value is not looked at, so unless it was
    // given earlier its path stays empty and the usage text is printed.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--list") {
            list = argv[i + 1];
        } else if (flag == "--assets") {
            assets = argv[i + 1];
        } else if (flag == "--out") {
            out = argv[i + 1];
        } else {
            std::cerr << "gen_anim: unknown option " << flag << '\n';
            return 2;
        }
    }
    if (list.empty() || assets.empty() || out.empty()) {
        std::cerr << "usage: gen_anim --list <paths.txt> --assets <assets folder> --out <anim folder>\n";
        return 2;
    }
    try {
        const auto entries =
            Platform::StandInGenerator::ParseList(Platform::ReadWholeFile(list), list.string(), assets);
        std::error_code ec;
        // Checked before anything is written. A missing folder, an empty one or one with the
        // marker passes.
        if (fs::exists(out, ec) && !fs::is_regular_file(out / kMarker, ec) && !fs::is_empty(out, ec)) {
            throw std::runtime_error(out.string() + ": the folder has files and no " + kMarker + " marker");
        }
        fs::create_directories(out);
        std::ofstream(out / kMarker) << "Generated skeletons; this folder is rebuilt by the build.\n";
        // The marker has to be in the set, or the clean-up would delete it and the next run would
        // refuse the folder.
        std::set<fs::path> wanted{out / kMarker};
        int count = 0;
        int written = 0;
        for (const auto& entry : entries) {
            // A .skel in the assets folder takes precedence. Its path is not added to the wanted
            // set, so an earlier generated file of that name is removed below.
            if (entry.kind != Platform::Resources::Kind::SkeletonData ||
                fs::is_regular_file(assets / (entry.path + ".skel"), ec)) {
                continue;
            }
            Anim::Rig rig(Size(entry), Animations(entry));
            Anim::BuildLook(rig, entry.path);
            // With no slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path is
            // the name.
            const std::string name = entry.path.substr(entry.path.rfind('/') + 1);
            const std::string text = "# " + entry.path + ": generated by scripts/anim\n" +
                                     rig.Finish(name, Platform::Color::FromRgb(0x88CCFF)).Serialize();
            // Read it back: the build never writes a file the loader would refuse.
            Platform::SkeletonData::Parse(text, name, entry.path);
            const fs::path file = out / (entry.path + ".skel");
            // Inserted before the byte comparison, because an unchanged file must survive the
            // clean-up too.
            wanted.insert(file);
            ++count;
            if (SameBytes(file, text)) {
                continue;
            }
            fs::create_directories(file.parent_path());
            // Binary mode keeps line ends as they are in the text, so SameBytes can match the file
            // on the next run.
            std::ofstream stream(file, std::ios::binary | std::ios::trunc);
            stream << text;
            if (!stream) {
                throw std::runtime_error("cannot write " + file.string());
            }
            ++written;
        }
        // Files are collected first and removed afterwards, so the folder does not change under
        // the iterator. Folders left empty stay.
        std::vector<fs::path> stale;
        for (const auto& item : fs::recursive_directory_iterator(out)) {
            if (item.is_regular_file() && !wanted.count(item.path())) {
                stale.push_back(item.path());
            }
        }
        for (const auto& file : stale) {
            fs::remove(file);
        }
        std::cout << "anim: " << count << " skeletons, " << written << " written, " << stale.size() << " removed\n";
    } catch (const std::exception& e) {
        std::cerr << "gen_anim: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
