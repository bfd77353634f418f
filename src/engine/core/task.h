#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/cancellation.h"
#include "engine/core/errors.h"
#include "engine/core/ref.h"
#include "engine/core/wait.h"

namespace Quarn {

template <class T = void>
class Task;
template <class T = void>
class TaskSource;

bool IsMainThread();
/// Queues a callback for the next frame. Safe from any thread.
void PostToMainThread(std::function<void()> callback);

namespace Detail {

class TaskFrame;

class TaskState {
public:
    ~TaskState();

    /// True for the first caller only, who must then `Complete`.
    bool Claim() { return !_claimed.exchange(true); }
    bool IsClaimed() const { return _claimed; }
    /// Resumes the waiters on the main thread: at once when this is it.
    static void Complete(std::shared_ptr<TaskState> state);
    void AddWaiter(TaskFrame& frame);
    void RethrowFailure();
    bool IsCanceled() const;

    bool done = false;
    bool observed = false;
    std::exception_ptr exception;

private:
    std::atomic<bool> _claimed = false;
    std::vector<Ref<TaskFrame>> _waiters;
};

template <class T>
struct TaskResult : TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

/// The part of a task's promise that does not depend on its result type.
class TaskFrame : public Tracked {
public:
    TaskFrame(std::shared_ptr<TaskState> state, Lifetime owner);
    ~TaskFrame();

    std::suspend_never initial_suspend() { return {}; }
    std::suspend_never final_suspend() noexcept;
    void unhandled_exception() { _state->exception = std::current_exception(); }

    void SuspendOn(const Wait& wait);
    bool IsOrphaned() const { return _owner.IsSet() && !_owner.IsAlive(); }
    /// Goes on, or ends the task as cancelled when its owner has died.
    void Resume();

protected:
    std::coroutine_handle<> _coroutine;
    std::shared_ptr<TaskState> _state;

private:
    friend class TaskScheduler;
    Lifetime _owner;
    bool _finished = false;
    TaskFrame* _previous = nullptr;
    TaskFrame* _next = nullptr;
};

template <class T>
class TaskPromiseBase : public TaskFrame {
public:
    explicit TaskPromiseBase(Lifetime owner) : TaskFrame(std::make_shared<TaskResult<T>>(), owner) {}
    template <class U = T>
    void return_value(U&& value) {
        static_cast<TaskResult<T>&>(*_state).value.emplace(Convert(std::forward<U>(value)));
    }

private:
    static T Convert(T value) { return value; }
};

template <>
class TaskPromiseBase<void> : public TaskFrame {
public:
    explicit TaskPromiseBase(Lifetime owner) : TaskFrame(std::make_shared<TaskResult<void>>(), owner) {}
    void return_void() {}
};

inline Lifetime OwnerOf() { return {}; }
template <class First, class... Rest>
Lifetime OwnerOf(const First& first, const Rest&...) {
    if constexpr (std::is_base_of_v<Tracked, First>) return first.GetLifetime();
    return {};
}

void QueueForWorker(std::function<void()> job);

}  // namespace Detail

/// The result of asynchronous work. A coroutine that returns one starts at once and always resumes on the main
/// thread; it can `co_await` a `Task` or a `Wait`. When it is a method of a `Tracked` class and the object dies, it
/// is never resumed and ends as cancelled. Dropping a task lets it run on; an exception that nobody saw is logged.
/// Copies share the result. Take arguments by value, and never write one as a lambda with captures.
template <class T>
class Task {
public:
    class promise_type : public Detail::TaskPromiseBase<T> {
    public:
        template <class... Args>
        promise_type(const Args&... args) : Detail::TaskPromiseBase<T>(Detail::OwnerOf(args...)) {}

        Task get_return_object() {
            this->_coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this->_state);
        }
    };

