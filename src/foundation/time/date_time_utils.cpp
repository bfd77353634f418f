#include "foundation/time/date_time_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/text/parsing.h"

namespace Quarn::Corvane {
namespace {

constexpr int NanosecondsPerTick = 100;
constexpr int DaysPerWeek = 7;
constexpr int LeapSecond = 60;

std::vector<std::string_view> SplitTimestamp(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const size_t end = std::min(text.find_first_of("-Tt:.Zz+"), text.size());
        if (end > 0) pieces.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

template <class Integer = int>
Integer ReadInteger(std::string_view piece) {
    const std::optional<Integer> value = TryParseNumber<Integer>(Trim(piece, " "));
    if (!value) throw std::invalid_argument("Not an integer.");
    return *value;
}

int64_t FractionTicks(std::string_view digits) {
    const double ticksPerUnit = TimeSpan::TicksPerSecond / std::pow(10.0, static_cast<double>(digits.size()));
    return static_cast<int64_t>(std::nearbyint(ticksPerUnit * static_cast<double>(ReadInteger<int64_t>(digits))));
}

/// Throws a `std::logic_error` for missing, non-numeric or out-of-range pieces.
DateTime ParseTimestamp(std::string_view text) {
    const std::vector<std::string_view> pieces = SplitTimestamp(text);
    const auto number = [&](size_t index) { return ReadInteger(pieces.at(index)); };

    const bool isLeapSecond = number(5) == LeapSecond;
    DateTime time(number(0), number(1), number(2), number(3), number(4), isLeapSecond ? LeapSecond - 1 : number(5),
                  DateTimeKind::Utc);
    size_t next = 6;
    if (text.find('.') != text.npos) time = time.AddTicks(FractionTicks(pieces.at(next++)));
    if (text.find_first_of("Zz") == text.npos) {
        const double towardsUtc = text.find('+') != text.npos ? -1 : 1;
        time = time.AddHours(towardsUtc * number(next)).AddMinutes(towardsUtc * number(next + 1));
    }
    return isLeapSecond ? time.AddSeconds(1) : time;
}

}  // namespace

std::string DateTimeUtils::ToStringRFC3339(DateTime time) {
    const DateTime utc = time.ToUniversalTime();
    return fmt::format("{}:{:02}:{:02}T{:02}:{:02}:{:02}.{:09}Z", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                       utc.Minute(), utc.Second(), utc.Ticks() % TimeSpan::TicksPerSecond * NanosecondsPerTick);
}

DateTime DateTimeUtils::TryParseRFC3339(std::string_view text) {
    try {
        return ParseTimestamp(text);
    } catch (const std::logic_error&) {
        return DateTime::UnixEpoch();
    }
}

namespace DateTimeExtensions {

DateTime ToLocal(DateTime dateTime) { return dateTime.ToUniversalTime(); }

DateTime ToLocalToday(DateTime dateTime) { return ToLocalDate(dateTime, DateTime::Today()); }

DateTime ToLocalDate(DateTime dateTime, DateTime date) { return date.Date() + ToLocal(dateTime).TimeOfDay(); }

DateTime GetNextWeekday(DateTime dateTime, DayOfWeek day) {
    const int daysAhead = static_cast<int>(day) + DaysPerWeek - static_cast<int>(dateTime.DayOfWeek());
    return dateTime.AddDays(daysAhead % DaysPerWeek);
}

int GetIso8601WeekOfYear(DateTime dateTime) {
    // A week belongs to the year that holds its Thursday.
    const int daysSinceMonday = (static_cast<int>(dateTime.DayOfWeek()) + DaysPerWeek - 1) % DaysPerWeek;
    const DateTime thursday = dateTime.AddDays(3 - daysSinceMonday);
    return (thursday.DayOfYear() - 1) / DaysPerWeek + 1;
}

DateTime RoundUp(DateTime dateTime, TimeSpan span) {
    if (span == TimeSpan::Zero()) throw std::invalid_argument("Cannot round to a span of zero.");
    const int64_t ceiling = (TimeSpan(dateTime.Ticks() - 1) + span).Ticks();
    return DateTime(ceiling - ceiling % span.Ticks(), dateTime.Kind());
}

int GetYears(TimeSpan span) { return (DateTime::MinValue() + span).Year() - 1; }

}  // namespace DateTimeExtensions

}  // namespace Quarn::Corvane
