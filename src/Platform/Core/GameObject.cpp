/*
 * Keeps the tree of game objects and passes activity changes down it. A parent owns its children
 * and a scene its roots through unique_ptr lists, and Create, SetParent and SetSiblingIndex move
 * objects in and between these lists. SetActive and SetParent lead to PropagateActiveChange, which
 * has each component refresh its state; the hooks this runs may change the tree, so the walks work
 * on copied lists. Destruction and the delayed start of components in a build are left to the
 * World.
 */
#include "Platform/Core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/World.h"

namespace Platform {

namespace {

using Detail::World;

}  // namespace

GameObject::GameObject(ConstructKey, std::string iName) : name_(std::move(iName)), rect_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string iName, GameObject* iParent) {
    if (iParent != nullptr && iParent->destroyed_) {
        throw PlatformError("GameObject::Create('" + iName + "'): parent '" + iParent->name_ + "' was destroyed");
    }
    auto object = std::make_unique<GameObject>(ConstructKey{}, std::move(iName));
    GameObject* raw = object.get();
    if (iParent != nullptr) {
        raw->parent_ = iParent;
        // New objects go last among their siblings, here and in the list of roots below.
        iParent->children_.push_back(std::move(object));
    } else {
        Scene& scene = World::Instance().CurrentScene();
        raw->scene_ = &scene;
        scene.roots_.push_back(std::move(object));
    }
    return raw;
}

int GameObject::SendMessage(std::string_view iName) {
    // Receivers are picked before the first call, so a component added by one of them is not
    // called this time. The handles let the loop below skip one that has died meanwhile.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : components_) {
        if (c->IsAlive() && c->HasMethod(iName)) receivers.emplace_back(c.get());
    }
    int called = 0;
    for (const auto& receiver : receivers) {
        Component* c = receiver.Get();
        if (c == nullptr) continue;
        // Counted before the call, so a receiver whose method throws is included.
        ++called;
        World::Guarded("SendMessage '" + std::string(iName) + "'", this, [&] { c->CallMethod(iName); });
    }
    return called;
}

bool GameObject::ActiveInHierarchy() const {
    if (destroyed_) return false;
    for (const GameObject* node = this; node != nullptr; node = node->parent_) {
        if (!node->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool iActive) {
    if (activeSelf_ == iActive) return;
    // Under an inactive ancestor the switch changes nothing in effect: it is only stored, and
    // counts once the ancestors are active.
    const bool parentActive = parent_ == nullptr || parent_->ActiveInHierarchy();
    activeSelf_ = iActive;
    if (parentActive && !destroyed_) PropagateActiveChange();
}

void GameObject::PropagateActiveChange() {
    // Hooks may add components, which could move the storage of components_ during the loop. The
    // copy holds plain pointers, so the components must stay allocated until the walk ends.
    std::vector<Component*> components;
    components.reserve(components_.size());
    for (const auto& c : components_) components.push_back(c.get());
    for (Component* c : components) {
        if (c->IsAlive()) c->RefreshState();
    }
    for (GameObject* child : Children()) {
        // A child whose own switch is off is inactive before and after, so its whole branch is
        // skipped. So is a child that a hook has moved to another parent, as SetParent refreshes
        // it when needed.
        if (child->IsAlive() && child->activeSelf_ && child->parent_ == this) child->PropagateActiveChange();
    }
}

bool GameObject::IsChildOf(const GameObject* iAncestor) const {
    if (iAncestor == nullptr) return false;
    for (const GameObject* node = parent_; node != nullptr; node = node->parent_) {
        if (node == iAncestor) return true;
    }
    return false;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    if (parent_ != nullptr) return parent_->children_;
    if (scene_ == nullptr) throw PlatformError("GameObject '" + name_ + "' is in no scene (destroyed)");
    return scene_->roots_;
}

const std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
    return const_cast<GameObject*>(this)->SiblingList();
}

// Takes the object out of its owner's list but leaves parent_ and scene_ as they were. The caller
// must update them and keep the returned pointer, or the object is deleted.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) throw PlatformError("GameObject '" + name_ + "' is missing from its parent's children");
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* iParent, bool iKeepWorld) {
    if (destroyed_) return;
    // A root given no parent stays where it is, even if its scene is not the current one.
    if (iParent == parent_ && (iParent != nullptr || scene_ != nullptr)) return;
    if (iParent != nullptr) {
        if (iParent->destroyed_) {
            throw PlatformError("SetParent('" + name_ + "'): parent '" + iParent->name_ + "' was destroyed");
        }
        // Such a move would close a loop in which the object owns itself.
        if (iParent == this || iParent->IsChildOf(this)) {
            throw PlatformError("SetParent('" + name_ + "'): '" + iParent->name_ + "' is the object or below it");
        }
    }
    // Read before detaching, because these values depend on the old parents.
    const Vec3 worldPosition = rect_.Position();
    const float worldRotation = rect_.WorldRotationZ();
    const Vec2 worldScale = rect_.LossyScale();
    const bool wasActive = ActiveInHierarchy();

    std::unique_ptr<GameObject> self = Detach();
    if (iParent != nullptr) {
        parent_ = iParent;
        scene_ = nullptr;
        iParent->children_.push_back(std::move(self));
    } else {
        Scene& scene = World::Instance().CurrentScene();
        parent_ = nullptr;
        scene_ = &scene;
        scene.roots_.push_back(std::move(self));
    }

    if (iKeepWorld) {
        float parentRotation = 0.0f;
        Vec2 parentScale{1.0f, 1.0f};
        if (parent_ != nullptr) {
            parentRotation = parent_->rect_.WorldRotationZ();
            parentScale = parent_->rect_.LossyScale();
        }
        // World rotation 30 under a parent at 10 gives local 20; world scale 2 under a parent
        // scale of 4 gives 0.5. On an axis where the parent's scale is 0 the local scale is kept,
        // since no division is possible.
        rect_.SetRotationZ(worldRotation - parentRotation);
        const Vec3 local = rect_.LocalScale();
        rect_.SetLocalScale({parentScale.x != 0.0f ? worldScale.x / parentScale.x : local.x,
                             parentScale.y != 0.0f ? worldScale.y / parentScale.y : local.y, local.z});
        rect_.SetPosition(worldPosition);
    }
    // Comes last, so hooks see the object at its new place, and only runs when the move changed
    // its effective activity.
    if (ActiveInHierarchy() != wasActive) PropagateActiveChange();
}

