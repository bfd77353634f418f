#pragma once

#include "foundation/events/event_channel.h"

namespace Quarn::Corvane {

/// What a warning banner says, in texts that are localized already. Raise it on ui/channels#UserWarning.
struct UserWarning {
    std::string Header;
    std::string Description;
    std::string ImageKey;  ///< Empty for no image.

    bool operator==(const UserWarning&) const = default;
};

class EventChannelUserWarning : public EventChannelOf<UserWarning> {
    QUARN_OBJECT(EventChannelUserWarning, EventChannelOf<UserWarning>)
};

}  // namespace Quarn::Corvane
