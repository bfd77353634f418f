/*
 * Translates game events into achievement counts. Initialize subscribes to the managers and to the
 * run's channels, then indexes the manager's current achievements by type, so both classes work on
 * the same shared objects. Most handlers go through Add or Set to UpdateAchievementProgress, which
 * picks the count to change, announces a reached tier and saves as the caller asked. Changes made
 * without a save stay in memory until a later SaveState, such as the one at the end of a run. The
 * start of a run must be reported too, because that is where the single-run counts return to zero.
 */
#include "meta/events/achievements/achievement_system.h"

#include "ads/ad_placements_manager.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/optional_channels.h"
#include "foundation/math/math_utils.h"
#include "meta/competitions/leaderboards_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/achievements/achievements_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/missions/mission_helpers.h"
#include "meta/events/missions/missions_manager.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

using enum AchievementSystem::AchievementSaveOption;
using Id = AchievementData;

void Save() { AppManagers::Achievements().SaveState(); }

}  // namespace

// The two required references are used without a null check, in AnnounceReachedTier and
// HandleMissionComplete. The others may be unset, in which case ListenToRun does not subscribe to
// them.
QUARN_DESCRIBE(AchievementSystem) {
    QUARN_FIELD(_missionTargetHelper);
    QUARN_FIELD(_runStarted);
    QUARN_FIELD(_sneakersEnabled);
    QUARN_FIELD(_sneakersDisabled);
    QUARN_FIELD(_gameEndedRunEvent);
    QUARN_FIELD(_achievementCompleteEvent, Required);
    QUARN_FIELD(_isInPlayState, Required);
}

void AchievementSystem::Initialize() {
    // Dropping the old subscriptions first keeps a repeated call from registering every handler
    // twice, which would count each event double.
    _subscriptions.Reset();
    ListenToManagers();
    ListenToRun();
    // The manager may have built its list before the subscription existed, so the index is filled
    // once by hand instead of waiting for the next update.
    HandleAchievementsUpdated();
}

void AchievementSystem::ListenToManagers() {
    // Binds events without arguments to member functions. The two events further down pass a value
    // on and therefore need lambdas of their own.
    const auto on = [this](auto& event, void (AchievementSystem::*handler)()) {
        event.AddListener(&_subscriptions, [this, handler] { (this->*handler)(); });
    };
    on(CurrentProfile().Trophies().OnChanged, &Self::HandleTrophiesUpdated);
    on(AppManagers::Missions().OnMissionCompleted, &Self::HandleMissionComplete);
    on(AppManagers::WordHunt().OnWordHuntCompleted, &Self::HandleWordHuntCompleted);
    on(AppManagers::CharacterHunt().OnCharacterHuntCompleted, &Self::HandleCharacterHuntComplete);
    on(AppManagers::AdPlacements().OnDailyVideoWatched, &Self::HandleDailyVideoWatched);
    on(AppManagers::Achievements().AchievementsUpdated, &Self::HandleAchievementsUpdated);
    on(AppManagers::Boards().OnBoardAdded, &Self::HandleBoardAquired);
    on(AppManagers::Characters().OnCharacterAdded, &Self::HandleCharacterAquired);
    on(AppManagers::Characters().OnOutfitAdded, &Self::HandleOutfitAquired);
    on(AppManagers::Rewards().MysteryBoxOpened, &Self::HandleMysteryBoxOpened);
    on(AppManagers::Rewards().SuperMysteryBoxOpened, &Self::HandleSuperMysteryBoxOpened);
    on(AppManagers::Rewards().JackpotAquired, &Self::HandleJackpotAquired);

    AppManagers::TopRun().OnCollectTopRunReward.AddListener(
        &_subscriptions, [this](const std::string& bracketId) { HandleCollectTopRunReward(bracketId); });
    AppManagers::Leaderboards().CollectedCoinsFromFriend.AddListener(
        &_subscriptions, [this](int amount) { HandleCollectedCoinsFromFriends(amount); });
}

