/*
 * Keeps a table of scene builders and one slot for a pending load. LoadScene validates a request
 * and fills the slot; RunPendingLoad later empties it, replaces the world's scene, resets the time
 * scale and fills the new scene from the parsed file or the builder. A second request before then
 * overwrites the first.
 */
#include "Platform/Core/SceneManager.h"

#include <map>

#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/KeptRecord.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Layout/LayoutFile.h"

#include <utility>

namespace Platform::SceneManager {

namespace {

struct State {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Builder, std::less<>> builders;
    std::string pending;
    // Null when the request is served by a builder; RunPendingLoad chooses its branch by this.
    Layout::DocumentPtr pendingFile;
    bool hasPending = false;
    std::string last;
    std::vector<std::string> requests;
    size_t loadCount = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void RegisterScene(std::string iName, Builder iBuilder) {
    if (!iBuilder) throw PlatformError("RegisterScene('" + iName + "'): empty builder");
    S().builders[std::move(iName)] = std::move(iBuilder);
}

bool HasScene(std::string_view iName) {
    return S().builders.find(iName) != S().builders.end() || Layout::FileExists("Scenes/" + std::string(iName));
}

void LoadScene(const std::string& iName) {
    if (!HasScene(iName)) {
        throw PlatformError("LoadScene: no scene named '" + iName + "' is registered and there is no file Scenes/" +
                            iName + ".yaml");
    }
    Layout::DocumentPtr file;
    if (S().builders.find(iName) == S().builders.end()) file = Layout::Load("Scenes/" + iName);
    if (file && !file->IsScene()) throw PlatformError("LoadScene: Scenes/" + iName + ".yaml is a template, not a scene");
    // Everything above that can reject the request runs before the state changes, so a failed call
    // leaves an earlier pending request intact.
    S().pendingFile = std::move(file);
    S().pending = iName;
    S().hasPending = true;
    S().last = iName;
    KeepLatest(S().requests, iName, kKeptLoadRequests);
    // Goes on counting past the record's cap: after 300 requests this is 300 while requests holds
    // 256.
    ++S().loadCount;
}

Scene& Current() { return Detail::World::Instance().CurrentScene(); }

const std::string& LastLoadRequest() { return S().last; }

const std::vector<std::string>& LoadRequests() { return S().requests; }

size_t LoadCount() { return S().loadCount; }

bool LoadPending() { return S().hasPending; }

void RunPendingLoad() {
    if (!S().hasPending) return;
    // Copied, and the flag cleared, before anything is built, so a LoadScene call made during the
    // build queues a fresh request and can't change the name used below.
    const std::string name = S().pending;
    S().hasPending = false;
    if (Layout::DocumentPtr file = std::exchange(S().pendingFile, nullptr)) {
        Detail::World::Instance().ReplaceScene(name);
        Time::SetTimeScale(1.0f);
        try {
            Layout::BuildInCurrentScene(*file);
        } catch (const std::exception& e) {
            Log::Error("Building scene '" + name + "' failed: " + e.what());
        }
        return;
    }
    const auto it = S().builders.find(name);
    if (it == S().builders.end()) return;
    const Builder builder = it->second;  // the builder may register scenes
    Scene& scene = Detail::World::Instance().ReplaceScene(name);
    Time::SetTimeScale(1.0f);
    // Declared outside the try, so it ends after the catch: Awake and OnEnable still run for
    // objects made before a builder threw.
    BuildScope scope;
    try {
        builder(scene);
    } catch (const std::exception& e) {
        Log::Error("Building scene '" + name + "' failed: " + e.what());
    }
}

void Reset() {
    S() = State{};
}

}  // namespace Platform::SceneManager
