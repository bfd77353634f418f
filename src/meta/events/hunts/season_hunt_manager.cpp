/*
 * Runs the season hunt: picks the season from the schedule, turns collected or bought tokens into
 * unlocked tiers, and pays out their rewards. One SeasonHunt is held as a view over the profile's
 * model; Refresh keeps it up to date, and ForceRefresh drops it and builds another when the
 * profile or the game data changes. Tokens go into the model first, then TryToUnlockRewards moves
 * the tier index on, and a later claim marks the status and fills the wallet. Methods that use the
 * hunt without a null check need Refresh or InitializeIfNotSet to have run.
 */
#include "meta/events/hunts/season_hunt_manager.h"

#include <algorithm>
#include <limits>
#include <ranges>

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "assets/current_season.h"
#include "content/data/game_data.h"
#include "content/data/product_data.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/profile_manager.h"
#include "runner/session/core_runner_manager.h"

namespace Quarn::Corvane {
namespace {

using InGameNotificationsHelper::SeasonHuntRewardNotification;

DateTime Now() { return AppCore::Time().ClientTime(); }
SeasonHuntModel& Model() { return CurrentProfile().SeasonHunt(); }

const std::vector<std::shared_ptr<SeasonHuntData>>& Seasons() {
    return GameDataManager::Instance().Hunts()->SeasonHunts;
}

std::shared_ptr<SeasonHuntConfigurationData> Configuration() {
    return GameDataManager::Instance().Hunts()->SeasonHuntConfiguration;
}

std::shared_ptr<SeasonHuntData> FindRunningSeason() {
    for (const auto& season : Seasons()) {
        if (AppManagers::Scheduler().GetTimeSlotStatus(season->TimeSlot).Happening) return season;
    }
    return nullptr;
}

}  // namespace

SeasonHuntManager& AppManagers::SeasonHunt() { return AppManager<SeasonHuntManager>(); }

std::shared_ptr<const SeasonHuntData> CurrentSeasonData() {
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    return hunt ? hunt->Data() : nullptr;
}

std::shared_ptr<const SeasonHuntData> LastActiveSeasonData() {
    return AppManagers::SeasonHunt().GetLastActiveSeasonHunt();
}

void SeasonHuntManager::Initialize() {
    // Each of these events can leave the hunt with an old model, tier index or season, so each one
    // rebuilds it.
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &SeasonHuntManager::ForceRefresh);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &SeasonHuntManager::ForceRefresh);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &SeasonHuntManager::ForceRefresh);
}

void SeasonHuntManager::InitializeIfNotSet() {
    if (_currentSeasonHunt) return;
    _currentSeasonHunt = std::make_shared<SeasonHunt>(Shared(&Model()));
    UpdateActiveSeasonData();
    OnSeasonHuntRefreshed.Raise();
}

void SeasonHuntManager::ForceRefresh() {
    // Emptying the pointer makes InitializeIfNotSet build anew. After a first build nothing is
    // marked below, so unlocks the player has not seen stay unseen.
    const bool hadHunt = std::exchange(_currentSeasonHunt, nullptr) != nullptr;
    Refresh();
    // Or the screen would play the old unlocks again.
    if (hadHunt) MarkUnlockedSeasonTierAsSeen(_currentSeasonHunt->CurrentTierIndex());
}

void SeasonHuntManager::Refresh() {
    InitializeIfNotSet();
    // This copy keeps the hunt alive while the events raised below run, even if a listener
    // replaces the member.
    const std::shared_ptr<SeasonHunt> hunt = _currentSeasonHunt;
    if (!hunt->Data()) return;

    // Either the season's time is over, or the stored progress belongs to another season. A hunt
    // that has already expired takes the next branch.
    const bool seasonChanged =
        !hunt->IsExpired() && (!SchedulerManager::IsHappening(hunt->TimeSlot()) || hunt->ShouldReset());
    if (seasonChanged) {
        SetNewActiveSeason();
    } else if (hunt->IsExpired()) {
        ClaimPastUnclaimedRewards(true);
    } else {
        TryToUnlockRewards();
    }
    _shouldSpawnTokens = !hunt->IsExpired() && ShouldSpawnTokens();
    // Kept in a variable so that the part is renewed even when the season changed, and done before
    // the hunt's refresh, whose time gates depend on the part.
    const bool dayChanged = RefreshCurrentSeasonPart();
    hunt->Refresh();
    if (seasonChanged || dayChanged) OnSeasonHuntRefreshed.Raise();
}

