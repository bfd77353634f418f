#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/task.h"

// What drives tasks and routines. Only the frame loop uses these.

namespace Quarn {

/// Threads that are started as jobs need them, since a job may block on the network for seconds.
class WorkerPool {
public:
    ~WorkerPool() { Stop(); }

    void Queue(std::function<void()> job);
    bool IsIdle();
    void WaitUntilIdle();
    /// Finishes the queued jobs and ends the threads.
    void Stop();

private:
    void Work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    size_t _unfinished = 0;
    bool _stopping = false;
};

namespace Detail {

class TaskScheduler {
public:
    static TaskScheduler& Instance();

    /// Makes the calling thread the main one.
    void Begin(bool inlineWorkers);
    /// Stops the workers and destroys all unfinished coroutines without resuming any.
    void End();
    void Update();
    void EndFrame() { ResumeWaits(true); }

    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    bool IsEnding() const { return _ending; }
    void Post(std::function<void()> callback);
    void QueueJob(std::function<void()> job);
    void FinishJobs();
    void Link(TaskFrame& frame);
    void Unlink(TaskFrame& frame);
    void AddWait(TaskFrame& frame, const Wait& wait) { _waits.push_back({&frame, &wait}); }

private:
    struct Waiting {
        Ref<TaskFrame> frame;
        const Wait* wait;
    };

    bool RunPosted();
    void ResumeWaits(bool atEndOfFrame);
    void DestroyOrphans();

    std::thread::id _mainThread = std::this_thread::get_id();
    bool _inlineWorkers = false;
    bool _ending = false;
    TaskFrame* _newestFrame = nullptr;
    std::vector<Waiting> _waits;
    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;
    WorkerPool _workers;
};

}  // namespace Detail

struct RoutineHandle::Running : Scope {
    Routine routine;
    Lifetime owner;
    bool stepping = false;
    bool stopped = false;
};

class RoutineRunner {
public:
    static RoutineRunner& Instance();

    RoutineHandle Start(Lifetime owner, Routine routine);
    void StopOwnedBy(Lifetime owner);
    void Update(bool atEndOfFrame);
    void End();

private:
    friend class RoutineHandle;
    using Running = RoutineHandle::Running;

    static void Step(Running& running);
    static void Stop(Running& running);

    std::vector<std::unique_ptr<Running>> _running;
    std::vector<std::unique_ptr<Running>> _spare;
};

}  // namespace Quarn
