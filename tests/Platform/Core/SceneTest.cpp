/*
 * Checks scene loading and template instantiation on the headless platform, with a journal of
 * strings as the witness. The fixture registers two scenes whose builders note that they ran, and
 * the controller they attach notes when it wakes, when its delayed call fires and when it is
 * destroyed, so one comparison of the journal proves both the events and their order. LoadScene
 * only records a request and the next Frames call carries it out, which is why the checks stand on
 * both sides of that call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Task.h"
#include "Platform/Core/Templates.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;

using Journal = std::vector<std::string>;

// Static data of the game: survives scene loads.
int gScenesBuilt = 0;

// Leaves one delayed call and one endless task in the world, so a scene that was not fully cleaned
// up shows as a count of 2 instead of 1. The journal is borrowed and must outlive the component,
// since OnDestroy still writes to it.
class Controller : public Component {
public:
    explicit Controller(Journal& iJournal) : journal_(&iJournal) {}
    std::string label;

protected:
    // The search for Title tells whether the whole tree existed when Awake ran, since the builders
    // create Title after adding this component.
    void Awake() override {
        journal_->push_back(label + " awake, sees Title: " +
                            (SceneManager::Current().Find("Title") != nullptr ? "yes" : "no"));
        Invoke("Later", 5.0f, [this] { journal_->push_back(label + " later"); });
        StartTask(Loop());
    }
    void OnDestroy() override { journal_->push_back(label + " destroyed"); }

private:
    Task Loop() {
        for (;;) co_await NextFrame{};
    }
    Journal* journal_;
};

class SceneTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        for (const char* name : {"Menu", "Field"}) {
            SceneManager::RegisterScene(name, [this, name](Scene& ioScene) {
                ++gScenesBuilt;
                journal.push_back(std::string("build ") + ioScene.Name());
                GameObject* root = GameObject::Create("Root");
                // The label is set after AddComponent returns, yet the journal expects it in the
                // Awake line: this works only because Awake waits until the builder has finished.
                root->AddComponent<Controller>(journal)->label = name;
                GameObject::Create("Title", root);
            });
        }
    }
    Journal journal;
};

TEST_F(SceneTest, LoadIsDeferredAndReplacesTheOldScene) {
    // The counter outlives each test's fixture, so it is set back before counting.
    gScenesBuilt = 0;
    SceneManager::LoadScene("Menu");
    EXPECT_TRUE(journal.empty()) << "nothing happens before the end of the frame";
    EXPECT_TRUE(SceneManager::LoadPending());
    Frames(1);
    EXPECT_EQ(journal, (Journal{"build Menu", "Menu awake, sees Title: yes"}));
    EXPECT_EQ(SceneManager::Current().Name(), "Menu");
    const Handle<GameObject> oldRoot(SceneManager::Current().Find("Root"));
    EXPECT_EQ(Detail::World::Instance().Tasks().Count(), 1u);

    Time::SetTimeScale(100.0f);
    journal.clear();
    SceneManager::LoadScene("Field");
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Menu destroyed", "build Field", "Field awake, sees Title: yes"}));
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(SceneManager::Current().RootCount(), 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "every load starts at normal speed";
    EXPECT_EQ(Detail::World::Instance().Tasks().Count(), 1u) << "the old scene's task is gone";
    EXPECT_EQ(Detail::World::Instance().ScheduledCount(), 1u) << "the old scene's delayed call is gone";
    EXPECT_EQ(gScenesBuilt, 2);
    EXPECT_EQ(SceneManager::LastLoadRequest(), "Field");
    EXPECT_EQ(SceneManager::LoadRequests(), (std::vector<std::string>{"Menu", "Field"}));

    // Menu's call was due 5 s after its own Awake, so it would fall inside these frames too if the
    // unload had left it scheduled.
    Frames(400);  // 6.7 s: only the new scene's call runs
    EXPECT_EQ(journal.back(), "Field later");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Menu later"), 0);
}

TEST_F(SceneTest, UnknownSceneThrowsAndTheLastRequestOfAFrameWins) {
    // An unknown name throws from the call itself, not from the frame that would carry out the
    // load.
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), PlatformError);
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Field");
    Frames(1);
    EXPECT_EQ(SceneManager::Current().Name(), "Field");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "build Menu"), 0);
}

// Spawns a leftover object when destroyed (an effect left behind by a dying view).
TEST_F(SceneTest, TheRequestRecordKeepsTheLatestAndTheCountGoesOn) {
    const size_t loads = SceneManager::kKeptLoadRequests + 10;
    // The last index is loads - 1, and an odd index asks for Menu, so the checks below need an
    // even kKeptLoadRequests: with 100, loads is 110 and index 109 is Menu.
    for (size_t i = 0; i < loads; ++i) SceneManager::LoadScene(i % 2 ? "Menu" : "Field");
    EXPECT_EQ(SceneManager::LoadCount(), loads);
    ASSERT_EQ(SceneManager::LoadRequests().size(), SceneManager::kKeptLoadRequests);
    EXPECT_EQ(SceneManager::LoadRequests().back(), "Menu");
    Frames(1);
    EXPECT_EQ(SceneManager::Current().Name(), "Menu") << "the last request of the frame wins";
    SceneManager::Reset();
    EXPECT_EQ(SceneManager::LoadCount(), 0u);
    EXPECT_TRUE(SceneManager::LoadRequests().empty());
}

class LeavesDebris : public Component {
protected:
    void OnDestroy() override {
        GameObject* debris = GameObject::Create("Debris");
        debris->AddComponent<LeavesDebris>();  // and that one would spawn again when destroyed
    }
};

TEST_F(SceneTest, ObjectsMadeWhileTheSceneUnloadsGoWithIt) {
    SceneManager::LoadScene("Menu");
    Frames(1);
    // Dying's OnDestroy creates Debris during the unload, whose own OnDestroy creates the next
    // one, so clearing the scene until it is empty would never end.
    GameObject::Create("Dying")->AddComponent<LeavesDebris>();
    SceneManager::LoadScene("Field");
    Frames(2);
    EXPECT_EQ(SceneManager::Current().Find("Debris"), nullptr);
    EXPECT_EQ(SceneManager::Current().RootCount(), 1);
    ASSERT_EQ(errors.size(), 1u) << "the endless chain is cut and reported";
    EXPECT_NE(errors[0].find("kept appearing"), std::string::npos) << errors[0];
}

TEST_F(SceneTest, TemplatesByPath) {
    Resources::RegisterTemplate("Prefabs/Common/Box", [this](GameObject* iParent) {
        GameObject* box = GameObject::Create("Box", iParent);
        box->AddComponent<Controller>(journal)->label = "box";
        GameObject::Create("Title", box);
        return box;
    });
    GameObject* holder = GameObject::Create("Holder");
    // No frame runs before the journal is checked: Instantiate itself wakes the copy before it
    // returns.
    GameObject* copy = Instantiate("Prefabs/Common/Box", holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), holder);
    EXPECT_EQ(journal, (Journal{"box awake, sees Title: yes"})) << "Awake after the whole copy exists";
    EXPECT_NE(Instantiate("Prefabs/Common/Box"), nullptr);
    EXPECT_EQ(SceneManager::Current().RootCount(), 2);

    EXPECT_EQ(Instantiate("Prefabs/Common/Missing", holder), nullptr);
    EXPECT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(Instantiate(Template{}, holder), nullptr);
    EXPECT_TRUE(Resources::HasTemplate("Prefabs/Common/Box"));
    EXPECT_FALSE(Resources::HasTemplate("Prefabs/Common/Missing"));
}

TEST_F(SceneTest, TemplateThatBuildsElsewhereEndsUnderTheParent) {
    const Template loose = [](GameObject*) {
        GameObject* g = GameObject::Create("Loose");
        g->GetRect().SetLocalPosition({5, 6, 0});
        return g;
    };
    GameObject* parent = GameObject::Create("Parent");
    parent->GetRect().SetLocalPosition({100, 100, 0});
    GameObject* copy = Instantiate(loose, parent);
    EXPECT_EQ(copy->Parent(), parent);
    // The local position survives the move under the parent; keeping the world position would have
    // given (-95, -94, 0).
    EXPECT_EQ(copy->GetRect().LocalPosition(), (Vec3{5, 6, 0}));
}

}  // namespace
