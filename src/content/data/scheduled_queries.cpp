/*
 * Works out dates for challenge sets and promotions from the scheduler's status of their time
 * slot, not from dates held in the records. A set's challenges run back to back from the slot's
 * start, so a challenge starts where the durations before it end.
 */
#include "app/app_managers.h"
#include "content/data/challenge_data.h"
#include "content/data/describing.h"
#include "content/data/promotion_data.h"
#include "meta/events/scheduling/scheduler_manager.h"

// The methods of game-data records whose answer depends on where the scheduler stands.

namespace Quarn::Corvane {
namespace {

TimeSlotStatus StatusOf(const ChallengeSet& set) {
    return AppManagers::Scheduler().GetTimeSlotStatus(set.TimeSlot->ID);
}

}  // namespace

// With entries of 2 and 3 days, day 2 fails the first test and gives the second entry, with
// startTime at day 2. A date before the slot gives the first entry; after a null result startTime
// holds the set's end.
std::shared_ptr<ChallengeSetEntry> ChallengeSet::GetChallengeEntry(DateTime date, DateTime& startTime) const {
    startTime = StatusOf(*this).StartTime;
    for (const auto& entry : Challenges) {
        if (date < startTime + entry->Duration()) return entry;
        startTime += entry->Duration();
    }
    return nullptr;
}

DateTime ChallengeSet::GetEndDate() const {
    DateTime end = StatusOf(*this).StartTime;
    for (const auto& entry : Challenges) end += entry->Duration();
    return end;
}

std::shared_ptr<ChallengeSet> ChallengeData::GetChallengeSetForDate(DateTime date) const {
    return FindRecord(SeasonChallengeSets, [&](const ChallengeSet& set) {
        const TimeSlotStatus status = StatusOf(set);
        return status.StartTime <= date && date <= status.EndTime;
    });
}

bool PromotionDataCollection::HasActivePromotion(std::string_view promotionId) const {
    const auto scheduled = GetScheduledDataPromotion(promotionId, true);
    return scheduled && AppManagers::Scheduler().GetTimeSlotStatus(scheduled->TimeSlotData).Happening;
}

}  // namespace Quarn::Corvane
