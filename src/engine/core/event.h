#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace Quarn {

namespace Detail {

/// A listener with its argument types erased.
struct Listener {
    Lifetime owner;
    void* target = nullptr;
    std::array<uintptr_t, 2> method{};
    std::shared_ptr<void> closure;
    void (*thunk)() = nullptr;

    bool operator==(const Listener& other) const {
        return owner == other.owner && method == other.method && closure == other.closure;
    }
};

/// A list that is copied only when it changes during a raise. Adding costs the same however many listen: the dead are
/// swept out only once the list has doubled since they last were.
class ListenerList {
public:
    using Snapshot = std::shared_ptr<const std::vector<Listener>>;

    void Add(Listener listener);
    void RemoveLast(const Listener& listener);
    void RemoveEvery(const Listener& listener);
    void RemoveOwnedBy(Lifetime owner);
    void Clear() { _listeners.reset(); }
    bool Contains(const Listener& listener) const;
    size_t Count() const;
    Snapshot Take() const { return _listeners; }

private:
    std::vector<Listener>& Edit();
    void SweepDead(std::vector<Listener>& listeners);

    std::shared_ptr<std::vector<Listener>> _listeners;
    size_t _sweepAt = 0;  ///< The length at which the next addition sweeps.
};

template <class Function, class... Args>
void CallWithAllOrNone(Function&& function, Args&&... args) {
    if constexpr (std::is_invocable_v<Function, Args...>) {
        (void)function(std::forward<Args>(args)...);
    } else {
        (void)function();
    }
}

}  // namespace Detail

/// A call that does nothing once its target has died. The method or lambda takes all the arguments or none, and what
/// it returns (a `Task`, say) is dropped. Two delegates are equal when target and method are, or when one is a copy.
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    /// `target` is tracked; `callback` is one of its methods, or a lambda that lives as long as it.
    template <class T, class Callback>
    Delegate(T* target, Callback callback) {
        _listener.owner = LifetimeOf(target);
        Thunk thunk;
        if constexpr (std::is_member_function_pointer_v<Callback>) {
            _listener.target = const_cast<std::remove_const_t<T>*>(target);
            _listener.method = std::bit_cast<decltype(_listener.method)>(callback);
            thunk = [](const Detail::Listener& self, const Args&... args) {
                T* object = static_cast<T*>(self.target);
                if constexpr (std::is_invocable_v<Callback, T*, const Args&...>) {
                    (void)(object->*std::bit_cast<Callback>(self.method))(args...);
                } else {
                    (void)(object->*std::bit_cast<Callback>(self.method))();
                }
            };
        } else {
            _listener.closure = std::make_shared<Callback>(std::move(callback));
            thunk = [](const Detail::Listener& self, const Args&... args) {
                Detail::CallWithAllOrNone(*static_cast<Callback*>(self.closure.get()), args...);
            };
        }
        _listener.thunk = reinterpret_cast<void (*)()>(thunk);
    }
    template <class T, class Callback>
    Delegate(const Ref<T>& target, Callback callback) : Delegate(target.Get(), std::move(callback)) {}

    explicit operator bool() const { return _listener.owner.IsAlive(); }
    void operator()(const Args&... args) const { Call(Detail::Listener(_listener), args...); }
    bool operator==(const Delegate&) const = default;

private:
    template <class...>
    friend class Event;
    using Thunk = void (*)(const Detail::Listener&, const Args&...);

    static void Call(const Detail::Listener& listener, const Args&... args) {
        if (listener.owner.IsAlive()) reinterpret_cast<Thunk>(listener.thunk)(listener, args...);
    }

    Detail::Listener _listener;
};

/// Calls its listeners in the order they were added, over a snapshot, without allocating. Main thread only.
///
///     wallet.OnChanged.AddListener(this, &CoinLabel::Refresh);
///     wallet.OnChanged.AddListener(this, [this](int coins) { ... });  // ends with `this`, or by RemoveListeners
template <class... Args>
class Event {
public:
    using Listener = Delegate<Args...>;

    void AddListener(const Listener& listener) { _list.Add(listener._listener); }
    template <class Target, class Callback>
    void AddListener(const Target& target, Callback callback) {
        AddListener(Listener(target, std::move(callback)));
    }

    /// Removes the last registration that is equal.
    void RemoveListener(const Listener& listener) { _list.RemoveLast(listener._listener); }
    template <class Target, class Method>
    void RemoveListener(const Target& target, Method method) {
        RemoveListener(Listener(target, method));
    }
    /// Removes every registration that is equal.
    void RemoveEvery(const Listener& listener) { _list.RemoveEvery(listener._listener); }
    /// Removes all methods and lambdas of one owner.
    template <class T>
    void RemoveListeners(const T* owner) {
        _list.RemoveOwnedBy(LifetimeOf(owner));
    }
    void RemoveAllListeners() { _list.Clear(); }

    bool HasListener(const Listener& listener) const { return _list.Contains(listener._listener); }
    bool HasListeners() const { return _list.Count() > 0; }
    size_t ListenerCount() const { return _list.Count(); }

    /// An exception from a listener skips the rest and reaches the caller. A listener may destroy the event.
    void Raise(const Args&... args) const {
        if (const auto snapshot = _list.Take()) {
            for (const Detail::Listener& listener : *snapshot) Listener::Call(listener, args...);
        }
    }
    /// Logs each listener's exception and goes on.
    void RaiseGuarded(const Args&... args) const {
        if (const auto snapshot = _list.Take()) {
            for (const Detail::Listener& listener : *snapshot) Guarded([&] { Listener::Call(listener, args...); });
        }
    }

private:
    Detail::ListenerList _list;
};

}  // namespace Quarn
