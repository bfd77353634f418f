#pragma once

#include "app/app_managers.h"
#include "meta/economy/economy_types.h"
#include "meta/events/calendar_claim_method.h"
#include "meta/events/calendars/calendar_model.h"

namespace Quarn::Corvane {

/// How a screen draws a day or the mega reward.
QUARN_ENUM(CalendarSkinState, None, Current, Past, Locked, Owned, InProgress, Collect);

/// Gives calendars to the player, each only once, unlocks their days, grants claims and removes those that are over.
class CalendarManager : public Tracked {
public:
    void Initialize();
    void ProcessCalendars();
    /// Unlocks the days that have come.
    void RefreshCalendar();
    /// These two go by the time of day as well, and unlock nothing after the end.
    void RefreshRewardsState(CalendarInstanceData& instanceData);
    bool RefreshRewardState(CalendarInstanceData& instanceData, int dayIndex);
    /// Lets every calendar be given again.
    void ClearActivations();

    /// The first that is not completed, or null.
    CalendarPtr GetActiveCalendar() const;
    CalendarPtr GetCalendar(std::string_view calendarId) const;
    static bool IsCalendarExpired(const CalendarPtr& instanceData, DateTime time);

    CalendarDayList GetUnclaimedDailyRewards(std::string_view calendarID) const;
    static CalendarDayList GetUnclaimedDailyRewards(const CalendarInstanceData& instanceData);
    /// -1 when no day is today's.
    static int GetDailyGiftIndex(const CalendarInstanceData& instanceData);
    static bool IsDailyGiftCollected(const CalendarInstanceData& instanceData);
    static bool IsMegaRewardUnclaimed(const CalendarInstanceData& instanceData);
    /// The days in a row that wait, up to today or yesterday.
    static int UnclaimedRewardsStreak(const CalendarInstanceData& instanceData, bool includeDailyGift);
    /// Each reward, or its fallback when it is of no use to the player, or nothing without one.
    static RewardList GetValidRewards(const std::vector<std::shared_ptr<RewardWithFallback>>& rewardWithFallbacks);

    /// The prices to choose from; one empty price for today's gift.
    static std::vector<std::shared_ptr<Currency>> GetUnclaimedRewardCost(const CalendarInstanceData& instanceData,
                                                                         int index);
    /// Takes the price of a late claim (none for today's gift or a watched ad) and grants the day, or does neither and
    /// says so: the calendar is over or gone, the day was claimed meanwhile (on another device too), or the wallet is
    /// short. Both claims act on the profile's calendar of that id.
    bool ClaimDailyGift(const CalendarInstanceData& instanceData, int index, CalendarClaimMethod claimMethod,
                        const Currency* price = nullptr);
    void ClaimMegaReward(const CalendarInstanceData& instanceData);

    static CalendarSkinState GetSkinStateFromStatus(CalendarRewardStatus status, bool isDailyGift);
    static CalendarSkinState GetMegaRewardSkinStateFromStatus(CalendarRewardStatus status);
    /// What the mega reward gives: the one chosen when the calendar was given, or, once the player has that runner or
    /// board by other means, what the calendar would choose now, so that it never pays nothing or a second copy. Once
    /// claimed, what the claim paid.
    static RewardPtr GetMegaRewardToGive(const CalendarInstanceData& instanceData);
    /// Of the mega reward to give.
    static std::string GetMegaRewardNameLocalized(const CalendarInstanceData& instanceData);

    /// These two follow the closing of the reward views.
    Event<> OnRegularRewardClaimed;
    Event<> OnMegaRewardClaimed;
    Event<> OnCalendarUpdate;

private:
    void HandleLastRewardShown() { OnRegularRewardClaimed.Raise(); }
    void HandleMegaRewardShown() { OnMegaRewardClaimed.Raise(); }
};

}  // namespace Quarn::Corvane