void AchievementSystem::ListenToRun() {
    ListenIfSet(_runStarted, &_subscriptions, [this] { HandleRunStarted(); });
    ListenIfSet(_sneakersEnabled, &_subscriptions, [this] { HandleSneakersEnabled(); });
    ListenIfSet(_sneakersDisabled, &_subscriptions, [this] { HandleSneakersDisabled(); });
    ListenIfSet(_gameEndedRunEvent, &_subscriptions, [this] { HandleOnRunEnded(); });
    if (!_missionTargetHelper) return;

    _missionTargetHelper->TargetUpdate.AddListener(
        &_subscriptions, [this](MissionTarget target, int amount) { HandleMissionTargetUpdate(target, amount); });
    _missionTargetHelper->TargetReset.AddListener(&_subscriptions,
                                                  [this](MissionTarget target) { HandleMissionTargetReset(target); });
}

// Progress

AchievementPtr AchievementSystem::TryGetAchievement(std::string_view type) const {
    const auto found = _achievements.find(type);
    return found == _achievements.end() ? nullptr : found->second;
}

void AchievementSystem::UpdateAchievementProgress(std::string_view type, int amount, bool setProgress,
                                                  AchievementSaveOption saveOption) {
    const AchievementPtr achievement = TryGetAchievement(type);
    if (!achievement || achievement->IsAchievementCompleted()) return;

    // A reference, so the assignment below writes straight into the achievement. For one that is
    // not for a single run it is Progress itself, and the later maximum then changes nothing.
    int& count = achievement->IsSingleRun() ? achievement->SingleRunProgress : achievement->Progress;
    count = setProgress ? amount : MathUtils::SaturatedAdd(count, amount);
    // Exact achievements for a single run must hit the goal at the end of the run, not merely pass
    // through it, so their count is not copied here. HandleOnRunEnded decides.
    if (!achievement->IsTrackedExactly()) {
        // Of an achievement for a single run, the progress is the best run.
        achievement->Progress = std::max(achievement->Progress, count);
        AnnounceReachedTier(achievement, saveOption);
    }
    // Comes last so that the stored state includes the new progress. SaveIfComplete is dealt with
    // in AnnounceReachedTier, so an exactly tracked achievement does not save through it.
    if (saveOption == AlwaysSave) Save();
}

void AchievementSystem::AnnounceReachedTier(const AchievementPtr& achievement, AchievementSaveOption saveOption) {
    if (achievement->Progress < achievement->Goal || !achievement->HasJustCompletedTier()) return;
    // The active tier is the one being worked on, so the one before it was just reached. With
    // goals 10, 50, 100 and 500, a progress of 50 gives active tier 2 and reached tier 1. If tier
    // 1 was already announced, the next line ends the call.
    const int reachedTier = achievement->GetCurrentActiveTier() - 1;
    if (achievement->NotifiedTier >= reachedTier) return;

    // Noted before the event is raised, so a listener that leads back here for the same tier finds
    // it already announced. The number is not saved; the manager derives it again from the
    // progress when it rebuilds the list.
    achievement->NotifiedTier = reachedTier;
    _achievementCompleteEvent->Raise(achievement);
    if (saveOption == SaveIfComplete) Save();
    // The path uses CurrentTier, the tier waiting to be collected, which can be lower than the
    // tier just reached.
    AppManagers::InGameNotifications().AddOrUpdateNotification(achievement->NotificationPath(),
                                                               UINotificationType::Generic, DateTime::MinValue(), true);
}

void AchievementSystem::ResetAchievementProgress(std::string_view type) {
    if (const AchievementPtr achievement = TryGetAchievement(type)) {
        (achievement->IsSingleRun() ? achievement->SingleRunProgress : achievement->Progress) = 0;
    }
}

void AchievementSystem::Add(std::string_view type, int amount, AchievementSaveOption saveOption) {
    UpdateAchievementProgress(type, amount, false, saveOption);
}

