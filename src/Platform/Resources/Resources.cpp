/*
 * Maps resource paths to files in up to five folders and remembers what was loaded from them. The
 * functions share one State, which holds the folders, the cache and the request log. Load, in the
 * header, asks Detail::Cached first; for an unknown path it calls Find, reads the file and hands
 * the result to Remember, and both routes end in Record. Changing a folder clears the cache,
 * because the same path may then name another file.
 */
#include "Platform/Resources/Resources.h"

#include "Platform/Core/Log.h"

#include <SDL.h>

#include <map>
#include <set>
#include <system_error>
#include <tuple>

namespace Platform::Resources {
namespace {

struct State {
    // Set by every folder setter, so choosing even one folder by hand turns off the default
    // search; the folders not set then stay empty and are not looked in.
    bool rootsChosen = false;
    std::filesystem::path root;
    std::filesystem::path overlay;
    std::filesystem::path art;
    std::filesystem::path sound;
    std::filesystem::path anim;
    // A null pointer is a remembered miss, which spares the next request for that path the file
    // lookups.
    std::map<std::pair<Kind, std::string>, std::shared_ptr<const void>, std::less<>> cache;
    bool logRequests = false;
    std::deque<Request> requests;
    // Misses already logged, so that each is reported once until ClearCache.
    std::set<std::pair<Kind, std::string>> reportedMisses;
};

State& St() {
    // Built on first use, so it is ready even for calls made while other statics are being
    // initialised.
    static State state;
    return state;
}

// Roots beside the executable unless a caller chose others first.
State& Chosen() {
    State& state = St();
    if (!state.rootsChosen) {
        // Every way through UseDefaultRoots sets rootsChosen, so the search runs once. state
        // refers to the same object and sees the folders it chose.
        UseDefaultRoots();
    }
    return state;
}

std::optional<std::filesystem::path> FindUnder(const std::filesystem::path& iBase, Kind iKind, std::string_view iPath) {
    // An empty base means the folder is turned off. Without this test the path would be looked up
    // relative to the current directory.
    if (iBase.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path stem = iBase / std::filesystem::path(std::string(iPath));
    for (const std::string& ext : Extensions(iKind)) {
        std::filesystem::path file = stem;
        // Appends instead of replacing an extension, so a path "icon.small" becomes
        // "icon.small.png".
        file += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            return file;
        }
    }
    return std::nullopt;
}

}  // namespace

const char* KindName(Kind iKind) {
    switch (iKind) {
        case Kind::TextAsset: return "text asset";
        case Kind::Sprite: return "sprite";
        case Kind::AudioClip: return "audio clip";
        case Kind::VideoClip: return "video clip";
        case Kind::Font: return "font";
        case Kind::SkeletonData: return "skeleton data";
        default: return "resource";
    }
}

const std::vector<std::string>& Extensions(Kind iKind) {
    static const std::vector<std::string> text{".csv", ".txt", ".bytes", ".json", ""};
    static const std::vector<std::string> sprite{".png", ".jpg"};
    static const std::vector<std::string> audio{".wav"};
    static const std::vector<std::string> video{".video"};
    static const std::vector<std::string> font{".font", ".ttf", ".otf", ".ttc"};
    static const std::vector<std::string> skeleton{".skel"};
    static const std::vector<std::string> none;
    switch (iKind) {
        case Kind::TextAsset: return text;
        case Kind::Sprite: return sprite;
        case Kind::AudioClip: return audio;
        case Kind::VideoClip: return video;
        case Kind::Font: return font;
        case Kind::SkeletonData: return skeleton;
        default: return none;
    }
}

void SetRoot(const std::filesystem::path& iAssets) {
    St().rootsChosen = true;
    St().root = iAssets;
    ClearCache();
}

std::filesystem::path Root() { return Chosen().root; }

void SetOverlay(const std::filesystem::path& iStandIns) {
    St().rootsChosen = true;
    St().overlay = iStandIns;
    // The build writes its art and sound beside the stand-ins, so whoever picks the one gets the
    // others.
    auto beside = [&iStandIns](const char* iName) {
        std::error_code ec;
        // For "/game/standins" the candidates are "/game/art", "/game/sound" and "/game/anim".
        // This overwrites folders set earlier by SetArt, SetSound or SetAnim.
        const std::filesystem::path folder = iStandIns.empty() ? std::filesystem::path() : iStandIns.parent_path() / iName;
        return !folder.empty() && std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
    };
    St().art = beside("art");
    St().sound = beside("sound");
    St().anim = beside("anim");
    ClearCache();
}

std::filesystem::path Overlay() { return Chosen().overlay; }

void SetArt(const std::filesystem::path& iArt) {
    St().rootsChosen = true;
    St().art = iArt;
    ClearCache();
}

std::filesystem::path Art() { return Chosen().art; }

void SetSound(const std::filesystem::path& iSound) {
    St().rootsChosen = true;
    St().sound = iSound;
    ClearCache();
}

std::filesystem::path Sound() { return Chosen().sound; }

void SetAnim(const std::filesystem::path& iAnim) {
    St().rootsChosen = true;
    St().anim = iAnim;
    ClearCache();
}

std::filesystem::path Anim() { return Chosen().anim; }

void UseDefaultRoots() {
    std::filesystem::path dir;
    // SDL allocates this string, so it is copied into dir and then released with SDL_free.
    if (char* base = SDL_GetBasePath(); base != nullptr) {
        dir = base;
        SDL_free(base);
    } else {
        std::error_code ec;
        dir = std::filesystem::current_path(ec);
    }
    // SDL's base path ends in a separator, and the first parent_path only drops it. From
    // "/game/bin/x/" the four tries are "/game/bin/x/", "/game/bin/x", "/game/bin" and "/game".
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        std::error_code ec;
        if (std::filesystem::is_directory(dir / "assets", ec)) {
            SetRoot(dir / "assets");
            SetOverlay(std::filesystem::is_directory(dir / "standins", ec) ? dir / "standins" : std::filesystem::path());
            return;
        }
        const std::filesystem::path parent = dir.parent_path();
        // The file system root is its own parent, so there is nothing further up to try.
        if (parent == dir) {
            break;
        }
        dir = parent;
    }
    // Marks the roots as chosen even though the search failed; otherwise each lookup would repeat
    // the search and log the error again.
    St().rootsChosen = true;
    St().root = "assets";
    St().overlay.clear();
    St().art.clear();
    St().sound.clear();
    St().anim.clear();
    ClearCache();
    Log::Error("Resources: no assets folder beside the executable; using ./assets");
}

