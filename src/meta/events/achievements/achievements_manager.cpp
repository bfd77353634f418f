/*
 * Builds the live achievements from game data and the saved profile, writes their progress back,
 * and pays out collected tiers. PrepareAchievements replaces the whole list when a profile is
 * loaded or merged or game data arrives, then raises AchievementsUpdated so that holders of the
 * old objects can fetch the new ones. In between, progress changes directly on the listed objects,
 * and SaveState copies over what has advanced. Trophy achievements take their progress from the
 * trophies held, through the set whose id equals their type.
 */
#include "meta/events/achievements/achievements_manager.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "analytics/crashlytics.h"
#include "analytics/events/progress_events.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "engine/core/log.h"
#include "foundation/diagnostics/errors.h"
#include "foundation/text/strings.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/achievements/achievement_models.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view LogTag = "AchievementsManager";

void TakeGoalOfCurrentTier(Achievement& achievement) {
    // CurrentTier must be from 0 to 3. Callers first rule out completed achievements, and
    // PrepareAchievements admits none with fewer than four tiers.
    const AchievementTierData& tier = *achievement.Definition->Tiers[achievement.CurrentTier];
    achievement.Goal = tier.Goal;
    achievement.NextReward = tier.Reward;
}

/// Returns whether that changed the state.
bool Store(const Achievement& achievement, AchievementState& state) {
    const bool accumulates = achievement.KeepsProgressBetweenTiers();
    // A merge may have brought a later tier, which the count towards an earlier one says nothing about.
    if (achievement.CurrentTier < state.Tier && !accumulates) return false;

    const int progress = accumulates ? std::max(achievement.Progress, state.Progress) : achievement.Progress;
    // At an unchanged tier the saved progress can only rise: 30 does not replace 50. Collecting a
    // tier is what lets it fall, as when tier 1 with 50 becomes tier 2 with 0.
    if (progress <= state.Progress && achievement.CurrentTier <= state.Tier) return false;
    state.Progress = progress;
    // An accumulating achievement can get here with a tier behind the saved one, and its progress
    // must not take that tier back.
    state.Tier = std::max(state.Tier, achievement.CurrentTier);
    return true;
}

}  // namespace

AchievementsManager& AppManagers::Achievements() { return AppManager<AchievementsManager>(); }

void AchievementsManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &AchievementsManager::PrepareAchievements);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &AchievementsManager::PrepareAchievements);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &AchievementsManager::OnDataProcessed);
}

void AchievementsManager::OnDataProcessed() {
    if (!AppManagers::Profiles().Current()) return;
    // Must come before the rebuild, which discards the live objects together with any progress not
    // yet saved.
    SaveState();
    PrepareAchievements();
}

void AchievementsManager::PrepareAchievements() {
    _achievements.clear();
    if (const auto collection = GameDataManager::Instance().Achievements()) {
        for (const auto& data : collection->Achievements) {
            if (data->Tiers.size() < Achievement::MaximumTiers) {
                EngineLog::Error(LogTag, "The achievement {} is left out, because it lacks a tier.", data->Type);
            } else if (!data->RequiresFacebook() || CurrentProfile().AllowsSocialRewards()) {
                _achievements.push_back(Build(data));
            }
        }
    }
    // Raised even when the list ends up empty, so that listeners let go of the previous objects.
    AchievementsUpdated.Raise();
}

AchievementPtr AchievementsManager::Build(const std::shared_ptr<AchievementData>& data) const {
    auto achievement = std::make_shared<Achievement>();
    achievement->Definition = data;
    for (const auto& tier : data->Tiers) achievement->TierGoals.push_back(tier->Goal);

    const auto state = CurrentProfile().Achievements().GetByType(data->Type);
    if (state) {
        // A negative saved tier would index before the start of Tiers.
        achievement->CurrentTier = std::max(state->Tier, 0);
        // Recomputed because trophies can be gained or handed in independently of the saved
        // number. This writes into the profile's own state and can lower it to 0, which Store
        // would refuse at the same tier.
        if (data->IsTrophy()) state->Progress = GetTrophyAchievementProgress(data->Type);
    }
    // A completed achievement keeps goal 0 and progress 0, so unless it is a trophy achievement
    // its ratio becomes 0 / 0, the NaN that CompareTo sorts last.
    if (!achievement->IsAchievementCompleted()) {
        achievement->Progress = state ? state->Progress : 0;
        TakeGoalOfCurrentTier(*achievement);
    }
    // Tiers reached earlier count as announced: with goals 10, 50, 100 and 500, a saved progress
    // of 60 gives 1, and the next announcement is due at 100.
    achievement->NotifiedTier = achievement->GetCurrentActiveTier() - 1;
    return achievement;
}