void SeasonHuntManager::UpdateActiveSeasonData() {
    SeasonHunt& hunt = *_currentSeasonHunt;
    // Overwrites the old season first; were it still set, GetLastActiveSeasonHunt below would just
    // hand it back.
    hunt._data = FindRunningSeason();
    hunt._isExpired = !hunt._data;
    if (hunt._data) {
        hunt._timeSlot = AppManagers::Scheduler().GetTimeSlotStatus(hunt._data->TimeSlot);
        AppManagers::Scheduler().ObserveTimeSlot(hunt._data->TimeSlot);
    } else {
        _logger.Warning("Cannot find a current season hunt! Searching for last active");
        hunt._data = GetLastActiveSeasonHunt();
    }
    // The stored progress may belong to an earlier season, so the tier count is taken from that
    // season, or is 0 if the data does not have it.
    const auto progressSeason = GetPastSeasonData(Model().CurrentTimeSlotId);
    hunt.BuildTiers(progressSeason ? progressSeason->TierCount() : 0);
    hunt.RefreshCurrentPart(Now());
    hunt.Refresh();
}

void SeasonHuntManager::SetNewActiveSeason() {
    // Has to come before ResetSeason gives the model the new season's id, because the old rewards
    // are found by the stored one. Consumables among them are forfeited.
    ClaimPastUnclaimedRewards(true);
    UpdateActiveSeasonData();
    if (_currentSeasonHunt->ShouldReset()) ResetSeason();
}

void SeasonHuntManager::ResetSeason() {
    Model().SetActiveSeasonHunt(_currentSeasonHunt->ID());
    // Opens at once the tiers at the start of the ladder that need 0 tokens and are not
    // time-gated. Marking them as seen comes after, when the index counts them.
    TryToUnlockRewards();
    MarkUnlockedSeasonTierAsSeen(_currentSeasonHunt->CurrentTierIndex());
}

bool SeasonHuntManager::RefreshCurrentSeasonPart() {
    if (_currentSeasonHunt->IsExpired() || !_currentSeasonHunt->IsCurrentPartExpired(Now())) return false;
    _currentSeasonHunt->RefreshCurrentPart(Now());
    return true;
}

std::optional<std::string> SeasonHuntManager::GetSeasonIdIfExists() const {
    return _currentSeasonHunt ? std::optional(_currentSeasonHunt->ID()) : std::nullopt;
}

bool SeasonHuntManager::IsWithinActiveSeason() const {
    return _currentSeasonHunt ? !_currentSeasonHunt->IsExpired() : FindRunningSeason() != nullptr;
}

// Takes the first that applies: the hunt's own season, null without game data, the running season,
// or the one whose latest occurrence ends last.
std::shared_ptr<SeasonHuntData> SeasonHuntManager::GetLastActiveSeasonHunt() const {
    if (_currentSeasonHunt && _currentSeasonHunt->Data()) return _currentSeasonHunt->Data();
    if (!GameDataManager::Instance().HasDataObject()) return nullptr;
    if (auto running = FindRunningSeason()) return running;

    std::shared_ptr<SeasonHuntData> last;
    DateTime lastEnd;
    for (const auto& season : Seasons()) {
        const DateTime end = AppManagers::Scheduler().GetLatestOccurrence(season->TimeSlot).EndTime;
        if (end <= lastEnd) continue;
        last = season;
        lastEnd = end;
    }
    return last;
}

std::shared_ptr<SeasonHuntData> SeasonHuntManager::GetPastSeasonData(std::string_view timeSlotId) const {
    for (const auto& season : Seasons()) {
        if (season->TimeSlot->ID == timeSlotId) return season;
    }
    return nullptr;
}

// Also writes: a claimed tier makes it call SetRewardClaimed on the model. Tokens are held back
// only in a season with a gift tier, and only until a first reward has been claimed.
bool SeasonHuntManager::ShouldSpawnTokens() {
    const auto& tiers = _currentSeasonHunt->Tiers();
    if (std::ranges::any_of(tiers, &SeasonHuntTier::IsMainRewardClaimed)) Model().SetRewardClaimed();
    return Model().HasClaimedFirstSeasonHuntReward || std::ranges::none_of(tiers, &SeasonHuntTier::IsGift);
}

bool SeasonHuntManager::AllowLootTableSeasonTokens() const {
    return GetNextUnlockableRewardData() && !_currentSeasonHunt->IsTokenSpawningThrottled();
}

