/*
 * Steps coroutines frame by frame and recycles both their frames and their `Running` records.
 * `StartRoutine` runs a routine to its first wait, and `Update` later resumes those whose wait is
 * over. A stopped record stays in `_running` until the end of an `Update`, so that the loops can
 * go by index while routines start and stop one another.
 */
#include "engine/core/routine.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/schedulers.h"

namespace Quarn {
namespace {

struct FreeFrame {
    FreeFrame* next;
};

// Recycling would hide a use after free from the address sanitizer.
constexpr bool RecyclesFrames = !__has_feature(address_sanitizer);
constexpr size_t FrameGranularity = 128;
// One free list per size class, without a lock. A 300-byte frame is class 3 and gets 384 bytes, so
// any frame of that class can reuse the block.
std::array<FreeFrame*, 32> freeFrames;

size_t SizeClass(size_t size) { return (size + FrameGranularity - 1) / FrameGranularity; }
bool IsRecycled(size_t size) { return RecyclesFrames && SizeClass(size) < freeFrames.size(); }

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    if (!IsRecycled(size)) return ::operator new(size);
    FreeFrame*& first = freeFrames[SizeClass(size)];
    return first ? std::exchange(first, first->next) : ::operator new(SizeClass(size) * FrameGranularity);
}

void Routine::promise_type::operator delete(void* frame, size_t size) {
    if (!IsRecycled(size)) return ::operator delete(frame);
    FreeFrame*& first = freeFrames[SizeClass(size)];
    first = new (frame) FreeFrame{first};
}

Routine::~Routine() {
    if (_coroutine) _coroutine.destroy();
}

bool Routine::Step() {
    if (IsDone()) return false;
    Advance();
    RethrowFailure();
    return !IsDone();
}

bool Routine::IsReady(bool atEndOfFrame) const {
    if (IsDone()) return false;
    const promise_type& promise = _coroutine.promise();
    if (promise.nested) return promise.nested->IsReady(atEndOfFrame);
    return !promise.wait || promise.wait->IsOver(atEndOfFrame);
}

// Works from the innermost routine outwards. When a nested one finishes, the outer one resumes in
// the same step, and its `await_resume` rethrows the nested failure. The routine must not be done.
void Routine::Advance() {
    promise_type& promise = _coroutine.promise();
    if (promise.nested) {
        promise.nested->Advance();
        if (!promise.nested->IsDone()) return;
    } else if (promise.wait && promise.wait->IsUnmetCondition()) {
        // A step may cut short a wait for time, but not one for a condition that is still unmet.
        return;
    }
    // Cleared before resuming, since the coroutine may set new ones as it runs to its next wait.
    promise.nested = nullptr;
    promise.wait = nullptr;
    _coroutine.resume();
}

void Routine::RethrowFailure() {
    if (_coroutine && _coroutine.promise().exception) {
        std::rethrow_exception(std::exchange(_coroutine.promise().exception, nullptr));
    }
}

bool RoutineHandle::IsRunning() const { return _running && !_running->stopped && _running->owner.IsAlive(); }

void RoutineHandle::Stop() const {
    if (_running) RoutineRunner::Stop(*_running);
}

Wait RoutineHandle::operator co_await() const {
    return WaitUntil([handle = *this] { return !handle.IsRunning(); });
}

RoutineRunner& RoutineRunner::Instance() {
    static RoutineRunner runner;
    return runner;
}

RoutineHandle RoutineRunner::Start(Lifetime owner, Routine routine) {
    if (_spare.empty()) _spare.push_back(std::make_unique<Running>());
    Running& running = *_running.emplace_back(std::move(_spare.back()));
    _spare.pop_back();
    running.routine = std::move(routine);
    running.owner = owner;
    running.stopped = false;

    RoutineHandle handle;
    // The handle is taken before the first step. If the routine ends in that step, `Stop` empties
    // the handle; one taken afterwards would come alive again when the record is reused.
    handle._running = &running;
    Step(running);
    return handle;
}

void RoutineRunner::Step(Running& running) {
    running.stepping = true;
    Guarded([&] { running.routine.Step(); });
    running.stepping = false;
    if (running.stopped || running.routine.IsDone()) Stop(running);
}

void RoutineRunner::Stop(Running& running) {
    running.stopped = true;
    // A coroutine must not be destroyed while it runs, so a routine that stops itself is just
    // marked, and `Step` finishes the job once it has suspended.
    if (running.stepping) return;
    // Empties the handles to this record, so that they cannot stop the next routine that uses it.
    running.Reset();
    running.routine = {};
}

void RoutineRunner::StopOwnedBy(Lifetime owner) {
    for (size_t i = 0; i < _running.size(); ++i) {
        if (_running[i]->owner == owner) Stop(*_running[i]);
    }
}

void RoutineRunner::Update(bool atEndOfFrame) {
    // The count is fixed up front: routines started during this pass have already run to their
    // first wait and are left for the next one.
    for (size_t i = 0, count = _running.size(); i < count; ++i) {
        Running& running = *_running[i];
        try {
            if (!running.owner.IsAlive()) {
                Stop(running);
            } else if (running.routine.IsReady(atEndOfFrame)) {
                Step(running);
            }
        } catch (...) {
            EngineLog::Uncaught(std::current_exception());
            Stop(running);
        }
    }
    for (auto& running : _running) {
        if (running->stopped) _spare.push_back(std::move(running));
    }
    // Moving a record to `_spare` left a null behind, which is removed here.
    std::erase(_running, nullptr);
}

void RoutineRunner::End() {
    for (size_t i = 0; i < _running.size(); ++i) Stop(*_running[i]);
    _running.clear();
}

RoutineHandle StartRoutine(const Tracked* owner, Routine routine) {
    return RoutineRunner::Instance().Start(LifetimeOf(owner), std::move(routine));
}

void StopRoutines(const Tracked* owner) { RoutineRunner::Instance().StopOwnedBy(LifetimeOf(owner)); }

}  // namespace Quarn
