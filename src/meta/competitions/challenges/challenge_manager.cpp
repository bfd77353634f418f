/*
 * Keeps at most one round per challenge id in the current profile's model, and answers the
 * questions that screens and runs ask about those rounds. A loaded or merged profile is checked
 * first, so that stale rounds go and the others are made usable again; then the game data is
 * walked, and a challenge with no pending round gets the one scheduled for now. Before a round is
 * erased, the rewards its player reached go through PayReachedTiers. Whether a round is running or
 * pending is worked out from the clock and the tiers on each call, not stored. The list queries
 * are filters over the same model.
 */
#include "meta/competitions/challenges/challenge_manager.h"

#include <algorithm>

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/describing.h"
#include "content/data/game_data.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/profile_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "runner/world/theme/theme_system.h"
#include "ui/framework/popups/ui_seen_model.h"

// The life of the instances, and the questions about them.

namespace Quarn::Corvane {
namespace {

// Reaches into the current profile. GetChallenge, ChallengesWhere and HandleGameData test that
// there is one before they call it, and new code that can run before a profile is loaded must do
// the same.
ChallengeModel& Model() { return CurrentProfile().Challenge(); }
// The client's clock decides here when a round starts, ends or leaves its sunset period.
DateTime Now() { return AppCore::Time().ClientTime(); }

// Access and the skip cost come from the challenge, participation from the round. The progress
// collection is made new for the instance, so adding the city to it does not touch the game data;
// without a target city it exists but is empty.
std::shared_ptr<ChallengeRequirements> MergeAllRequirements(const ChallengeData& definition,
                                                            const ChallengeSetEntry& entry) {
    auto requirements = std::make_shared<ChallengeRequirements>();
    requirements->Access = definition.AccessRequirement;
    requirements->Participation = entry.ParticipationRequirement;
    requirements->Progress = std::make_shared<RequirementsCollection>();
    requirements->CooldownSkipCost = definition.CooldownSkipCost;
    if (!definition.TargetCity.empty()) {
        const auto& isCity = requirements->Progress->Data.emplace_back(std::make_shared<RequirementData>());
        isCity->Type = RequirementType::City;
        isCity->Value = definition.TargetCity;
    }
    // Comes after the city has been added, so that it works on the full list.
    requirements->Populate();
    return requirements;
}

/// Profiles once kept the city that "default" stood for when the challenge began, so that runs in the city featured
/// since then did not count.
void ForgetResolvedDefaultCity(ChallengeInstanceData& instance) {
    // Acts only on challenges that target "default": a stored city requirement of "tokyo" becomes
    // "default" again, while a challenge that targets "tokyo" itself keeps it. The caller must
    // have checked that Requirements is not null.
    if (instance.TargetCity != ChallengeInstanceData::DefaultCity || !instance.Requirements->Progress) return;
    for (const auto& requirement : instance.Requirements->Progress->Data) {
        if (requirement && requirement->Type == RequirementType::City) requirement->Value = instance.TargetCity;
    }
}

/// The round of that id among the challenge's own.
std::shared_ptr<ChallengeSetEntry> FindEntry(const ChallengeData& definition, std::string_view id) {
    // Season sets are searched before the fallback rounds, so a season round wins if both hold the
    // id. The result is null when the game data no longer has the round.
    for (const auto& set : definition.SeasonChallengeSets) {
        if (const auto entry = FindRecord(set->Challenges, &ChallengeSetEntry::ID, id)) return entry;
    }
    return FindRecord(definition.FallbackChallenges, &ChallengeSetEntry::ID, id);
}

// Copies the challenge's and the round's settings into a new instance, which the caller has to put
// into the model. The start is the one that the schedule gave, not the moment of creation, so a
// player who arrives halfway gets only the time that is left.
ChallengePtr CreateInstance(const ChallengeData& definition, const ChallengeSetEntry& entry, DateTime start) {
    auto instance = std::make_shared<ChallengeInstanceData>();
    instance->ChallengeID = definition.Id;
    instance->Default = definition.Default;
    instance->SunsetPeriodInSeconds = definition.SunsetPeriodInSeconds;
    instance->MatchmakingId = definition.MatchmakingId;
    instance->RelatedChallenge = definition.RelatedChallenge;
    instance->Kind = definition.Kind;
    instance->TargetCity = definition.TargetCity;

    instance->CurrentSetEntryID = entry.ID;
    // Only as local time does the reading of the wall clock come back from the profile's file.
    instance->StartDate = start.WithKind(DateTimeKind::Local);
    // The end itself is outside the round: with a duration of 24 hours, one that starts at 10:00
    // no longer runs at 10:00 the next day.
    instance->EndDate = instance->StartDate + entry.Duration();
    instance->SuccessParameter = entry.SuccessParameter;
    instance->SuccessBehaviour = entry.SuccessBehaviour;
    instance->RuleSetId = entry.RuleSetId;
    instance->ParticipationCost = entry.ParticipationCost;
    instance->Requirements = MergeAllRequirements(definition, entry);

    // The multiplier is read once and kept with the round, and the factor and rounding for the
    // goals are worked out from that same value.
    instance->MultiplierOnStart = AppManagers::ScoreMultiplier().BaseMultiplier();
    definition.GetRequirementsMultiplier(instance->MultiplierOnStart, instance->RequirementsMultiplier,
                                         instance->RoundingValue);
    // Has to follow the call above, or the goals would be scaled with the defaults, a factor of 1
    // and a rounding value of 0.
    instance->AddRewards(entry.RewardTiers);
    return instance;
}

}  // namespace

ChallengeManager& AppManagers::Challenges() { return AppManager<ChallengeManager>(); }

// Loading and merging share one handler, since either can bring in rounds that this session has
// not checked. Game data that arrives while there is no profile is ignored, and the profile's
// handler calls HandleGameData itself later.
void ChallengeManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &ChallengeManager::HandleProfileLoaded);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &ChallengeManager::HandleProfileLoaded);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &ChallengeManager::HandleGameData);
    ProgressTracker.RegisterProgressProvider(*this);
}

