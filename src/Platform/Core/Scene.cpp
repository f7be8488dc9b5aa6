/*
 * Looks up objects from the scene's roots, by index or by text. Text without a slash starts a
 * depth-first walk over active objects, while a path picks roots by name and hands the rest to
 * GameObject::Find.
 */
#include "Platform/Core/Scene.h"

#include "Platform/Core/GameObject.h"

#include <stdexcept>
#include <string>

namespace Platform {

Scene::Scene(std::string iName) : name_(std::move(iName)) {}

// Defined here because destroying the unique_ptr roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::GetRoot(int iIndex) const {
    if (iIndex < 0 || iIndex >= RootCount()) {
        throw std::out_of_range("Scene '" + name_ + "': no root " + std::to_string(iIndex));
    }
    return roots_[static_cast<size_t>(iIndex)].get();
}

namespace {

GameObject* FindActiveByName(GameObject& iNode, std::string_view iName) {
    // An inactive node hides its whole subtree, so even a child whose own flag is set isn't found
    // below it.
    if (!iNode.ActiveSelf()) return nullptr;
    if (iNode.Name() == iName) return &iNode;
    for (GameObject* child : iNode.Children()) {
        if (GameObject* found = FindActiveByName(*child, iName)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* Scene::Find(std::string_view iPathOrName) const {
    const size_t slash = iPathOrName.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& root : roots_) {
            if (GameObject* found = FindActiveByName(*root, iPathOrName)) return found;
        }
        return nullptr;
    }
    const std::string_view rootName = iPathOrName.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() == rootName) {
            // Roots may share a name, so a miss under one moves on to the next.
            if (GameObject* found = root->Find(iPathOrName.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

}  // namespace Platform
