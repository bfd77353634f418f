/*
 * Implements time spans and calendar dates as 64-bit tick counts, with parsing, formatting and
 * conversion between local and universal time. The floating-point factories go through Scale,
 * which checks the range, and calendar fields through TryCreate, which turns them into ticks;
 * CalendarDate goes the other way with std::chrono. Both parsers run a FieldReader over the text
 * and look at its failure flag once at the end. ToString walks a pattern and hands each run of
 * equal letters to FormatField. Local conversions ask the current Clock for the offset, so their
 * results depend on it.
 */
#include "engine/core/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/clock.h"

namespace Quarn {
namespace {

constexpr int64_t DaysBeforeUnixEpoch = 719'162;
constexpr int64_t UnixEpochTicks = DaysBeforeUnixEpoch * TimeSpan::TicksPerDay;

constexpr std::array<std::string_view, 12> MonthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

[[noreturn]] void ThrowSpanOverflow() { throw std::out_of_range("The time span is too long."); }
[[noreturn]] void ThrowDateOutOfRange() { throw std::out_of_range("Not a date of the years 1 to 9999."); }

/// Scales the whole part in integers, so that large counts stay exact.
TimeSpan Scale(double count, int64_t ticksPerUnit) {
    // Negated so that NaN, for which the comparison is false, throws as well. The bound also keeps
    // the integer product below from overflowing.
    if (!(std::abs(count) < static_cast<double>(INT64_MAX / ticksPerUnit))) {
        ThrowSpanOverflow();
    }
    const double whole = std::trunc(count);
    // FromSeconds(1.5) has a whole of 1 and a rest of 5,000,000, together 15,000,000 ticks. For a
    // negative count neither part is positive.
    const double rest = std::nearbyint((count - whole) * static_cast<double>(ticksPerUnit));
    return TimeSpan(static_cast<int64_t>(whole) * ticksPerUnit) + TimeSpan(static_cast<int64_t>(rest));
}

std::chrono::year_month_day CalendarDate(int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - DaysBeforeUnixEpoch));
}

// Stops at the ends of the range, where the DateTime constructor would throw, so that applying a
// zone offset near either end still gives a date.
DateTime Clamped(int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks), kind);
}

/// Takes the fields of a date or span off the front of a text, remembering whether any was missing.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : _text(text) {}

    bool Succeeded() const { return !_failed && _text.empty(); }
    bool AtEnd() const { return _text.empty(); }

    bool Skip(char wanted) {
        const bool found = _text.starts_with(wanted);
        _text.remove_prefix(found ? 1 : 0);
        return found;
    }

    // A failure is remembered and reading goes on, so callers can read every field first and check
    // Succeeded once.
    void Expect(char wanted) { _failed |= !Skip(wanted); }

    int Number(size_t minDigits, size_t maxDigits) {
        int value = 0;
        size_t digits = 0;
        for (; digits < maxDigits && AtDigit(); ++digits) {
            value = value * 10 + TakeDigit();
        }
        _failed |= digits < minDigits;
        return value;
    }

    /// The ticks of an optional ".fff"; digits beyond the seventh are dropped.
    int64_t Fraction() {
        if (!Skip('.')) {
            return 0;
        }
        _failed |= !AtDigit();
        int64_t ticks = 0;
        // The weight falls to 0 after seven digits, so later ones are consumed but add nothing.
        // ".25" gives 2,000,000 + 500,000 ticks.
        for (int64_t weight = TimeSpan::TicksPerSecond / 10; AtDigit(); weight /= 10) {
            ticks += weight * TakeDigit();
        }
        return ticks;
    }

    /// "Z", "+hh", "+hhmm" or "+hh:mm"; empty when the text names no zone.
    std::optional<TimeSpan> Zone() {
        if (Skip('Z') || Skip('z')) {
            return TimeSpan::Zero();
        }
        const bool behind = Skip('-');
        if (!behind && !Skip('+')) {
            return std::nullopt;
        }
        const int hours = Number(2, 2);
        const int minutes = Skip(':') || AtDigit() ? Number(2, 2) : 0;
        _failed |= hours > 14 || minutes > 59;
        const TimeSpan offset(hours, minutes, 0);
        return behind ? -offset : offset;
    }

private:
    bool AtDigit() const { return !_text.empty() && _text[0] >= '0' && _text[0] <= '9'; }

    int TakeDigit() {
        const int digit = _text[0] - '0';
        _text.remove_prefix(1);
        return digit;
    }

    std::string_view _text;
    bool _failed = false;
};

std::string OffsetText(DateTime time) {
    // Subtraction ignores the kind, so local minus universal ticks is the offset itself. An
    // unspecified time counts as local here.
    const TimeSpan offset = time.Kind() == DateTimeKind::Utc ? TimeSpan() : time - time.ToUniversalTime();
    // The sign comes from the ticks because the hours alone would lose it: minus 30 minutes has 0
    // hours and gives "-00:30".
    return fmt::format("{}{:02}:{:02}", offset.Ticks() < 0 ? '-' : '+', std::abs(offset.Hours()),
                       std::abs(offset.Minutes()));
}

