#pragma once

#include "engine/core/date_time.h"

namespace Quarn::Corvane {

/// One occurrence of a time slot, on the device's wall clock.
struct TimeSlotStatus {
    /// The answer when there is no occurrence; both its times are the minimum date.
    static const TimeSlotStatus NotHappening;

    constexpr TimeSlotStatus() = default;
    TimeSlotStatus(int occurrence, DateTime startTime, DateTime endTime, bool happening)
        : Happening(happening), Occurrence(occurrence), StartTime(startTime), EndTime(endTime) {}

    /// Compares the times only.
    bool Equals(const TimeSlotStatus& other) const { return StartTime == other.StartTime && EndTime == other.EndTime; }
    /// Both ends are excluded.
    bool Contains(DateTime dateTime) const { return StartTime < dateTime && dateTime < EndTime; }

    bool Happening = false;  ///< As of the query.
    int Occurrence = 0;      ///< Days, weeks, months or years since the first.
    DateTime StartTime;
    DateTime EndTime;
};

inline constexpr TimeSlotStatus TimeSlotStatus::NotHappening;

}  // namespace Quarn::Corvane
