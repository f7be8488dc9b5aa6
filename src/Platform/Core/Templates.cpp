/*
 * Keeps a process-wide map from paths to builder functions and turns a path or a builder into a
 * live object. A path is looked up in the map first and then as a layout file. A builder from the
 * map goes on to the Template overload, which runs it and corrects the parent.
 */
#include "Platform/Core/Templates.h"

#include <map>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Layout/LayoutFile.h"

namespace Platform {

namespace {

std::map<std::string, Template, std::less<>>& Registry() {
    static std::map<std::string, Template, std::less<>> registry;
    return registry;
}

}  // namespace

GameObject* Instantiate(const Template& iTemplate, GameObject* iParent) {
    if (!iTemplate) return nullptr;
    GameObject* copy = nullptr;
    {
        // The scope stays open across the SetParent below, so deferred components initialise only
        // once the copy sits under iParent.
        BuildScope scope;
        copy = iTemplate(iParent);
        if (copy != nullptr && !copy->IsDestroyed() && copy->Parent() != iParent) {
            copy->SetParent(iParent, false);
        }
    }
    return copy;
}

GameObject* Instantiate(std::string_view iPath, GameObject* iParent) {
    const Template* found = Resources::FindTemplate(iPath);
    // A registered template therefore hides a layout file at the same path.
    if (found == nullptr) {
        if (Layout::FileExists(iPath)) return Layout::Instantiate(*Layout::Load(iPath), iParent);
        Log::Error("Instantiate: no template at '" + std::string(iPath) + "'");
        return nullptr;
    }
    // Replacing the entry during the build would otherwise destroy the function object while it
    // runs.
    const Template copy = *found;  // the builder may register templates
    return Instantiate(copy, iParent);
}

namespace Resources {

void RegisterTemplate(std::string iPath, Template iTemplate) { Registry()[std::move(iPath)] = std::move(iTemplate); }

bool HasTemplate(std::string_view iPath) { return Registry().find(iPath) != Registry().end(); }

const Template* FindTemplate(std::string_view iPath) {
    const auto it = Registry().find(iPath);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> TemplatePaths() {
    std::vector<std::string> out;
    for (const auto& [path, t] : Registry()) out.push_back(path);
    return out;
}

void ClearTemplates() { Registry().clear(); }

}  // namespace Resources

}  // namespace Platform
