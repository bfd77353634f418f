/*
 * Turns a calendar's definition into the instance a player keeps, and decides whether it can be
 * given at a certain moment. The start time is worked out first, because the end, the claim dates
 * and the first status of the days are counted from it. The days' rewards come from the
 * definition's own list or, when it names a loot table, from a seeded draw. The mega reward is
 * chosen once, by what the player owns at that moment.
 */
#include "meta/events/calendars/calendar_builder.h"

#include <algorithm>

#include "app/app_core.h"
#include "content/data/game_data.h"
#include "foundation/math/random.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"

namespace Quarn::Corvane::CalendarBuilder {
namespace {

using DayRewards = std::vector<std::shared_ptr<RewardWithFallback>>;

// Reward and fallback are drawn from the same generator, one after the other. Changing the order
// of the draws could change what a given seed yields.
std::shared_ptr<RewardWithFallback> GetCalendarRewardFromLootTable(const LootTableData& table, QuarnRandom& random,
                                                                   int index) {
    const RewardsManager& rewards = AppManagers::Rewards();
    auto drawn = std::make_shared<RewardWithFallback>();
    drawn->Reward = rewards.GetSeededRewardItemFromLootTable(table, random, index);
    // A day beyond the list of fallbacks uses the first one: with 3 entries, day 2 takes entry 2
    // and day 5 takes entry 0.
    const int fallbackIndex = index < std::ssize(table.FallbackBehaviours) ? index : 0;
    if (const auto fallback = rewards.GetFallbackRewardFromLootTable(table, random, fallbackIndex)) {
        drawn->FallbackReward = rewards.GetSeededRewardFromEntry(*fallback, random);
    }
    return drawn;
}

/// Seeded by the date, so that starting the game over does not draw again.
std::vector<DayRewards> DrawRewards(const CalendarData& data) {
    const auto table = GameDataManager::Instance().LootTables()->GetLootTableData(data.LootTableId);
    if (!table) {
        AppLegacyLoggers::Instance().Meta.WarningFormat(
            " Calendar {0} - Attempt to build rewards from lootTable without and id defined nor reward list- Check "
            "game data",
            data.ID);
        return {};
    }
    QuarnRandom random(std::make_shared<MTRandomGen>(static_cast<uint32_t>(AppCore::Time().ClientUnixToday())));
    std::vector<DayRewards> days;
    for (int index = 0; index < data.DurationDays; ++index)
        days.push_back({GetCalendarRewardFromLootTable(*table, random, index)});
    return days;
}

CalendarDayList BuildRegularRewards(const CalendarData& data, DateTime startTime, DateTime now) {
    const DateTime firstDay = data.Type == CalendarType::Rolling ? startTime.Date() : startTime;
    CalendarDayList days;
    // The choice yields a temporary list in both cases, which the loop keeps alive until it ends.
    for (const DayRewards& rewards : data.LootTableId.empty() ? data.Rewards : DrawRewards(data)) {
        auto day = std::make_shared<CalendarRewardStateData>();
        day->Index = static_cast<int>(days.size());
        day->ClaimDate = firstDay.AddDays(day->Index);
        // Only dates count. If day 0 falls on the 3rd and the calendar is given on the 5th, days 0
        // to 2 begin unclaimed and day 3 is locked.
        day->Status =
            day->ClaimDate.Date() <= now.Date() ? CalendarRewardStatus::Unclaimed : CalendarRewardStatus::Locked;
        day->Rewards = rewards;
        days.push_back(std::move(day));
    }
    return days;
}

}  // namespace

DateTime GetCalendarStartTime(const CalendarData& data, DateTime now) {
    const DateTime first = SchedulerManager::WallClockTime(data.StartTime);
    if (data.Type != CalendarType::Rolling) return first;
    // Keeps the time of day of the first start: first on the 1st at 09:00 and now the 4th at 08:00
    // give the 4th at 09:00. Before the first start the difference is negative, and the 0 keeps
    // the first start.
    const DateTime today = first.AddDays(std::max((now.Date() - first.Date()).Days(), 0));
    // Year 1 is what an unset date holds, so it means that there is no cutoff.
    const bool hasCutoff = data.CutoffDate.Year() > 1;
    return hasCutoff ? std::min(today, SchedulerManager::WallClockTime(data.CutoffDate)) : today;
}

// The days are counted from the definition's own start, even for a rolling calendar. With a start
// on the 1st and 7 days, the 7th still qualifies (6 < 7) and the 8th does not. The second time
// check matters for rolling calendars, whose start today may still be some hours away.
bool IsOnOffer(const CalendarData& data, DateTime now) {
    const DateTime first = SchedulerManager::WallClockTime(data.StartTime);
    return data.Enabled && now >= first && now >= GetCalendarStartTime(data, now) &&
           (now.Date() - first.Date()).Days() < data.DurationDays &&
           RequirementsFactory::Validate(data.VisibilityRequirement);
}

// The order of the pool is the order of preference. Entries that are neither a character nor a
// board are passed over.
RewardPtr BuildMegaRewardFromData(const MegaReward& mega) {
    for (const RewardPtr& reward : mega.MainRewardPool) {
        if (reward->IsCharacter() && !AppManagers::Characters().IsOwned(reward->ID)) return reward;
        if (reward->IsBoard() && !AppManagers::Boards().IsOwned(reward->ID)) return reward;
    }
    return mega.FallbackReward;
}

CalendarPtr BuildCalendarInstanceFromData(const CalendarData& data, DateTime now) {
    auto instance = std::make_shared<CalendarInstanceData>();
    instance->CalendarID = data.ID;
    instance->StartTime = GetCalendarStartTime(data, now);
    instance->EndTime = instance->StartTime.AddDays(data.DurationDays);
    instance->SunsetPeriodInSeconds = data.SunsetPeriodInSeconds;
    instance->Type = data.Type;
    instance->ClaimBehaviour = data.ClaimBehaviour;
    instance->ShowRealDate = data.ShowRealDate;
    instance->VisibilityRequirement = data.VisibilityRequirement;
    instance->UIData = data.UIData;
    // Needs the StartTime set above, from which the claim dates are counted.
    instance->DailyRewardStates = BuildRegularRewards(data, instance->StartTime, now);
    if (data.MegaReward) {
        instance->MegaReward = BuildMegaRewardFromData(*data.MegaReward);
        instance->ExpirationUnlockMegaReward = data.MegaReward->ExpirationUnlock;
        instance->TotalClaimsToUnlockMegaReward = data.MegaReward->TotalClaimsToUnlock;
    }
    return instance;
}

}  // namespace Quarn::Corvane::CalendarBuilder
