#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

/// Which template a tooltip uses.
QUARN_ENUM(TooltipIdentifier, None, GenericClickable, GenericDismissable, GenericTimer, GenericDouble,
           CoinMeterAwardCenter, CoinMeterAwardRight, TopRunBracketReward, ScoreMultiplier);

/// The places that can host a scheduled tooltip.
QUARN_ENUM(TooltipLocation, Other, Mailbox, ShopButton, TopRunButton, EventsButton, SeasonHuntButton, SettingsButton,
           MeButton, CalendarButton);

/// Where the bubble's arrow sits.
QUARN_ENUM(TooltipArrowAnchor, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomCenter,
           BottomRight);

}  // namespace Quarn::Corvane
