/*
 * Builds the rules about time slots, mail, the season hunt and the calendars. AboutEvents chooses
 * between yes-or-no checks and values to compare, and both ask the managers afresh at each
 * validation. A helper that returns an optional leaves it empty when there is no hunt or calendar,
 * and the comparison then fails instead of working with a made-up number.
 */
#include "app/app_managers.h"
#include "content/data/progression_data.h"
#include "content/requirements/rules.h"
#include "meta/events/calendars/calendar_manager.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "meta/events/mail/mail_box_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane::RequirementRules {
namespace {

// A running hunt is not enough: the popup for the new featured city must also still be due.
bool HasSeasonStarted() {
    return AppManagers::SeasonHunt().CurrentSeasonHunt() && AppManagers::Cities().ShouldShowNewFeaturedCityPopup();
}

bool HasActiveSeasonHunt() {
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    return hunt && !hunt->IsExpired();
}

// Hours left, so the sign of HoursSince is turned: an end 12 hours ahead gives 12, and one 3 hours
// ago gives -3.
std::optional<double> HoursToSeasonEnd() {
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    return hunt ? std::optional(-HoursSince(hunt->TimeSlot().EndTime)) : std::nullopt;
}

// Both a current hunt and a recorded unlock time are needed, as the time would mean nothing
// without them.
std::optional<double> HoursSinceTierUnlocked() {
    const SeasonHuntModel& model = CurrentProfile().SeasonHunt();
    if (!AppManagers::SeasonHunt().CurrentSeasonHunt() || !model.HasUnlockedRewardTime()) return std::nullopt;
    return HoursSince(model.UnlockedRewardTime);
}

std::optional<int> UnclaimedCalendarStreak() {
    const auto calendar = AppManagers::Calendars().GetActiveCalendar();
    return calendar ? std::optional(AppManagers::Calendars().UnclaimedRewardsStreak(*calendar, true)) : std::nullopt;
}

bool CanCollectMegaReward() {
    const auto calendar = AppManagers::Calendars().GetActiveCalendar();
    return calendar && calendar->CanCollectMegaReward();
}

bool HasUnclaimedCalendarReward() {
    const auto calendar = AppManagers::Calendars().GetActiveCalendar();
    // An empty optional orders below every number, so a missing streak is simply not >= 1. The
    // mega reward is asked about only when the streak is below 1.
    return calendar && (UnclaimedCalendarStreak() >= 1 || AppManagers::Calendars().IsMegaRewardUnclaimed(*calendar));
}

}  // namespace

Rule AboutEvents(const RequirementData& data) {
    using Type = RequirementType;
    switch (data.Type) {
        case Type::IsInTimeSlot:
            return When([id = data.Value] { return AppManagers::Scheduler().GetTimeSlotStatus(id).Happening; });
        case Type::HasAnyMail:
            return When([] { return AppManagers::MailBox().GetUnreadCount() > 0; });
        case Type::HasMailStrategy:
            // The strategy is parsed once, when the rule is made. Text that names none gives a
            // rule that always fails.
            return When([strategy = ParseEnum<MailStrategy>(data.Value, false)] {
                return strategy && AppManagers::MailBox().GetFirst(*strategy);
            });
        case Type::SeasonStarted:
            return When(HasSeasonStarted);
        case Type::HasActiveSeasonHunt:
            return When(HasActiveSeasonHunt);
        case Type::HoursFromSeasonEnd:
            return ComparingHours(data, HoursToSeasonEnd);
        case Type::HasUnlockedHuntTierOlderThan:
            return ComparingHours(data, HoursSinceTierUnlocked);
        case Type::UnclaimedCalendarRewardStreak:
            return Comparing<RequirementIntArrayInstance>(data, UnclaimedCalendarStreak);
        case Type::UnclaimedCalendarMegaReward:
            return When(CanCollectMegaReward);
        case Type::AnyUnclaimedCalendarReward:
            return When(HasUnclaimedCalendarReward);
        default:
            return nullptr;
    }
}

}  // namespace Quarn::Corvane::RequirementRules
