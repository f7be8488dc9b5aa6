/*
 * Carries objects and components from creation to release, together with the delayed calls and
 * tasks they own. The frame phases for calls, tasks and updates each fix their work list at the
 * start, so what a callback adds waits for a later pass. Destruction has two stages: DestroyObject
 * marks a subtree dead and moves it to the graveyard, and FinishDestroyed later runs the callbacks
 * and frees the memory. Queues hold handles next to raw owner pointers, the pointer to match an
 * owner and the handle to tell whether it still lives.
 */
#include "Platform/Core/World.h"

#include <algorithm>
#include <exception>
#include <unordered_set>
#include <utility>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Time.h"

namespace Platform::Detail {

namespace {

// OnDestroy may destroy further objects; a chain longer than this is a bug in game code.
constexpr int kMaxDestroyRounds = 64;

// Visits parents before children with an explicit stack, so deep trees cost no call depth.
// Children go on in reverse to come off in order: a root with children A and B, where A has child
// C, gives root, A, C, B. They are read after the callback, so its changes to the node's children
// count.
template <class Fn>
void ForEachPreOrder(GameObject& iRoot, const Fn& iFn) {
    std::vector<GameObject*> stack{&iRoot};
    while (!stack.empty()) {
        GameObject* node = stack.back();
        stack.pop_back();
        iFn(*node);
        const auto children = node->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tasks

void TaskScheduler::Start(Component& iOwner, Task iTask) {
    // Takes the frame out of iTask, which then has nothing left to destroy; from here on the
    // scheduler must destroy it.
    TaskHandle handle = std::exchange(iTask.handle_, {});
    if (!handle) return;
    if (!iOwner.IsAlive()) {
        handle.destroy();
        return;
    }
    tasks_.push_back({handle, Handle<Component>(&iOwner), &iOwner});
    if (!Step(handle)) {
        // Finished in its first step: find it again (the step may have started other tasks).
        for (auto& entry : tasks_) {
            if (entry.handle == handle) {
                entry.handle = {};
                break;
            }
        }
        handle.destroy();
        // RunDue walks the list by index, so during its pass an emptied entry stays in place and
        // is erased at the end.
        if (!running_) {
            std::erase_if(tasks_, [](const Entry& e) { return !e.handle; });
        }
    }
}

// The old wait is cleared first, and the awaiter that suspends the task next fills in a new one. A
// finished coroutine stops at its final suspend point, so done() can still be read and the caller
// has to destroy the frame.
bool TaskScheduler::Step(TaskHandle iHandle) {
    iHandle.promise().wait = {};
    iHandle.resume();
    return !iHandle.done();
}

bool TaskScheduler::IsDue(const TaskHandle& iHandle) {
    const TaskWait& wait = iHandle.promise().wait;
    switch (wait.kind) {
        case TaskWait::Kind::NextFrame:
            return Time::FrameCount() > wait.afterFrame;
        case TaskWait::Kind::Seconds:
            // Both conditions must hold. With afterFrame 5 and dueTime 2.0, frame 6 at time 1.9
            // still waits and frame 7 at 2.01 resumes.
            return Time::FrameCount() > wait.afterFrame && Time::GameTimeExact() >= wait.dueTime;
        case TaskWait::Kind::Until:
            // An empty condition counts as met. A set one is game code and may throw, which RunDue
            // catches.
            return !wait.until || wait.until();
        case TaskWait::Kind::None:
        default:
            return true;
    }
}

void TaskScheduler::RunDue() {
    running_ = true;
    // Tasks started by a step land behind this count; they have already run their first step and
    // are looked at again in the next pass.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        // Copied out because a step may start tasks and so reallocate the list.
        TaskHandle handle = tasks_[i].handle;
        if (!handle) continue;
        if (!tasks_[i].owner) {
            tasks_[i].handle = {};
            handle.destroy();
            continue;
        }
        bool due = false;
        try {
            due = IsDue(handle);
        } catch (const std::exception& e) {
            // A wait condition that throws ends its task, since there is no result to resume it
            // with.
            Log::Error(std::string("Task wait condition failed: ") + e.what());
            tasks_[i].handle = {};
            handle.destroy();
            continue;
        }
        if (due && !Step(handle)) {
            tasks_[i].handle = {};
            handle.destroy();
        }
    }
    running_ = false;
    std::erase_if(tasks_, [](const Entry& e) { return !e.handle; });
}

void TaskScheduler::DropOrphans() {
    // During RunDue a frame may be executing and must not be destroyed under itself. Orphans left
    // here are dropped when RunDue reaches them.
    if (running_) return;
    for (auto& entry : tasks_) {
        if (entry.handle && !entry.owner) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
    std::erase_if(tasks_, [](const Entry& e) { return !e.handle; });
}

void TaskScheduler::Clear() {
    // The list is moved aside because destroying a frame runs the destructors of its locals, which
    // may reach tasks_ again.
    std::vector<Entry> all = std::move(tasks_);
    tasks_.clear();
    for (auto& entry : all) {
        if (entry.handle) entry.handle.destroy();
    }
}

size_t TaskScheduler::CountFor(const Component& iOwner) const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [&](const Entry& e) {
        // The address alone is not enough: a later component may be allocated where a dead one
        // was, so the handle has to be alive too.
        return e.handle && e.ownerKey == &iOwner && e.owner;
    }));
}

// ---------------------------------------------------------------------------------------------
// World

World& World::Instance() {
    static World world;
    return world;
}

World::World() : scene_(std::make_unique<Scene>("")) {}

Scene& World::CurrentScene() { return *scene_; }

void World::ClearScene() {
    // OnDestroy may create objects in the dying scene; they go the same way.
    for (int round = 0; round < kMaxDestroyRounds && scene_->RootCount() > 0; ++round) {
        for (GameObject* root : scene_->Roots()) DestroyObject(*root);
        FinishDestroyed();
    }
    if (scene_->RootCount() > 0) {
        Log::Error("Scene '" + scene_->Name() + "': objects kept appearing while it was unloaded; freeing them without callbacks");
        for (GameObject* root : scene_->Roots()) DestroyObject(*root);
        ForgetGraveyard();
    }
}

Scene& World::ReplaceScene(std::string iName) {
    // The old scene is emptied while it is still current, so its OnDisable and OnDestroy callbacks
    // find it through CurrentScene.
    ClearScene();
    scene_ = std::make_unique<Scene>(std::move(iName));
    return *scene_;
}

World::~World() {
    // Coroutine frames are not owned by anything else; objects are freed by the scene.
    tasks_.Clear();
}

// Makes the holder on first use and again after Reset has destroyed it. It is switched off before
// it moves to its own scene, and ownership passes through Detach into roots_.
GameObject& World::TemplateHolder() {
    if (!templates_) templates_ = std::make_unique<Scene>("<templates>");
    if (templates_->RootCount() == 0) {
        GameObject* holder = GameObject::Create("Templates");
        holder->SetActive(false);
        std::unique_ptr<GameObject> owned = holder->Detach();
        holder->scene_ = templates_.get();
        templates_->roots_.push_back(std::move(owned));
    }
    return *templates_->GetRoot(0);
}

// Registration order is also the order of Start and Update. The pointers are raw, so
// FinishDestroyed has to remove them before it frees a component.
void World::RegisterComponent(Component& iComponent) { components_.push_back(&iComponent); }

void World::LogFailure(std::string_view iWhat, const GameObject* iObject, const char* iError) {
    std::string line(iWhat);
    line += " of '";
    line += iObject != nullptr ? iObject->Name() : std::string("?");
    line += "' failed: ";
    line += iError;
    Log::Error(line);
}

// Runs no OnDisable or OnDestroy and frees no object, so a caller's reference stays usable until
// FinishDestroyed. Delayed calls are cancelled at once, while tasks end later, when their owner
// handle reads empty. A second call for the same object does nothing.
void World::DestroyObject(GameObject& iObject) {
    if (iObject.destroyed_) return;
    ForEachPreOrder(iObject, [this](GameObject& node) {
        node.destroyed_ = true;
        for (const auto& component : node.components_) {
            CancelAll(*component);
            component->MarkDead();
        }
        node.MarkDead();
    });
    graveyard_.push_back(iObject.Detach());
    iObject.parent_ = nullptr;
    iObject.scene_ = nullptr;
}

void World::DestroyLater(GameObject& iObject, float iDelay) {
    if (iObject.destroyed_) return;
    // Due on scaled game time, so a time scale of 0 holds it back. A delay of zero or less is due
    // at the next RunDestroys.
    delayedDestroys_.push_back({Handle<GameObject>(&iObject), Time::GameTimeExact() + static_cast<double>(iDelay)});
}

void World::BeginBuild() { ++buildDepth_; }

// Only the outermost scope initialises components: going from depth 2 to 1 returns, going from 1
// to 0 runs the list. A call at depth 0, as after a Reset inside an open scope, is ignored.
void World::EndBuild() {
    if (buildDepth_ <= 0) return;
    if (--buildDepth_ > 0) return;
    std::vector<Handle<Component>> pending;
    // Swapped out because RefreshState can run game code that starts another build, which then
    // fills and empties a list of its own. Components that died during the build have empty
    // handles and are skipped.
    pending.swap(deferredInit_);
    for (const auto& handle : pending) {
        if (Component* c = handle.Get()) {
            c->pendingBuild_ = false;
            c->RefreshState();
        }
    }
}

void World::DeferInit(Component& iComponent) { deferredInit_.emplace_back(&iComponent); }

// Ignores a dead owner or empty work. The same name may be scheduled several times; each call gets
// its own id, and Cancel by name removes them all.
void World::Schedule(Component& iOwner, std::string iName, float iDelay, std::function<void()> iWork) {
    if (!iOwner.IsAlive() || !iWork) return;
    Invocation inv;
    inv.owner = &iOwner;
    inv.alive = Handle<Component>(&iOwner);
    inv.name = std::move(iName);
    inv.due = Time::GameTimeExact() + static_cast<double>(iDelay);
    inv.work = std::move(iWork);
    invokes_.emplace(nextInvokeId_++, std::move(inv));
}

void World::Cancel(const Component& iOwner, std::string_view iName) {
    std::erase_if(invokes_, [&](const auto& kv) { return kv.second.owner == &iOwner && kv.second.name == iName; });
}

void World::CancelAll(const Component& iOwner) {
    std::erase_if(invokes_, [&](const auto& kv) { return kv.second.owner == &iOwner; });
}

bool World::IsScheduled(const Component& iOwner, std::string_view iName) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& kv) {
        return kv.second.owner == &iOwner && kv.second.name == iName && kv.second.alive;
    });
}

