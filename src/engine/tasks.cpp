// The frame-task scheduler: tasks resume in the order they were started, once per frame or
// after their wait, and a task that ends resumes the tasks waiting for it at once.
#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/float_text.h"
#include "platform/task.h"
#include "platform/type_name.h"

namespace platform {

namespace {
// Frame deltas add up in floating point; a wait counts as over within a microsecond of its end,
// so that three frames of 1/60 s finish a wait of 0.05 s.
constexpr double kWaitTolerance = 1e-6;

detail::TaskControl& ControlOf(Task::Handle awaiting) {
    return *awaiting.promise().control;
}
}  // namespace

TaskHandle Engine::StartTask(Component& owner, Task::Handle handle) {
    auto control = std::make_shared<detail::TaskControl>();
    control->frame = handle;
    control->owner = &owner;
    handle.promise().control = control.get();
    handle.promise().live = detail::LiveCount(liveTasks_);
    if (owner.IsDestroyed() || !owner.Object().ActiveInHierarchy()) {
        log_.Write(LogLevel::Warning, "A task of " + TypeName(typeid(owner)) +
                                          " was not started: object '" + owner.Object().Name() +
                                          "' is inactive");
        handle.destroy();
        control->frame = nullptr;
        control->ended = true;
        return TaskHandle(control);
    }
    tasks_.push_back(control);
    Resume(control);
    return TaskHandle(control);
}

void Engine::Resume(std::shared_ptr<detail::TaskControl> control) {
    control->wait = detail::TaskWait::None;
    control->awaited.reset();
    control->running = true;
    control->frame.resume();
    control->running = false;

    const bool finished = control->frame.done();
    if (!finished && !control->stopRequested) {
        return;
    }
    if (finished && control->error) {
        const Component& owner = *control->owner;
        LogException("a task of " + TypeName(typeid(owner)) + " on '" + owner.Object().Name() + "'",
                     control->error);
    }
    control->frame.destroy();
    control->frame = nullptr;
    control->ended = true;
    if (finished) {
        ResumeWaitersOf(*control);
    }
}

void Engine::ResumeWaitersOf(const detail::TaskControl& ended) {
    // Resuming may start tasks; index, and hold each waiter while it runs.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        std::shared_ptr<detail::TaskControl> waiter = tasks_[i];
        if (!waiter->ended && !waiter->running && waiter->wait == detail::TaskWait::Task &&
            waiter->awaited.get() == &ended) {
            Resume(std::move(waiter));
        }
    }
}

void Engine::StopTask(detail::TaskControl& control) {
    if (control.ended) {
        return;
    }
    control.ended = true;
    control.stopRequested = true;
    if (!control.running) {
        control.frame.destroy();
        control.frame = nullptr;
    }
    // A running task is freed by Resume once it suspends.
}

void Engine::StopTasks(const Component& owner) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->owner == &owner) {
            StopTask(*tasks_[i]);
        }
    }
}

void Engine::RunTasks() {
    // Tasks started during this pass already ran their first step; they wait for the next.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TaskControl> task = tasks_[i];
        if (task->ended || task->running) {
            continue;
        }
        bool ready = false;
        switch (task->wait) {
            case detail::TaskWait::NextFrame:
                ready = task->suspendedAtFrame < frame_;
                break;
            case detail::TaskWait::Seconds:
                ready = task->suspendedAtFrame < frame_ && time_ + kWaitTolerance >= task->resumeAt;
                break;
            case detail::TaskWait::Task:
                // A task that finished resumed its waiters already; this one was stopped.
                ready = task->awaited->ended;
                break;
            case detail::TaskWait::None:
                break;
        }
        if (ready) {
            Resume(std::move(task));
        }
    }
    std::erase_if(tasks_, [](const auto& task) { return task->ended; });
}

std::optional<double> Engine::NextWaitDue() const {
    std::optional<double> earliest;
    for (const auto& task : tasks_) {
        if (!task->ended && task->wait == detail::TaskWait::Seconds &&
            (!earliest || task->resumeAt < *earliest)) {
            earliest = task->resumeAt;
        }
    }
    return earliest;
}

bool Task::await_suspend(Handle awaiting) {
    // A stopped task starts nothing more: it stays suspended and Resume frees it.
    if (ControlOf(awaiting).stopRequested) {
        return true;
    }
    Component& owner = *ControlOf(awaiting).owner;
    TaskHandle child = owner.StartTask(std::move(*this));
    return child.await_suspend(awaiting);
}

bool TaskHandle::await_suspend(Task::Handle awaiting) {
    detail::TaskControl& control = ControlOf(awaiting);
    if (control.stopRequested) {
        return true;
    }
    if (!IsRunning()) {
        return false;
    }
    control.wait = detail::TaskWait::Task;
    control.awaited = control_;
    return true;
}

WaitSeconds::WaitSeconds(float seconds) : seconds(seconds) {
    // NaN would never compare as over, and an endless wait is better said by stopping the task.
    if (!std::isfinite(seconds)) {
        throw ArgumentError("A wait must be a finite number of seconds, not " +
                            FloatToText(seconds));
    }
}

void WaitSeconds::await_suspend(Task::Handle awaiting) const {
    detail::TaskControl& control = ControlOf(awaiting);
    const Engine& engine = control.owner->GetEngine();
    control.wait = detail::TaskWait::Seconds;
    control.suspendedAtFrame = engine.frame_;
    control.resumeAt = engine.time_ + seconds;
}

void NextFrame::await_suspend(Task::Handle awaiting) const {
    detail::TaskControl& control = ControlOf(awaiting);
    control.wait = detail::TaskWait::NextFrame;
    control.suspendedAtFrame = control.owner->GetEngine().frame_;
}

}  // namespace platform