void SeasonHuntManager::SeasonTokenPickedUp() {
    if (!GetNextUnlockableRewardData()) return;
    AddSeasonTokens(
        AppManagers::CoreRunner().ActiveModifiers().GetModifiedValue(ModifierSubType::SeasonToken, 1, true));
    // Reached only by the token that completes the hunt, since later pickups return at the top.
    if (_currentSeasonHunt->IsComplete()) SeasonHuntOutOfTokens.Raise();
}

void SeasonHuntManager::AddSeasonTokens(int count) {
    Model().AddTokens(count);
    TryToUnlockRewards();
}

std::shared_ptr<SeasonHuntRewardData> SeasonHuntManager::GetNextUnlockableRewardData() const {
    if (!_currentSeasonHunt || _currentSeasonHunt->IsExpired() || _currentSeasonHunt->IsComplete()) return nullptr;
    // Not null here: a running hunt that is not complete has its index inside the tiers.
    return _currentSeasonHunt->CurrentTier()->MainRewardData;
}

bool SeasonHuntManager::IsRewardTimeGated(const std::shared_ptr<SeasonHuntRewardData>& data) const {
    // A reward of day 2 opens two days after the start. The clock is read directly, so this does
    // not wait for the flags cached in the tiers.
    return !data || Now() < _currentSeasonHunt->TimeSlot().StartTime.AddDays(data->AvailableOnDay);
}

bool SeasonHuntManager::IsNextRewardTimeGated(const SeasonTierPtr& tier) const {
    const int index = tier ? tier->TierIndex : _currentSeasonHunt->CurrentTierIndex();
    const SeasonTierPtr next = _currentSeasonHunt->GetTierByIndex(index + 1);
    return next && next->IsTimeGated;
}

void SeasonHuntManager::TryToUnlockRewards() {
    // Each unlock moves the index on, so the loop ends. With targets 10, 30 and 60, 35 tokens
    // unlock two tiers and stop at the third; a time-gated tier stops it too, however many tokens
    // there are.
    while (const auto data = GetNextUnlockableRewardData()) {
        if (data->TokensRequired > _currentSeasonHunt->CurrentTokens() || IsRewardTimeGated(data)) return;
        UnlockNextReward(*data);
    }
}

void SeasonHuntManager::UnlockNextReward(const SeasonHuntRewardData& data) {
    SeasonHunt& hunt = *_currentSeasonHunt;
    // Held before the index moves, since CurrentTier would then return the next one.
    const SeasonTierPtr tier = hunt.CurrentTier();
    // A state without any status would read as both waiting and claimed.
    Model().AddReward(tier->TierIndex, SeasonRewardStatus::Unlocked, std::max<size_t>(data.TierRewards.size(), 1));
    Model().MarkRewardsAsUnlocked(Now());
    // Finds the state that was just added to the model; without this the tier would stay locked,
    // and the refresh below would not see it as claimable.
    tier->RefreshRewardState(Model());
    AppManagers::InGameNotifications().AddOrUpdateNotification(SeasonHuntRewardNotification(tier->TierIndex),
                                                               UINotificationType::Generic, {}, false);
    ++hunt._currentTierIndex;
    hunt.Refresh();
    _newSeasonHuntRewards = GetDisplayedTierRewards(tier->TierIndex);
    OnSeasonHuntRewardUnlocked.Raise(tier);
}

// Swaps each reward that is not available for the fallback at the same place, and drops it if
// there is none. isFallback matches the returned list, not the data: of A, B and C with a fallback
// only for A, and with A and C unavailable, the result is A's fallback and B, flagged true and
// false.
RewardList SeasonHuntManager::GetActualSeasonHuntRewards(const SeasonHuntRewardData& data,
                                                         std::vector<bool>& isFallback) const {
    RewardList rewards;
    isFallback.clear();
    for (size_t index = 0; index < data.TierRewards.size(); ++index) {
        const bool isAvailable = AppManagers::Rewards().IsRewardAvailable(*data.TierRewards[index]);
        if (!isAvailable && index >= data.FallbackRewards.size()) continue;
        rewards.push_back(isAvailable ? data.TierRewards[index] : data.FallbackRewards[index]);
        isFallback.push_back(!isAvailable);
    }
    return rewards;
}

RewardList SeasonHuntManager::GetDisplayedTierRewards(int tierIndex) const {
    const SeasonHuntTier& tier = *_currentSeasonHunt->Tiers().at(tierIndex);
    std::vector<bool> isFallback;
    return tier.IsMainRewardClaimed() ? tier.GetClaimedRewards()
                                      : GetActualSeasonHuntRewards(*tier.MainRewardData, isFallback);
}

