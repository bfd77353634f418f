/*
 * Works out how far an achievement has come and where it belongs in a sorted list, using the
 * numbers that the manager and the system have put into it.
 */
#include "meta/events/achievements/achievement.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "meta/events/badges/notification_paths.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(EventChannelAchievement) {}
QUARN_DESCRIBE(AchievementEventChannel) {}

bool Achievement::IsTierCompleted() const {
    if (IsAchievementCompleted()) return true;
    // Exact tracking does not forgive overshoot: with a goal of 100, a progress of 101 leaves the
    // tier open.
    return IsTrackedExactly() ? Progress == Goal : Progress >= Goal;
}

int Achievement::GetCurrentActiveTier() const {
    const int count = static_cast<int>(TierGoals.size());
    // Relies on ascending goals. With 10, 50, 100 and 500, a progress of 50 gives 2 and a progress
    // of 500 gives 5.
    for (int tier = 0; tier < count; ++tier) {
        if (TierGoals[tier] > Progress) return tier;
    }
    return count + 1;
}

bool Achievement::HasJustCompletedTier() const { return std::ranges::find(TierGoals, Progress) != TierGoals.end(); }

std::string Achievement::NotificationPath() const {
    return InGameNotificationsHelper::AchievementNotification(Definition->Type + std::to_string(CurrentTier));
}

int Achievement::CompareTo(const Achievement& other) const {
    if (IsAchievementCompleted() != other.IsAchievementCompleted()) return IsAchievementCompleted() ? 1 : -1;
    if (IsTierCompleted() != other.IsTierCompleted()) return IsTierCompleted() ? -1 : 1;
    if (CurrentTier != other.CurrentTier) return CurrentTier > other.CurrentTier ? -1 : 1;

    // A completed achievement that was read back has no goal, so its ratio is no number. Those go last, as equals.
    const bool lacksRatio = std::isnan(ProgressRatio);
    const bool otherLacksRatio = std::isnan(other.ProgressRatio);
    // NaN differs from every number and is greater than none, so without this return the tests
    // below would put each of two such achievements after the other, which no sort can handle.
    if (lacksRatio || otherLacksRatio) return int{lacksRatio} - int{otherLacksRatio};

    if (ProgressRatio != other.ProgressRatio) return ProgressRatio > other.ProgressRatio ? -1 : 1;
    return Locale::Compare(other.Definition->Type, Definition->Type);
}

}  // namespace Quarn::Corvane
