#pragma once

#include "app/app_managers.h"
#include "meta/events/achievements/achievement.h"

namespace Quarn::Corvane {

/// Builds the achievements from the game data and the profile, saves their progress and pays for their tiers.
class AchievementsManager : public Tracked {
public:
    void Initialize();
    /// Replaces every achievement by a new one with the saved progress.
    void PrepareAchievements();
    /// Within a tier the saved progress only grows, and a saved tier is never lowered.
    void SaveState();
    /// Pays and advances the listed achievement of that id, if it is still at that tier. The caller has checked that
    /// the tier is complete.
    void CollectAchievement(AchievementPtr achievement);

    /// In the order of the game data.
    const std::vector<AchievementPtr>& AllAchievements() const { return _achievements; }
    /// Null when it is not listed.
    AchievementPtr GetAchievement(std::string_view type) const;
    void RefreshProgressRatios();
    /// From 0 to 1; no number for a completed achievement that was read back, since that has no goal.
    float GetProgressRatio(const Achievement& achievement) const;

    std::vector<std::shared_ptr<TrophyData>> GetTrophySets() const;
    /// Ignores case; null for an unknown id.
    std::shared_ptr<TrophyData> GetTrophySet(std::string_view setId) const;
    std::vector<std::string> GetAllTrophyTargets() const;
    /// 1 while the player holds the whole set, else 0.
    int GetTrophyAchievementProgress(std::string_view setId) const;

    /// The list was rebuilt.
    Event<> AchievementsUpdated;
    /// A save changed the profile.
    Event<> AchievementsStateSaved;

private:
    void OnDataProcessed();
    AchievementPtr Build(const std::shared_ptr<AchievementData>& data) const;

    std::vector<AchievementPtr> _achievements;
};

}  // namespace Quarn::Corvane
