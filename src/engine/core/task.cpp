/*
 * Runs coroutines on the main thread and plain jobs on a pool of worker threads, whose results
 * come back as posted callbacks under a mutex. A suspended coroutine is either listed with a wait
 * that is tested at each update, or with the state of the task it awaits, which resumes it on
 * completion. Live frames also form one linked list, through which orphans and whatever is left at
 * the end are destroyed. Destroying a frame completes its state, so the tasks awaiting it go on at
 * that point.
 */
#include "engine/core/task.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/schedulers.h"
#include "engine/core/time.h"

namespace Quarn {
namespace {

constexpr size_t MaximumWorkers = 16;
constexpr int FramesBetweenSweeps = 64;

// The scheduler takes the thread that first asks for it as the main one.
[[maybe_unused]] const Detail::TaskScheduler& earlyScheduler = Detail::TaskScheduler::Instance();

}  // namespace

void WorkerPool::Queue(std::function<void()> job) {
    const std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
    // The count covers queued and running jobs. With 2 threads and 2 unfinished jobs, one more
    // makes 3 > 2 and starts a third thread; at the maximum, jobs wait in the queue.
    if (++_unfinished > _threads.size() && _threads.size() < MaximumWorkers && !_stopping) {
        _threads.emplace_back(&WorkerPool::Work, this);
    }
    _wake.notify_one();
}

bool WorkerPool::IsIdle() {
    const std::lock_guard lock(_mutex);
    return _unfinished == 0;
}

void WorkerPool::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _unfinished == 0; });
}

void WorkerPool::Stop() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
    _threads.clear();
    _stopping = false;
}

void WorkerPool::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        // A stopping worker leaves only once the queue is empty, so `Stop` returns after all
        // queued jobs have run.
        if (_jobs.empty()) return;
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        lock.unlock();
        Guarded(job);
        // Destroys what the job captured while the mutex is free and before the job counts as
        // finished, so an idle pool holds no captures any more.
        job = nullptr;
        lock.lock();
        if (--_unfinished == 0) _idle.notify_all();
    }
}

namespace Detail {

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler scheduler;
    return scheduler;
}

void TaskScheduler::Begin(bool inlineWorkers) {
    _mainThread = std::this_thread::get_id();
    _inlineWorkers = inlineWorkers;
}

void TaskScheduler::End() {
    // From here on completed states are only marked done. Resuming their waiters would run
    // coroutines that are about to be destroyed.
    _ending = true;
    _workers.Stop();
    while (_newestFrame) _newestFrame->_coroutine.destroy();
    _waits.clear();
    // The callbacks are dropped without being run, and outside the lock, because destroying their
    // captures may post again.
    std::vector<std::function<void()>> dropped;
    {
        const std::lock_guard lock(_postMutex);
        dropped.swap(_posted);
    }
    dropped.clear();
    _ending = false;
}

void TaskScheduler::Update() {
    RunPosted();
    ResumeWaits(false);
    // A worker may have posted between the first `RunPosted` and turning idle, so the list is run
    // once more. If that ran anything, the sweep is left for the next multiple of 64 frames.
    if (Time::FrameCount() % FramesBetweenSweeps == 0 && _workers.IsIdle() && !RunPosted()) DestroyOrphans();
}

void TaskScheduler::Post(std::function<void()> callback) {
    const std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(callback));
}

void TaskScheduler::QueueJob(std::function<void()> job) {
    if (_inlineWorkers) {
        Post(std::move(job));
    } else {
        _workers.Queue(std::move(job));
    }
}

void TaskScheduler::FinishJobs() {
    // A callback may resume a task that queues another job, so this repeats until a pass finds
    // nothing posted.
    do {
        _workers.WaitUntilIdle();
    } while (RunPosted());
}

bool TaskScheduler::RunPosted() {
    std::vector<std::function<void()>> callbacks;
    {
        const std::lock_guard lock(_postMutex);
        // Callbacks run without the lock and may post; what they post stays for the next call.
        callbacks.swap(_posted);
    }
    for (const auto& callback : callbacks) Guarded(callback);
    return !callbacks.empty();
}

void TaskScheduler::ResumeWaits(bool atEndOfFrame) {
    // Resumed tasks can append waits. The fixed count leaves those for the next pass, and the
    // index stays valid when the vector grows.
    for (size_t i = 0, count = _waits.size(); i < count; ++i) {
        TaskFrame* frame = _waits[i].frame;
        if (!frame) continue;
        try {
            if (!frame->IsOrphaned() && !_waits[i].wait->IsOver(atEndOfFrame)) continue;
        } catch (...) {
            // The condition threw: that ends the task, as if it had thrown itself.
            frame->unhandled_exception();
            frame->_coroutine.destroy();
            continue;
        }
        // Cleared before resuming, since the task may wait again through a new entry and this one
        // must then be erased.
        _waits[i].frame = nullptr;
        frame->Resume();
    }
    std::erase_if(_waits, [](const Waiting& waiting) { return !waiting.frame; });
}