bool IsSafePath(std::string_view iPath) {
    if (iPath.empty() || iPath.front() == '/') {
        return false;
    }
    if (iPath.find('\\') != std::string_view::npos || iPath.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // Runs while start <= size, not <, so that a trailing '/' yields one last empty segment: "a/"
    // is refused, while "a/b" ends with start = 4.
    while (start <= iPath.size()) {
        const size_t end = std::min(iPath.find('/', start), iPath.size());
        const std::string_view segment = iPath.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Folders take precedence over extensions: a ".jpg" sprite under the root wins over a ".png" in
// the art folder. A path that fails IsSafePath is a plain miss, not an error.
std::optional<std::filesystem::path> Find(Kind iKind, std::string_view iPath) {
    if (!IsSafePath(iPath)) {
        return std::nullopt;
    }
    const State& state = Chosen();
    if (auto file = FindUnder(state.root, iKind, iPath)) {
        return file;
    }
    if (auto file = FindUnder(state.art, iKind, iPath)) {
        return file;
    }
    if (auto file = FindUnder(state.sound, iKind, iPath)) {
        return file;
    }
    if (auto file = FindUnder(state.anim, iKind, iPath)) {
        return file;
    }
    return FindUnder(state.overlay, iKind, iPath);
}

bool Exists(Kind iKind, std::string_view iPath) { return Find(iKind, iPath).has_value(); }

bool Exists(std::string_view iPath) {
    for (Kind kind : {Kind::TextAsset, Kind::Sprite, Kind::AudioClip, Kind::VideoClip, Kind::Font,
                      Kind::SkeletonData}) {
        if (Exists(kind, iPath)) {
            return true;
        }
    }
    return false;
}

// Switching the log off keeps the requests already in it; ClearRequests empties it.
void SetRequestLog(bool iOn) { St().logRequests = iOn; }

bool RequestLogOn() { return St().logRequests; }

const std::deque<Request>& Requests() { return St().requests; }

void ClearRequests() { St().requests.clear(); }

void ClearCache() {
    St().cache.clear();
    St().reportedMisses.clear();
}

namespace Detail {

// oKnown tells a remembered miss (true, with a null result) from a path not asked for since the
// cache was last cleared (false).
std::shared_ptr<const void> Cached(Kind iKind, std::string_view iPath, bool& oKnown) {
    auto& cache = St().cache;
    const auto it = cache.find(std::make_pair(iKind, std::string(iPath)));
    oKnown = it != cache.end();
    return oKnown ? it->second : nullptr;
}

void Remember(Kind iKind, std::string_view iPath, std::shared_ptr<const void> iResource) {
    St().cache[std::make_pair(iKind, std::string(iPath))] = std::move(iResource);
}

void Record(Kind iKind, std::string_view iPath, bool iFound) {
    constexpr size_t kKeptRequests = 10000;
    if (St().logRequests) {
        St().requests.push_back(Request{iKind, std::string(iPath), iFound});
        if (St().requests.size() > kKeptRequests) {
            St().requests.pop_front();
        }
    }
    // emplace reports true only for a new entry, so a path requested every frame logs its miss
    // once. This does not depend on logRequests.
    if (!iFound && St().reportedMisses.emplace(iKind, std::string(iPath)).second) {
        Log::Info(std::string("Resources: no ") + KindName(iKind) + " at \"" + std::string(iPath) + "\"");
    }
}

}  // namespace Detail

}  // namespace Platform::Resources
