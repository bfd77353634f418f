#pragma once

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

QUARN_FLAGS(SimpleTimeFormat, None = 0, Days = 1, Hours = 2, Minutes = 4, Seconds = 8, DaysHours = 3, HoursMinutes = 6,
            DaysHoursMinutes = 7);

/// A span in whole units.
struct SimpleTimeData {
    /// The time of a unit that is left out goes to the next smaller one.
    static SimpleTimeData From(TimeSpan time, SimpleTimeFormat format);
    /// Only the first `showNumbers` units that are not zero.
    static SimpleTimeData From(TimeSpan time, int showNumbers);

    int64_t Days = 0;
    int64_t Hours = 0;
    int64_t Minutes = 0;
    int64_t Seconds = 0;

    bool operator==(const SimpleTimeData&) const = default;
};

/// Short texts for timers, such as "2d 5h ". Seconds show only in the last six minutes of an hour, and a span of
/// zero or less is empty.
namespace TimeFormatter {

std::string FormatTimeSimple(const SimpleTimeData& data);
std::string FormatTimeSimple(TimeSpan span, SimpleTimeFormat format);
std::string FormatTimeShowNumbers(TimeSpan span, int showNumbers);

/// For countdowns: false, with an empty result and no allocation, while no unit differs between the two spans.
bool TryFormatTimeSimple(TimeSpan previous, TimeSpan current, std::string& result, SimpleTimeFormat format);
bool TryFormatTimeShowNumbers(TimeSpan previous, TimeSpan current, std::string& result, int showNumbers);

}  // namespace TimeFormatter
}  // namespace Quarn::Corvane
