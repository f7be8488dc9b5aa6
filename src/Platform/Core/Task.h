#pragma once

// Asynchronous steps as C++20 coroutines that resume on the main loop.
//
//   Platform::Task Controller::LoadLoop() {
//       while (!sdk.IsStarted()) co_await Platform::NextFrame{};
//       co_await Platform::Seconds(0.1f);
//       auto account = co_await login.CurrentAccount();   // an Async<T>
//       ...
//   }
//   StartTask(LoadLoop());                                  // inside a Component
//
// A task belongs to the component that started it: it runs its first step at once, resumes
// only in the frame loop's task phase, and is dropped (its frame destroyed, never resumed
// again) when the component's object is destroyed or the scene is unloaded. Tasks keep going
// while their component is disabled or its object inactive, like delayed calls. An exception
// that escapes a task is logged and ends that task only.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Platform {

namespace Detail {
class TaskScheduler;

struct TaskWait {
    enum class Kind { None, NextFrame, Seconds, Until };
    Kind kind = Kind::None;
    uint64_t afterFrame = 0;   // NextFrame / Seconds: resume only in a later frame than this
    double dueTime = 0.0;      // Seconds: scaled game time to reach
    std::function<bool()> until;
};
}  // namespace Detail

class Task {
public:
    struct promise_type {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Detail::TaskWait wait;
    };

    Task() = default;
    Task(Task&& iOther) noexcept : handle_(std::exchange(iOther.handle_, {})) {}
    Task& operator=(Task&& iOther) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // A task never handed to StartTask is destroyed without running.
    ~Task();

    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Task(std::coroutine_handle<promise_type> iHandle) : handle_(iHandle) {}
    friend class Detail::TaskScheduler;
    std::coroutine_handle<promise_type> handle_;
};

using TaskHandle = std::coroutine_handle<Task::promise_type>;

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskHandle iTask) const;
    void await_resume() const noexcept {}
};

// Resumes once the given scaled game time has passed, never in the same frame.
class Seconds {
public:
    explicit Seconds(float iSeconds) : seconds_(iSeconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskHandle iTask) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Goes on at once when the condition holds; otherwise checks it once per frame.
class Until {
public:
    explicit Until(std::function<bool()> iCondition) : condition_(std::move(iCondition)) {}
    bool await_ready() const { return condition_ && condition_(); }
    void await_suspend(TaskHandle iTask);
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

namespace Detail {

// What Async<T> and Async<void> share: the flag, the error, and how a task waits for them.
template <class State>
class AsyncBase {
public:
    void Reject(std::exception_ptr iError) const {
        MarkReady();
        state_->error = std::move(iError);
    }
    bool IsReady() const { return state_->ready; }

    bool await_ready() const noexcept { return state_->ready; }
    void await_suspend(TaskHandle iTask) const {
        iTask.promise().wait = {};
        iTask.promise().wait.kind = TaskWait::Kind::Until;
        iTask.promise().wait.until = [state = state_] { return state->ready; };
    }

protected:
    AsyncBase() : state_(std::make_shared<State>()) {}
    void MarkReady() const {
        if (state_->ready) throw std::runtime_error("Async: resolved twice");
        state_->ready = true;
    }
    // Rethrows a rejection; throws when not ready yet.
    void Check() const {
        if (!state_->ready) throw std::runtime_error("Async: no result yet");
        if (state_->error) std::rethrow_exception(state_->error);
    }
    std::shared_ptr<State> state_;
};

struct AsyncVoidState {
    bool ready = false;
    std::exception_ptr error;
};

template <class T>
struct AsyncValueState : AsyncVoidState {
    std::optional<T> value;
};

}  // namespace Detail

// The later result of a service call. The producer keeps a copy and calls Resolve or Reject
// (from the main thread, typically inside MainThread::Post work); a task that awaits it resumes
// in the task phase of the frame that follows, with the value or the rethrown error.
template <class T>
class Async : public Detail::AsyncBase<Detail::AsyncValueState<T>> {
public:
    Async() = default;
    void Resolve(T iValue) const {
        this->MarkReady();
        this->state_->value.emplace(std::move(iValue));
    }
    // The value; rethrows a rejection; throws when not ready yet.
    const T& Value() const {
        this->Check();
        return *this->state_->value;
    }
    T await_resume() const { return Value(); }
};

template <>
class Async<void> : public Detail::AsyncBase<Detail::AsyncVoidState> {
public:
    Async() = default;
    void Resolve() const { MarkReady(); }
    void Value() const { Check(); }
    void await_resume() const { Value(); }
};

}  // namespace Platform
