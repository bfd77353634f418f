#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/object.h"

namespace Quarn {

struct MethodInfo;

/// A listener written in content: `{target: $Glow, call: SetActive, argument: true}`.
struct BoundCall {
    Ref<Object> target;
    const MethodInfo* method = nullptr;
    std::shared_ptr<void> argument;  ///< Of the method's parameter type; without it the event's first is passed.
};

namespace Detail {
void InvokeBoundCalls(const std::vector<BoundCall>& calls, const std::type_info& argumentType, const void* argument,
                      Object* objectArgument);
}

/// An event that is a described field, so that content can bind listeners to it. Those run before the ones that
/// code added.
template <class... Args>
class BoundEvent {
public:
    using IsBoundEvent = void;
    using Listener = Delegate<Args...>;

    void AddListener(const Listener& listener) { _event.AddListener(listener); }
    template <class Target, class Callback>
    void AddListener(const Target& target, Callback callback) {
        _event.AddListener(target, std::move(callback));
    }
    /// Removes every registration that is equal.
    void RemoveListener(const Listener& listener) { _event.RemoveEvery(listener); }
    template <class Target, class Method>
    void RemoveListener(const Target& target, Method method) {
        _event.RemoveEvery(Listener(target, method));
    }
    template <class T>
    void RemoveListeners(const T* owner) {
        _event.RemoveListeners(owner);
    }
    /// Leaves the bound calls.
    void RemoveAllListeners() { _event.RemoveAllListeners(); }
    bool HasListeners() const { return !_calls.empty() || _event.HasListeners(); }
    std::vector<BoundCall>& BoundCalls() { return _calls; }
    const std::vector<BoundCall>& BoundCalls() const { return _calls; }

    void Raise(const Args&... args) const {
        const Event<Args...> snapshot = _event;
        if (!_calls.empty()) InvokeCalls(args...);
        snapshot.Raise(args...);
    }

private:
    void InvokeCalls() const { Detail::InvokeBoundCalls(_calls, typeid(void), nullptr, nullptr); }
    template <class First, class... Rest>
    void InvokeCalls(const First& first, const Rest&...) const {
        Object* object = nullptr;
        if constexpr (std::is_convertible_v<First, Object*>) object = first;
        Detail::InvokeBoundCalls(_calls, typeid(First), &first, object);
    }

    std::vector<BoundCall> _calls;
    Event<Args...> _event;
};

}  // namespace Quarn