RewardList SeasonHuntManager::ClaimTierRewards(SeasonTierPtr tier, bool skipConsumables) {
    // A screen may hold a tier from before a rebuild.
    const auto& tiers = _currentSeasonHunt->Tiers();
    if (!tier || tier->SeasonId != _currentSeasonHunt->ID() || tier->TierIndex >= std::ssize(tiers)) return {};
    tier = tiers[tier->TierIndex];
    if (!tier->IsUnlocked() || tier->IsMainRewardClaimed()) return {};

    RewardList granted = ClaimSeasonRewards(tier->TierIndex, *tier->MainRewardData, skipConsumables);
    OnSeasonHuntRewardClaimed.Raise(tier);
    return granted;
}

// Walks the season that the stored progress names, which need not be the hunt's, and raises no
// claim event.
RewardList SeasonHuntManager::ClaimPastUnclaimedRewards(bool skipConsumables) {
    RewardList granted;
    const auto season = GetPastSeasonData(Model().CurrentTimeSlotId);
    if (!season) return granted;
    int tierIndex = 0;
    for (const auto& part : season->SeasonParts) {
        for (const auto& definition : part->Rewards) {
            if (tierIndex < Model().RewardCount() && Model().Rewards[tierIndex]->IsUnlocked()) {
                std::ranges::copy(ClaimSeasonRewards(tierIndex, *definition, skipConsumables),
                                  std::back_inserter(granted));
            }
            // Counts each definition, claimed or not, in the order BuildTiers uses, since this
            // number is the key to the stored reward.
            ++tierIndex;
        }
    }
    return granted;
}

// Marks the tier as claimed before paying, then refreshes the hunt so that the next waiting tier
// becomes claimable. Whether the tier may be claimed at all is left to the callers.
RewardList SeasonHuntManager::ClaimSeasonRewards(int tierIndex, const SeasonHuntRewardData& data,
                                                 bool skipConsumables) {
    std::vector<bool> isFallback;
    const RewardList rewards = GetActualSeasonHuntRewards(data, isFallback);
    const bool endsWithFallback = !isFallback.empty() && isFallback.back();
    Model().ModifyReward(tierIndex,
                         endsWithFallback ? SeasonRewardStatus::ClaimedAsFallback : SeasonRewardStatus::Claimed);
    AppManagers::InGameNotifications().RemoveNotification(SeasonHuntRewardNotification(tierIndex),
                                                          UINotificationType::Generic);
    _currentSeasonHunt->Refresh();

    RewardList granted;
    for (const RewardPtr& reward : rewards) {
        if (skipConsumables && reward->IsConsumable()) continue;
        // The origin is written on a clone, because the reward itself belongs to the shared game
        // data.
        granted.push_back(reward->Clone());
        granted.back()->RewardOrigin = RewardOrigin::SeasonHunt;
    }
    // Two consumables that are both skipped leave granted empty, and the claim ends without
    // touching the wallet. A tier with no rewards to give does not count as forfeited and goes on
    // to the flags below.
    const bool allForfeited = granted.empty() && !rewards.empty();
    if (allForfeited) return granted;

    AppManagers::Rewards().AddRewardsToWallet(granted, RewardOrigin::SeasonHunt);
    _shouldSpawnTokens = true;
    Model().SetRewardClaimed();
    if (!_currentSeasonHunt->HasUnclaimedReward()) Model().MarkAllRewardsAsClaimed();
    return granted;
}

Currency SeasonHuntManager::GetSkipTierPrice() const {
    Currency price = *Configuration()->SkipPricePerToken;
    // Multiplied in 64 bits and held to the range of int: 5 per token with 12 missing gives 60,
    // tokens beyond the target give 0, and 2,000,000 for each of 2,000 tokens gives 2,147,483,647.
    const int64_t total = int64_t{price.Value} * _currentSeasonHunt->MissingTokens();
    price.Value = static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max()));
    return price;
}

void SeasonHuntManager::SkipCurrentTier(const PurchaseCallback& purchaseCallback) {
    const PurchaseEventData result = BuyMissingTokens();
    if (purchaseCallback) purchaseCallback(result);
}

