#pragma once

#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Quarn::Corvane {

/// The timestamp text of stored JSON.
namespace DateTimeUtils {

/// Universal time as "2021:03:04T05:06:07.500000000Z". Stored files have colons in the date, so they stay.
std::string ToStringRFC3339(DateTime time);
/// Reads that form and the standard one with hyphens or an offset. Unreadable text gives the Unix epoch.
DateTime TryParseRFC3339(std::string_view text);

}  // namespace DateTimeUtils

/// Calendar functions for scheduling.
namespace DateTimeExtensions {

/// Despite its name, converts to universal time, taking an unspecified value as local.
DateTime ToLocal(DateTime dateTime);
/// The device's date with the time of day of `ToLocal(dateTime)`.
DateTime ToLocalToday(DateTime dateTime);
/// The date part of `date` with the time of day of `ToLocal(dateTime)`.
DateTime ToLocalDate(DateTime dateTime, DateTime date);
/// `dateTime` itself when it already falls on that day.
DateTime GetNextWeekday(DateTime dateTime, DayOfWeek day);
int GetIso8601WeekOfYear(DateTime dateTime);
/// The first multiple of `span` that is not before `dateTime`. Throws `std::invalid_argument` for a zero span.
DateTime RoundUp(DateTime dateTime, TimeSpan span);
/// Whole calendar years in the span, counted from year 1.
int GetYears(TimeSpan span);

}  // namespace DateTimeExtensions

}  // namespace Quarn::Corvane
