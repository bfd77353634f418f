/*
 * Runs the player's calendars from being given to being removed. Loading or merging a profile and
 * processing game data lead to ProcessCalendars, which adds what is on offer, drops what is over,
 * unlocks days and then tells the listeners. The state lives in the current profile's
 * CalendarModel, and this code changes it through that model. A claim looks up the profile's own
 * instance, checks it, records the claim, and then pays, shows and logs one and the same list of
 * rewards.
 */
#include "meta/events/calendars/calendar_manager.h"

#include <algorithm>
#include <limits>

#include "ads/ad_placements_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/events/progress_events.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "localization/localization_helper.h"
#include "meta/economy/economy_screens.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/calendars/calendar_builder.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

using Status = CalendarRewardStatus;

DateTime Now() { return AppCore::Time().ClientTime(); }
// Asks for the current profile on each call instead of keeping a reference, so that the model used
// belongs to the profile of the moment.
CalendarModel& Model() { return CurrentProfile().Calendar(); }

bool HasDay(const CalendarInstanceData& instance, int index) {
    return index >= 0 && index < std::ssize(instance.DailyRewardStates);
}

// The range is checked first because the index may be -1, as GetDailyGiftIndex returns when no day
// is today's. Such an index counts as not waiting.
bool IsWaiting(const CalendarInstanceData& instance, int index) {
    return HasDay(instance, index) && instance.DailyRewardStates[index]->Status == Status::Unclaimed;
}

// The null test has to come first, since IsCalendarExpired answers false for null. A running
// calendar is also dropped when its definition is gone, disabled or no longer visible to the
// player, going by the present game data.
bool ShouldKeep(const CalendarPtr& instance, DateTime now) {
    if (!instance || CalendarManager::IsCalendarExpired(instance, now) || instance->IsCompleted()) return false;
    const auto data = GameDataManager::Instance().Calendars()->GetById(instance->CalendarID);
    return data && data->Enabled && RequirementsFactory::Validate(data->VisibilityRequirement);
}

void WatchForDeactivation(const CalendarInstanceData& instance) {
    auto slot = std::make_shared<TimeSlotData>();
    slot->ID = instance.CalendarID;
    // The scheduler takes a universal time as the wall-clock time of the same reading.
    slot->StartTime = instance.StartTime.WithKind(DateTimeKind::Utc);
    const double seconds = (instance.DeactivationDate() - instance.StartTime).TotalSeconds();
    // The limit is applied while the value is still a double, because converting a double beyond
    // the range of int is undefined. A longer period is cut to 2147483647 seconds, about 68 years.
    slot->DurationInSeconds = static_cast<int>(std::min<double>(seconds, std::numeric_limits<int>::max()));
    AppManagers::Scheduler().ObserveTimeSlot(slot);
}

void SendAnalyticsEvent(std::string_view calendarId, int index, CalendarClaimMethod claimMethod,
                        const RewardList& rewards, bool isMegaReward) {
    AppManagers::Analytics().LogEvent(
        CalendarRewardClaimedEvent().Configure(calendarId, index, claimMethod, rewards, isMegaReward));
}

/// A saved record of what a claim paid counts only if the calendar could have paid it: its own choice, or a prize of
/// its rule.
bool CouldHavePaid(const CalendarInstanceData& instance, const RewardItemData& paid) {
    // Accepts null, so that a calendar without a mega reward or a rule without a fallback simply
    // does not match.
    const auto matches = [&paid](const RewardPtr& reward) { return reward && reward->MatchesContent(paid); };
    if (matches(instance.MegaReward)) return true;
    const auto data = GameDataManager::Instance().Calendars()->GetById(instance.CalendarID);
    const auto rule = data ? data->MegaReward : nullptr;
    return rule && (matches(rule->FallbackReward) || std::ranges::any_of(rule->MainRewardPool, matches));
}

}  // namespace

CalendarManager& AppManagers::Calendars() { return AppManager<CalendarManager>(); }

// ProcessCalendars may run many times in a session. That gives nothing twice, because it passes
// over calendars already assigned.
void CalendarManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &CalendarManager::ProcessCalendars);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &CalendarManager::ProcessCalendars);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &CalendarManager::ProcessCalendars);
}