void ChallengeManager::HandleProfileLoaded() {
    CheckProfileChallenges();
    HandleGameData();
}

void ChallengeManager::CheckProfileChallenges() {
    auto& instances = Model().ChallengeInstances;
    // Goes by the keys because the body erases entries as it proceeds.
    for (const std::string& id : instances.Keys()) {
        const ChallengePtr instance = instances.at(id);
        const auto definition = GetDefinition(id);
        // The null test has to stay in front, as the later ones dereference the instance. A round
        // is kept only if its challenge is still defined and visible and the round is still
        // pending.
        if (!instance || !definition || !HasPendingChallenge(*instance) ||
            !definition->VisibilityRequirementValidate()) {
            if (instance) PayReachedTiers(instance);
            instances.erase(id);
        } else {
            // The stored city is put right before Populate, so that Populate sees "default" and
            // not the old city.
            if (instance->Requirements) {
                ForgetResolvedDefaultCity(*instance);
                instance->Requirements->Populate();
            }
            // A round that the game data no longer lists keeps its rewards as they were stored.
            if (const auto entry = FindEntry(*definition, instance->CurrentSetEntryID)) {
                instance->RestorePlainRewards(*entry);
            }
        }
    }
}

void ChallengeManager::HandleGameData() {
    if (!AppManagers::Profiles().Current()) return;
    const bool added = BuildFromGameData();
    UpdateNewChallengeNotification(added);
    // The model is told only when a round was built, but the rounds are observed every time, since
    // those loaded from a profile need it too.
    if (added) Model().NotifyChanges();
    ObserveRounds();
}

void ChallengeManager::ObserveRounds() {
    for (const ChallengePtr& instance : GetAllChallenges()) {
        // The slot is not stored with the profile, so a loaded round has none until it is built
        // here.
        if (!instance->EntryTimeSlot) instance->BuildTimeSlot();
        AppManagers::Scheduler().ObserveTimeSlot(instance->EntryTimeSlot);
    }
}