bool World::IsScheduled(const Component& iOwner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const auto& kv) { return kv.second.owner == &iOwner && kv.second.alive; });
}

void World::RunInvokes() {
    const double now = Time::GameTimeExact();
    const uint64_t boundary = nextInvokeId_;
    std::vector<std::pair<double, uint64_t>> due;
    for (const auto& [id, inv] : invokes_) {
        if (id < boundary && inv.due <= now) due.emplace_back(inv.due, id);
    }
    // Pairs sort by due time and then by id, so ties run in the order they were scheduled: (1.0,
    // 7), (0.5, 9), (1.0, 3) runs as 9, 3, 7.
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it = invokes_.find(id);
        if (it == invokes_.end()) continue;  // cancelled by an earlier call
        // Moved out and erased before it runs, so the work no longer counts as scheduled and can
        // schedule or cancel its own name without touching itself.
        Invocation inv = std::move(it->second);
        invokes_.erase(it);
        Component* owner = inv.alive.Get();
        if (owner == nullptr) continue;
        Guarded("Invoke '" + inv.name + "'", owner->GetGameObject(), inv.work);
    }
}

void World::RunUpdates() {
    // Components added during the phase wait for the next frame; the list's storage is kept.
    std::vector<Component*>& snapshot = updateSnapshot_;
    snapshot.clear();
    for (Component* c : components_) {
        if (c != nullptr) snapshot.push_back(c);
    }
    // Every Start in the snapshot comes before the first Update. A component switched on during
    // the Update loop without having started waits for the next frame.
    for (Component* c : snapshot) {
        if (c->IsAlive() && c->on_ && !c->started_) {
            // Set before the call, so a Start that throws is not repeated and the component still
            // gets its updates.
            c->started_ = true;
            Guarded("Start", c->GetGameObject(), [c] { c->Start(); });
        }
    }
    for (Component* c : snapshot) {
        if (c->IsAlive() && c->on_ && c->started_) {
            Guarded("Update", c->GetGameObject(), [c] { c->Update(); });
        }
    }
    snapshot.clear();
}