void CalendarManager::ProcessCalendars() {
    const DateTime now = Now();
    CalendarModel& model = Model();
    for (const auto& data : GameDataManager::Instance().Calendars()->Calendars) {
        // Looks at AssignedCalendars and not at the instances present, so a calendar removed below
        // is not given again as long as its id remains there.
        if (model.AssignedCalendars.contains(data->ID) || !CalendarBuilder::IsOnOffer(*data, now)) continue;
        model.TryAddCalendar(data->ID, CalendarBuilder::BuildCalendarInstanceFromData(*data, now));
    }
    // Goes over the ids and not the entries, because RemoveCalendar changes the collection on the
    // way.
    for (const std::string& id : model.CalendarInstances.Keys()) {
        const CalendarPtr instance = model.GetById(id);
        if (ShouldKeep(instance, now)) {
            WatchForDeactivation(*instance);
        } else {
            model.RemoveCalendar(id);
        }
    }
    // Comes after the removal, so that days are unlocked only in calendars that stay. The event is
    // raised last, when the state is settled.
    RefreshCalendar();
    OnCalendarUpdate.Raise();
}

// Compares dates alone: a day with the claim date 5 March 09:00 opens at midnight on the 5th here,
// but at 09:00 in RefreshRewardState. It does not raise OnCalendarUpdate itself; ProcessCalendars
// does so after it.
void CalendarManager::RefreshCalendar() {
    const DateTime now = Now();
    for (const auto& [id, instance] : Model().CalendarInstances) {
        for (const auto& day : instance->DaysWith(Status::Locked)) {
            const bool hasCome = now.Date() >= std::max(day->ClaimDate, instance->StartTime).Date();
            if (hasCome) Model().SetRegularRewardState(*instance, day->Index, Status::Unclaimed, now);
        }
    }
}

void CalendarManager::RefreshRewardsState(CalendarInstanceData& instanceData) {
    for (int index = 0; HasDay(instanceData, index); ++index) RefreshRewardState(instanceData, index);
}

// Returns true only if the day was locked and is now open. dayIndex must be that of an existing
// day.
bool CalendarManager::RefreshRewardState(CalendarInstanceData& instanceData, int dayIndex) {
    const CalendarRewardStateData& day = *instanceData.DailyRewardStates.at(dayIndex);
    // The first day of a rolling calendar has a claim date at midnight, while the calendar may
    // start at 09:00. The later of the two keeps the day shut until the start.
    const DateTime from = std::max(instanceData.StartTime, day.ClaimDate);
    if (day.Status != Status::Locked || !SchedulerManager::IsHappening(from, instanceData.EndTime)) return false;
    Model().SetRegularRewardState(instanceData, dayIndex, Status::Unclaimed, Now());
    return true;
}

// Clears the record of what was given and leaves the running instances alone. Calendars come back
// at the next ProcessCalendars, if they are on offer then.
void CalendarManager::ClearActivations() { Model().AssignedCalendars.clear(); }

// Takes the order of the model's collection and does not look at the end date. Calendars that are
// over leave through ProcessCalendars.
CalendarPtr CalendarManager::GetActiveCalendar() const {
    for (const auto& [id, instance] : Model().CalendarInstances) {
        if (!instance->IsCompleted()) return instance;
    }
    return nullptr;
}

CalendarPtr CalendarManager::GetCalendar(std::string_view calendarId) const { return Model().GetById(calendarId); }

// Null counts as not expired, so callers have to test for it themselves, as ShouldKeep and
// ClaimDailyGift do.
bool CalendarManager::IsCalendarExpired(const CalendarPtr& instanceData, DateTime time) {
    return instanceData && !instanceData->IsActive(time);
}

CalendarDayList CalendarManager::GetUnclaimedDailyRewards(std::string_view calendarID) const {
    const CalendarPtr instance = GetCalendar(calendarID);
    return instance ? GetUnclaimedDailyRewards(*instance) : CalendarDayList{};
}

CalendarDayList CalendarManager::GetUnclaimedDailyRewards(const CalendarInstanceData& instanceData) {
    return instanceData.DaysWith(Status::Unclaimed);
}

int CalendarManager::GetDailyGiftIndex(const CalendarInstanceData& instanceData) {
    for (const auto& day : instanceData.DailyRewardStates) {
        if (day->IsDailyGift(Now())) return day->Index;
    }
    return -1;
}

// Also true when no day is today's, since nothing is waiting then either.
bool CalendarManager::IsDailyGiftCollected(const CalendarInstanceData& instanceData) {
    return !IsWaiting(instanceData, GetDailyGiftIndex(instanceData));
}

