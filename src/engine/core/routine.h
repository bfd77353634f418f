#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/ref.h"
#include "engine/core/wait.h"

namespace Quarn {

/// A coroutine that is stepped by frames. It does nothing until it is started (`Component::StartRoutine`), stepped
/// by hand or awaited by another routine. It can `co_await` a `Wait`, a `Routine`, a `RoutineHandle` or a `Task`.
/// Take arguments by value, and never write one as a lambda with captures.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        void SuspendOn(const Wait& awaited) { wait = &awaited; }

        // Frames are recycled, so starting a routine in a steady frame does not allocate.
        static void* operator new(size_t size);
        static void operator delete(void* frame, size_t size);

        const Wait* wait = nullptr;
        Routine* nested = nullptr;
        std::exception_ptr exception;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_coroutine, other._coroutine);
        return *this;
    }
    ~Routine();

    bool IsDone() const { return !_coroutine || _coroutine.done(); }
    /// Runs to the next wait, cutting short a wait for time or frames, and returns whether there is more to do.
    /// Rethrows the routine's exception, after which it is done.
    bool Step();
    /// Whether what the routine waits for has happened.
    bool IsReady(bool atEndOfFrame = false) const;

    bool await_ready() { return !Step(); }
    void await_suspend(std::coroutine_handle<promise_type> outer) { outer.promise().nested = this; }
    void await_resume() { RethrowFailure(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> coroutine) : _coroutine(coroutine) {}
    void Advance();
    void RethrowFailure();

    std::coroutine_handle<promise_type> _coroutine;
};

/// A started routine. Safe to keep and to stop after it has ended.
class RoutineHandle {
public:
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// May be called by the routine itself, which then ends at its next wait.
    void Stop() const;

    Wait operator co_await() const;

private:
    friend class RoutineRunner;
    struct Running;
    Ref<Running> _running;
};

/// Runs a routine to its first wait at once, then on with the frames, until it ends or its owner dies.
RoutineHandle StartRoutine(const Tracked* owner, Routine routine);
void StopRoutines(const Tracked* owner);

}  // namespace Quarn