void World::RunDestroys() {
    const double now = Time::GameTimeExact();
    std::vector<GameObject*> dueNow;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        GameObject* object = d.object.Get();
        if (object == nullptr) return true;
        if (d.due <= now) {
            dueNow.push_back(object);
            return true;
        }
        return false;
    });
    // An object listed twice, or one below an object just destroyed, is turned away by the
    // destroyed_ check. Memory is freed only in FinishDestroyed, so the pointers hold through this
    // loop.
    for (GameObject* object : dueNow) DestroyObject(*object);
    FinishDestroyed();
}

void World::FinishDestroyed() {
    // A nested call, such as from an OnDestroy that replaces the scene, returns here; the outer
    // loop picks up the new graveyard entries in its next round.
    if (freeing_) return;
    freeing_ = true;
    for (int round = 0; round < kMaxDestroyRounds && !graveyard_.empty(); ++round) {
        std::vector<std::unique_ptr<GameObject>> batch;
        batch.swap(graveyard_);
        std::unordered_set<const Component*> dying;
        // OnDisable runs over the whole batch before the first OnDestroy, so an OnDestroy finds
        // the other components of its batch already switched off.
        for (auto& root : batch) {
            ForEachPreOrder(*root, [&](GameObject& node) {
                for (const auto& c : node.components_) {
                    dying.insert(c.get());
                    if (c->on_) {
                        c->on_ = false;
                        Component* raw = c.get();
                        Guarded("OnDisable", &node, [raw] { raw->OnDisable(); });
                    }
                }
            });
        }
        for (auto& root : batch) {
            ForEachPreOrder(*root, [&](GameObject& node) {
                for (const auto& c : node.components_) {
                    // A component that never woke gets no OnDestroy.
                    if (c->awoken_ && !c->destroyCalled_) {
                        c->destroyCalled_ = true;
                        Component* raw = c.get();
                        Guarded("OnDestroy", &node, [raw] { raw->OnDestroy(); });
                    }
                }
            });
        }
        // Tasks and raw pointers go before batch.clear() frees the components they refer to.
        tasks_.DropOrphans();
        std::erase_if(components_, [&](const Component* c) { return dying.count(c) != 0; });
        std::erase_if(deferredInit_, [](const Handle<Component>& h) { return !h; });
        batch.clear();
    }
    if (!graveyard_.empty()) {
        Log::Error("Destroy: objects kept destroying others while being freed; freeing the rest without callbacks");
        ForgetGraveyard();
    }
    freeing_ = false;
}

void World::ForgetGraveyard() {
    std::unordered_set<const Component*> dying;
    for (auto& root : graveyard_) {
        ForEachPreOrder(*root, [&](GameObject& node) {
            for (const auto& c : node.components_) dying.insert(c.get());
        });
    }
    tasks_.DropOrphans();
    std::erase_if(components_, [&](const Component* c) { return dying.count(c) != 0; });
    std::erase_if(deferredInit_, [](const Handle<Component>& h) { return !h; });
    graveyard_.clear();
}

void World::Reset() {
    // Leaving build mode first drops components still waiting for their initialisation and keeps
    // those created by the callbacks below from being deferred.
    buildDepth_ = 0;
    deferredInit_.clear();
    ClearScene();
    if (templates_) {
        for (GameObject* root : templates_->Roots()) DestroyObject(*root);
    }
    FinishDestroyed();
    // The queues are cleared after the objects, because OnDestroy callbacks may still have added
    // to them.
    invokes_.clear();
    nextInvokeId_ = 1;
    delayedDestroys_.clear();
    tasks_.Clear();
    components_.clear();
    scene_ = std::make_unique<Scene>("");
}

}  // namespace Platform::Detail