bool CalendarManager::IsMegaRewardUnclaimed(const CalendarInstanceData& instanceData) {
    return instanceData.MegaReward && instanceData.HasUnclaimedMegaReward();
}

// Counts backwards and stops at the first day that does not wait, or before day 0. With today at 4
// and only day 1 claimed, the result is 3 with today's gift (4, 3, 2) and 2 without it. If day 4
// is claimed too, the count with today's gift is 2: the last day adds nothing but does not end the
// streak.
int CalendarManager::UnclaimedRewardsStreak(const CalendarInstanceData& instanceData, bool includeDailyGift) {
    const int today = GetDailyGiftIndex(instanceData);
    if (today < 0) return 0;
    const int last = includeDailyGift ? today : std::max(today - 1, 0);
    int streak = IsWaiting(instanceData, last) ? 1 : 0;
    for (int index = last - 1; IsWaiting(instanceData, index); --index) ++streak;
    return streak;
}

RewardList CalendarManager::GetValidRewards(
    const std::vector<std::shared_ptr<RewardWithFallback>>& rewardWithFallbacks) {
    return AppManagers::Rewards().ResolveFallbacks(rewardWithFallbacks);
}

std::vector<std::shared_ptr<Currency>> CalendarManager::GetUnclaimedRewardCost(const CalendarInstanceData& instanceData,
                                                                               int index) {
    // Today's gift is settled before the definition is looked up, so its empty price is there even
    // if the definition is gone. A past day without a definition gets an empty list.
    if (instanceData.DailyRewardStates.at(index)->IsDailyGift(Now())) return {std::make_shared<Currency>()};
    const auto data = GameDataManager::Instance().Calendars()->GetById(instanceData.CalendarID);
    if (!data) return {};

    std::vector<std::shared_ptr<Currency>> prices;
    if (data->PastRewardClaimCost) prices.push_back(data->PastRewardClaimCost);
    // An ad is offered while the calendar's own cap and that of the placement both allow it. With
    // an AdsClaimCap of 2, it is offered after 1 watched ad and no longer after 2.
    const bool offersAd = data->PastRewardAdsCost && instanceData.WatchedAdsCount < data->AdsClaimCap &&
                          !AppManagers::AdPlacements().IsAdPlacementCapped(data->PastRewardAdsCost->AdPlacement);
    if (offersAd) prices.push_back(data->PastRewardAdsCost);
    return prices;
}

// Works on the profile's instance, because the one passed in may be an older copy that a screen
// still holds. The checks come before the payment, so a refused claim costs nothing.
bool CalendarManager::ClaimDailyGift(const CalendarInstanceData& instanceData, int index,
                                     CalendarClaimMethod claimMethod, const Currency* price) {
    const CalendarPtr instance = GetCalendar(instanceData.CalendarID);
    if (!instance || IsCalendarExpired(instance, Now()) || !IsWaiting(*instance, index)) {
        AppLegacyLoggers::Instance().Meta.WarningFormat(" Calendar {0}: day {1} can no longer be claimed.",
                                                        instanceData.CalendarID, index);
        return false;
    }
    // The last step that can refuse. It stands before the first change to the calendar, so a short
    // wallet leaves the day unclaimed.
    if (price && !CurrentProfile().Wallet().RemoveCurrency(*price, RewardOrigin::Calendar)) return false;

    // Resolved once, before anything is granted: the choice of a fallback depends on what the
    // player has, and the grant changes that.
    const RewardList rewards = GetValidRewards(instance->DailyRewardStates[index]->Rewards);
    Model().SetRegularRewardState(*instance, index, Status::Claimed, Now());
    // Raises the count that GetUnclaimedRewardCost holds against AdsClaimCap. Other ways of
    // claiming leave it as it is.
    if (claimMethod == CalendarClaimMethod::LateAds) Model().IncreaseWatchedAdsCount(*instance);
    AppManagers::Rewards().AddRewardsToWallet(rewards, RewardOrigin::Calendar);
    EconomyScreens::ShowRewards(rewards, RewardPlacement::Default, {this, &CalendarManager::HandleLastRewardShown});
    SendAnalyticsEvent(instance->CalendarID, index, claimMethod, rewards, false);
    OnCalendarUpdate.Raise();
    return true;
}

