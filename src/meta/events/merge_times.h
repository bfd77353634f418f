#pragma once

#include <algorithm>

#include "engine/core/date_time.h"

// How the join of two copies of the profile treats their times.

namespace Quarn::Corvane {

/// A time after this device's clock is held to the clock: it came from a device whose clock is ahead, which must not
/// let this one take again what was taken there, nor hold back for good what waits for it. The device's own is held
/// too, so that the join is the same whichever device makes it.
inline DateTime HeldTo(DateTime time, DateTime now) { return time > now ? now : time; }

/// The later of two times, each held to the clock.
inline void KeepLatestUpTo(DateTime& time, DateTime other, DateTime now) {
    time = std::max(HeldTo(time, now), HeldTo(other, now));
}

/// Whether two copies of something that runs from a start to an end are copies of one occurrence: they began together,
/// or their periods overlap, as when one event began on two devices on different days.
inline bool IsOneOccurrence(DateTime start, DateTime end, DateTime otherStart, DateTime otherEnd) {
    return start == otherStart || (start < otherEnd && otherStart < end);
}

}  // namespace Quarn::Corvane
