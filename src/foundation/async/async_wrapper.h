#pragma once

#include <exception>
#include <functional>
#include <future>
#include <utility>

namespace Quarn::Corvane {

/// Runs a callback on another thread, for a caller that will block for its end. Prefer `RunOnWorker`, which does not.
template <class... Args>
class AsyncWrapper {
public:
    explicit AsyncWrapper(std::function<void(Args...)> method) : _method(std::move(method)) {}

    /// `onCompleted` runs on that thread, whether or not the callback threw, and must not call `EndInvoke`.
    void BeginInvoke(Args... arguments, std::function<void()> onCompleted = {}) {
        _asyncResult = std::async(std::launch::async, [method = _method, onCompleted, arguments...] {
            std::exception_ptr error;
            try {
                method(arguments...);
            } catch (...) {
                error = std::current_exception();
            }
            if (onCompleted) onCompleted();
            return error;
        });
    }

    /// Waits for the call, then rethrows its exception here.
    void EndInvoke() {
        _error = _asyncResult.get();
        if (_error) std::rethrow_exception(_error);
    }

    /// Known after `EndInvoke`.
    const std::exception_ptr& Error() const { return _error; }

private:
    std::function<void(Args...)> _method;
    std::future<std::exception_ptr> _asyncResult;
    std::exception_ptr _error;
};

}  // namespace Quarn::Corvane
