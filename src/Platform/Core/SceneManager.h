#pragma once

// Scenes are layout files (assets/Scenes/<name>.yaml, see Platform/Layout/LayoutFile.h) or C++
// builder functions registered under a name; a registered builder wins.
//
// LoadScene is deferred to the end of the frame: every object of the old scene is destroyed
// (their delayed calls and tasks end with them), the time scale goes back to 1, and the builder
// runs inside a BuildScope. Static data of the game survives; only the object tree is replaced.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Scene;

namespace SceneManager {

using Builder = std::function<void(Scene&)>;

void RegisterScene(std::string iName, Builder iBuilder);
bool HasScene(std::string_view iName);
// Queues the load; a later call in the same frame replaces the request. Throws PlatformError for
// a name with neither a builder nor a file, and Layout::LayoutError for a file that fails to load
// (read now, so that a bad file leaves the current scene as it is).
void LoadScene(const std::string& iName);

Scene& Current();
// The most recent request (pending or done); "" before any.
const std::string& LastLoadRequest();
// The latest requests (at most kKeptLoadRequests), oldest first (tests).
inline constexpr size_t kKeptLoadRequests = 256;
const std::vector<std::string>& LoadRequests();
// How many loads were requested since the last Reset.
size_t LoadCount();
bool LoadPending();

// Frame loop only: performs a pending load.
void RunPendingLoad();
// Forgets every registered scene and request (tests).
void Reset();

}  // namespace SceneManager

}  // namespace Platform
