#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The resource loader: a path such as "UI/Chess/Chara/BG_Gray" or "AudioClips/Chess/PickChess"
// names a file under the assets folder, the extension chosen by the kind of resource. A path with
// no file there is answered by the build's rendered art (the art folder), then by its synthesised
// sound (the sound folder), then by its generated skeletons (the anim folder), then by its generated
// stand-ins (the overlay folder).
// A path that names nothing loads as nullptr; callers decide whether that is an error. Loaded
// resources are immutable and shared.
namespace Platform::Resources {

enum class Kind { TextAsset, Sprite, AudioClip, VideoClip, Font, SkeletonData };

const char* KindName(Kind iKind);
// The file extensions tried for a kind, in order ("" for a file named exactly by the path).
const std::vector<std::string>& Extensions(Kind iKind);

// A file that exists but cannot be read or decoded.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void SetRoot(const std::filesystem::path& iAssets);
std::filesystem::path Root();
// The generated stand-ins, looked in after the root, the art, the sound and the skeletons; an
// empty path turns it off. It also chooses the art, sound and anim folders: "art", "sound" and
// "anim" beside the stand-ins when those folders exist, else none.
void SetOverlay(const std::filesystem::path& iStandIns);
std::filesystem::path Overlay();
// The build's rendered art, looked in after the root and before the stand-ins; an empty path turns
// it off. Call after SetOverlay to choose another than the one beside the stand-ins.
void SetArt(const std::filesystem::path& iArt);
std::filesystem::path Art();
// The build's synthesised sound, looked in after the art and before the stand-ins; an empty path
// turns it off. Call after SetOverlay to choose another than the one beside the stand-ins.
void SetSound(const std::filesystem::path& iSound);
std::filesystem::path Sound();
// The build's generated skeletons, looked in after the sound and before the stand-ins; an empty
// path turns it off. Call after SetOverlay to choose another than the one beside the stand-ins.
void SetAnim(const std::filesystem::path& iAnim);
std::filesystem::path Anim();
// "assets" and "standins" from the nearest folder at or above the executable's that has them;
// what the loader uses when no root was set.
void UseDefaultRoots();

// True for a relative path without "." or ".." segments, empty segments, backslashes or NUL.
bool IsSafePath(std::string_view iPath);
// The file a path maps to for a kind, or none.
std::optional<std::filesystem::path> Find(Kind iKind, std::string_view iPath);
bool Exists(Kind iKind, std::string_view iPath);
// True when the path names a resource of any kind.
bool Exists(std::string_view iPath);

// Every load request in order, for tests and for finding gaps in the stand-in list. The log is
// off unless switched on, so that a long session keeps nothing of it; a path that names nothing
// is written to the log output either way.
struct Request {
    Kind kind;
    std::string path;
    bool found;
};
void SetRequestLog(bool iOn);
bool RequestLogOn();
// The most recent requests while the log is on (a long session drops the oldest).
const std::deque<Request>& Requests();
void ClearRequests();
// The log on for the holder's lifetime, then as it was before.
class ScopedRequestLog {
public:
    ScopedRequestLog() : wasOn(RequestLogOn()) { SetRequestLog(true); }
    ~ScopedRequestLog() { SetRequestLog(wasOn); }
    ScopedRequestLog(const ScopedRequestLog&) = delete;
    ScopedRequestLog& operator=(const ScopedRequestLog&) = delete;

private:
    bool wasOn;
};
// Forgets loaded resources (and remembered misses); the next load reads the files again.
void ClearCache();

namespace Detail {
std::shared_ptr<const void> Cached(Kind iKind, std::string_view iPath, bool& oKnown);
void Remember(Kind iKind, std::string_view iPath, std::shared_ptr<const void> iResource);
void Record(Kind iKind, std::string_view iPath, bool iFound);
}  // namespace Detail

// T names its kind (T::kResourceKind) and reads itself from a file:
//   static std::shared_ptr<const T> FromFile(const std::filesystem::path&, std::string_view iPath);
template <class T>
std::shared_ptr<const T> Load(std::string_view iPath) {
    bool known = false;
    std::shared_ptr<const void> cached = Detail::Cached(T::kResourceKind, iPath, known);
    if (known) {
        Detail::Record(T::kResourceKind, iPath, cached != nullptr);
        return std::static_pointer_cast<const T>(cached);
    }
    const std::optional<std::filesystem::path> file = Find(T::kResourceKind, iPath);
    std::shared_ptr<const T> loaded;
    if (file) {
        loaded = T::FromFile(*file, iPath);
    }
    Detail::Remember(T::kResourceKind, iPath, loaded);
    Detail::Record(T::kResourceKind, iPath, loaded != nullptr);
    return loaded;
}

}  // namespace Platform::Resources
