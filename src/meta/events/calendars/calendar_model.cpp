#include "meta/events/calendars/calendar_model.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "app/app_core.h"
#include "engine/reflection/describe.h"
#include "meta/events/merge_times.h"
#include "meta/events/timed_event_limits.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

/// Adds what `other` earned to `kept`, a copy of the same calendar that started no later. Its days are taken by their
/// place in the calendar, whatever each copy's prizes: a day claimed on either device stays claimed, on `kept`'s
/// dates. A day or a grand prize claimed on both devices while they were apart was paid on each, and stays paid: what
/// each device paid while apart is its own, and the join takes nothing back.
void MergeStates(CalendarInstanceData& kept, const CalendarInstanceData& other) {
    kept.WatchedAdsCount = std::max(kept.WatchedAdsCount, other.WatchedAdsCount);
    kept.ShowRealDate |= other.ShowRealDate;
    kept.MarkAsSeen |= other.MarkAsSeen;
    kept.ExpirationUnlockMegaReward &= other.ExpirationUnlockMegaReward;
    kept.TotalClaimsToUnlockMegaReward =
        std::max(kept.TotalClaimsToUnlockMegaReward, other.TotalClaimsToUnlockMegaReward);

    const bool isSameOccurrence = kept.StartTime == other.StartTime;
    const size_t days = std::min(kept.DailyRewardStates.size(), other.DailyRewardStates.size());
    for (size_t index = 0; index < days; ++index) {
        CalendarRewardStateData& day = *kept.DailyRewardStates[index];
        const CalendarRewardStateData& otherDay = *other.DailyRewardStates[index];
        day.Status = std::max(day.Status, otherDay.Status);
        if (isSameOccurrence) day.ClaimDate = std::max(day.ClaimDate, otherDay.ClaimDate);
    }
    kept.MegaRewardStatus = std::max(kept.MegaRewardStatus, other.MegaRewardStatus);
    // Claimed on both devices, it may have paid different prizes: one of them is named, the same on either.
    const auto order = [](const RewardItemData& reward) {
        return std::tie(reward.Type, reward.ID, reward.Value, reward.Multiplier, reward.RewardOrigin);
    };
    const RewardItemData* paid = other.PaidMegaReward.get();
    if (paid && (!kept.PaidMegaReward || order(*paid) < order(*kept.PaidMegaReward))) {
        kept.PaidMegaReward = paid->Clone();
    }
}

/// A copy of a calendar as the game could have given it: one of its own calendars, begun by now, with no more days,
/// claims or ads than it has days, its days' dates within them, statuses that exist, and rewards that some reward of
/// the game data pays.
bool IsGivable(const std::string& id, const CalendarInstanceData& calendar, DateTime now,
               const TimedEventLimits& limits) {
    const auto known = limits.CalendarDays.find(id);
    if (known == limits.CalendarDays.end() || calendar.CalendarID != id) return false;
    const int days = known->second;
    const bool areDaysKnown = std::ranges::all_of(calendar.DailyRewardStates, [&](const auto& day) {
        // A rolling calendar's days begin at the midnight before its start.
        const double sinceStart = day ? (day->ClaimDate - calendar.StartTime).TotalDays() : 0;
        return day && IsEnumMember(day->Status) && sinceStart >= -1 && sinceStart <= days &&
               limits.CanPay(day->Rewards);
    });
    return calendar.StartTime <= now && calendar.StartTime <= calendar.EndTime &&
           (calendar.EndTime - calendar.StartTime).TotalDays() <= days && calendar.SunsetPeriodInSeconds >= 0 &&
           std::ssize(calendar.DailyRewardStates) <= days && areDaysKnown && calendar.WatchedAdsCount >= 0 &&
           calendar.WatchedAdsCount <= days && calendar.TotalClaimsToUnlockMegaReward >= 0 &&
           calendar.TotalClaimsToUnlockMegaReward <= days && IsEnumMember(calendar.MegaRewardStatus) &&
           (!calendar.MegaReward || limits.CanPay(*calendar.MegaReward)) &&
           (!calendar.PaidMegaReward ||
            (calendar.MegaRewardStatus == CalendarRewardStatus::Claimed && limits.CanPay(*calendar.PaidMegaReward)));
}

}  // namespace