void AchievementSystem::Set(std::string_view type, int value, AchievementSaveOption saveOption) {
    UpdateAchievementProgress(type, value, true, saveOption);
}

void AchievementSystem::HandleAchievementsUpdated() {
    // The manager has replaced its objects, so the old pointers must go: progress added to them
    // would no longer reach SaveState.
    _achievements.clear();
    for (const AchievementPtr& achievement : AppManagers::Achievements().AllAchievements()) {
        _achievements[achievement->Definition->Type] = achievement;
    }

    // Only what is owned for good counts, as when it is gained: a runner lent for a few runs is not one of the crew.
    const ProfileModel& profile = CurrentProfile();
    Set(Id::OwnCharacters, profile.Characters().NumberOfOwnedCharacter(), SkipSave);
    Set(Id::OwnOutfits, profile.Characters().NumberOfOwnedOutfits(), SkipSave);
    Set(Id::OwnBoards, profile.Boards().NumberOfOwnedBoards(), SkipSave);
    if (profile.CharacterHunt().CurrentWordIndex == 0) ResetAchievementProgress(Id::GlyphysCompleteSingleEvent);
}

// The run

void AchievementSystem::HandleRunStarted() {
    // Discards a start time left from before the run, so that time is not credited to this one.
    // Below, only the single-run counts are cleared; the best run in Progress remains.
    _sneakerTimer.reset();
    for (const auto& [type, achievement] : _achievements) achievement->SingleRunProgress = 0;
}

void AchievementSystem::HandleOnRunEnded() {
    for (const auto& [type, achievement] : _achievements) {
        // For a goal of 100, a run that ends on exactly 100 completes the tier, while 99 or 101
        // leaves the progress as it was.
        if (achievement->IsTrackedExactly() && achievement->SingleRunProgress == achievement->Goal) {
            achievement->Progress = achievement->SingleRunProgress;
        }
    }
    // Also stores what the run's handlers added with SkipSave or with SaveIfComplete without
    // reaching a tier.
    Save();
}

void AchievementSystem::HandleSneakersEnabled() {
    // A second pickup while the sneakers are on keeps the first start time, so the overlapping
    // stretches count as one.
    if (!_sneakerTimer) _sneakerTimer = Time::Elapsed();
}

void AchievementSystem::HandleSneakersDisabled() {
    // The exchange empties the timer, so a second switch-off, or one without a switch-on, adds
    // nothing.
    if (const std::optional<double> since = std::exchange(_sneakerTimer, std::nullopt)) {
        // Each stretch is cut to a whole number by itself: two stretches of 4.7 add 4 each, 8 in
        // total and not 9.
        Add(Id::SneakersActive, static_cast<int>(Time::Elapsed() - *since), SaveIfComplete);
    }
}

void AchievementSystem::HandleMissionTargetUpdate(MissionTarget target, int amount) {
    switch (target) {
        // Score feeds three achievements at once, and breaking a condition clears the matching
        // count. After 300 points, a coin and 200 more points, the count without coins stands at
        // 200.
        case MissionTarget::CollectScore:
            Add(Id::ScoreNoCoinsSingleRun, amount, SaveIfComplete);
            Add(Id::ScoreNoDodgeSingleRun, amount, SaveIfComplete);
            Add(Id::ScoreSingleLane, amount, SaveIfComplete);
            break;
        case MissionTarget::DodgeBarriers:
            ResetAchievementProgress(Id::ScoreNoDodgeSingleRun);
            break;
        case MissionTarget::PickupCoins:
            Add(Id::PickupCoinsSingleRun, amount, SaveIfComplete);
            ResetAchievementProgress(Id::ScoreNoCoinsSingleRun);
            break;
        case MissionTarget::PickupKeys:
            Add(Id::PickupKeys, amount, SaveIfComplete);
            break;
        case MissionTarget::PickupPowerups:
            Add(Id::PickupPowerups, amount, SaveIfComplete);
            break;
        // Claims and completions are saved at once, unlike the pickups above, which can wait for a
        // reached tier or the end of the run.
        case MissionTarget::DailyChallengeClaim:
            Add(Id::DailyChallengeClaim, amount, AlwaysSave);
            break;
        case MissionTarget::DailyChallengeComplete:
            Add(Id::DailyChallengeComplete, amount, AlwaysSave);
            break;
        default:
            break;
    }
}

