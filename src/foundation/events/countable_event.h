#pragma once

#include <stdexcept>

#include "engine/scene/bound_event.h"
#include "foundation/diagnostics/errors.h"

namespace Quarn::Corvane {

/// A bound event that counts the listeners that code adds, and can insist on having one.
template <class... Args>
class CountableEvent : private BoundEvent<Args...> {
    using Inner = BoundEvent<Args...>;

public:
    using Inner::BoundCalls;
    using typename Inner::IsBoundEvent;

    explicit CountableEvent(bool isListeningRequired = false) : _isListeningRequired(isListeningRequired) {}

    /// Additions minus removals; calls bound in content do not count.
    int ListenerCount() const { return _listenerCount; }

    template <class... Listener>
    void AddListener(const Listener&... listener) {
        Inner::AddListener(listener...);
        ++_listenerCount;
    }

    template <class... Listener>
    void RemoveListener(const Listener&... listener) {
        Inner::RemoveListener(listener...);
        if (_listenerCount > 0) --_listenerCount;
    }

    void RemoveAllListeners() {
        Inner::RemoveAllListeners();
        _listenerCount = 0;
    }

    /// Throws when a listener is required and there is none.
    void Invoke(const Args&... args) const {
        if (_isListeningRequired && _listenerCount == 0) {
            if (sizeof...(Args) == 0) throw ListenerRequiredException::For("CountableEvent");
            throw std::logic_error(
                "_isListeningRequired=True yet _listenerCount=0. Be sure to call AddListener() before Invoke().");
        }
        Inner::Raise(args...);
    }

private:
    int _listenerCount = 0;
    bool _isListeningRequired;
};

}  // namespace Quarn::Corvane
