/*
 * Raises signals through channel assets, alone, paired with a local event, or looked up by id. The
 * typed channels get their behaviour from the `EventChannelOf` template, so here they only expose
 * `Raise` to reflection.
 */
#include "foundation/events/event_channel.h"

#include <algorithm>

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(EventChannelBase) { QUARN_FIELD(_outputEventRaised); }

void EventChannelBase::LogRaise() const {
    if (_outputEventRaised) EngineLog::Info({}, "Event raised: {}", Name());
}

QUARN_DESCRIBE(EventChannel) {
    QUARN_FIELD(_onTriggered);
    QUARN_METHOD(Raise);
}

void EventChannel::Raise() {
    // Logged before the listeners run, so the line is written even if one of them throws.
    LogRaise();
    _onTriggered.Raise();
}

QUARN_DESCRIBE(EventChannelBool) { QUARN_METHOD(Raise); }
QUARN_DESCRIBE(EventChannelFloat) { QUARN_METHOD(Raise); }
QUARN_DESCRIBE(EventChannelInt) { QUARN_METHOD(Raise); }
QUARN_DESCRIBE(EventChannelString) { QUARN_METHOD(Raise); }
QUARN_DESCRIBE(EventChannelStringArray) { QUARN_METHOD(Raise); }

QUARN_DESCRIBE_VALUE(EventChannelReference) {
    QUARN_FIELD(_constant);
    QUARN_FIELD(_channel);
}

void EventChannelReference::Raise() {
    // Both are raised, although `AddListener` picks just one of them: calls bound to the local
    // event in content still run when a channel is set.
    _constant.Raise();
    if (_channel) _channel->Raise();
}

QUARN_DESCRIBE_VALUE(StringsToEventChannels) {
    QUARN_FIELD(_ids);
    QUARN_FIELD(_eventChannels);
}

void StringsToEventChannels::AddBinding(std::string id, EventChannel* channel) {
    _ids.push_back(std::move(id));
    _eventChannels.emplace_back(channel);
}

void StringsToEventChannels::RemoveBindingAtIndex(int index) {
    if (index < 0 || index >= std::ssize(_ids)) return;
    _ids.erase(_ids.begin() + index);
    // The channel list may be shorter than the ids, so it has its own check.
    if (index < std::ssize(_eventChannels)) _eventChannels.erase(_eventChannels.begin() + index);
}

void StringsToEventChannels::ClearBindings() {
    _ids.clear();
    _eventChannels.clear();
}

EventChannel* StringsToEventChannels::GetEventChannel(std::string_view id) const {
    const auto found = std::ranges::find(_ids, id);
    return found == _ids.end() ? nullptr : _eventChannels.at(found - _ids.begin()).Get();
}

bool StringsToEventChannels::TryInvokeEvent(std::string_view id) const {
    EventChannel* channel = GetEventChannel(id);
    if (channel) channel->Raise();
    // True means that a channel was found, not that anything listened to it.
    return channel != nullptr;
}

}  // namespace Quarn::Corvane
