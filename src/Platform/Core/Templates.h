#pragma once

// Object templates: C++ builder functions registered under a resource path (there are no
// prefab files). Instantiate runs a template inside a BuildScope, so the copy's components see
// the whole copy in their Awake.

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
// nullptr (and nothing built) for a path that names no registered template.
GameObject* Instantiate(std::string_view iPath, GameObject* iParent = nullptr);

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
