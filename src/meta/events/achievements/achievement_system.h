#pragma once

#include <map>
#include <optional>

#include "foundation/events/variables.h"
#include "foundation/systems/system_provider.h"
#include "meta/events/achievements/achievement.h"

namespace Quarn::Corvane {

class MissionTargetHelper;

/// Turns what happens in the game into progress of the achievements.
class AchievementSystem : public ConfigAssetSystem {
    QUARN_OBJECT(AchievementSystem, ConfigAssetSystem)

public:
    enum class AchievementSaveOption { SkipSave, AlwaysSave, SaveIfComplete };

    static constexpr std::string_view TopRunChampionAchievementBracket = "champion";
    static constexpr std::string_view TopRunRank0AchievementBracket = "diamond";
    static constexpr std::string_view TopRunRank1AchievementBracket = "gold";
    static constexpr std::string_view TopRunRankNoMedalAchievementBracket = "none";

    /// Needs a current profile. Safe to repeat.
    void Initialize() override;

    /// Adds the amount, or with `setProgress` sets it. An unknown or completed achievement is left alone.
    void UpdateAchievementProgress(std::string_view type, int amount, bool setProgress,
                                   AchievementSaveOption saveOption);
    /// Of an achievement for a single run, only that run's count.
    void ResetAchievementProgress(std::string_view type);
    AchievementPtr TryGetAchievement(std::string_view type) const;

    void HandleCollectTopRunReward(const std::string& bracketId);
    void HandleCollectedCoinsFromFriends(int amount);

private:
    void ListenToManagers();
    void ListenToRun();
    void Add(std::string_view type, int amount, AchievementSaveOption saveOption);
    void Set(std::string_view type, int value, AchievementSaveOption saveOption);
    /// Adds one and saves.
    void Count(std::string_view type) { Add(type, 1, AchievementSaveOption::AlwaysSave); }
    void AnnounceReachedTier(const AchievementPtr& achievement, AchievementSaveOption saveOption);

    void HandleAchievementsUpdated();
    void HandleRunStarted();
    void HandleOnRunEnded();
    void HandleSneakersEnabled();
    void HandleSneakersDisabled();
    void HandleTrophiesUpdated();
    void HandleMissionComplete();
    void HandleMissionTargetUpdate(MissionTarget target, int amount);
    void HandleMissionTargetReset(MissionTarget target);
    void HandleCharacterHuntComplete();
    void HandleWordHuntCompleted();
    void HandleCharacterAquired();
    void HandleOutfitAquired();
    void HandleBoardAquired();
    void HandleMysteryBoxOpened() { Count(AchievementData::OpenMysteryBoxes); }
    void HandleSuperMysteryBoxOpened() { Count(AchievementData::OpenSuperMysteryBoxes); }
    void HandleJackpotAquired() { Count(AchievementData::Jackpots); }
    void HandleDailyVideoWatched() { Count(AchievementData::WatchAdForKeys); }

    Ref<MissionTargetHelper> _missionTargetHelper;
    Ref<EventChannel> _runStarted;
    Ref<EventChannel> _sneakersEnabled;
    Ref<EventChannel> _sneakersDisabled;
    Ref<EventChannel> _gameEndedRunEvent;
    Ref<EventChannelAchievement> _achievementCompleteEvent;
    Ref<BoolVariable> _isInPlayState;

    Scope _subscriptions;
    std::map<std::string, AchievementPtr, std::less<>> _achievements;
    std::optional<double> _sneakerTimer;  ///< The game time at which the sneakers went on.
};

}  // namespace Quarn::Corvane
