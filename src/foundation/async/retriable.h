#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/async/deferred.h"
#include "foundation/systems/singletons.h"

// Promises that are driven by routines.
namespace Quarn::Corvane {

/// For `co_await`: lasts while any of the promises is pending.
inline Wait WaitForPromise(std::vector<std::shared_ptr<IPromise>> promises) {
    return WaitUntil([promises = std::move(promises)] { return std::ranges::none_of(promises, &IPromise::Pending); });
}

/// A deferred with the routine that settles it. Own it by `std::shared_ptr`; it is kept alive while it runs.
template <class T, class E>
class RunnableDeferred : public Deferred<T, E>, public std::enable_shared_from_this<RunnableDeferred<T, E>> {
public:
    void Handle(IRoutineHandler& host) { host.StartRoutine(Run(this->shared_from_this())); }

    std::shared_ptr<Promise<T, E>> HandleAndReturn(IRoutineHandler& host) {
        Handle(host);
        return this->shared_from_this();
    }

protected:
    virtual Routine Sequence() = 0;

private:
    static Routine Run(std::shared_ptr<RunnableDeferred> self) { co_await self->Sequence(); }
};

namespace Retriable {

inline constexpr int DefaultMaxRetries = 3;

/// An operation to repeat. When every attempt fails it is tried `maxRetries + 2` times.
template <class T, class E>
struct Config {
    using PromisePtr = std::shared_ptr<Promise<T, E>>;

    PromisePtr HandleAndReturn(IRoutineHandler& host) const { return Execute(host, *this); }

    int maxRetries = DefaultMaxRetries;
    std::function<PromisePtr(IRoutineHandler&)> makePromise;
    std::function<bool(const E&)> retryErrorChecker;  ///< Whether the error is worth another attempt.
    std::function<void(const E&)> retryErrorLogger;   ///< Optional; told before each retry.
};

/// `makePromise` takes the routine host or nothing.
template <class T, class E, class MakePromise>
Config<T, E> Make(MakePromise makePromise, std::function<bool(const E&)> retryErrorChecker,
                  int maxRetries = DefaultMaxRetries, std::function<void(const E&)> retryErrorLogger = {}) {
    Config<T, E> config{maxRetries, {}, std::move(retryErrorChecker), std::move(retryErrorLogger)};
    if constexpr (std::is_invocable_v<MakePromise>) {
        config.makePromise = [makePromise](IRoutineHandler&) { return makePromise(); };
    } else {
        config.makePromise = std::move(makePromise);
    }
    return config;
}

template <class T, class E>
class RetryingDeferred final : public RunnableDeferred<T, E> {
public:
    RetryingDeferred(IRoutineHandler& host, Config<T, E> config) : _host(host), _config(std::move(config)) {}

private:
    Routine Sequence() override {
        for (int retries = 0; this->Pending(); ++retries) {
            const std::shared_ptr<Promise<T, E>> attempt = _config.makePromise(_host);
            co_await WaitForPromise({attempt});
            if (attempt->Resolved()) {
                this->Resolve(attempt->Value());
            } else if (retries > _config.maxRetries || !_config.retryErrorChecker(attempt->Error())) {
                this->Reject(attempt->Error());
            } else if (_config.retryErrorLogger) {
                _config.retryErrorLogger(attempt->Error());
            }
        }
    }

    IRoutineHandler& _host;  ///< Runs the routine, and so outlives it.
    Config<T, E> _config;
};

template <class T, class E>
std::shared_ptr<Promise<T, E>> Execute(IRoutineHandler& host, Config<T, E> config) {
    return std::make_shared<RetryingDeferred<T, E>>(host, std::move(config))->HandleAndReturn(host);
}

}  // namespace Retriable

}  // namespace Quarn::Corvane