void CalendarManager::ClaimMegaReward(const CalendarInstanceData& instanceData) {
    const CalendarPtr instance = GetCalendar(instanceData.CalendarID);
    if (!instance || !instance->MegaReward || !instance->CanCollectMegaReward()) {
        AppLegacyLoggers::Instance().UI.Error(
            " You are attempting to claim a mega-reward before reaching the regular reward claims streak OR is still "
            "in a locked status. This shouldn't happen");
        return;
    }
    // Must be worked out before the claim is recorded, because GetMegaRewardToGive follows another
    // path once the status is Claimed. It is not null here, as the instance has a mega reward to
    // fall back on.
    const RewardList rewards{GetMegaRewardToGive(*instance)};
    // The reward is passed along because it may differ from the one chosen when the calendar was
    // given.
    Model().ClaimMegaReward(*instance, *rewards.front());
    AppManagers::Rewards().AddRewardsToWallet(rewards, RewardOrigin::Calendar);
    EconomyScreens::ShowRewards(rewards, RewardPlacement::Default, {this, &CalendarManager::HandleMegaRewardShown});
    // The -1 stands in place of a day's index, as the mega reward belongs to no single day.
    SendAnalyticsEvent(instance->CalendarID, -1, CalendarClaimMethod::Regular, rewards, true);
    OnCalendarUpdate.Raise();
}

// Whether the day is today's matters only while it is unclaimed: it separates Current from Past. A
// value outside the three statuses gives None.
CalendarSkinState CalendarManager::GetSkinStateFromStatus(CalendarRewardStatus status, bool isDailyGift) {
    switch (status) {
        case Status::Locked:
            return CalendarSkinState::Locked;
        case Status::Unclaimed:
            return isDailyGift ? CalendarSkinState::Current : CalendarSkinState::Past;
        case Status::Claimed:
            return CalendarSkinState::Owned;
    }
    return CalendarSkinState::None;
}

// Differs from the days' version in that a locked mega reward is drawn as in progress and an
// unclaimed one as ready to collect.
CalendarSkinState CalendarManager::GetMegaRewardSkinStateFromStatus(CalendarRewardStatus status) {
    switch (status) {
        case Status::Locked:
            return CalendarSkinState::InProgress;
        case Status::Unclaimed:
            return CalendarSkinState::Collect;
        case Status::Claimed:
            return CalendarSkinState::Owned;
    }
    return CalendarSkinState::None;
}

RewardPtr CalendarManager::GetMegaRewardToGive(const CalendarInstanceData& instanceData) {
    const RewardPtr& chosen = instanceData.MegaReward;
    if (instanceData.MegaRewardStatus == Status::Claimed) {
        const RewardPtr& paid = instanceData.PaidMegaReward;
        // The saved record is used only if it passes CouldHavePaid. Otherwise the original choice
        // is reported, which may be null.
        return chosen && paid && CouldHavePaid(instanceData, *paid) ? paid : chosen;
    }
    const bool isItem = chosen && (chosen->IsCharacter() || chosen->IsBoard());
    // Anything but a character or board is given as chosen, and so is a null choice. An item is
    // replaced only when it is no longer available to the player.
    if (!isItem || AppManagers::Rewards().IsRewardAvailable(*chosen)) return chosen;
    const auto data = GameDataManager::Instance().Calendars()->GetById(instanceData.CalendarID);
    // Say the pool holds A and B, and A was chosen but has since been obtained elsewhere. Now B is
    // given, or the fallback if B is owned too. Without a fallback or a definition, the answer
    // stays A.
    RewardPtr instead =
        data && data->MegaReward ? CalendarBuilder::BuildMegaRewardFromData(*data->MegaReward) : nullptr;
    return instead ? instead : chosen;
}

std::string CalendarManager::GetMegaRewardNameLocalized(const CalendarInstanceData& instanceData) {
    const RewardPtr reward = GetMegaRewardToGive(instanceData);
    if (!reward) return {};
    if (reward->IsBoard()) return LocalizationHelper::GetBoardName(reward->GetBoardUpgradeId().Board);
    // A reward that is neither a board nor a character is named as an amount of currency.
    if (!reward->IsCharacter())
        return LocalizationHelper::GetCurrencyRewardText(reward->GetCurrencyType(), reward->Value);
    const CharacterOutfitIdentifier id = reward->GetCharacterOutfitId();
    // The default outfit goes by the character's own name.
    return id.IsDefault() ? LocalizationHelper::GetCharacterName(id.Character)
                          : LocalizationHelper::GetOutfitName(id.Character, id.Outfit);
}

}  // namespace Quarn::Corvane