QUARN_DESCRIBE(CalendarRewardStateData) {
    QUARN_FIELD(Index, SerializedAs("index"));
    QUARN_FIELD(ClaimDate, SerializedAs("claimDate"));
    QUARN_FIELD(Status, SerializedAs("status"));
    QUARN_FIELD(Rewards, SerializedAs("rewards"));
}

QUARN_DESCRIBE(CalendarInstanceData) {
    QUARN_FIELD(CalendarID, SerializedAs("calendarId"));
    QUARN_FIELD(StartTime, SerializedAs("startTime"));
    QUARN_FIELD(EndTime, SerializedAs("endTime"));
    QUARN_FIELD(SunsetPeriodInSeconds, SerializedAs("sunsetPeriodInSeconds"));
    QUARN_FIELD(Type, SerializedAs("type"));
    QUARN_FIELD(ClaimBehaviour, SerializedAs("claimBehaviour"));
    QUARN_FIELD(ShowRealDate, SerializedAs("showRealDate"));
    QUARN_FIELD(VisibilityRequirement, SerializedAs("visibilityRequirement"));
    QUARN_FIELD(UIData, SerializedAs("ui"));
    QUARN_FIELD(WatchedAdsCount, SerializedAs("watchedAdsCount"));
    QUARN_FIELD(MarkAsSeen, SerializedAs("markAsSeen"));
    QUARN_FIELD(DailyRewardStates, SerializedAs("dailyRewardStates"));
    QUARN_FIELD(MegaReward, SerializedAs("megaReward"));
    QUARN_FIELD(MegaRewardStatus, SerializedAs("megaRewardStatus"));
    QUARN_FIELD(PaidMegaReward, SerializedAs("paidMegaReward"));
    QUARN_FIELD(TotalClaimsToUnlockMegaReward, SerializedAs("totalClaimsToUnlockMegaReward"));
    QUARN_FIELD(ExpirationUnlockMegaReward, SerializedAs("expirationUnlockMegaReward"));
}

DateTime CalendarInstanceData::DeactivationDate() const {
    return HasUnclaimedMegaReward() ? EndTime.AddSeconds(SunsetPeriodInSeconds) : EndTime;
}

bool CalendarInstanceData::IsCompleted() const {
    return GetClaimedRegularRewards().size() == DailyRewardStates.size() &&
           (!MegaReward || MegaRewardStatus == CalendarRewardStatus::Claimed);
}

CalendarDayList CalendarInstanceData::DaysWith(CalendarRewardStatus status) const {
    CalendarDayList days = DailyRewardStates;
    std::erase_if(days, [status](const auto& day) { return day->Status != status; });
    return days;
}

bool CalendarInstanceData::IsMegaRewardUnlocked(DateTime time) const {
    if (ExpirationUnlockMegaReward && !IsActive(time)) return false;
    return TotalRegularRewardsClaimed() >= TotalClaimsToUnlockMegaReward;
}

bool CalendarInstanceData::CanCollectMegaReward() const {
    return HasUnclaimedMegaReward() && IsMegaRewardUnlocked(AppCore::Time().ClientTime());
}

CalendarPtr CalendarInstanceData::Clone() const {
    auto clone = std::make_shared<CalendarInstanceData>(*this);
    for (auto& day : clone->DailyRewardStates) {
        if (!day) continue;
        day = std::make_shared<CalendarRewardStateData>(*day);
        for (auto& entry : day->Rewards) {
            if (!entry) continue;
            entry = std::make_shared<RewardWithFallback>(*entry);
            if (entry->Reward) entry->Reward = entry->Reward->Clone();
            if (entry->FallbackReward) entry->FallbackReward = entry->FallbackReward->Clone();
        }
    }
    if (MegaReward) clone->MegaReward = MegaReward->Clone();
    if (PaidMegaReward) clone->PaidMegaReward = PaidMegaReward->Clone();
    return clone;
}

bool CalendarInstanceData::SetRegularRewardStatus(int dayIndex, CalendarRewardStatus status) {
    return std::exchange(DailyRewardStates.at(dayIndex)->Status, status) != status;
}

