#include "Platform/Core/SceneManager.h"

#include <map>

#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"

namespace Platform::SceneManager {

namespace {

struct State {
    std::map<std::string, Builder, std::less<>> builders;
    std::string pending;
    bool hasPending = false;
    std::string last;
    std::vector<std::string> requests;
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

bool HasScene(std::string_view iName) { return S().builders.find(iName) != S().builders.end(); }

void LoadScene(const std::string& iName) {
    if (!HasScene(iName)) throw PlatformError("LoadScene: no scene named '" + iName + "' is registered");
    S().pending = iName;
    S().hasPending = true;
    S().last = iName;
    S().requests.push_back(iName);
}

Scene& Current() { return Detail::World::Instance().CurrentScene(); }

const std::string& LastLoadRequest() { return S().last; }

const std::vector<std::string>& LoadRequests() { return S().requests; }

bool LoadPending() { return S().hasPending; }

void RunPendingLoad() {
    if (!S().hasPending) return;
    const std::string name = S().pending;
    S().hasPending = false;
    const auto it = S().builders.find(name);
    if (it == S().builders.end()) return;
    const Builder builder = it->second;  // the builder may register scenes
    Scene& scene = Detail::World::Instance().ReplaceScene(name);
    Time::SetTimeScale(1.0f);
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
