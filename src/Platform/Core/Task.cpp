/*
 * Manages ownership of a coroutine frame and records in its promise what a suspended task waits
 * for. Each awaiter clears the wait record before filling it, so no field of an earlier wait
 * lingers.
 */
#include "Platform/Core/Task.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

namespace Platform {

void Task::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrows the exception in flight so that the handlers below can sort it by type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Task failed: ") + e.what());
    } catch (...) {
        Log::Error("Task failed with a non-standard exception");
    }
}

Task& Task::operator=(Task&& iOther) noexcept {
    if (this != &iOther) {
        if (handle_) handle_.destroy();
        // Empties the source so that only one Task destroys the frame.
        handle_ = std::exchange(iOther.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

void NextFrame::await_suspend(TaskHandle iTask) const {
    auto& wait = iTask.promise().wait;
    wait = {};
    wait.kind = Detail::TaskWait::Kind::NextFrame;
    wait.afterFrame = Time::FrameCount();
}

void Seconds::await_suspend(TaskHandle iTask) const {
    auto& wait = iTask.promise().wait;
    wait = {};
    wait.kind = Detail::TaskWait::Kind::Seconds;
    wait.afterFrame = Time::FrameCount();
    // The due time is fixed at suspension: at game time 100.0, a wait of 2.5 gives 102.5.
    wait.dueTime = Time::GameTimeExact() + static_cast<double>(seconds_);
}

void Until::await_suspend(TaskHandle iTask) {
    auto& wait = iTask.promise().wait;
    wait = {};
    wait.kind = Detail::TaskWait::Kind::Until;
    wait.until = std::move(condition_);
}

}  // namespace Platform
