/*
 * Checks when a component's hooks run and when destroyed objects go away. Recorder components
 * write their hooks into the fixture's journal; a test changes the tree, steps some frames and
 * compares the journal with the expected sequence. On active objects outside a build scope, Awake
 * and OnEnable come at once from the call that causes them, while Start and Update come from the
 * frame loop. The hooks of a destroyed object wait for the end of the frame, but handles to it
 * read null as soon as Destroy is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/App/App.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Time.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;

using Journal = std::vector<std::string>;

// Writes every life-cycle call into a journal as "<tag>:<hook>".
class Recorder : public Component {
public:
    // Only a pointer to the journal is kept, so the journal must outlive the component.
    Recorder(Journal& iJournal, std::string iTag) : journal_(&iJournal), tag_(std::move(iTag)) {}
    // Marks the release of the memory itself, which is separate from OnDestroy. The flag belongs
    // to the test and must still exist at that moment.
    ~Recorder() override {
        if (freed_ != nullptr) *freed_ = true;
    }
    // Objects that the Awake looks up (set after AddComponent, before Awake).
    std::string lookFor;
    bool* freed_ = nullptr;
    bool throwInUpdate = false;

protected:
    void Awake() override {
        Note("Awake");
        if (!lookFor.empty()) Note(GetGameObject()->Find(lookFor) != nullptr ? "found " + lookFor : "missing " + lookFor);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& iWhat) { journal_->push_back(tag_ + ":" + iWhat); }
    Journal* journal_;
    std::string tag_;
};

class LifeCycleTest : public HeadlessFixture {
protected:
    Journal journal;
};

TEST_F(LifeCycleTest, FullLifeInFrameOrder) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));

    Frames(2);
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));

    journal.clear();
    object->GetComponent<Recorder>()->SetEnabled(false);
    // This frame adds no Update, and enabling again brings OnEnable without a second Awake.
    Frames(1);
    object->GetComponent<Recorder>()->SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnEnable"}));

    journal.clear();
    Destroy(object);
    EXPECT_TRUE(journal.empty()) << "OnDisable/OnDestroy wait for the end of the frame";
    Frames(2);
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifeCycleTest, BuildScopeDefersAwakeUntilTheWholeBuildExists) {
    {
        // Without the scope AddComponent would run Awake on the spot, before lookFor is set and
        // before Child exists. The closing brace releases the waiting hooks in build order,
        // finishing Awake and OnEnable of one component before the next.
        BuildScope scope;
        GameObject* root = GameObject::Create("Root");
        Recorder* recorder = root->AddComponent<Recorder>(journal, "root");
        recorder->lookFor = "Child";  // set after AddComponent, read in Awake
        GameObject::Create("Child", root)->AddComponent<Recorder>(journal, "child");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (Journal{"root:Awake", "root:found Child", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST_F(LifeCycleTest, InactiveObjectsAwakeOnFirstActivation) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent);
    child->AddComponent<Recorder>(journal, "c");
    Frames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"c:Awake", "c:OnEnable", "c:Start", "c:Update"}));

    journal.clear();
    parent->SetActive(false);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"c:OnDisable"}));
}

TEST_F(LifeCycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<Recorder>(journal, "o");
    journal.clear();
    // No frame is stepped: the change of parent alone turns the component off and on, and Awake
    // does not repeat.
    object->SetParent(hidden);
    EXPECT_EQ(journal, (Journal{"o:OnDisable"}));
    object->SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"o:OnDisable", "o:OnEnable"}));
}

// A component that adds another one while updating.
class Spawner : public Component {
public:
    explicit Spawner(Journal& iJournal) : journal_(&iJournal) {}

protected:
    void Update() override {
        if (!done_) {
            done_ = true;
            GameObject::Create("Late")->AddComponent<Recorder>(*journal_, "late");
        }
    }

private:
    Journal* journal_;
    bool done_ = false;
};

TEST_F(LifeCycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("Spawner")->AddComponent<Spawner>(journal);
    Frames(1);
    // The object is made in the middle of an update, so its Awake and OnEnable run on the spot
    // while Start and Update wait for the next frame.
    EXPECT_EQ(journal, (Journal{"late:Awake", "late:OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"late:Awake", "late:OnEnable", "late:Start", "late:Update"}));
}

TEST_F(LifeCycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    GameObject::Create("Bad")->AddComponent<Recorder>(journal, "bad")->throwInUpdate = true;
    GameObject::Create("Good")->AddComponent<Recorder>(journal, "good");
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good:Update"), 2);
    // Two frames give two errors, so a component that throws is neither disabled nor silenced and
    // fails again in the next frame.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Update of 'Bad' failed: boom"), std::string::npos) << errors[0];
}

// ---------------------------------------------------------------------------------------------
// Destruction and handles

TEST_F(LifeCycleTest, DestroyLeavesChildrenAtOnceAndFreesAtEndOfFrame) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = GameObject::Create("A", parent);
    GameObject* b = GameObject::Create("B", parent);
    GameObject* grandChild = GameObject::Create("G", a);
    bool freed = false;
    a->AddComponent<Recorder>(journal, "a")->freed_ = &freed;
    const Handle<GameObject> handleA(a);
    const Handle<GameObject> handleG(grandChild);
    const Handle<Recorder> handleRecorder(a->GetComponent<Recorder>());

    // Destroy takes A out of its parent and empties the handles to it, its child and its component
    // at once. The raw pointer can still be read until the frame ends, which is why Name() works
    // below while the freed flag is still false.
    Destroy(a);
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(parent->Find("A"), nullptr);
    EXPECT_FALSE(handleA);
    EXPECT_FALSE(handleG) << "children die with their parent";
    EXPECT_FALSE(handleRecorder);
    EXPECT_EQ(a->Name(), "A") << "memory lives to the end of the frame";
    EXPECT_FALSE(freed);
    EXPECT_EQ(b->SiblingIndex(), 0);

    Frames(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifeCycleTest, DestroyAfterDelayUsesScaledTime) {
    GameObject* object = GameObject::Create("Timed");
    const Handle<GameObject> handle(object);
    // The delay is counted in game time as it passes: the scale drops to 0.5 only after this call
    // and still applies, so 0.5 s takes 60 frames. After 59 frames 0.4917 s have gone; two more
    // pass the mark with one to spare for rounding.
    Destroy(object, 0.5f);
    Time::SetTimeScale(0.5f);
    Frames(59);  // 59/60 s real = 0.49 s scaled
    EXPECT_TRUE(handle);
    EXPECT_EQ(SceneManager::Current().RootCount(), 1);
    Frames(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(SceneManager::Current().RootCount(), 0);
}

TEST_F(LifeCycleTest, DestroyIsIdempotentAndDestroyChildrenEmptiesAParent) {
    GameObject* parent = GameObject::Create("Parent");
    for (int i = 0; i < 3; ++i) GameObject::Create("C" + std::to_string(i), parent);
    GameObject* first = parent->GetChild(0);
    Destroy(first);
    // No frame runs between these calls, so the pointer is still readable. The repeated requests
    // and the null one change nothing.
    Destroy(first);
    Destroy(first, 1.0f);
    Destroy(static_cast<GameObject*>(nullptr));
    DestroyChildren(parent);
    EXPECT_EQ(parent->ChildCount(), 0);
    // Two seconds, so the 1 s delay asked for on the dead object also runs out after it has been
    // freed.
    Frames(120);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LifeCycleTest, HandlesCompareByWhatTheyReadNow) {
    GameObject* a = GameObject::Create("A");
    const Handle<GameObject> h1(a);
    const Handle<GameObject> h2(a);
    const Handle<GameObject> none;
    EXPECT_TRUE(h1 == h2);
    EXPECT_FALSE(h1 == none);
    Destroy(a);
    // The handle was not reassigned; it equals an empty one because what it points at is gone.
    EXPECT_TRUE(h1 == none);
    EXPECT_EQ(h1.Get(), nullptr);
}

TEST_F(LifeCycleTest, CreatingUnderADestroyedParentThrows) {
    GameObject* parent = GameObject::Create("Parent");
    Destroy(parent);
    // The destroyed parent is still in memory because no frame has passed, so it can be recognised
    // and refused.
    EXPECT_THROW(GameObject::Create("Child", parent), PlatformError);
    GameObject* other = GameObject::Create("Other");
    EXPECT_THROW(other->SetParent(parent), PlatformError);
}

}  // namespace