GameObject* GameObject::GetChild(int iIndex) const {
    if (iIndex < 0 || iIndex >= ChildCount()) {
        throw std::out_of_range("GameObject '" + name_ + "': child index " + std::to_string(iIndex) +
                                " out of range (" + std::to_string(ChildCount()) + " children)");
    }
    return children_[static_cast<size_t>(iIndex)].get();
}

// A copy of plain pointers, so callers can destroy or move children while looping over it.
std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int GameObject::SiblingIndex() const {
    if (destroyed_) return -1;
    const auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int iIndex) {
    if (destroyed_) return;
    auto& list = SiblingList();
    const int current = SiblingIndex();
    if (current < 0) return;
    const int last = static_cast<int>(list.size()) - 1;
    // Among 4 siblings, 99 becomes 3 and -1 becomes 0.
    const int target = std::clamp(iIndex, 0, last);
    if (target == current) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // The target is the index in the finished list: moving A to 2 in A B C D leaves B C D after
    // the erase, then gives B C A D.
    list.insert(list.begin() + target, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Walks one name per level: "Panel/Title" looks for Panel among the children, then from position 6
// for Title among Panel's. The first child with a matching name is taken, and a later one of the
// same name is not tried if the rest of the path fails.
GameObject* GameObject::Find(std::string_view iPath) const {
    const GameObject* node = this;
    size_t start = 0;
    // With <= a trailing slash still yields a last, empty part, so "Panel/" looks for a child with
    // an empty name instead of returning Panel.
    while (node != nullptr && start <= iPath.size()) {
        const size_t slash = iPath.find('/', start);
        const std::string_view part = iPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const GameObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

// Searches depth first: a match deep under the first child wins over the second child itself.
GameObject* GameObject::FindDescendant(std::string_view iName) const {
    for (const auto& child : children_) {
        if (child->name_ == iName) return child.get();
        if (GameObject* found = child->FindDescendant(iName)) return found;
    }
    return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> iComponent) {
    Component* raw = iComponent.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(iComponent));
    // The object still owns the component, so the returned pointer is valid, but it is dead from
    // the start: not registered and given no hooks.
    if (destroyed_) {
        raw->MarkDead();
        return raw;
    }
    World& world = World::Instance();
    world.RegisterComponent(*raw);
    if (world.InBuild()) {
        // Makes RefreshState return early, so a SetActive or SetEnabled during the build cannot
        // wake the component ahead of time.
        raw->pendingBuild_ = true;
        world.DeferInit(*raw);
    } else {
        raw->RefreshState();
    }
    return raw;
}

void Destroy(GameObject* iObject, float iDelay) {
    if (iObject == nullptr || iObject->IsDestroyed()) return;
    // A zero or negative delay goes to DestroyObject right away.
    if (iDelay > 0.0f) {
        World::Instance().DestroyLater(*iObject, iDelay);
    } else {
        World::Instance().DestroyObject(*iObject);
    }
}

void Destroy(const Handle<GameObject>& iObject, float iDelay) { Destroy(iObject.Get(), iDelay); }

void DestroyChildren(GameObject* iParent) {
    if (iParent == nullptr) return;
    for (GameObject* child : iParent->Children()) Destroy(child);
}

// Components attached between this and the destructor have their first refresh deferred by
// AttachComponent.
BuildScope::BuildScope() { World::Instance().BeginBuild(); }

BuildScope::~BuildScope() { World::Instance().EndBuild(); }

}  // namespace Platform