void AchievementSystem::HandleMissionTargetReset(MissionTarget target) {
    // Leaving the lane shows up as a reset of the lane target, so the score collected in that lane
    // starts again from zero.
    if (target == MissionTarget::StayInLane) ResetAchievementProgress(Id::ScoreSingleLane);
}

void AchievementSystem::HandleMissionComplete() {
    Add(Id::CompleteMissions, 1, SaveIfComplete);
    if (_isInPlayState->Value()) Add(Id::MissionsSingleRun, 1, SaveIfComplete);
}

// Between runs

void AchievementSystem::HandleTrophiesUpdated() {
    const AchievementsManager& manager = AppManagers::Achievements();
    // The id of a set doubles as the type of its achievement. The index is case-sensitive although
    // GetTrophySet is not, so here the two must match in case as well.
    for (const auto& set : manager.GetTrophySets())
        Set(set->Id, manager.GetTrophyAchievementProgress(set->Id), SkipSave);
    // One save after the loop covers all the sets.
    Save();
}

void AchievementSystem::HandleCharacterHuntComplete() {
    Add(Id::GlyphysComplete, 1, SkipSave);
    Add(Id::GlyphysCompleteSingleEvent, 1, SkipSave);
    Save();
}

void AchievementSystem::HandleWordHuntCompleted() {
    // The streak is already a running total, so it is set and not added: adding streaks of 1, 2
    // and 3 would give 6 instead of 3.
    Set(Id::CompleteDailyInRow, CurrentProfile().WordHunt().CurrentStreak, AlwaysSave);
}

void AchievementSystem::HandleCollectTopRunReward(const std::string& bracketId) {
    // Better brackets include the lesser ones. A champion counts for all four achievements,
    // diamond for medal, rank 0 and rank 1, gold for medal and rank 1, and a bracket not named
    // here for the medal alone.
    const bool isChampion = bracketId == TopRunChampionAchievementBracket;
    const bool isDiamondOrBetter = isChampion || bracketId == TopRunRank0AchievementBracket;
    const bool isGoldOrBetter = isDiamondOrBetter || bracketId == TopRunRank1AchievementBracket;
    if (bracketId != TopRunRankNoMedalAchievementBracket) Add(Id::TopRunMedal, 1, SkipSave);
    if (isChampion) Add(Id::TopRunChampion, 1, SkipSave);
    if (isDiamondOrBetter) Add(Id::TopRunRank0, 1, SkipSave);
    if (isGoldOrBetter) Add(Id::TopRunRank1, 1, SkipSave);
    Save();
}

void AchievementSystem::HandleCollectedCoinsFromFriends(int amount) { Add(Id::CoinsFromFriends, amount, AlwaysSave); }

void AchievementSystem::HandleCharacterAquired() {
    // Reads the total from the inventory instead of adding one, so a repeated event cannot count
    // the same character twice. Outfits and boards work the same way.
    Set(Id::OwnCharacters, CurrentProfile().Characters().NumberOfOwnedCharacter(), AlwaysSave);
}

void AchievementSystem::HandleOutfitAquired() {
    Set(Id::OwnOutfits, CurrentProfile().Characters().NumberOfOwnedOutfits(), AlwaysSave);
}

void AchievementSystem::HandleBoardAquired() {
    Set(Id::OwnBoards, CurrentProfile().Boards().NumberOfOwnedBoards(), AlwaysSave);
}

}  // namespace Quarn::Corvane
