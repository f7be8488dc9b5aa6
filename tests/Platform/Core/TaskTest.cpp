/*
 * Checks how coroutine tasks run on the frame loop, end with their owner, and receive results from
 * outside. The worker's coroutines write their steps into its journal, stamped with the frame
 * number; the tests start them through StartTask, advance with Frames and compare the stamps. A
 * guard object inside a coroutine sets a flag when the coroutine's frame is destroyed. The journal
 * and the worker's flag live in the component, so they must not be read once the frame after
 * Destroy has run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Task.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;

using Journal = std::vector<std::string>;

// Notes when a coroutine frame is destroyed (its locals go away).
struct FrameGuard {
    // Keeps the address of the flag, so the flag must outlive the coroutine frame.
    explicit FrameGuard(bool& iFlag) : flag(&iFlag) {}
    ~FrameGuard() { *flag = true; }
    bool* flag;
};

class Worker : public Component {
public:
    Journal journal;
    bool frameGone = false;
    bool ready = false;

    void Note(const std::string& iWhat) { journal.push_back(iWhat + "@" + std::to_string(Time::FrameCount())); }

    Task Waits() {
        FrameGuard guard(frameGone);
        Note("begin");
        co_await NextFrame{};
        Note("next");
        co_await Seconds(0.04f);
        Note("seconds");
        co_await Until([this] { return ready; });
        Note("until");
    }

    Task Forever() {
        FrameGuard guard(frameGone);
        for (;;) {
            co_await NextFrame{};
            Note("tick");
        }
    }

    Task Fails() {
        co_await NextFrame{};
        throw std::runtime_error("service down");
    }

    Task AwaitsService(Async<int> iResult) {
        Note("asked");
        const int value = co_await iResult;
        Note("got " + std::to_string(value));
        co_await Async<void>{};  // never resolved: the task waits until its owner dies
    }

    // A rejected result is rethrown by co_await inside the coroutine, so an ordinary catch block
    // handles it.
    Task AwaitsFailure(Async<std::string> iResult) {
        try {
            co_await iResult;
            Note("no error");
        } catch (const std::runtime_error& e) {
            Note(std::string("caught ") + e.what());
        }
    }
};

class TaskTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        object = GameObject::Create("Worker");
        worker = object->AddComponent<Worker>();
    }
    GameObject* object = nullptr;
    Worker* worker = nullptr;
};

TEST_F(TaskTest, ResumesOnTheFrameLoop) {
    worker->StartTask(worker->Waits());
    EXPECT_EQ(worker->journal, (Journal{"begin@0"})) << "the first step runs at once";
    Frames(1);
    EXPECT_EQ(worker->journal.back(), "next@1");
    Frames(2);  // due at 1/60 + 0.04; frame 3 is at 0.05: not yet
    EXPECT_EQ(worker->journal.size(), 2u);
    Frames(1);
    // Frame 4 is at 0.0667, the first one past the due time of 0.0567.
    EXPECT_EQ(worker->journal.back(), "seconds@4");
    // The condition is asked again on later frames: false on 5, 6 and 7, then true on 8.
    Frames(3);
    EXPECT_EQ(worker->journal.size(), 3u);
    worker->ready = true;
    Frames(1);
    EXPECT_EQ(worker->journal.back(), "until@8");
    EXPECT_TRUE(worker->frameGone) << "a finished task's frame is freed";
    EXPECT_EQ(Detail::World::Instance().Tasks().Count(), 0u);
}

TEST_F(TaskTest, DiesWithItsOwnerAndKeepsGoingWhileDisabled) {
    worker->StartTask(worker->Forever());
    worker->SetEnabled(false);
    object->SetActive(false);
    Frames(2);
    EXPECT_EQ(worker->journal, (Journal{"tick@1", "tick@2"}));

    Destroy(object);
    EXPECT_FALSE(worker->frameGone);
    const size_t before = worker->journal.size();
    Frames(1);
    // The worker's memory is gone after that frame; the flag lived in it, so check the scheduler.
    EXPECT_EQ(Detail::World::Instance().Tasks().Count(), 0u);
    EXPECT_EQ(before, 2u);
}

TEST_F(TaskTest, FrameIsDestroyedBeforeItsOwnerIsFreed) {
    // The flag is a local of the test, not a member of the owner, so it can still be read after
    // the owner is freed.
    bool gone = false;
    struct Owner : Component {
        Task Run(bool& ioGone) {
            FrameGuard guard(ioGone);
            for (;;) co_await NextFrame{};
        }
    };
    Owner* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    owner->StartTask(owner->Run(gone));
    Frames(1);
    Destroy(owner->GetGameObject());
    Frames(1);
    EXPECT_TRUE(gone);
}

TEST_F(TaskTest, AnEscapingExceptionEndsOnlyThatTask) {
    worker->StartTask(worker->Fails());
    worker->StartTask(worker->Forever());
    Frames(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("service down"), std::string::npos);
    // Fails throws on frame 1, and Forever still ticks on frames 1, 2 and 3.
    EXPECT_EQ(worker->journal.size(), 3u);
    EXPECT_EQ(Detail::World::Instance().Tasks().CountFor(*worker), 1u);
}

TEST_F(TaskTest, AwaitsAServiceResultDeliveredThroughTheMainThreadQueue) {
    Async<int> result;
    worker->StartTask(worker->AwaitsService(result));
    // The lambda holds a copy of result, and so does the coroutine; resolving one copy reaches the
    // other because they share one state.
    MainThread::Post([result] { result.Resolve(42); });
    EXPECT_FALSE(result.IsReady());
    Frames(1);  // the queue runs before the tasks in the same frame
    EXPECT_EQ(worker->journal, (Journal{"asked@0", "got 42@1"}));

    Async<std::string> failing;
    worker->StartTask(worker->AwaitsFailure(failing));
    // Reject does not resume the task itself: the stamp below is 2, so the coroutine goes on in
    // the next frame, not inside this call.
    failing.Reject(std::make_exception_ptr(std::runtime_error("refused")));
    Frames(1);
    EXPECT_EQ(worker->journal.back(), "caught refused@2");
    EXPECT_THROW(failing.Reject(nullptr), std::runtime_error) << "a result is delivered once";
}

TEST_F(TaskTest, TaskOfADeadOwnerNeverRuns) {
    Destroy(object);
    // Destroy takes effect in the next frame, so the worker's memory is still valid here. Waits()
    // only creates a suspended coroutine; the empty journal shows that StartTask did not run its
    // first step.
    worker->StartTask(worker->Waits());
    EXPECT_TRUE(worker->journal.empty());
    EXPECT_EQ(Detail::World::Instance().Tasks().Count(), 0u);
}

}  // namespace
