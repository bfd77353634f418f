#pragma once

#include "app/app_managers.h"
#include "content/data/scheduler_data.h"
#include "foundation/diagnostics/logging.h"
#include "meta/events/scheduling/next_event_handler.h"
#include "meta/events/scheduling/time_slot_status.h"

namespace Quarn::Corvane {

class ProfileModel;
enum class ModifierExpirationStrategy : int32_t;

/// The clock of every timed feature. A time in the game data is a wall-clock time: a slot that says 10:00 starts at
/// 10:00 in every zone. Each answer is worked out afresh, and is `NotHappening` for a missing slot.
class SchedulerManager : public Tracked {
public:
    using SlotPtr = std::shared_ptr<TimeSlotData>;

    /// Before any manager that observes slots: each rebuild drops the watch, and theirs must follow it.
    void Initialize();
    /// Changes that fall inside a run are noticed after it.
    void Update();

    /// The occurrence that is running now.
    TimeSlotStatus GetTimeSlotStatus(std::string_view timeSlotId) const;
    TimeSlotStatus GetTimeSlotStatus(const SlotPtr& timeSlotData) const;
    /// Only a slot that waits for an event needs the profile.
    TimeSlotStatus GetDerivedTimeSlotStatus(const TimeSlotData& timeSlotData, const ProfileModel* profile) const;
    /// Of a daily or weekly slot: that of this day or week with `includeHappening`, even if over, else the one after.
    /// Any other slot gives its first occurrence.
    TimeSlotStatus GetNextOccurrence(std::string_view timeSlotId, bool includeHappening,
                                     const ProfileModel* profile) const;
    TimeSlotStatus GetNextOccurrence(const SlotPtr& timeSlotData, bool includeHappening,
                                     const ProfileModel* profile) const;
    /// The last occurrence that has started, running or over. Not for monthly or yearly slots.
    TimeSlotStatus GetLatestOccurrence(const SlotPtr& timeSlotData) const;

    /// The local time with the reading that the game data gives as universal. It can be stored in the profile.
    static DateTime WallClockTime(DateTime dataTime);
    /// The start of the first occurrence.
    DateTime GetActualStartTime(const TimeSlotData& timeSlotData, const ProfileModel* profile) const;
    DateTime GetEventStartTime(const TimeSlotData& timeSlotData, const ProfileModel* profile) const;

    /// Both ends are included.
    static bool TimeFrameHappening(DateTime startTime, DateTime endTime);
    static bool IsHappening(DateTime startTime, DateTime endTime) { return TimeFrameHappening(startTime, endTime); }
    /// Judges an earlier answer again, by the time now.
    static bool IsHappening(const TimeSlotStatus& status);

    /// In the client's unix milliseconds.
    static int64_t GetExpirationFromDuration(int64_t durationMs, ModifierExpirationStrategy strategy);

    /// Until the next profile load, merge or pass over the game data.
    void ObserveTimeSlot(const SlotPtr& data) { _nextEventHandler.Register(data); }
    const std::vector<NextEventHandler::NextEventEntry>& GetNextEvents() const {
        return _nextEventHandler.NextEventEntries();
    }

private:
    void HandleOnGameDataProcessed();

    Log _logger{LogChannels::Engine("SchedulerManager", LogLevel::Error | LogLevel::Warning)};
    NextEventHandler _nextEventHandler;
};

}  // namespace Quarn::Corvane
