#pragma once

#include "content/data/progression_data.h"
#include "foundation/events/event_channel.h"

namespace Quarn::Corvane {

/// A long-running goal in four tiers. The manager replaces these objects whenever it rebuilds its list.
struct Achievement {
    static constexpr int MaximumTiers = 4;

    /// Every tier has been collected.
    bool IsAchievementCompleted() const { return CurrentTier >= MaximumTiers; }
    bool IsLastTier() const { return CurrentTier == MaximumTiers - 1; }
    bool IsTierCompleted() const;
    /// The first tier whose goal is above the progress; one more than the number of tiers when there is none.
    int GetCurrentActiveTier() const;
    /// The progress is exactly the goal of some tier.
    bool HasJustCompletedTier() const;
    /// The badge of the current tier.
    std::string NotificationPath() const;

    bool RequiresFacebook() const { return Definition->RequiresFacebook(); }
    bool IsSingleRun() const { return Definition->IsSingleRun(); }
    bool IsTimeBased() const { return Definition->IsTimeBased(); }
    bool IsTrophy() const { return Definition->IsTrophy(); }
    bool KeepsProgressBetweenTiers() const { return Definition->KeepsProgressBetweenTiers(); }
    bool IsTrackedExactly() const { return Definition->IsTrackedExactly(); }

    /// Below 0 when this one is listed first: what can be collected, then what is furthest, and the completed last.
    int CompareTo(const Achievement& other) const;

    std::shared_ptr<AchievementData> Definition;
    int Goal = 0;  ///< Of the current tier.
    int Progress = 0;
    int SingleRunProgress = 0;
    int CurrentTier = 0;
    std::shared_ptr<RewardItemData> NextReward;
    std::vector<int> TierGoals;
    int NotifiedTier = -1;       ///< The highest that has been announced.
    float ProgressRatio = 0.0f;  ///< As of the manager's last `RefreshProgressRatios`.
};

using AchievementPtr = std::shared_ptr<Achievement>;

class EventChannelAchievement : public EventChannelOf<AchievementPtr> {
    QUARN_OBJECT(EventChannelAchievement, EventChannelOf<AchievementPtr>)
};

class AchievementEventChannel : public EventChannelOf<AchievementPtr> {
    QUARN_OBJECT(AchievementEventChannel, EventChannelOf<AchievementPtr>)
};

}  // namespace Quarn::Corvane
