/*
 * Settles the two sides of a challenge round: access fees and cooldown buy-offs take currency from
 * the wallet, and claimed tiers pay rewards into it. Round state changes through the profile's
 * ChallengeModel, while the wallet and the rewards manager move the currency. A tier goes from
 * locked to unclaimed when a score reaches its goal, then to claimed when it is paid. Claiming
 * everything also retires a finished round and builds its successor, so the order of claim,
 * removal and build matters there.
 */
#include <algorithm>

#include "app/app_core.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "profile/profile_model.h"

// What challenges cost and what they pay.

namespace Quarn::Corvane {
namespace {

using InGameNotificationsHelper::ChallengeRewardNotification;

void Append(RewardList& list, const RewardList& more) { list.insert(list.end(), more.begin(), more.end()); }

}  // namespace

// The order of the checks decides the answer. Unmet requirements disable even a challenge that has
// a free participation entry, while one without any entry is free whatever its requirements say.
// Once a real price is known, IsAccessGranted can only be true through a purchase, so
// TravelStarted means bought time is still running. The wallet is looked at last, so a player who
// has paid is not asked whether the fee is affordable again.
AccessState ChallengeAccess::GetAccessState(const ChallengeInstanceData& instance) const {
    const auto& participation = instance.ParticipationCost;
    if (!participation) return AccessState::FreeAccess;
    if (!instance.AccessRequirementsMet()) return AccessState::Disabled;
    if (participation->IsFreeAccess()) return AccessState::FreeAccess;
    if (AppManagers::Challenges().IsAccessGranted(instance)) return AccessState::TravelStarted;
    const Currency& price = *participation->Cost;
    return CurrentProfile().Wallet().CanAfford(price.CurrencyType, price.Value)
               ? AccessState::PurchaseAccessAvailable
               : AccessState::PurchaseAccessNotAvailable;
}

// A fee buys access: meeting the access rules alone would let every player in without paying.
bool ChallengeManager::IsAccessGranted(const ChallengeInstanceData& instance) const {
    // Zero seconds left still counts as access; only a negative time ends it.
    const bool bought = instance.EndAccessTs > 0 && GetTimeLeftInChallenge(instance) >= 0;
    const bool paid = instance.ParticipationCost && !instance.ParticipationCost->IsFreeAccess();
    return bought || (!paid && instance.AccessRequirementsMet());
}

double ChallengeManager::GetTimeLeftInChallenge(const ChallengeInstanceData& instance) const {
    return instance.GetTimeLeftSeconds(AppCore::Time().ClientUnixTime());
}

double ChallengeManager::GetAccessToTargetCityTimeLeft(std::string_view city) const {
    const ChallengePtr instance = GetChallengeInTargetCity(city);
    return instance ? GetTimeLeftInChallenge(*instance) : 0.0;
}

// A city without a challenge counts as free. Access that was bought does not, since its state is
// TravelStarted.
bool ChallengeManager::IsAccessInTargetCityFree(std::string_view city) const {
    const ChallengePtr instance = GetChallengeInTargetCity(city);
    return !instance || Access.GetAccessState(*instance) == AccessState::FreeAccess;
}

bool ChallengeManager::PurchaseChallengeAccess(ChallengeInstanceData& instance, const Currency& payout,
                                               float durationHours) {
    WalletModel& wallet = CurrentProfile().Wallet();
    // Both refusals come before anything changes, because access is written ahead of the charge
    // below.
    if (payout.Value < 0 || !wallet.CanAfford(payout.CurrencyType, payout.Value)) return false;
    // The end is kept in Unix milliseconds: 1.5 hours adds 5,400,000 to the client's current time.
    const auto duration = static_cast<int64_t>(TimeSpan::FromHours(durationHours).TotalMilliseconds());
    const auto end = static_cast<double>(AppCore::Time().ClientUnixTime() + duration);
    // The model refuses a round whose access was bought before, and returning here keeps the
    // player from being charged twice.
    if (!CurrentProfile().Challenge().SetChallengeAccess(instance, payout, end)) return false;
    return wallet.RemoveCurrency(payout.CurrencyType, payout.Value);
}

void ChallengeManager::RefundAccessTransaction(ChallengeInstanceData& instance, const Currency& payout) {
    // The reset comes first and its result gates the payment, so a call that finds no pending
    // purchase credits nothing.
    if (!CurrentProfile().Challenge().ResetAccessTransaction(instance)) return;
    CurrentProfile().Wallet().AddCurrency(payout.CurrencyType, payout.Value, RewardOrigin::Default,
                                          AppManagers::Rewards().GetCurrencyExpiration(payout.CurrencyType));
}

void ChallengeManager::UpdateRewardStates(const ChallengePtr& instance, int64_t score) {
    for (int index = 0; index < std::ssize(instance->RewardTiers); ++index) {
        const RewardTierData& tier = *instance->RewardTiers[index];
        // Only locked tiers move, so a claimed tier never falls back to unclaimed and its unlock
        // events are not raised again. With goals of 100, 400 and 900, the first already claimed,
        // a score of 500 unlocks just the second.
        if (score < tier.RequiredScore || !tier.IsLocked()) continue;
        CurrentProfile().Challenge().SetRewardState(*instance, index, RewardState::Unclaimed);
        OnChallengeUpdated.Raise(instance->ChallengeID, RewardState::Unclaimed);
        OnChallengeRewardUnlocked.Raise(instance, index);
        AppManagers::InGameNotifications().AddOrUpdateNotification(
            ChallengeRewardNotification(instance->ChallengeID, index), UINotificationType::Generic,
            DateTime::MinValue(), true);
    }
}

bool ChallengeManager::HasUnclaimedRewards() const {
    return std::ranges::any_of(GetAllChallenges(), &ChallengeInstanceData::HasUnclaimedReward);
}

bool ChallengeManager::HasNonAdsUnclaimedRewards() const {
    return std::ranges::any_of(GetAllChallenges(), &ChallengeInstanceData::HasNonAdsUnclaimedReward);
}

// Gives the tier's index within the first challenge that has something unclaimed; which challenge
// that is, the caller has to find out separately.
int ChallengeManager::GetFirstUnclaimedOrReadyChallengeIndex() const {
    for (const ChallengePtr& instance : GetAllChallenges()) {
        if (instance->HasUnclaimedReward()) return instance->GetUnclaimedTierIndex().front();
    }
    return -1;
}

RewardList ChallengeManager::GetClaimableRewardsForTier(const ChallengeInstanceData& instance, int tierIndex) const {
    if (!instance.CanRewardTierBeClaimed(tierIndex)) return {};
    return AppManagers::Rewards().ResolveFallbacks(instance.RewardTiers[tierIndex]->PaidRewards());
}

RewardList ChallengeManager::GetClaimableRewards(const ChallengeInstanceData& instance) const {
    RewardList rewards;
    for (const int index : instance.GetUnclaimedTierIndex())
        Append(rewards, GetClaimableRewardsForTier(instance, index));
    return rewards;
}

void ChallengeManager::TestForOptionalMultiplier(RewardTierData& tier) {
    // The caller has set the flag on the tier already; this only has the model saved.
    if (tier.ClaimedWithOptionalMultiplier) CurrentProfile().Challenge().NotifyChanges();
}

RewardList ChallengeManager::ClaimReward(ChallengePtr instance, int tierIndex) {
    // Worked out before the state changes, because the lookup gives an empty list for a tier that
    // can't be claimed.
    const RewardList rewards = GetClaimableRewardsForTier(*instance, tierIndex);
    CurrentProfile().Challenge().SetRewardState(*instance, tierIndex, RewardState::Claimed);
    OnChallengeUpdated.Raise(instance->ChallengeID, RewardState::Claimed);
    if (!HasUnclaimedRewards()) {
        AppManagers::InGameNotifications().RemoveNotification(
            ChallengeRewardNotification(instance->ChallengeID, tierIndex), UINotificationType::Generic);
    }
    // Listeners run before the rewards reach the wallet, so they see the old balance.
    OnChallengeRewardCollected.Raise(instance, tierIndex);
    AppManagers::Rewards().AddRewardsToWallet(rewards, RewardOrigin::DailyChallenge);
    return rewards;
}

// Tiers are paid one by one, so the fallbacks of a later tier take into account what an earlier
// one has just granted.
RewardList ChallengeManager::GetFreeClaimableRewards(const ChallengePtr& instance) {
    RewardList rewards;
    for (const int index : instance->GetUnclaimedTierIndex()) {
        if (instance->RewardTiers[index]->IsNonAdsUnclaimed()) Append(rewards, ClaimReward(instance, index));
    }
    return rewards;
}

RewardList ChallengeManager::ClaimAll(ChallengePtr instance) {
    ChallengeModel& model = CurrentProfile().Challenge();
    RewardList rewards;
    // The list holds its own pointers, which keep a round alive after the model drops it. A
    // missing related challenge comes back null and is skipped.
    for (const ChallengePtr& claimed : {instance, GetChallenge(instance->RelatedChallenge)}) {
        if (!claimed) continue;
        Append(rewards, GetFreeClaimableRewards(claimed));
        // A screen may still hold a round whose successor is in the model by now.
        if (!IsRunning(*claimed) && GetChallenge(claimed->ChallengeID) == claimed) {
            // Tiers that still wait for a video go with the round. Removal has to precede the
            // build below, since the next round is stored under the same id.
            model.RemoveChallenge(claimed->ChallengeID);
        }
    }
    if (BuildChallengeAndRelatedFromGameData(instance->ChallengeID)) {
        AppManagers::Characters().ForceRefreshAvailableCharacters();
        AppManagers::Boards().ForceRefreshAvailableBoards();
        ObserveRounds();
    }
    // Building leaves saving to its caller, so the new rounds are saved here.
    model.NotifyChanges();
    return rewards;
}

void ChallengeManager::SkipCooldown(RewardType itemType, std::string_view challengeId, const std::string& itemId,
                                    const PurchaseCallback& purchaseCallback) {
    const PurchaseEventData result = BuyOffCooldown(itemType, challengeId, itemId);
    if (purchaseCallback) purchaseCallback(result);
}

PurchaseEventData ChallengeManager::BuyOffCooldown(RewardType itemType, std::string_view challengeId,
                                                   const std::string& itemId) {
    const ChallengePtr instance = GetChallenge(challengeId);
    std::shared_ptr<Currency> price;
    if (instance && instance->Requirements && instance->Requirements->IsInCooldown(itemId)) {
        // Any type other than Character is priced as a board.
        price = itemType == RewardType::Character ? instance->Requirements->GetCharacterSkipCost(itemId)
                                                  : instance->Requirements->GetBoardSkipCost(itemId);
    }
    // No challenge, no requirements, an item that is not resting and an item without a skip price
    // all end here, before the wallet is touched.
    if (!price) return PurchaseEventData::BuildFailure(nullptr, PurchaseError::ProductNotFound);

    WalletModel& wallet = CurrentProfile().Wallet();
    if (!wallet.CanAfford(*price)) {
        return PurchaseEventData::BuildInsufficientFunds(nullptr, wallet.GetMissingCurrency(*price));
    }
    wallet.RemoveCurrency(*price);
    CurrentProfile().Challenge().RemoveCooldownItem(*instance, itemId);
    OnSkipCooldown.Raise(itemId, *price);
    return PurchaseEventData::BuildSuccess(nullptr);
}

}  // namespace Quarn::Corvane
