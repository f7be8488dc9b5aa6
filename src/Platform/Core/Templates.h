#pragma once

// Object templates: layout files under assets/, C++ builder functions registered under a
// resource path, and copies of live objects. Instantiate builds inside a BuildScope, so the
// copy's components see the whole copy in their Awake.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;

// Builds a copy under iParent (nullptr: a root of the current scene) and returns its root.
using Template = std::function<GameObject*(GameObject* iParent)>;

// nullptr for an empty template. The copy ends up under iParent even when the builder put it
// elsewhere (its local position, rotation and scale are kept).
GameObject* Instantiate(const Template& iTemplate, GameObject* iParent = nullptr);
// A registered template, else the layout file at the path (assets/<path>.yaml); nullptr (and
// nothing built) for a path that names neither. A layout file that fails to load throws
// Layout::LayoutError.
GameObject* Instantiate(std::string_view iPath, GameObject* iParent = nullptr);
// Copies a live object with its subtree: names, active flags, rectangles and every component with
// the fields its type declares (Platform/Layout/ComponentTypes.h); references to objects inside
// the copied tree point into the copy. Throws PlatformError for a component whose type is not
// registered (nothing of the copy stays).
GameObject* Instantiate(const GameObject* iOriginal, GameObject* iParent = nullptr);

}  // namespace Platform

// The template part of the resource registry; the file loader adds to the same namespace.
namespace Platform::Resources {

// Registers (or replaces) the template for a path such as "Prefabs/Common/SimpleInfo".
void RegisterTemplate(std::string iPath, Template iTemplate);
bool HasTemplate(std::string_view iPath);
// nullptr for an unknown path.
const Template* FindTemplate(std::string_view iPath);
std::vector<std::string> TemplatePaths();
void ClearTemplates();

}  // namespace Platform::Resources