bool ChallengeManager::BuildFromGameData() {
    const auto section = GameDataManager::Instance().Challenges();
    if (!section) return false;
    bool added = false;
    // The |= evaluates its right side every time, so each challenge gets its turn; a
    // short-circuiting || would stop building after the first success.
    for (const auto& definition : section->Challenges) added |= BuildChallengeFromGameData(*definition);
    return added;
}

// Returns true only if a new round was put into the model. A pending round is left as it is.
bool ChallengeManager::BuildChallengeFromGameData(const ChallengeData& definition) {
    auto& instances = Model().ChallengeInstances;
    if (definition.IsEnabled() && !HasPendingChallenge(definition.Id)) {
        // Payment has to come before the erase, which drops the model's hold on the tiers. For
        // example, with a sunset period of 3600 seconds, a round that ended two hours ago with a
        // free reward waiting is no longer pending by that rule; it is paid here and then
        // replaced.
        if (const ChallengePtr ended = GetChallenge(definition.Id)) PayReachedTiers(ended);
        instances.erase(definition.Id);
        _challengeGroups.erase(definition.Id);
        DateTime start;
        std::shared_ptr<ChallengeSet> set;
        const auto entry = definition.GetChallengeEntryForDate(Now(), start, set);
        // With nothing scheduled for now, the challenge is left without an instance and the result
        // is false.
        if (entry) instances[definition.Id] = CreateInstance(definition, *entry, start);
        return entry != nullptr;
    }

    const ChallengePtr withdrawn = definition.ChallengeEnabled ? nullptr : GetChallenge(definition.Id);
    if (withdrawn) {
        // The round must be ended first, because NeedsToClaimPreviousChallenge stops at a running
        // one and answers false, and the round would then be erased with its rewards unclaimed.
        withdrawn->ForceExpire(Now());
        if (!NeedsToClaimPreviousChallenge(*withdrawn)) instances.erase(definition.Id);
    }
    return false;
}

// A cycle of related challenges ends at the first that was built, since that one is pending by then.
bool ChallengeManager::BuildChallengeAndRelatedFromGameData(std::string_view challengeId) {
    const auto definition = GetDefinition(challengeId);
    if (!definition || !BuildChallengeFromGameData(*definition)) return false;
    // The result for the related challenge is ignored: true speaks only for the id that was passed
    // in.
    if (HasPendingChallenge(definition->Id)) BuildChallengeAndRelatedFromGameData(definition->RelatedChallenge);
    return true;
}

std::shared_ptr<ChallengeData> ChallengeManager::GetDefinition(std::string_view challengeId) {
    const auto section = GameDataManager::Instance().Challenges();
    return section ? section->GetById(challengeId) : nullptr;
}

ChallengePtr ChallengeManager::GetChallenge(std::string_view challengeId) const {
    return AppManagers::Profiles().Current() ? RecordUnder(Model().ChallengeInstances, challengeId) : nullptr;
}

std::shared_ptr<ChallengeUIData> ChallengeManager::GetChallengeUIData(std::string_view challengeId) const {
    const auto definition = GetDefinition(challengeId);
    return definition ? definition->UI : nullptr;
}

ChallengePtr ChallengeManager::GetChallengeInTargetCity(std::string_view city) const {
    return FindRecord(GetCurrentChallengesByKind(ChallengeKind::City), &ChallengeInstanceData::TargetCity, city);
}

ChallengeList ChallengeManager::GetAllChallenges() const {
    return ChallengesWhere([](const ChallengeInstanceData&) { return true; });
}

// Filters a list of its own, so the model loses nothing, but the pointers are shared and a change
// to an instance is a change to the profile's. Null entries go before the condition is asked, so
// conditions and callers can dereference freely.
ChallengeList ChallengeManager::ChallengesWhere(
    const std::function<bool(const ChallengeInstanceData&)>& condition) const {
    if (!AppManagers::Profiles().Current()) return {};
    ChallengeList list = Model().ChallengeInstances.Values();
    std::erase_if(list, [&](const ChallengePtr& instance) { return !instance || !condition(*instance); });
    return list;
}

