#pragma once

// The process-wide state behind the object model: the current scene, objects waiting to be
// freed, the components that get updates, delayed calls, delayed destroys and tasks. The frame
// loop (App::Step) drives its phases; nothing else should need this header.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Handle.h"
#include "Platform/Core/Task.h"

namespace Platform {

class Component;
class GameObject;
class Scene;

namespace Detail {

class TaskScheduler {
public:
    void Start(Component& iOwner, Task iTask);
    // Resumes every task whose wait is over; drops tasks whose owner is gone.
    void RunDue();
    // Destroys the frames of tasks whose owner is gone (never while one runs).
    void DropOrphans();
    void Clear();
    size_t Count() const { return tasks_.size(); }
    size_t CountFor(const Component& iOwner) const;

private:
    struct Entry {
        TaskHandle handle;
        Handle<Component> owner;
        const Component* ownerKey = nullptr;
    };
    // Runs one step; false when the task is finished (its frame is then destroyed).
    static bool Step(TaskHandle iHandle);
    static bool IsDue(const TaskHandle& iHandle);
    std::vector<Entry> tasks_;
    bool running_ = false;
};

class World {
public:
    static World& Instance();

    Scene& CurrentScene();
    // Replaces the scene: destroys everything in the old one and frees it.
    Scene& ReplaceScene(std::string iName);

    // Object model hooks.
    void RegisterComponent(Component& iComponent);
    void DestroyObject(GameObject& iObject);
    void DestroyLater(GameObject& iObject, float iDelay);
    bool InBuild() const { return buildDepth_ > 0; }
    void BeginBuild();
    void EndBuild();
    void DeferInit(Component& iComponent);

    // Delayed calls.
    void Schedule(Component& iOwner, std::string iName, float iDelay, std::function<void()> iWork);
    void Cancel(const Component& iOwner, std::string_view iName);
    void CancelAll(const Component& iOwner);
    bool IsScheduled(const Component& iOwner, std::string_view iName) const;
    bool IsScheduled(const Component& iOwner) const;
    size_t ScheduledCount() const { return invokes_.size(); }

    TaskScheduler& Tasks() { return tasks_; }

    // An inactive object outside every scene: loaded layout files keep their built trees below
    // it, where nothing wakes, updates, draws or catches the pointer. Reset destroys it.
    GameObject& TemplateHolder();

    // Frame phases, in the order the frame loop calls them.
    void RunInvokes();
    void RunTasks() { tasks_.RunDue(); }
    void RunUpdates();
    // Due delayed destroys, then OnDisable/OnDestroy and freeing of everything destroyed.
    void RunDestroys();

    // Destroys and frees everything and clears every queue (tests, shutdown).
    void Reset();

    // Runs a callback of game code: an escaping exception is logged with the context.
    template <class Work>
    static void Guarded(std::string_view iWhat, const GameObject* iObject, Work&& iWork) {
        try {
            iWork();
        } catch (const std::exception& e) {
            LogFailure(iWhat, iObject, e.what());
        }
    }

private:
    static void LogFailure(std::string_view iWhat, const GameObject* iObject, const char* iError);

    World();
    ~World();
    void FinishDestroyed();
    // Frees the graveyard without further callbacks (after a runaway chain of destroys).
    void ForgetGraveyard();
    // Destroys and frees every object of the current scene.
    void ClearScene();

    struct Invocation {
        Component* owner = nullptr;
        Handle<Component> alive;
        std::string name;
        double due = 0.0;
        std::function<void()> work;
    };
    struct DelayedDestroy {
        Handle<GameObject> object;
        double due = 0.0;
    };

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> templates_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Component*> components_;
    std::vector<Component*> updateSnapshot_;
    std::map<uint64_t, Invocation> invokes_;
    uint64_t nextInvokeId_ = 1;
    std::vector<DelayedDestroy> delayedDestroys_;
    TaskScheduler tasks_;
    int buildDepth_ = 0;
    std::vector<Handle<Component>> deferredInit_;
    bool freeing_ = false;
};

}  // namespace Detail
}  // namespace Platform
