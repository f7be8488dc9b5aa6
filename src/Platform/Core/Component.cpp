/*
 * Turns a component's switches into life cycle hooks and passes its delayed calls and tasks to the
 * World. SetEnabled and the owning object's activity changes end in RefreshState, which compares
 * the wanted state with on_ and calls a hook only when they differ. Calls by name go through
 * FindMethod, where a method registered on the instance wins over one its type declares.
 */
#include "Platform/Core/Component.h"

#include "Platform/Core/World.h"

namespace Platform {

using Detail::World;

namespace {
Detail::DeclaredMethodLookup gDeclaredLookup = nullptr;

std::string OwnerName(const GameObject* iObject) { return iObject != nullptr ? iObject->Name() : std::string("?"); }
}  // namespace

void Detail::SetDeclaredMethodLookup(DeclaredMethodLookup iLookup) { gDeclaredLookup = iLookup; }

Component::~Component() = default;

Rect& Component::GetRect() const { return gameObject_->GetRect(); }

void Component::SetEnabled(bool iEnabled) {
    if (enabled_ == iEnabled) return;
    enabled_ = iEnabled;
    RefreshState();
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && gameObject_ != nullptr && gameObject_->ActiveInHierarchy();
}

void Component::RefreshState() {
    if (pendingBuild_ || destroyCalled_ || !IsAlive() || gameObject_ == nullptr) return;
    bool active = gameObject_->ActiveInHierarchy();
    if (active && !awoken_) {
        // Set before the call, so a SetEnabled inside Awake, which comes back here, cannot run
        // Awake twice.
        awoken_ = true;
        World::Guarded("Awake", gameObject_, [this] { Awake(); });
        // Awake may have destroyed the component or switched its object off, so both are checked
        // again.
        if (!IsAlive()) return;
        active = gameObject_->ActiveInHierarchy();
    }
    const bool want = active && enabled_ && awoken_;
    if (want && !on_) {
        // Flipped before the hook runs: an OnEnable that disables its own component then gets the
        // matching OnDisable from the nested call.
        on_ = true;
        World::Guarded("OnEnable", gameObject_, [this] { OnEnable(); });
    } else if (!want && on_) {
        on_ = false;
        World::Guarded("OnDisable", gameObject_, [this] { OnDisable(); });
    }
}

void Component::Invoke(std::string iName, float iDelay, std::function<void()> iWork) {
    World::Instance().Schedule(*this, std::move(iName), iDelay, std::move(iWork));
}

void Component::Invoke(const std::string& iName, float iDelay) {
    // Looked up when scheduling, so an unknown name throws here and registering the name again
    // later does not change the pending call.
    std::function<void()> method = FindMethod(iName);
    if (!method) throw MethodNotFound("Invoke: '" + OwnerName(gameObject_) + "' has no method '" + iName + "'");
    World::Instance().Schedule(*this, iName, iDelay, std::move(method));
}

std::function<void()> Component::FindMethod(std::string_view iName) {
    auto it = methods_.find(iName);
    if (it != methods_.end()) return it->second;
    return gDeclaredLookup != nullptr ? gDeclaredLookup(*this, iName) : std::function<void()>();
}

bool Component::HasMethod(std::string_view iName) const {
    return static_cast<bool>(const_cast<Component*>(this)->FindMethod(iName));
}

void Component::CallMethod(std::string_view iName) {
    // A copy, so a method that registers its own name anew does not destroy the function being
    // run.
    std::function<void()> method = FindMethod(iName);
    if (!method) {
        throw MethodNotFound("CallMethod: '" + OwnerName(gameObject_) + "' has no method '" + std::string(iName) + "'");
    }
    method();
}

void Component::RegisterMethod(std::string iName, std::function<void()> iMethod) {
    methods_[std::move(iName)] = std::move(iMethod);
}

void Component::CancelInvoke(std::string_view iName) { World::Instance().Cancel(*this, iName); }

void Component::CancelInvoke() { World::Instance().CancelAll(*this); }

bool Component::IsInvoking(std::string_view iName) const { return World::Instance().IsScheduled(*this, iName); }

bool Component::IsInvoking() const { return World::Instance().IsScheduled(*this); }

void Component::StartTask(Task iTask) { World::Instance().Tasks().Start(*this, std::move(iTask)); }

}  // namespace Platform
