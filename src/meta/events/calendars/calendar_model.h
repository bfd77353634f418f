#pragma once

#include "content/data/live_event_data.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

struct TimedEventLimits;

/// In the order in which they are reached.
QUARN_ENUM(CalendarRewardStatus, Locked = 0, Unclaimed = 1, Claimed = 10);

/// One day of a calendar.
struct CalendarRewardStateData : Record {
    QUARN_RECORD(CalendarRewardStateData, Record)

    /// Whether this is that day's gift, which is free.
    bool IsDailyGift(DateTime time) const { return ClaimDate.Date() == time.Date(); }

    int Index = 0;
    DateTime ClaimDate;
    CalendarRewardStatus Status = {};
    std::vector<std::shared_ptr<RewardWithFallback>> Rewards;
};

using CalendarDayList = std::vector<std::shared_ptr<CalendarRewardStateData>>;

/// A calendar as it was given to the player; later changes of the game data do not reach it.
struct CalendarInstanceData : Record {
    QUARN_RECORD(CalendarInstanceData, Record)

    /// The end, plus the sunset period while the mega reward waits.
    DateTime DeactivationDate() const;
    bool ShouldDeactivate(DateTime time) const { return DeactivationDate() < time; }
    /// Despite its name: the calendar starts after that time.
    bool StartedInThePast(DateTime time) const { return StartTime > time; }
    bool IsActive(DateTime time) const { return !StartedInThePast(time) && !ShouldDeactivate(time); }
    bool IsCompleted() const;

    CalendarDayList DaysWith(CalendarRewardStatus status) const;
    CalendarDayList GetClaimedRegularRewards() const { return DaysWith(CalendarRewardStatus::Claimed); }
    int TotalRegularRewardsClaimed() const { return static_cast<int>(GetClaimedRegularRewards().size()); }
    bool HasUnclaimedRegularRewards() const { return !DaysWith(CalendarRewardStatus::Unclaimed).empty(); }
    bool HasUnclaimedMegaReward() const { return MegaRewardStatus == CalendarRewardStatus::Unclaimed; }
    bool HasUnclaimedRewards() const { return HasUnclaimedRegularRewards() || HasUnclaimedMegaReward(); }
    bool IsMegaRewardUnlocked(DateTime time) const;
    bool CanCollectMegaReward() const;

    /// Shares nothing that can change.
    std::shared_ptr<CalendarInstanceData> Clone() const;

    /// These two say whether the status changed.
    bool SetRegularRewardStatus(int dayIndex, CalendarRewardStatus status);
    bool SetMegaRewardStatus(CalendarRewardStatus status);

    std::string CalendarID;
    DateTime StartTime;
    DateTime EndTime;
    int SunsetPeriodInSeconds = 0;
    CalendarType Type = {};
    CalendarClaimBehaviour ClaimBehaviour = {};
    bool ShowRealDate = false;
    std::shared_ptr<RequirementsCollection> VisibilityRequirement;
    std::shared_ptr<CalendarUI> UIData;
    int WatchedAdsCount = 0;  ///< Late claims that were paid with ads.
    bool MarkAsSeen = false;
    CalendarDayList DailyRewardStates;
    std::shared_ptr<RewardItemData> MegaReward;  ///< May be null.
    CalendarRewardStatus MegaRewardStatus = {};
    /// What its claim paid, which differs from `MegaReward` when the player had that by then. Null until it is claimed,
    /// and in the copies of older versions.
    std::shared_ptr<RewardItemData> PaidMegaReward;
    int TotalClaimsToUnlockMegaReward = 0;
    bool ExpirationUnlockMegaReward = false;  ///< It unlocks only while the calendar is active.
};

using CalendarPtr = std::shared_ptr<CalendarInstanceData>;

/// The player's calendars, and the ids of all that were ever given.
class CalendarModel : public ModelBase {
    QUARN_RECORD(CalendarModel, ModelBase)

    std::string_view Identifier() const override { return "calendars"; }
    std::string_view FileName() const override { return "calendars.json"; }

    CalendarPtr GetById(std::string_view calendarID) const;
    bool TryAddCalendar(const std::string& calendarId, CalendarPtr instanceData);
    bool RemoveCalendar(std::string_view calendarId);

    void IncreaseWatchedAdsCount(CalendarInstanceData& instance);
    /// A claim may unlock the mega reward.
    void SetRegularRewardState(CalendarInstanceData& instance, int dayIndex, CalendarRewardStatus status,
                               DateTime time);
    /// False when nothing changed, as for a calendar without one.
    bool SetMegaRewardState(CalendarInstanceData& instance, CalendarRewardStatus status);
    /// Claims the mega reward, recording what it paid. False for one that is not waiting.
    bool ClaimMegaReward(CalendarInstanceData& instance, const RewardItemData& paid);

    /// Takes only calendars that the game data has, begun by `now`, with no more days than theirs and no reward that
    /// no reward of the game data pays. A newer occurrence that has begun wins; two copies of one calendar join, on the
    /// one that started first, keeping every day that either claimed, whatever their prizes. Marks nothing as changed.
    void MergeFrom(const CalendarModel& other, DateTime now, const TimedEventLimits& limits);

    OrderedMap<std::string, CalendarPtr> CalendarInstances;
    OrderedMap<std::string, bool> AssignedCalendars;
};

}  // namespace Quarn::Corvane