ChallengeList ChallengeManager::GetCurrentChallengesByKind(ChallengeKind kind) const {
    return ChallengesWhere([kind](const ChallengeInstanceData& instance) { return instance.Kind == kind; });
}

ChallengeList ChallengeManager::GetActiveChallenges() const {
    return ChallengesWhere([this](const ChallengeInstanceData& instance) { return IsRunning(instance); });
}

ChallengeList ChallengeManager::GetMainChallenges() const {
    return ChallengesWhere([this](const ChallengeInstanceData& instance) { return !IsRelatedChallenge(instance); });
}

ChallengeList ChallengeManager::GetActiveMainChallenges() const {
    return ChallengesWhere([this](const ChallengeInstanceData& instance) {
        return !IsRelatedChallenge(instance) && IsRunning(instance) && Access.DoesPlayerQualify(instance);
    });
}

// The player earned them, and once the round is gone no screen offers them any more. Each device pays them as its
// round ends: one that ends the round before the other device's copy of it comes pays what its own copy reached, and
// the other pays its own, which is each device's own payment while they were apart.
void ChallengeManager::PayReachedTiers(const ChallengePtr& ended) {
    if (!IsRunning(*ended) && ended->HasNonAdsUnclaimedReward()) GetFreeClaimableRewards(ended);
}

// The link is kept only on the parent, so the parent is found by searching for an instance that
// names this id as its related challenge.
ChallengePtr ChallengeManager::GetParentChallenge(std::string_view challengeId) const {
    return FindRecord(GetAllChallenges(), &ChallengeInstanceData::RelatedChallenge, challengeId);
}

void ChallengeManager::SortChallenges(ChallengeList& list) const {
    // A challenge without UI data sorts as order 0. Equal orders keep the sequence in which they
    // came.
    std::ranges::stable_sort(list, {}, [this](const ChallengePtr& instance) {
        const auto ui = GetChallengeUIData(instance->ChallengeID);
        return ui ? ui->Order : 0;
    });
}

bool ChallengeManager::IsRunning(const ChallengeInstanceData& instance) const { return instance.IsRunning(Now()); }

bool ChallengeManager::HasPendingChallenge(const ChallengeInstanceData& instance) const {
    if (IsRunning(instance)) return true;
    if (instance.HasNonAdsUnclaimedReward()) {
        const double sinceEnd = (Now() - instance.EndDate).TotalSeconds();
        // Not running and not yet ended means that the round has not begun, so it is not pending.
        if (sinceEnd < 0) return false;
        // With a period of 86400 seconds, a reward keeps the round pending 72000 seconds after the
        // end but not 108000; the limit itself still counts, and 0 sets no limit.
        if (instance.SunsetPeriodInSeconds == 0 || sinceEnd <= instance.SunsetPeriodInSeconds) return true;
    }
    // A round also stays while its related challenge has something unclaimed. This looks one link
    // ahead, and applies no sunset period.
    const ChallengePtr related = GetChallenge(instance.RelatedChallenge);
    return related && related->HasUnclaimedReward();
}

bool ChallengeManager::HasPendingChallenge(std::string_view challengeId) const {
    const ChallengePtr instance = GetChallenge(challengeId);
    return instance && HasPendingChallenge(*instance);
}

// Follows the related challenges from this one on, and stops at the first that runs or does not
// exist. Unlike HasPendingChallenge, it pays no heed to the sunset period.
bool ChallengeManager::NeedsToClaimPreviousChallenge(const ChallengeInstanceData& instance) const {
    // A chain that is longer than the model is a cycle.
    const ChallengeInstanceData* link = &instance;
    for (size_t step = 0; link && !IsRunning(*link) && step <= Model().ChallengeInstances.size(); ++step) {
        if (link->HasNonAdsUnclaimedReward()) return true;
        // The raw pointer outlives the temporary one because the model holds the instance too, and
        // nothing in this loop erases from it.
        link = GetChallenge(link->RelatedChallenge).get();
    }
    return false;
}