void AchievementsManager::SaveState() {
    AchievementsModel& model = CurrentProfile().Achievements();
    bool changed = false;
    for (const AchievementPtr& achievement : _achievements) {
        auto state = model.GetByType(achievement->Definition->Type);
        if (!state) {
            state = model.Achievements.emplace_back(std::make_shared<AchievementState>());
            state->Type = achievement->Definition->Type;
            changed = true;
        }
        if (Store(*achievement, *state)) changed = true;
    }
    // Callers save freely, often with nothing new, so an unchanged model neither notifies nor
    // raises the event.
    if (!changed) return;
    model.NotifyChanges();
    AchievementsStateSaved.Raise();
}

void AchievementsManager::CollectAchievement(AchievementPtr achievement) {
    if (!achievement) return;
    const std::string type = achievement->Definition->Type;
    const AchievementPtr listed = GetAchievement(type);
    // The caller may hold an object from before a rebuild, so the listed one decides. A different
    // tier means that this one was already collected, which keeps a repeated request from paying
    // twice.
    if (!listed || listed->CurrentTier != achievement->CurrentTier || listed->IsAchievementCompleted()) return;

    // A copy, because the listed object moves on to the next goal and reward, while the payout and
    // the analytics event need those of the tier just collected.
    const Achievement collected = *listed;
    ++listed->CurrentTier;
    listed->NotifiedTier = listed->GetCurrentActiveTier() - 1;
    if (!listed->IsAchievementCompleted()) {
        TakeGoalOfCurrentTier(*listed);
        if (!listed->KeepsProgressBetweenTiers()) listed->Progress = 0;
        // The set is handed in only while another tier follows. After the last tier the player
        // keeps the trophies.
        const auto set = listed->IsTrophy() ? GetTrophySet(type) : nullptr;
        if (set) CurrentProfile().Trophies().RemoveTrophySet(set->Targets);
    }
    SaveState();

    // Paid once the tier is stored, because a grant can have the list rebuilt.
    const RewardPtr& reward = collected.NextReward;
    AppManagers::Rewards().AddRewardToWallet(reward, RewardOrigin::Achievement);
    AppManagers::Analytics().LogEvent(
        AchievementCollectedEvent().Configure(type, collected.Goal, collected.CurrentTier, reward ? reward->Value : 0));
}

AchievementPtr AchievementsManager::GetAchievement(std::string_view type) const {
    for (const AchievementPtr& achievement : _achievements) {
        if (achievement->Definition->Type == type) return achievement;
    }
    return nullptr;
}

void AchievementsManager::RefreshProgressRatios() {
    // CompareTo reads these stored ratios, so refresh them before sorting.
    for (const AchievementPtr& achievement : _achievements) achievement->ProgressRatio = GetProgressRatio(*achievement);
}

float AchievementsManager::GetProgressRatio(const Achievement& achievement) const {
    auto reached = static_cast<float>(achievement.Progress);
    auto goal = static_cast<float>(achievement.Goal);
    if (achievement.IsTrophy()) {
        const auto set = GetTrophySet(achievement.Definition->Type);
        if (!set) return 0.0f;
        reached = static_cast<float>(CurrentProfile().Trophies().CountEarnedTrophies(set->Targets));
        goal = static_cast<float>(set->Targets.size());
    }
    // A progress of 30 towards 120 gives 0.25, and 150 towards 100 is held at 1. NaN passes
    // through the clamp unchanged.
    return std::clamp(reached / goal, 0.0f, 1.0f);
}

std::vector<std::shared_ptr<TrophyData>> AchievementsManager::GetTrophySets() const {
    const auto collection = GameDataManager::Instance().TrophySets();
    if (!collection) return {};
    return collection->Sets;
}

std::shared_ptr<TrophyData> AchievementsManager::GetTrophySet(std::string_view setId) const {
    for (const auto& set : GetTrophySets()) {
        // Ignores case, so an achievement type and a set id may differ in case here.
        if (IsEqualsIgnoreCasing(set->Id, setId)) return set;
    }
    return nullptr;
}

std::vector<std::string> AchievementsManager::GetAllTrophyTargets() const {
    std::vector<std::string> targets;
    for (const auto& set : GetTrophySets()) targets.insert(targets.end(), set->Targets.begin(), set->Targets.end());
    return targets;
}

int AchievementsManager::GetTrophyAchievementProgress(std::string_view setId) const {
    // The goal of a trophy achievement is a whole set, so its progress is 1 or 0 and not the
    // number of trophies held.
    if (const auto set = GetTrophySet(setId)) return CurrentProfile().Trophies().IsSetComplete(set->Targets) ? 1 : 0;

    const std::string message = fmt::format("Error while trying to fetch progress for trophy achievement {}.", setId);
    EngineLog::Write(Severity::Error, LogTag, message);
    // The exception is only reported, not thrown, so a missing set costs this achievement its
    // progress while the rest of the list is still built.
    FirebaseCrashlyticsWrapper::LogException(CorvaneException(message));
    return 0;
}

}  // namespace Quarn::Corvane
