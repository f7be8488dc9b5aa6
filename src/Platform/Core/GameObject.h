#pragma once

// A node of the scene tree: a name, an active flag, a rectangle transform, ordered children and
// components. Objects own their children and components (std::unique_ptr); a root object is
// owned by the current scene. Code elsewhere holds plain pointers for the current frame and
// Handle<GameObject> across frames.
//
// Destroy(obj) takes the object (and its subtree) out of its parent's children at once, makes
// every handle to it and its components read null, drops their delayed calls, and frees the
// memory at the end of the frame (after OnDisable/OnDestroy). Plain pointers stay valid until
// then, so code that destroys an object and goes on touching it in the same frame is safe.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/Rect.h"

namespace Platform {

class Scene;

namespace Detail {
class World;
}

class GameObject : public Object {
public:
    // Creates an active object under iParent, or as a root of the current scene.
    static GameObject* Create(std::string iName, GameObject* iParent = nullptr);

    // Only Create can make the key; the constructor is public for std::make_unique.
    class ConstructKey {
        friend class GameObject;
        ConstructKey() = default;
    };
    GameObject(ConstructKey, std::string iName);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string iName) { name_ = std::move(iName); }

    void SetActive(bool iActive);
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active; false once destroyed.
    bool ActiveInHierarchy() const;

    GameObject* Parent() const { return parent_; }
    // Moves the object under iParent (nullptr: a root of the scene) as its last child. With
    // iKeepWorld the world position, rotation and scale stay; otherwise the local values do.
    void SetParent(GameObject* iParent, bool iKeepWorld = true);
    bool IsChildOf(const GameObject* iAncestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside [0, ChildCount()).
    GameObject* GetChild(int iIndex) const;
    std::vector<GameObject*> Children() const;

    // Position among the parent's children (or the scene's roots).
    int SiblingIndex() const;
    // Clamped to the valid range; negative means first.
    void SetSiblingIndex(int iIndex);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Direct child by name, or a path of child names separated by '/' ("Panel/Title").
    // Inactive objects are found too. nullptr when nothing matches.
    GameObject* Find(std::string_view iPath) const;
    // First descendant (depth first, pre-order) with the name; includes inactive objects.
    GameObject* FindDescendant(std::string_view iName) const;

    Rect& GetRect() { return rect_; }
    const Rect& GetRect() const { return rect_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... iArgs);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // On this object or a descendant (pre-order); inactive objects only with iIncludeInactive.
    template <class T>
    T* GetComponentInChildren(bool iIncludeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool iIncludeInactive = false) const;
    // On this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the method of that name (see Component::CallMethod) on every live component of the
    // object that has one, in component order; returns how many were called. A method that
    // throws is logged and the others still run.
    int SendMessage(std::string_view iName);

    bool IsDestroyed() const { return destroyed_; }

private:
    friend class Detail::World;
    friend class Scene;
    friend class Component;

    Component* AttachComponent(std::unique_ptr<Component> iComponent);
    // Calls Awake/OnEnable/OnDisable in this subtree after an active-in-hierarchy change.
    void PropagateActiveChange();
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    const std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
    std::unique_ptr<GameObject> Detach();

    std::string name_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // the scene whose root list holds this root (roots only)
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Rect rect_;
};

// Destroys now (iDelay <= 0) or once iDelay seconds of scaled game time have passed.
// Destroying nullptr or an already destroyed object does nothing.
void Destroy(GameObject* iObject, float iDelay = 0.0f);
void Destroy(const Handle<GameObject>& iObject, float iDelay = 0.0f);
// Destroys every child of iParent now.
void DestroyChildren(GameObject* iParent);

// Groups object creation so that Awake/OnEnable of components made inside run only when the
// outermost scope ends, in creation order (scene builders and Instantiate use one).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... iArgs) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from Platform::Component");
    auto component = std::make_unique<T>(std::forward<Args>(iArgs)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool iIncludeInactive) const {
    if (!iIncludeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
        if (!iIncludeInactive && !child->activeSelf_) continue;
        if (T* found = child->GetComponentInChildren<T>(iIncludeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool iIncludeInactive) const {
    std::vector<T*> found;
    if (!iIncludeInactive && !ActiveInHierarchy()) return found;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* node = stack.back();
        stack.pop_back();
        for (T* t : node->GetComponents<T>()) found.push_back(t);
        for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
            if (iIncludeInactive || (*it)->activeSelf_) stack.push_back(it->get());
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* node = this; node != nullptr; node = node->parent_) {
        if (T* t = node->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ != nullptr ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace Platform