// A task whose owner died while it awaited something that never completes would otherwise stay for good.
void TaskScheduler::DestroyOrphans() {
    for (TaskFrame* frame = _newestFrame; frame;) {
        if (frame->IsOrphaned()) {
            frame->_coroutine.destroy();
            // Destroying a frame can resume its waiters, which may end or start other tasks, so a
            // saved neighbour could be gone. Start over from the newest.
            frame = _newestFrame;
        } else {
            frame = frame->_next;
        }
    }
}

void TaskScheduler::Link(TaskFrame& frame) {
    frame._next = std::exchange(_newestFrame, &frame);
    if (frame._next) frame._next->_previous = &frame;
}

void TaskScheduler::Unlink(TaskFrame& frame) {
    (frame._previous ? frame._previous->_next : _newestFrame) = frame._next;
    if (frame._next) frame._next->_previous = frame._previous;
}

TaskState::~TaskState() {
    if (exception && !observed) EngineLog::Uncaught(exception);
}

void TaskState::Complete(std::shared_ptr<TaskState> state) {
    TaskScheduler& scheduler = TaskScheduler::Instance();
    if (!scheduler.IsMainThread()) {
        // The captured state keeps the result alive until the callback runs. `done` is thus
        // written on the main thread only.
        scheduler.Post([state] { Complete(state); });
        return;
    }
    state->done = true;
    if (scheduler.IsEnding()) return;
    for (const Ref<TaskFrame>& waiter : std::exchange(state->_waiters, {})) {
        if (waiter) waiter->Resume();
    }
}

void TaskState::AddWaiter(TaskFrame& frame) { _waiters.emplace_back(&frame); }

void TaskState::RethrowFailure() {
    observed = true;
    if (exception) std::rethrow_exception(exception);
}

bool TaskState::IsCanceled() const {
    try {
        // Needs a non-null exception; `Task::IsCanceled` checks for one first.
        std::rethrow_exception(exception);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

TaskFrame::TaskFrame(std::shared_ptr<TaskState> state, Lifetime owner) : _state(std::move(state)), _owner(owner) {
    // Throws before linking, because the destructor that unlinks does not run when the constructor
    // fails.
    if (!IsMainThread()) throw std::logic_error("A task can only be started on the main thread.");
    TaskScheduler::Instance().Link(*this);
}

TaskFrame::~TaskFrame() {
    EndLifetime();
    TaskScheduler::Instance().Unlink(*this);
    // A frame destroyed while suspended has not finished and ends as cancelled, unless its wait
    // condition threw and stored an exception before.
    if (!_finished && !_state->exception) _state->exception = std::make_exception_ptr(OperationCanceled());
    TaskState::Complete(std::move(_state));
}

std::suspend_never TaskFrame::final_suspend() noexcept {
    _finished = true;
    // The coroutine frame destroys itself at its end, so nothing may touch the frame after a
    // resume that ran to completion.
    return {};
}

void TaskFrame::SuspendOn(const Wait& wait) { TaskScheduler::Instance().AddWait(*this, wait); }

void TaskFrame::Resume() {
    if (IsOrphaned()) {
        _coroutine.destroy();
    } else {
        _coroutine.resume();
    }
}

void QueueForWorker(std::function<void()> job) { TaskScheduler::Instance().QueueJob(std::move(job)); }

}  // namespace Detail

bool IsMainThread() { return Detail::TaskScheduler::Instance().IsMainThread(); }
void PostToMainThread(std::function<void()> callback) { Detail::TaskScheduler::Instance().Post(std::move(callback)); }
void FinishWorkerJobs() { Detail::TaskScheduler::Instance().FinishJobs(); }

Task<> Delay(TimeSpan time, CancellationToken token) {
    const TimeSpan deadline = Clock::Current().Monotonic() + time;
    co_await WaitUntil([&] { return token.IsCancellationRequested() || Clock::Current().Monotonic() >= deadline; });
    token.ThrowIfCancellationRequested();
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr failure;
    // The tasks run already, so awaiting them in turn takes as long as the slowest. Going on after
    // a failure marks the later exceptions as observed too.
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

namespace {

Task<> CancelWith(TaskSource<> source, CancellationToken token) {
    co_await WaitUntil([&] { return source.IsCompleted() || token.IsCancellationRequested(); });
    // Does nothing if the place was granted first, because only the first completion claims the
    // source.
    source.TrySetCanceled();
}

}  // namespace

// Not a coroutine: the place is taken or queued for during the call, not when the returned task is
// awaited.
Task<> AsyncSemaphore::WaitAsync(CancellationToken token) {
    const TaskSource<> place;
    if (token.IsCancellationRequested()) {
        place.TrySetCanceled();
    } else if (_count > 0) {
        --_count;
        place.TrySetResult();
    } else {
        _waiting.push_back(place);
        if (token.CanBeCanceled()) CancelWith(place, token);
    }
    return place.GetTask();
}

void AsyncSemaphore::Release() {
    while (!_waiting.empty()) {
        const TaskSource<> next = _waiting.front();
        _waiting.erase(_waiting.begin());
        // Hands the place straight to the oldest waiter, so the count stays 0. Cancelled waiters
        // are still in the list and refuse the result: with B cancelled and C waiting, B is
        // dropped and C gets the place. Without C the count rises to 1.
        if (next.TrySetResult()) return;
    }
    ++_count;
}

}  // namespace Quarn
