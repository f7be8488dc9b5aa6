#pragma once

// The list of every resource path the game loads, gathered from several sources, and a load of
// each through the Platform's loader. A source is a function that names resources; the walk
// takes the union of all sources, so a new reporter of paths (the layout files) is one more entry
// in the test's list of sources.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Resources/Resources.h"

namespace UITest {

using Platform::Resources::Kind;

// One resource the game loads, and what names it (for the failure message).
struct NamedResource {
    Kind kind;
    std::string path;
    std::string origin;
};

struct PathSource {
    std::string name;
    std::function<std::vector<NamedResource>()> paths;
    // A source that may rightly name nothing (no layout file names a resource yet).
    bool mayNameNothing = false;
};

// What the tables and the screens' fixed rules name: each prefix expanded over the table ids
// that reach it, fixed paths, the fonts. The tables must be loaded.
std::vector<NamedResource> TableAndRulePaths();

// The sounds, skeletons and timing labels that the engine's events carry, read from the engine's
// sources: "AudioClips/" + a sound key, "Spine/" + a skeleton key, "UI/EffectTiming/" + a label.
std::vector<NamedResource> EngineEventPaths(const std::filesystem::path& iEngineSources);

// What every layout file under the resource root names (sprites, clips, skeletons, videos and fonts
// of their fields, nested templates' included), each named by its file. The app must be running
// and the game's component types registered.
std::vector<NamedResource> LayoutFilePaths();

// (kind, path) pairs of another reporter, each named by iOrigin.
std::vector<NamedResource> FromPairs(const std::string& iOrigin,
                                     const std::vector<std::pair<Kind, std::string>>& iPairs);

// Loads the resource through the Platform's loader: "" when it gave something, else why not.
std::string LoadFailure(Kind iKind, const std::string& iPath);

// The skin numbers the wardrobe's lines offer besides the default look (0); the layout files
// list them per line, and every one needs a picture per camp-1 and camp-2 character.
inline constexpr int kOfferedSkins[] = {1, 2};

}  // namespace UITest