std::string FractionText(DateTime time, size_t digits) {
    // Padding to seven digits keeps leading zeros, and the cut truncates instead of rounding:
    // 125,000 ticks with 3 digits give "012".
    return fmt::format("{:07}", time.Ticks() % TimeSpan::TicksPerSecond).substr(0, digits);
}

/// The text for `count` repetitions of a pattern letter.
std::string FormatField(DateTime time, char letter, size_t count) {
    const auto number = [count](int value) { return fmt::format("{:0{}}", value, count); };
    const auto name = [count](std::string_view full) { return std::string(count == 3 ? full.substr(0, 3) : full); };
    switch (letter) {
        case 'y':
            return number(count <= 2 ? time.Year() % 100 : time.Year());
        case 'M':
            return count <= 2 ? number(time.Month()) : name(MonthNames[static_cast<size_t>(time.Month() - 1)]);
        case 'd':
            return count <= 2 ? number(time.Day()) : name(DayNames[static_cast<size_t>(time.DayOfWeek())]);
        case 'H':
            return number(time.Hour());
        case 'h':
            // Maps 0 to 12, 12 to 12 and 13 to 1.
            return number((time.Hour() + 11) % 12 + 1);
        case 'm':
            return number(time.Minute());
        case 's':
            return number(time.Second());
        case 'f':
            return FractionText(time, count);
        case 'F': {
            const std::string digits = FractionText(time, count);
            // With only zeros, find_last_not_of returns npos and adding 1 wraps to 0, so the
            // result is empty; ToString relies on that.
            return digits.substr(0, digits.find_last_not_of('0') + 1);
        }
        case 't':
            return time.Hour() < 12 ? "AM" : "PM";
        case 'z':
            return OffsetText(time);
        case 'K':
            if (time.Kind() == DateTimeKind::Local) {
                return OffsetText(time);
            }
            return time.Kind() == DateTimeKind::Utc ? "Z" : "";
        default:
            return std::string(count, letter);
    }
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return Scale(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return Scale(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return Scale(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return Scale(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return Scale(milliseconds, TicksPerMillisecond); }

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    FieldReader reader(text);
    const bool negative = reader.Skip('-');
    int days = reader.Number(1, 7);
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (!reader.AtEnd()) {
        // The first number is days only if a dot follows; otherwise it was the hours, and days
        // goes back to 0. So "1.02:03" has 1 day and 2 hours, while "02:03" has no days and 2
        // hours.
        hours = reader.Skip('.') ? reader.Number(1, 2) : std::exchange(days, 0);
        reader.Expect(':');
        minutes = reader.Number(1, 2);
        seconds = reader.Skip(':') ? reader.Number(1, 2) : 0;
    }
    const TimeSpan fraction(reader.Fraction());
    if (!reader.Succeeded() || hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    // At most seven digits of days stay within 64-bit ticks, so neither the sum nor the negation
    // overflows.
    const TimeSpan span = TimeSpan(days, hours, minutes, seconds) + fraction;
    return negative ? -span : span;
}

// Takes the absolute value of each component, not of the whole span, because MinValue has no
// positive counterpart. Minus 36 hours gives "-1.12:00:00".
std::string TimeSpan::ToString() const {
    std::string text = _ticks < 0 ? "-" : "";
    if (Days() != 0) {
        text += fmt::format("{}.", std::abs(Days()));
    }
    text += fmt::format("{:02}:{:02}:{:02}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
    if (const int64_t fraction = _ticks % TicksPerSecond; fraction != 0) {
        text += fmt::format(".{:07}", std::abs(fraction));
    }
    return text;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    TimeSpan sum;
    if (__builtin_add_overflow(_ticks, other._ticks, &sum._ticks)) {
        ThrowSpanOverflow();
    }
    return sum;
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    TimeSpan difference;
    if (__builtin_sub_overflow(_ticks, other._ticks, &difference._ticks)) {
        ThrowSpanOverflow();
    }
    return difference;
}

// One tick per unit makes Scale round the product to a whole tick and check its range.
TimeSpan TimeSpan::operator*(double factor) const { return Scale(static_cast<double>(_ticks) * factor, 1); }

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        ThrowDateOutOfRange();
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    const std::optional<DateTime> time = TryCreate(year, month, day, hour, minute, second, kind);
    if (!time) {
        ThrowDateOutOfRange();
    }
    *this = *time;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    const bool validMonth = year >= 1 && year <= 9999 && month >= 1 && month <= 12;
    const bool validTime = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    // The month is tested first, since DaysInMonth throws for a month outside 1 to 12.
    if (!validMonth || !validTime || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    // The chrono count is relative to 1970, so 0001-01-01 is -719,162 there and becomes day 0
    // here.
    const int64_t days = date.time_since_epoch().count() + DaysBeforeUnixEpoch;
    return DateTime(days * TimeSpan::TicksPerDay + TimeSpan(hour, minute, second).Ticks(), kind);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    FieldReader reader(text);
    const int year = reader.Number(4, 4);
    reader.Expect('-');
    const int month = reader.Number(1, 2);
    reader.Expect('-');
    const int day = reader.Number(1, 2);
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
    if (reader.Skip('T') || reader.Skip('t') || reader.Skip(' ')) {
        hour = reader.Number(1, 2);
        reader.Expect(':');
        minute = reader.Number(2, 2);
        second = reader.Skip(':') ? reader.Number(2, 2) : 0;
        fraction = reader.Fraction();
    }
    const std::optional<TimeSpan> zone = reader.Zone();
    const std::optional<DateTime> written = TryCreate(year, month, day, hour, minute, second);
    if (!reader.Succeeded() || !written) {
        return std::nullopt;
    }
    // A positive offset is ahead of universal time, so it is subtracted: 01:00+02:00 gives 23:00
    // of the day before.
    return Clamped(written->Ticks() + fraction - zone.value_or(TimeSpan()).Ticks(),
                   zone ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// Every count that lands in the years 1 to 9999 is below 2^53 in size, so the double holds it
// exactly; others throw.
DateTime DateTime::FromUnixSeconds(int64_t seconds) { return UnixEpoch().AddSeconds(static_cast<double>(seconds)); }

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return UnixEpoch().AddMilliseconds(static_cast<double>(milliseconds));
}

DateTime DateTime::UtcNow() { return Clock::Current().UtcNow(); }

bool DateTime::IsLeapYear(int year) { return std::chrono::year(year).is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        ThrowDateOutOfRange();
    }
    return static_cast<int>(static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

int DateTime::Year() const { return static_cast<int>(CalendarDate(_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(_ticks).day())); }
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

// Adding 1 puts Sunday at 0: 1970-01-01 is day 719,162, and 719,163 % 7 is 4, Thursday.
DayOfWeek DateTime::DayOfWeek() const {
    // Day zero, 0001-01-01, was a Monday.
    return static_cast<Quarn::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddMonths(int count) const {
    // Months counted from year 0, in 64 bits so that no count overflows. 2024-01-31 plus 1 gives
    // 24,289, hence year 2024 and month 2, and the day drops to 29.
    const int64_t months = int64_t{Year()} * 12 + Month() - 1 + count;
    const int year = static_cast<int>(months / 12);
    const int month = static_cast<int>(months % 12) + 1;
    // The time of day is added last to keep the fraction of a second, which the field constructor
    // cannot take. A year outside 1 to 9999 throws.
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, _kind) + TimeOfDay();
}

// The clamp keeps the product within an int. Moving 10,000 years leaves the range from any date,
// so larger counts end in the same exception.
DateTime DateTime::AddYears(int count) const { return AddMonths(std::clamp(count, -10'000, 10'000) * 12); }

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) {
        return *this;
    }
    // The offset depends on the universal time being sought, so refine a first guess once.
    const Clock& clock = Clock::Current();
    // Only the choice of offset depends on the guess; the result below starts again from the
    // original ticks.
    const DateTime guess = Clamped(_ticks - clock.UtcOffset(*this).Ticks(), DateTimeKind::Utc);
    return Clamped(_ticks - clock.UtcOffset(guess).Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) {
        return *this;
    }
    return Clamped(_ticks + Clock::Current().UtcOffset(*this).Ticks(), DateTimeKind::Local);
}

int64_t DateTime::ToUnixSeconds() const {
    // Dividing before subtracting rounds down before 1970 too: half a second before the epoch
    // gives -1, where dividing the negative difference would truncate to 0.
    return _ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixMilliseconds() const {
    return _ticks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

std::string DateTime::ToIsoString() const { return ToString("yyyy-MM-ddTHH:mm:ss.fffffffK"); }

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        const char letter = pattern[0];
        if (letter == '\'') {
            // Without a closing quote, the rest of the pattern is literal text.
            const size_t close = std::min(pattern.find('\'', 1), pattern.size());
            text += pattern.substr(1, close - 1);
            pattern.remove_prefix(std::min(close + 1, pattern.size()));
            continue;
        }
        const size_t count = std::min(pattern.find_first_not_of(letter), pattern.size());
        const std::string field = FormatField(*this, letter, count);
        // An empty F also removes the dot before it, so "ss.FFF" at exactly 5 seconds gives "05"
        // rather than "05.".
        if (letter == 'F' && field.empty() && text.ends_with('.')) {
            text.pop_back();
        }
        text += field;
        pattern.remove_prefix(count);
    }
    return text;
}

}  // namespace Quarn