bool CalendarInstanceData::SetMegaRewardStatus(CalendarRewardStatus status) {
    return std::exchange(MegaRewardStatus, status) != status;
}

CalendarModel& ProfileModel::Calendar() const { return Get<CalendarModel>(); }

QUARN_DESCRIBE(CalendarModel) {
    QUARN_FIELD(CalendarInstances, SerializedAs("calendarStates"));
    QUARN_FIELD(AssignedCalendars, SerializedAs("completedCalendars"));
}

CalendarPtr CalendarModel::GetById(std::string_view calendarID) const {
    const CalendarPtr* instance = CalendarInstances.TryGet(calendarID);
    return instance ? *instance : nullptr;
}

bool CalendarModel::TryAddCalendar(const std::string& calendarId, CalendarPtr instanceData) {
    if (!CalendarInstances.emplace(calendarId, std::move(instanceData)).second) return false;
    AssignedCalendars[calendarId] = true;
    NotifyChanges();
    return true;
}

bool CalendarModel::RemoveCalendar(std::string_view calendarId) {
    if (!CalendarInstances.erase(calendarId)) return false;
    NotifyChanges();
    return true;
}

void CalendarModel::IncreaseWatchedAdsCount(CalendarInstanceData& instance) {
    ++instance.WatchedAdsCount;
    NotifyChanges();
}

void CalendarModel::SetRegularRewardState(CalendarInstanceData& instance, int dayIndex, CalendarRewardStatus status,
                                          DateTime time) {
    if (instance.SetRegularRewardStatus(dayIndex, status)) NotifyChanges();
    const bool unlocksMegaReward = status == CalendarRewardStatus::Claimed &&
                                   instance.MegaRewardStatus == CalendarRewardStatus::Locked &&
                                   instance.IsMegaRewardUnlocked(time);
    if (unlocksMegaReward) SetMegaRewardState(instance, CalendarRewardStatus::Unclaimed);
}

bool CalendarModel::SetMegaRewardState(CalendarInstanceData& instance, CalendarRewardStatus status) {
    if (!instance.MegaReward || !instance.SetMegaRewardStatus(status)) return false;
    NotifyChanges();
    return true;
}

bool CalendarModel::ClaimMegaReward(CalendarInstanceData& instance, const RewardItemData& paid) {
    if (!instance.MegaReward || instance.MegaRewardStatus != CalendarRewardStatus::Unclaimed) return false;
    instance.PaidMegaReward = paid.Clone();
    return SetMegaRewardState(instance, CalendarRewardStatus::Claimed);
}

void CalendarModel::MergeFrom(const CalendarModel& other, DateTime now, const TimedEventLimits& limits) {
    // The mark of a calendar whose copy is refused would keep the game from giving this device its own.
    std::unordered_set<std::string> refused;
    for (const auto& [id, theirs] : other.CalendarInstances) {
        // One that this device has finished and removed must not come back to be claimed again.
        const bool* wasAssigned = AssignedCalendars.TryGet(id);
        if (!theirs || (wasAssigned && *wasAssigned && !CalendarInstances.contains(id))) continue;
        if (!IsGivable(id, *theirs, now, limits)) {
            refused.insert(id);
            continue;
        }
        CalendarPtr& ours = CalendarInstances[id];
        if (!ours) {
            ours = theirs->Clone();
        } else if (!IsOneOccurrence(ours->StartTime, ours->EndTime, theirs->StartTime, theirs->EndTime)) {
            // A newer occurrence that has already begun.
            if (theirs->StartTime > ours->StartTime) ours = theirs->Clone();
        } else if (theirs->StartTime < ours->StartTime) {
            CalendarPtr kept = theirs->Clone();
            MergeStates(*kept, *ours);
            ours = std::move(kept);
        } else {
            MergeStates(*ours, *theirs);
        }
    }
    for (const auto& [id, isAssigned] : other.AssignedCalendars) {
        if (isAssigned && limits.CalendarDays.contains(id) && !refused.contains(id)) AssignedCalendars[id] = true;
    }
}

}  // namespace Quarn::Corvane
