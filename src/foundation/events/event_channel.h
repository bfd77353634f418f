#pragma once

#include <string>
#include <vector>

#include "engine/scene/bound_event.h"

namespace Quarn::Corvane {

/// An asset through which parts of the game that do not know each other exchange a signal.
/// Listeners changed during a raise count from the next one; a listener's exception ends the raise.
class EventChannelBase : public Asset {
    QUARN_OBJECT(EventChannelBase, Asset)

protected:
    void LogRaise() const;

private:
    bool _outputEventRaised = false;  ///< Writes a line to the engine's log at each raise.
};

/// A channel without data. Calls bound in content run first, then the listeners in the order they were added.
class EventChannel : public EventChannelBase {
    QUARN_OBJECT(EventChannel, EventChannelBase)

public:
    void Raise();

    /// Takes a target and its method or lambda, or a `Delegate`.
    template <class... Listener>
    void AddListener(const Listener&... listener) {
        _onTriggered.AddListener(listener...);
    }
    /// Removes every equal registration.
    template <class... Listener>
    void RemoveListener(const Listener&... listener) {
        _onTriggered.RemoveListener(listener...);
    }
    /// Removes all methods and lambdas of one owner.
    template <class Owner>
    void RemoveListeners(const Owner* owner) {
        _onTriggered.RemoveListeners(owner);
    }

private:
    friend struct EventChannelReference;

    BoundEvent<> _onTriggered;
};

/// A channel that carries one value. Content names a described subclass, such as those below.
template <class T>
class EventChannelOf : public EventChannelBase {
public:
    void Raise(const T& value) {
        _event.Raise(value);
        LogRaise();
    }

    template <class... Listener>
    void AddListener(const Listener&... listener) {
        _event.AddListener(listener...);
    }
    /// Removes the last equal registration only.
    template <class... Listener>
    void RemoveListener(const Listener&... listener) {
        _event.RemoveListener(listener...);
    }
    template <class Owner>
    void RemoveListeners(const Owner* owner) {
        _event.RemoveListeners(owner);
    }
    void RemoveAllListeners() { _event.RemoveAllListeners(); }

private:
    Event<T> _event;
};

class EventChannelBool : public EventChannelOf<bool> {
    QUARN_OBJECT(EventChannelBool, EventChannelOf<bool>)
};

class EventChannelFloat : public EventChannelOf<float> {
    QUARN_OBJECT(EventChannelFloat, EventChannelOf<float>)
};

class EventChannelInt : public EventChannelOf<int> {
    QUARN_OBJECT(EventChannelInt, EventChannelOf<int>)
};

class EventChannelString : public EventChannelOf<std::string> {
    QUARN_OBJECT(EventChannelString, EventChannelOf<std::string>)
};

class EventChannelStringArray : public EventChannelOf<std::vector<std::string>> {
    QUARN_OBJECT(EventChannelStringArray, EventChannelOf<std::vector<std::string>>)
};

/// A local event, a channel or both. Listeners go to the channel when there is one.
struct EventChannelReference {
    QUARN_VALUE(EventChannelReference)

    /// Raises the local event, then the channel.
    void Raise();

    template <class... Listener>
    void AddListener(const Listener&... listener) {
        Listeners().AddListener(listener...);
    }
    template <class... Listener>
    void RemoveListener(const Listener&... listener) {
        Listeners().RemoveListener(listener...);
    }

private:
    BoundEvent<>& Listeners() { return _channel ? _channel->_onTriggered : _constant; }

    BoundEvent<> _constant;
    Ref<EventChannel> _channel;
};

/// Channels by id, in two parallel lists.
struct StringsToEventChannels {
    QUARN_VALUE(StringsToEventChannels)

    void AddBinding(std::string id = {}, EventChannel* channel = nullptr);
    /// An index out of range is ignored.
    void RemoveBindingAtIndex(int index);
    void ClearBindings();

    /// The channel at the id's first position, or null.
    EventChannel* GetEventChannel(std::string_view id) const;
    /// Raises the id's channel; false when there is none.
    bool TryInvokeEvent(std::string_view id) const;

private:
    std::vector<std::string> _ids;
    std::vector<Ref<EventChannel>> _eventChannels;
};

}  // namespace Quarn::Corvane
