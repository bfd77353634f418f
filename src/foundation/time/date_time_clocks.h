#pragma once

#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

class CustomDateTimeClock;

/// A date and time as six separate fields, without fraction or kind.
class SerializedDateTime {
    QUARN_VALUE(SerializedDateTime)

public:
    SerializedDateTime() = default;
    explicit SerializedDateTime(DateTime dateTime);

    int Day() const { return _day; }
    int Month() const { return _month; }
    int Year() const { return _year; }
    int Hour() const { return _hour; }
    int Minute() const { return _minute; }
    int Second() const { return _second; }

    /// The earliest date when the fields are out of range.
    explicit operator DateTime() const;

private:
    int _day = 1;
    int _month = 1;
    int _year = 1;
    int _hour = 0;
    int _minute = 0;
    int _second = 0;
};

/// The storable form of a `CustomDateTimeClock`.
class CustomDateTimeClockData {
    QUARN_VALUE(CustomDateTimeClockData)

public:
    CustomDateTimeClockData() = default;
    explicit CustomDateTimeClockData(const CustomDateTimeClock& clock);

    DateTime StartingDateTime() const { return static_cast<DateTime>(_startingDateTime); }
    DateTime ActualStartingDateTime() const { return static_cast<DateTime>(_actualStartingDateTime); }

private:
    SerializedDateTime _startingDateTime;
    SerializedDateTime _actualStartingDateTime;
};

/// What stands behind the application's client clock.
class IDateTimeClock {
public:
    virtual ~IDateTimeClock() = default;
    virtual DateTime Now() = 0;
    /// True when the other clock is set the same way.
    virtual bool Compare(const IDateTimeClock& other) const = 0;
};

/// The device's local time, in steps of just over a second.
class CurrentDateTimeClock final : public IDateTimeClock {
public:
    DateTime Now() override;
    bool Compare(const IDateTimeClock& other) const override;

private:
    Stopwatch _cacheAge = Stopwatch::StartNew();
    DateTime _nowCache = DateTime::Now();
};

/// Starts at a chosen time and runs at real speed.
class CustomDateTimeClock final : public IDateTimeClock {
public:
    static constexpr const char* DateTimeFormat = "dd/MM/yy HH:mm:ss";

    explicit CustomDateTimeClock(DateTime starting, DateTime actualStarting = DateTime::Now())
        : _starting(starting), _actualStarting(actualStarting) {}
    explicit CustomDateTimeClock(const CustomDateTimeClockData& data)
        : CustomDateTimeClock(data.StartingDateTime(), data.ActualStartingDateTime()) {}

    DateTime StartingDateTime() const { return _starting; }
    /// What the device's clock showed when this one was set.
    DateTime ActualStartingDateTime() const { return _actualStarting; }
    int64_t GetMillisecondsSinceStartup() const { return _sinceStartup.ElapsedMilliseconds(); }

    DateTime Now() override;
    /// Compares the starting times to the second.
    bool Compare(const IDateTimeClock& other) const override;
    std::string ToString() const;

private:
    Stopwatch _sinceStartup = Stopwatch::StartNew();
    DateTime _starting;
    DateTime _actualStarting;
};

}  // namespace Quarn::Corvane
