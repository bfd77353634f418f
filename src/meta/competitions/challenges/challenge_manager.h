#pragma once

#include <optional>

#include "app/app_managers.h"
#include "engine/core/event.h"
#include "foundation/diagnostics/logging.h"
#include "meta/competitions/challenge_progress_tracker.h"
#include "meta/competitions/challenges/challenge_group.h"
#include "meta/competitions/challenges/challenge_instance.h"
#include "meta/economy/shop/purchase_result.h"

namespace Quarn::Corvane {

struct Milestone;

QUARN_ENUM(AccessState, None, FreeAccess, PurchaseAccessAvailable, PurchaseAccessNotAvailable, TravelStarted, Disabled,
           NotAvailable);

/// Whether the player may take part in a challenge.
class ChallengeAccess {
public:
    bool DoesPlayerQualify(const ChallengeInstanceData& instance) const { return instance.AccessRequirementsMet(); }
    AccessState GetAccessState(const ChallengeInstanceData& instance) const;
};

/// With the index of the tier.
using ChallengeAnalyticsEvent = Event<ChallengePtr, int>;

/// Builds the player's challenges from the game data and replaces them when their rounds are over, counts runs for
/// them, and pays their rewards. The instances live in the profile's `ChallengeModel`.
class ChallengeManager : public Tracked, public IChallengeProgressProvider {
public:
    static constexpr const char* DailyChallengeId = "dailyChallenge";

    /// After the scheduler's and the top run's.
    void Initialize();

    // Instances

    /// Null when there is none.
    ChallengePtr GetChallenge(std::string_view challengeId) const;
    std::shared_ptr<ChallengeUIData> GetChallengeUIData(std::string_view challengeId) const;
    ChallengePtr GetChallengeInTargetCity(std::string_view city) const;
    /// Empty before there is a profile.
    ChallengeList GetAllChallenges() const;
    ChallengeList GetCurrentChallenges() const { return GetAllChallenges(); }
    ChallengeList GetCurrentChallengesByKind(ChallengeKind kind) const;
    /// Those that are running.
    ChallengeList GetActiveChallenges() const;
    bool HasAnyActiveChallenge() const { return !GetActiveChallenges().empty(); }
    /// Those that are not another's related challenge.
    ChallengeList GetMainChallenges() const;
    ChallengeList GetActiveMainChallenges() const;
    /// The first that names it as its related challenge, or null.
    ChallengePtr GetParentChallenge(std::string_view challengeId) const;
    bool IsRelatedChallenge(const ChallengeInstanceData& instance) const {
        return GetParentChallenge(instance.ChallengeID) != nullptr;
    }
    void SortChallenges(ChallengeList& list) const;

    bool IsRunning(const ChallengeInstanceData& instance) const;
    /// Whether it runs, or is kept for rewards that can still be claimed. The next round waits for that.
    bool HasPendingChallenge(const ChallengeInstanceData& instance) const;
    bool HasPendingChallenge(std::string_view challengeId) const;
    bool NeedsToClaimPreviousChallenge(const ChallengeInstanceData& instance) const;
    DateTime GetCurrentSetEndDate(std::string_view challengeId) const;
    /// For analytics: the rounds that a run in that city is part of.
    std::vector<ChallengeKindSetsMapping> GetChallengeKindActiveSetMapping(std::string_view city) const;

    /// These say whether they added an instance, and leave saving to the caller.
    bool BuildFromGameData();
    bool BuildChallengeFromGameData(const ChallengeData& definition);
    bool BuildChallengeAndRelatedFromGameData(std::string_view challengeId);

    // What is new to the player

    bool ShouldShowChallengeFTUE(const ChallengeInstanceData& instance) const;
    void MarkChallengeFTUEAsSeen(const ChallengeInstanceData& instance);
    bool ShowChallengeHighlight(std::string_view path) const;
    bool ShowNotificationsByChallenge(const ChallengeInstanceData& instance) const;
    void UpdateNewChallengeNotification(bool newChallengeAvailable);
    void RemoveNewChallengeNotifications();
    void UpdateLastSeenScore(ChallengeInstanceData& instance, int64_t score);

    // Paid access. Times left are in seconds, and negative once over.

    bool IsAccessGranted(const ChallengeInstanceData& instance) const;
    double GetTimeLeftInChallenge(const ChallengeInstanceData& instance) const;
    /// 0 when no challenge is played there.
    double GetAccessToTargetCityTimeLeft(std::string_view city) const;
    bool IsAccessInTargetCityFree(std::string_view city) const;
    /// Takes the fee and grants access for that long, or does neither and says so: the wallet is short of the fee, or
    /// access to this round was bought before.
    bool PurchaseChallengeAccess(ChallengeInstanceData& instance, const Currency& payout, float durationHours);
    /// Only while the purchase is pending.
    void RefundAccessTransaction(ChallengeInstanceData& instance, const Currency& payout);

    // Rewards

    bool HasUnclaimedRewards() const;
    bool HasNonAdsUnclaimedRewards() const;
    /// The index of a tier, or -1.
    int GetFirstUnclaimedOrReadyChallengeIndex() const;
    /// What a claim would give now, with fallbacks in the place of what the player has already.
    RewardList GetClaimableRewardsForTier(const ChallengeInstanceData& instance, int tierIndex) const;
    RewardList GetClaimableRewards(const ChallengeInstanceData& instance) const;
    /// Saves that the tier is claimed with its video, which multiplies what the claim pays. Call before the claim.
    void TestForOptionalMultiplier(RewardTierData& tier);
    /// These three grant, and return what they granted.
    RewardList ClaimReward(ChallengePtr instance, int tierIndex);
    /// Claims every tier that needs no video.
    RewardList GetFreeClaimableRewards(const ChallengePtr& instance);
    /// The same, also for the related challenge; a round that is over then makes way for the next.
    RewardList ClaimAll(ChallengePtr instance);

