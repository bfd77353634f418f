#pragma once

#include <deque>
#include <memory>

#include "foundation/systems/singletons.h"

namespace Quarn::Corvane {

/// Runs long main-thread jobs one after the other, for a limited time each frame.
/// A job is a routine whose every `co_await` ends a step. What it awaits is ignored: the next step may follow at once.
class WorkerQueue : public SingletonComponent<WorkerQueue> {
    QUARN_OBJECT(WorkerQueue, SingletonComponent<WorkerQueue>)

public:
    enum class TaskState { Queued, Executing, Done };

    class Task {
    public:
        TaskState State() const { return _state; }
        bool IsDone() const { return _state == TaskState::Done; }

    private:
        friend class WorkerQueue;

        Routine _routine;
        Lifetime _owner;
        TaskState _state = TaskState::Queued;
    };

    /// The task ends without a further step when its owner dies, and after a step that throws.
    std::shared_ptr<Task> Enqueue(const Tracked* owner, Routine routine);
    bool HasQueuedWork() const { return !_tasks.empty(); }
    /// One frame's work: at least one step, and the step that crosses the budget is completed.
    void Process();

    float MaxTimePerIteration_ms = 2.0f;
    /// Raised each time the queue runs dry.
    Event<> OnWorkDone;

protected:
    void OnUpdate() override { Process(); }

private:
    void StepActiveTask();

    std::deque<std::shared_ptr<Task>> _tasks;  ///< The first is the active one.
};

}  // namespace Quarn::Corvane
