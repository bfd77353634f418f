#include "foundation/time/date_time_clocks.h"

#include <fmt/format.h>

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

SerializedDateTime::SerializedDateTime(DateTime dateTime)
    : _day(dateTime.Day()),
      _month(dateTime.Month()),
      _year(dateTime.Year()),
      _hour(dateTime.Hour()),
      _minute(dateTime.Minute()),
      _second(dateTime.Second()) {}

QUARN_DESCRIBE_VALUE(SerializedDateTime) {
    QUARN_FIELD(_day);
    QUARN_FIELD(_month);
    QUARN_FIELD(_year);
    QUARN_FIELD(_hour);
    QUARN_FIELD(_minute);
    QUARN_FIELD(_second);
}

SerializedDateTime::operator DateTime() const {
    return DateTime::TryCreate(_year, _month, _day, _hour, _minute, _second).value_or(DateTime::MinValue());
}

CustomDateTimeClockData::CustomDateTimeClockData(const CustomDateTimeClock& clock)
    : _startingDateTime(clock.StartingDateTime()), _actualStartingDateTime(clock.ActualStartingDateTime()) {}

QUARN_DESCRIBE_VALUE(CustomDateTimeClockData) {
    QUARN_FIELD(_startingDateTime);
    QUARN_FIELD(_actualStartingDateTime);
}

DateTime CurrentDateTimeClock::Now() {
    constexpr int64_t CacheMilliseconds = 1000;
    if (_cacheAge.ElapsedMilliseconds() > CacheMilliseconds) {
        _nowCache = DateTime::Now();
        _cacheAge.Restart();
    }
    return _nowCache;
}

bool CurrentDateTimeClock::Compare(const IDateTimeClock& other) const {
    return dynamic_cast<const CurrentDateTimeClock*>(&other) != nullptr;
}

DateTime CustomDateTimeClock::Now() {
    return _starting.AddTicks(GetMillisecondsSinceStartup() * TimeSpan::TicksPerMillisecond);
}

bool CustomDateTimeClock::Compare(const IDateTimeClock& other) const {
    const auto* custom = dynamic_cast<const CustomDateTimeClock*>(&other);
    return custom && custom->_starting.ToUnixSeconds() == _starting.ToUnixSeconds();
}

std::string CustomDateTimeClock::ToString() const {
    return fmt::format("StartingDateTime: {} ActualStartingDateTime: {}", _starting.ToString(DateTimeFormat),
                       _actualStarting.ToString(DateTimeFormat));
}

}  // namespace Quarn::Corvane