DateTime ChallengeManager::GetCurrentSetEndDate(std::string_view challengeId) const {
    const auto definition = GetDefinition(challengeId);
    // The end of the whole set comes first; the end of the player's own round serves when no set
    // covers today, and the minimum date when there is no round either.
    if (const auto set = definition ? definition->GetChallengeSetForDate(Now()) : nullptr) return set->GetEndDate();
    const ChallengePtr instance = GetChallenge(challengeId);
    return instance ? instance->EndDate : DateTime::MinValue();
}

std::vector<ChallengeKindSetsMapping> ChallengeManager::GetChallengeKindActiveSetMapping(std::string_view city) const {
    // Default challenges count only in a run without a chosen challenge, in the featured or
    // built-in city. A chosen one counts in whatever city is passed.
    const bool isOrdinaryRun = !_currentChallenge && city == ThemeSystem::GetFeaturedOrBuiltInCityID();
    std::vector<ChallengeKindSetsMapping> mappings;
    for (const ChallengePtr& instance : GetAllChallenges()) {
        // Compares the objects, not their ids, so a copy of the chosen challenge would not match.
        // The list holds no nulls, so with none chosen this half matches nothing.
        if (instance == _currentChallenge || (isOrdinaryRun && instance->Default)) {
            mappings.push_back({instance->ChallengeID, instance->CurrentSetEntryID});
        }
    }
    return mappings;
}

bool ChallengeManager::HasFTUE(const ChallengeInstanceData& instance) const {
    return !instance.Default && Access.DoesPlayerQualify(instance) && !instance.RuleSetId.empty();
}

bool ChallengeManager::ShouldShowChallengeFTUE(const ChallengeInstanceData& instance) const {
    // What has been seen is kept by rule set, so two challenges that share one show it once
    // between them.
    return HasFTUE(instance) && !CurrentProfile().UISeen().HasSeenChallengeFTUE(instance.RuleSetId);
}

void ChallengeManager::MarkChallengeFTUEAsSeen(const ChallengeInstanceData& instance) {
    if (HasFTUE(instance)) CurrentProfile().UISeen().MarkChallengeFTUEAsSeen(instance.RuleSetId);
}

bool ChallengeManager::ShowChallengeHighlight(std::string_view path) const {
    if (HasNonAdsUnclaimedRewards()) return true;
    // Without running challenges, all_of is true of the empty list, and the highlight stays off
    // even if the notification is active.
    return AppManagers::InGameNotifications().IsNotificationActive(path, false) &&
           !std::ranges::all_of(GetActiveChallenges(), &ChallengeInstanceData::MarkAsSeen);
}

bool ChallengeManager::ShowNotificationsByChallenge(const ChallengeInstanceData& instance) const {
    if (instance.HasUnclaimedReward()) return true;
    const std::string path = InGameNotificationsHelper::NewChallengeAccessNotification(instance.ChallengeID);
    return !instance.MarkAsSeen && AppManagers::InGameNotifications().IsNotificationActive(path, false);
}

void ChallengeManager::UpdateNewChallengeNotification(bool newChallengeAvailable) {
    const auto isUnseen = [this](const ChallengePtr& instance) {
        return !instance->MarkAsSeen && Access.DoesPlayerQualify(*instance);
    };
    // A new round is enough by itself; otherwise a running one must be unseen and open to this
    // player. Returning here leaves an earlier notification in place, as only
    // RemoveNewChallengeNotifications takes it away.
    if (!newChallengeAvailable && std::ranges::none_of(GetActiveChallenges(), isUnseen)) return;
    AppManagers::InGameNotifications().AddOrUpdateNotification(InGameNotificationsHelper::NewChallengeNotification(),
                                                               UINotificationType::Generic, DateTime::MinValue(), true);
}

void ChallengeManager::RemoveNewChallengeNotifications() {
    AppManagers::InGameNotifications().RemoveNotification(InGameNotificationsHelper::NewChallengeNotification(),
                                                          UINotificationType::Generic);
}

void ChallengeManager::UpdateLastSeenScore(ChallengeInstanceData& instance, int64_t score) {
    Model().UpdateLastSeenScore(instance, score);
}

}  // namespace Quarn::Corvane