    // Runs

    /// The challenge that the player has travelled to. While there is one, no other counts runs. It is not stored.
    const ChallengePtr& GetCurrentChallenge() const { return _currentChallenge; }
    bool HasCurrentChallenge() const { return _currentChallenge != nullptr; }
    void SetCurrentChallenge(ChallengePtr instance) { _currentChallenge = std::move(instance); }
    void DisableCurrentChallenge() { _currentChallenge = nullptr; }
    /// Whether a run would count for it now.
    bool IsChallengeActive(const ChallengeInstanceData& instance) const;
    static int64_t ScoreForRun(ChallengeSuccessParameter successParameter, const RunSessionData& runSessionData);
    /// Adds to the score or keeps the better one, as the challenge says, and unlocks tiers.
    bool UpdateChallengeInstance(const ChallengePtr& instance, int64_t newScore);

    /// Keeps the last one when there is no current challenge.
    void TakeProgressSnapshot();
    const std::optional<ChallengeProgressSnapshot>& LastChallengeProgressSnapshot() const { return _snapshot; }
    /// These append.
    void GetRunMilestones(std::vector<std::shared_ptr<Milestone>>& milestones) const;
    void GetRunHints(std::vector<std::shared_ptr<RunHint>>& hints) const;
    std::vector<std::shared_ptr<Milestone>> GetChallengeMilestones(const ChallengeInstanceData& instance) const;

    /// Lets the run's character and board rest, where the current challenge asks for particular ones.
    void SetCurrentChallengeFinish(const RunSessionData& runSessionData);
    /// `itemType` is `Character` or `Hoverboard`. Fails without charging when there is nothing to buy off.
    void SkipCooldown(RewardType itemType, std::string_view challengeId, const std::string& itemId,
                      const PurchaseCallback& purchaseCallback = {});
    /// The first running challenge that asks for the item, or null.
    ChallengePtr GetChallengeRequiring(const IItemData& item) const;
    bool IsChallengeItem(const IItemData& item) const { return GetChallengeRequiring(item) != nullptr; }

    // Competitors

    /// From the cache or the server, which is asked to make one if need be. Null on any failure.
    Task<ChallengeGroupPtr> FetchChallengeGroup(std::string challengeId, CancellationToken cancellation = {});
    /// From the cache alone.
    ChallengeGroupPtr GetChallengeGroup(std::string_view challengeId) const;
    /// The local player, to show while there is no group.
    std::shared_ptr<ChallengeMetaPlayer> GetDummyMePlayer(const ChallengeInstanceData& instance) const;
    /// The server keeps groups and scores by country.
    static std::string GetSubmissionChallengeId(std::string_view challengeId);

    /// Scores leave the device only while the player is connected to Facebook.
    bool IsScoreShared() const;
    bool UpdateLocalChallengeProgress(const RunSessionData& runSessionData) override;
    /// The coins that a run cut short by a close or a kill left in the run wallet, counted at the next launch as
    /// its end would have counted them, before the wallet takes them. Which challenge the run was of is not known
    /// then, so they count for the default challenges.
    void CountRunCutShort();
    bool ShouldSubmitProgress() const override;
    ChallengeScores PackChallengeProgressForSubmission() override;
    void OnProgressSubmitSuccess(const ChallengeScores& sent) override;
    /// What was not accepted still differs from `LastSubmittedScore`, and so goes with the next submission.
    void OnProgressSubmitFailed() override {}

    ChallengeAnalyticsEvent OnChallengeRewardUnlocked;
    ChallengeAnalyticsEvent OnChallengeRewardCollected;
    /// With the challenge's id, at every unlock and claim.
    Event<std::string, RewardState> OnChallengeUpdated;
    /// With the item's id and the price.
    Event<std::string, Currency> OnSkipCooldown;

    ChallengeProgressTracker ProgressTracker;
    ChallengeAccess Access;

private:
    static std::shared_ptr<ChallengeData> GetDefinition(std::string_view challengeId);
    ChallengeList ChallengesWhere(const std::function<bool(const ChallengeInstanceData&)>& condition) const;

    void HandleProfileLoaded();
    void HandleGameData();
    void CheckProfileChallenges();
    /// A round that goes pays the tiers that it reached and that need no video, which were not claimed.
    void PayReachedTiers(const ChallengePtr& ended);
    /// Has the game data processed again when a round ends, which builds the next.
    void ObserveRounds();
    bool HasFTUE(const ChallengeInstanceData& instance) const;
    void UpdateRewardStates(const ChallengePtr& instance, int64_t score);
    PurchaseEventData BuyOffCooldown(RewardType itemType, std::string_view challengeId, const std::string& itemId);

    Task<ChallengeGroupPtr> ShowOrRequestCompetitorsAsync(ChallengePtr instance, CancellationToken cancellation);
    Task<ChallengeGroupPtr> CreateChallengeGroupAsync(ChallengePtr instance, CancellationToken cancellation);
    ChallengeGroupPtr HandleGroupReceived(const ChallengeGroupPtr& group, const ChallengePtr& instance);

    OrderedMap<std::string, ChallengeGroupPtr> _challengeGroups;
    ChallengePtr _currentChallenge;
    std::optional<ChallengeProgressSnapshot> _snapshot;
    Log _logger{LogChannels::Engine("DailyChallengeManager", LogLevel::All)};
};

}  // namespace Quarn::Corvane
