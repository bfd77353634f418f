#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

/// How a day of a calendar was claimed.
QUARN_ENUM(CalendarClaimMethod, Regular, LateCurrency, LateAds);

}  // namespace Quarn::Corvane