PurchaseEventData SeasonHuntManager::BuyMissingTokens() {
    // Nothing may be missing although the tier is still locked, as with 35 tokens for a target of
    // 30 that opens tomorrow. There is then nothing to sell.
    if (!GetNextUnlockableRewardData() || _currentSeasonHunt->MissingTokens() <= 0) {
        return PurchaseEventData::BuildFailure(nullptr, PurchaseError::ProductNotFound);
    }
    const Currency price = GetSkipTierPrice();
    WalletModel& wallet = CurrentProfile().Wallet();
    if (!wallet.CanAfford(price))
        return PurchaseEventData::BuildInsufficientFunds(nullptr, wallet.GetMissingCurrency(price));

    // Adding the tokens may unlock this tier and move CurrentTier on, so the tier paid for is kept
    // for the event.
    const SeasonTierPtr tier = _currentSeasonHunt->CurrentTier();
    wallet.RemoveCurrency(price);
    AddSeasonTokens(_currentSeasonHunt->MissingTokens());
    OnCurrentTierSkipped.Raise(tier, price);
    return PurchaseEventData::BuildSuccess(nullptr);
}

void SeasonHuntManager::TakeProgressSnapshot() {
    // There is data only if there is a hunt, so this check also guards the dereference. Without a
    // season the old snapshot stays.
    if (CurrentSeasonData()) _lastSnapshot = std::make_shared<SeasonHuntProgressSnapshot>(*_currentSeasonHunt);
}

void SeasonHuntManager::MarkUnlockedSeasonTierAsSeen(int tierIndex) { Model().SetLastUnlockedTierSeen(tierIndex); }

int SeasonHuntManager::GetLastUnlockedSeasonTierSeen() const { return Model().LastUnlockedTierSeen; }

bool SeasonHuntManager::ShouldShowNewSeasonHuntPopup() const {
    return !Model().ShownNewSeasonPopup && IsWithinActiveSeason();
}

void SeasonHuntManager::NewSeasonHuntPopupShown() { Model().SetNewSeasonPopupShown(); }

void SeasonHuntManager::ExchangeEventCoins() {
    WalletModel& wallet = CurrentProfile().Wallet();
    const int eventCoins = wallet.GetCurrency(CurrencyType::EventCoins);
    if (eventCoins == 0) return;
    wallet.AddCurrency(CurrencyType::Coins, Configuration()->EventCoinsToCoins->Convert(eventCoins),
                       RewardOrigin::CurrencyExchange);
    wallet.RemoveCurrency(CurrencyType::EventCoins);
}

int64_t SeasonHuntManager::GetEventCoinsExpirationValue() const {
    if (!_currentSeasonHunt || _currentSeasonHunt->IsExpired()) return 0;
    return SchedulerManager::GetExpirationFromDuration(0, ModifierExpirationStrategy::CurrentSeason);
}

RewardPtr SeasonHuntManager::FindSeasonHuntItemReward(const IItemSkinIdentifier& identifier) const {
    if (const auto* outfit = dynamic_cast<const CharacterOutfitIdentifier*>(&identifier))
        return FindSeasonHuntCharacterReward(*outfit);
    const auto* upgrade = dynamic_cast<const BoardUpgradeIdentifier*>(&identifier);
    return upgrade ? FindSeasonHuntBoardReward(*upgrade) : nullptr;
}

RewardPtr SeasonHuntManager::FindSeasonHuntCharacterReward(const CharacterOutfitIdentifier& characterOutfit) const {
    // The kind is checked first, so the id is read only from a reward of that kind.
    return FindReward([&](const RewardItemData& reward) {
        return reward.IsCharacter() && reward.GetCharacterOutfitId() == characterOutfit;
    });
}

RewardPtr SeasonHuntManager::FindSeasonHuntBoardReward(const BoardUpgradeIdentifier& boardUpgrade) const {
    return FindReward(
        [&](const RewardItemData& reward) { return reward.IsBoard() && reward.GetBoardUpgradeId() == boardUpgrade; });
}

RewardPtr SeasonHuntManager::FindReward(const std::function<bool(const RewardItemData&)>& matches) const {
    if (!_currentSeasonHunt) return nullptr;
    // Searched from the top, so an outfit in tiers 2 and 7 is found in tier 7. Fallback rewards
    // are not looked at.
    for (const SeasonTierPtr& tier : _currentSeasonHunt->Tiers() | std::views::reverse) {
        for (const RewardPtr& reward : tier->MainRewardData->TierRewards) {
            if (matches(*reward)) return reward;
        }
    }
    return nullptr;
}

}  // namespace Quarn::Corvane
