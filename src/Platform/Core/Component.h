#pragma once

// Behaviour attached to a GameObject.
//
// Life cycle (all hooks are optional overrides, called on the main thread):
//   Awake      once, when the object is first active in the hierarchy. Inside a BuildScope
//              (scene builders and Instantiate run in one) it waits until the whole build is
//              done, so fields set right after AddComponent and objects added later in the same
//              build are visible to it.
//   OnEnable   after Awake, and whenever the component becomes enabled and its object active.
//   Start      once, at the start of the first update phase in which it is enabled and active.
//   Update     every frame while enabled and active.
//   OnDisable  when it stops being enabled-and-active (also before OnDestroy).
//   OnDestroy  once, at the end of the frame its object was destroyed in.
// Exceptions that escape a hook are logged and the frame goes on.
//
// The constructor runs before the component is attached: GetGameObject() is valid from Awake.
//
// Delayed calls (Invoke) run on scaled game time, survive SetEnabled(false) and SetActive(false),
// and end with the component's object; calls due in the same frame run in due-time order, then
// in the order they were scheduled. A call scheduled while delayed calls are running waits for
// the next frame even with delay 0.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Platform/Core/Handle.h"
#include "Platform/Core/Task.h"

namespace Platform {

class GameObject;
class Rect;

namespace Detail {
class World;
}

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Rect& GetRect() const;

    // The component's own switch; Update and OnEnable/OnDisable follow it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool iEnabled);
    // Enabled, and its object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Shorthands for the same calls on the owning object.
    template <class T>
    T* GetComponent() const;

    // Runs iWork after iDelay seconds of scaled game time, under iName (the key for
    // CancelInvoke and IsInvoking).
    void Invoke(std::string iName, float iDelay, std::function<void()> iWork);
    // Runs the method registered under iName (see RegisterMethod); throws MethodNotFound.
    void Invoke(const std::string& iName, float iDelay);
    // Names a method so that Invoke(name, delay) can call it.
    void RegisterMethod(std::string iName, std::function<void()> iMethod);
    // Methods come from RegisterMethod and from the fields a component type declares for layout
    // files (Platform/Layout/ComponentTypes.h).
    bool HasMethod(std::string_view iName) const;
    // Calls it now; throws MethodNotFound.
    void CallMethod(std::string_view iName);
    void CancelInvoke(std::string_view iName);
    void CancelInvoke();
    bool IsInvoking(std::string_view iName) const;
    bool IsInvoking() const;

    // Hands a coroutine to the frame loop; it runs up to its first wait now.
    void StartTask(Task iTask);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Detail::World;

    // Brings the OnEnable/OnDisable state in line with the switches (Awake first when due).
    void RefreshState();
    std::function<void()> FindMethod(std::string_view iName);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool on_ = false;          // OnEnable called, no OnDisable since
    bool started_ = false;
    bool pendingBuild_ = false;  // created inside a BuildScope that has not ended yet
    bool destroyCalled_ = false;
    std::map<std::string, std::function<void()>, std::less<>> methods_;
};

namespace Detail {
// How a component finds the methods its type declares (installed by the layout registry).
using DeclaredMethodLookup = std::function<void()> (*)(Component& iComponent, std::string_view iName);
void SetDeclaredMethodLookup(DeclaredMethodLookup iLookup);
}  // namespace Detail

// A registered method name was not found.
class MethodNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform

// GameObject completes this header (and defines Component::GetComponent).
#include "Platform/Core/GameObject.h"
