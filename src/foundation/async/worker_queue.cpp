#include "foundation/async/worker_queue.h"

#include "engine/core/clock.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {
namespace {

/// A simulated clock stands still within a frame, so time alone could not stop a routine that waits for a later one.
constexpr int MaxStepsPerFrame = 10'000;

}  // namespace

QUARN_DESCRIBE(WorkerQueue) { QUARN_FIELD(MaxTimePerIteration_ms); }

std::shared_ptr<WorkerQueue::Task> WorkerQueue::Enqueue(const Tracked* owner, Routine routine) {
    auto task = std::make_shared<Task>();
    task->_routine = std::move(routine);
    task->_owner = LifetimeOf(owner ? owner : this);
    _tasks.push_back(task);
    return task;
}

void WorkerQueue::Process() {
    if (!HasQueuedWork()) return;
    const Stopwatch stopwatch = Stopwatch::StartNew();
    for (int step = 0; step < MaxStepsPerFrame && HasQueuedWork(); ++step) {
        StepActiveTask();
        if (stopwatch.Elapsed().TotalMilliseconds() > MaxTimePerIteration_ms) break;
    }
}

void WorkerQueue::StepActiveTask() {
    Task& task = *_tasks.front();
    task._state = TaskState::Executing;
    if (task._owner.IsAlive() && !task._routine.IsDone() && task._routine.Step()) return;

    task._state = TaskState::Done;
    task._routine = {};
    _tasks.pop_front();
    if (_tasks.empty()) OnWorkDone.Raise();
}

}  // namespace Quarn::Corvane