    /// No work at all: done, and without a result.
    Task() = default;

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return !_state || _state->done; }
    /// Ended by an exception, cancellation included.
    bool IsFaulted() const { return _state && _state->done && _state->exception; }
    bool IsCanceled() const { return IsFaulted() && _state->IsCanceled(); }

    /// Of a completed task; rethrows its exception. A result that cannot be copied is moved out.
    T Result() const {
        if (std::is_void_v<T> && !_state) return Empty();
        if (!_state || !_state->done) throw std::logic_error("The task has no result yet.");
        _state->RethrowFailure();
        if constexpr (!std::is_void_v<T>) {
            T& value = *static_cast<Detail::TaskResult<T>&>(*_state).value;
            if constexpr (std::is_copy_constructible_v<T>) {
                return value;
            } else {
                return std::move(value);
            }
        }
    }

    struct Awaiter {
        Task task;
        std::optional<Wait> polling;

        bool await_ready() const { return task.IsCompleted(); }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> coroutine) {
            if constexpr (std::is_base_of_v<Detail::TaskFrame, Promise>) {
                task._state->AddWaiter(coroutine.promise());
            } else {
                coroutine.promise().SuspendOn(polling.emplace(WaitUntil([this] { return task.IsCompleted(); })));
            }
        }
        T await_resume() const { return task.Result(); }
    };
    Awaiter operator co_await() const { return {*this}; }

private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<Detail::TaskState> state) : _state(std::move(state)) {}
    static T Empty() {
        if constexpr (!std::is_void_v<T>) std::terminate();
    }

    std::shared_ptr<Detail::TaskState> _state;
};

/// Completes a task from a callback, on any thread. Only the first completion counts. Copies share the task.
template <class T>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsCompleted() const { return _state->IsClaimed(); }

    template <class... Value>
    bool TrySetResult(Value&&... value) const {
        if (!_state->Claim()) return false;
        _state->value.emplace(std::forward<Value>(value)...);
        Detail::TaskState::Complete(_state);
        return true;
    }
    bool TrySetException(std::exception_ptr exception) const {
        if (!_state->Claim()) return false;
        _state->exception = std::move(exception);
        Detail::TaskState::Complete(_state);
        return true;
    }
    bool TrySetCanceled() const { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

private:
    std::shared_ptr<Detail::TaskResult<T>> _state = std::make_shared<Detail::TaskResult<T>>();
};

template <class T>
Task<T> TaskFromResult(T value) {
    co_return std::move(value);
}

/// Runs a function on a worker thread. It captures by value and touches no game state.
template <class Function, class T = std::invoke_result_t<Function&>>
Task<T> RunOnWorker(Function function) {
    TaskSource<T> source;
    Detail::QueueForWorker([source, shared = std::make_shared<Function>(std::move(function))] {
        try {
            if constexpr (std::is_void_v<T>) {
                (*shared)();
                source.TrySetResult();
            } else {
                source.TrySetResult((*shared)());
            }
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    });
    return source.GetTask();
}

/// Blocks until no worker job is queued or running and their tasks have been resumed. For quitting and for tests.
void FinishWorkerJobs();

/// Waits in real time. Throws `OperationCanceled` when the token is cancelled first.
Task<> Delay(TimeSpan time, CancellationToken token = {});

/// Waits for all, then rethrows the exception of the first in the list that failed.
Task<> WhenAll(std::vector<Task<>> tasks);
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    std::exception_ptr failure;
    for (const Task<T>& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    co_return results;
}

/// The task's result, or `OperationCanceled` as soon as the token is cancelled. The work itself goes on.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    co_await WaitUntil([&] { return task.IsCompleted() || token.IsCancellationRequested(); });
    if (!task.IsCompleted()) throw OperationCanceled();
    co_return task.Result();
}

/// Lets a limited number of tasks through, first come, first served. Main thread only.
class AsyncSemaphore {
public:
    explicit AsyncSemaphore(int count) : _count(count) {}

    /// Throws `OperationCanceled`, without taking a place, when the token is cancelled while waiting.
    Task<> WaitAsync(CancellationToken token = {});
    void Release();
    int CurrentCount() const { return _count; }

private:
    int _count;
    std::vector<TaskSource<>> _waiting;
};

}  // namespace Quarn
