/*
 * Drives App::Step without a window and checks what one step does and in which order. Callbacks
 * from input, posted work, timers, tasks, component hooks and scene loading all append to one
 * shared journal, whose final order is compared as a whole. A second test checks the fixed time
 * step and the frame rate limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/App/App.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/Task.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/EventTrigger.h"
#include "UI/SolidGraphic.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;

using Journal = std::vector<std::string>;

// Writes a word to the journal from each hook. It borrows the journal, which must outlive the
// component because OnDestroy still writes to it.
class Phases : public Component {
public:
    explicit Phases(Journal& iJournal) : journal_(&iJournal) {}

    // Writes only after it is resumed, so "task" marks where in the step waiting tasks continue.
    Task Wait() {
        co_await NextFrame{};
        journal_->push_back("task");
    }

protected:
    void Start() override { journal_->push_back("start"); }
    void Update() override { journal_->push_back("update"); }
    void OnDestroy() override { journal_->push_back("destroyed"); }

private:
    Journal* journal_;
};

class FrameLoopTest : public HeadlessFixture {};

TEST_F(FrameLoopTest, OneStepRunsThePhasesInOrder) {
    Journal journal;
    SceneManager::RegisterScene("Next", [&](Scene&) { journal.push_back("scene built"); });

    GameObject* canvas = MakeCanvas();
    GameObject* target = PlatformTest::MakeBox("Target", canvas, {100, 100});
    target->AddComponent<EventTrigger>()->On(PointerEventType::Down, [&](const PointerEvent&) {
        journal.push_back("input");
    });
    auto* phases = GameObject::Create("Phases")->AddComponent<Phases>(journal);
    phases->StartTask(phases->Wait());
    // A delay of zero still waits for the step; it does not run inside this call.
    phases->Invoke("Later", 0.0f, [&] { journal.push_back("invoke"); });
    // LoadScene is called early in the step, yet the old scene still gets its start and update
    // before it is destroyed and the new one is built.
    MainThread::Post([&] {
        journal.push_back("posted");
        SceneManager::LoadScene("Next");
    });
    // Aimed at the box's own position so that the press hits its trigger.
    Input::InjectDown(target->GetRect().Position().XY());

    App::Step();
    EXPECT_EQ(journal, (Journal{"input", "posted", "invoke", "task", "start", "update", "destroyed", "scene built"}));
    EXPECT_EQ(SceneManager::Current().Name(), "Next");
}

TEST_F(FrameLoopTest, FixedStepAndTargetFrameRate) {
    AppConfig config;
    config.fixedDeltaTime = 0.25f;
    config.targetFrameRate = 30;
    config.headlessWidth = 720;
    config.headlessHeight = 1280;
    App::Init(config);
    EXPECT_TRUE(App::IsHeadless());
    EXPECT_EQ(App::Window(), nullptr);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(App::TargetFrameRate(), 30);
    // Zero is raised to the minimum of 1.
    App::SetTargetFrameRate(0);
    EXPECT_EQ(App::TargetFrameRate(), 1);
    // Without an argument each step advances by the fixed 0.25 s, so two give 0.5 whatever the
    // target frame rate.
    App::Step();
    App::Step();
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.5f);
    EXPECT_THROW(App::Run(), PlatformError);
}

}  // namespace
