#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

/// The kind of a badge.
QUARN_ENUM(UINotificationType, None, Generic, Gift, LimitedTimeOffer, Event, Sale, AdReward);

}  // namespace Quarn::Corvane
