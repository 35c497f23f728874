#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "platform/coroutine.h"
#include "platform/live_count.h"

namespace platform {

class Component;

namespace detail {
enum class TaskWait { None, NextFrame, Seconds, Task };

struct TaskControl {
    co::coroutine_handle<> frame;
    Component* owner = nullptr;
    TaskWait wait = TaskWait::None;
    std::uint64_t suspendedAtFrame = 0;
    double resumeAt = 0;
    std::shared_ptr<TaskControl> awaited;
    std::exception_ptr error;
    bool running = false;
    bool stopRequested = false;
    bool ended = false;
};
}  // namespace detail

// A frame task: a coroutine owned by a component and resumed by the engine.
//
//   Task Fade(float seconds) {
//       co_await WaitSeconds(seconds);   // scaled game time, resumes on a later frame
//       co_await NextFrame();
//       co_await Other();                // runs Other on the same component, waits for its end
//   }
//   StartTask(Fade(1));                  // the first step runs inside StartTask
//
// A task ends by returning, when its component stops it (StopTask, StopAllTasks), when the
// component's object becomes inactive, or when the component is destroyed; it is never resumed
// after its owner is gone. A task stopped while it runs ends at its next co_await, which starts
// nothing. An exception escaping a task is logged and ends that task only.
// Coroutine lambdas must not capture: their captures die before the task does.
class Task {
  public:
    struct promise_type {
        detail::TaskControl* control = nullptr;
        // Set when the engine takes the task over.
        detail::LiveCount live;

        Task get_return_object() {
            return Task(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { control->error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Awaiting a task runs it on the awaiting task's component and waits until it ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

  private:
    friend class Component;
    explicit Task(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// A started task. Awaiting it waits until it ends; awaiting one that has ended goes on at once.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<detail::TaskControl> control)
        : control_(std::move(control)) {}

    bool IsRunning() const { return control_ && !control_->ended; }

    // Always asks await_suspend, which sees the awaiting task: a stopped one goes no further.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle awaiting);
    void await_resume() const noexcept {}

  private:
    friend class Component;
    std::shared_ptr<detail::TaskControl> control_;
};

// Resumes the task on the first later frame at which the given scaled seconds have passed; a
// negative wait ends on the next frame. A wait that is not a finite number throws ArgumentError.
struct WaitSeconds {
    explicit WaitSeconds(float seconds);

    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes the task on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle awaiting) const;
    void await_resume() const noexcept {}
};

}  // namespace platform
