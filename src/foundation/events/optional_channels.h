#pragma once

#include "foundation/events/event_channel.h"

namespace Quarn::Corvane {

/// Adds a listener to a channel that content may have left empty.
template <class Channel, class Owner, class Callback>
void ListenIfSet(const Ref<Channel>& channel, Owner* owner, Callback callback) {
    if (channel) channel->AddListener(owner, std::move(callback));
}

}  // namespace Quarn::Corvane
