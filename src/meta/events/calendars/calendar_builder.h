#pragma once

#include "meta/events/calendars/calendar_model.h"

namespace Quarn::Corvane {

/// Makes a player's calendar from its definition. All its times are on the device's wall clock.
namespace CalendarBuilder {

/// A rolling calendar starts today, but neither before its own start nor after a cutoff date that it may have.
DateTime GetCalendarStartTime(const CalendarData& data, DateTime now);
/// Whether it is enabled, visible, started and not past its last day.
bool IsOnOffer(const CalendarData& data, DateTime now);
CalendarPtr BuildCalendarInstanceFromData(const CalendarData& data, DateTime now);
/// The first runner or board of the pool that the player lacks, else the fallback, which may be null.
std::shared_ptr<RewardItemData> BuildMegaRewardFromData(const MegaReward& mega);

}  // namespace CalendarBuilder
}  // namespace Quarn::Corvane
