#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

// Promises for main-thread work that completes over several frames. Each settles once; the first settlement wins.
namespace Quarn::Corvane {

enum class PromiseState { Pending, Rejected, Resolved };

/// The value or error of a promise that carries none.
struct Empty {};

class IPromise : public Tracked {
public:
    virtual ~IPromise() = default;

    virtual PromiseState State() const = 0;
    bool Pending() const { return State() == PromiseState::Pending; }
    bool Rejected() const { return State() == PromiseState::Rejected; }
    bool Resolved() const { return State() == PromiseState::Resolved; }

    /// Runs the handler when the promise settles, or at once when it already has.
    void Then(std::function<void(const IPromise&)> handler) {
        WhenSettled([this, handler = std::move(handler)] { handler(*this); });
    }

protected:
    virtual void WhenSettled(std::function<void()> handler) = 0;
};

template <class T, class E>
class Promise : public IPromise {
public:
    /// Both hold default values until they are set.
    virtual const T& Value() const = 0;
    virtual const E& Error() const = 0;

    void Then(std::function<void(const Promise&)> handler) {
        WhenSettled([this, handler = std::move(handler)] { handler(*this); });
    }
};

/// The side of a promise that settles it. `Deferred<>` carries neither value nor error.
/// Handlers run in order; one that throws ends the run, and the exception reaches whoever settled the promise.
template <class T = Empty, class E = Empty>
class Deferred : public Promise<T, E> {
public:
    Deferred() = default;
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;

    PromiseState State() const override { return _state; }
    const T& Value() const override { return _value; }
    const E& Error() const override { return _error; }

    void Resolve(T value = {}) {
        if (!this->Pending()) return;
        _value = std::move(value);
        Settle(PromiseState::Resolved);
    }

    void Reject(E error = {}) {
        if (!this->Pending()) return;
        _error = std::move(error);
        Settle(PromiseState::Rejected);
    }

protected:
    void WhenSettled(std::function<void()> handler) override {
        if (this->Pending()) {
            _handlers.push_back(std::move(handler));
        } else {
            handler();
        }
    }

private:
    void Settle(PromiseState state) {
        _state = state;
        for (const auto& handler : std::exchange(_handlers, {})) handler();
    }

    PromiseState _state = PromiseState::Pending;
    T _value{};
    E _error{};
    std::vector<std::function<void()>> _handlers;
};

/// Rejects as soon as any added promise does. Resolves once all have resolved and `Then` has been called.
template <class E>
class WaitGroup final : public Promise<Empty, E> {
public:
    PromiseState State() const override { return _group->deferred.State(); }
    const Empty& Value() const override { return _group->deferred.Value(); }
    const E& Error() const override { return _group->deferred.Error(); }

    template <class T>
    void Add(Promise<T, E>& promise) {
        ++_group->pending;
        promise.Then([weakGroup = std::weak_ptr(_group)](const Promise<T, E>& settled) {
            const auto group = weakGroup.lock();
            if (!group) return;
            --group->pending;
            if (settled.Rejected()) group->deferred.Reject(settled.Error());
            group->ResolveIfComplete();
        });
    }

protected:
    void WhenSettled(std::function<void()> handler) override {
        _group->staged = true;
        _group->ResolveIfComplete();
        _group->deferred.Then([handler = std::move(handler)](const IPromise&) { handler(); });
    }

private:
    /// Kept apart so that an added promise may outlive the group.
    struct Progress {
        void ResolveIfComplete() {
            if (staged && pending < 1) deferred.Resolve();
        }

        Deferred<Empty, E> deferred;
        bool staged = false;
        int pending = 0;
    };

    std::shared_ptr<Progress> _group = std::make_shared<Progress>();
};

}  // namespace Quarn::Corvane
