#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/app_managers.h"
#include "content/data/loot_data.h"
#include "content/data/reward_data.h"
#include "foundation/events/event_channel.h"
#include "meta/economy/economy_types.h"
#include "meta/economy/models/pending_lootboxes.h"

namespace Quarn::Corvane {

class QuarnRandom;
struct ProductModifier;

struct BoxOpenedEventData {
    std::string Id;
    RewardOrigin Origin = {};
};

/// Raised by the screen that shows an opened box.
class BoxOpenedEventChannel : public EventChannelOf<BoxOpenedEventData> {
    QUARN_OBJECT(BoxOpenedEventChannel, EventChannelOf<BoxOpenedEventData>)
};

/// The one place where a reward item becomes a change of the profile, and where loot tables are rolled.
class RewardsManager : public Tracked {
public:
    using LootEntry = std::shared_ptr<LootTableEntryData>;

    static constexpr const char* MiniMysteryBoxId = "mini_mystery_box";
    static constexpr const char* MysteryBoxId = "mystery_box";
    static constexpr const char* SuperMysteryBoxId = "super_mystery_box";
    static constexpr int MiniMysteryBoxPriority = 2;
    static constexpr int MysteryBoxPriority = 1;
    static constexpr int SuperMysteryBoxPriority = 0;
    static constexpr int JackpotThreshold = 100000;  ///< Coins.
    /// The box index of a roll without a box, which matches no override.
    static constexpr int NoLootBox = -1;

    /// Grants a reward of any type; null does nothing, and one of a value below 1 is refused and logged. A loot box is
    /// opened next, unless it is forced or its origin sends it to the back of the queue. `Multiplier` is never applied.
    /// Says whether it was given.
    bool AddRewardToWallet(const RewardPtr& reward, RewardOrigin origin, bool forceQueue = false);
    void AddRewardsToWallet(const RewardList& rewards, RewardOrigin origin);
    void AddReward(const RewardPtr& reward, RewardOrigin origin) { AddRewardToWallet(reward, origin); }
    /// The reward for connecting a social account, given and shown once.
    void GiveSocialProviderRewards(std::string_view providerId);

    /// A reward's value is its quantity: one below 1 would take from the player, or mean nothing.
    static bool IsGrantable(const RewardItemData& reward) { return reward.Value >= 1; }
    /// Whether the game data holds what the reward names: a server, or game data of another version, may name a box,
    /// a currency, a runner, a board, an upgrade or a power-up that this game lacks.
    static bool NamesSomethingOfTheGame(const RewardItemData& reward);
    /// Of rewards from outside the game (a server's answer), those that can be granted, so that what is shown is what
    /// is given: one that names nothing this game can give is refused too. Null ones are dropped, and each refused one
    /// is logged.
    static RewardList KeepGrantable(const RewardList& rewards, RewardOrigin origin);

    static bool ShouldQueueLootboxFrom(RewardOrigin origin);
    static bool IsExpirableCurrency(CurrencyType type) { return type == CurrencyType::EventCoins; }
    /// Both in the client's unix milliseconds; the first is 0 for a currency that does not expire.
    int64_t GetCurrencyExpiration(CurrencyType type) const;
    int64_t GetProductExpiration(const ProductModifier& modifier) const;
    ProductList GetPurchasablePowerupUpgrades() const;

    /// Whether the reward would still mean something to this player.
    bool IsRewardAvailable(const RewardItemData& reward) const;
    /// Of each pair the reward if that is available, else its fallback if it has one.
    RewardList ResolveFallbacks(const std::vector<std::shared_ptr<RewardWithFallback>>& rewards) const;
    /// For a token: whether any outfit that costs it is unowned, whatever the wallet holds.
    bool CanReceiveCurrency(CurrencyType type) const;
    /// Whether the wallet holds fewer than all those outfits cost.
    bool HasTokensToReceive(CurrencyType tokenType) const;
    bool HasTokensToReceive(std::string_view tokenId) const {
        return HasTokensToReceive(Currency::ToCurrency(tokenId));
    }
    std::vector<WeightedToken> GetAvailableTokens() const;

    /// The next box's id; empty when there is none.
    std::string PeekNextLootBoxInQueue(RewardOrigin lootboxOrigin) const;
    /// Does nothing when the queue is empty.
    void OpenQueuedLootbox(RewardOrigin lootboxOrigin,
                           const std::function<void(const PendingLootboxItem&, const RewardList&)>& onDone = {});
    /// Rolls and grants. The list has one reward, or none when the roll failed.
    void OpenLootBox(const std::string& lootboxId, const std::function<void(const RewardList&)>& onDone = {});

    // These roll without granting. They give null when nothing in the table is of use to the player.

    RewardPtr GetRewardItemFromLootTable(const LootTableData& lootTable, int lootBoxIndex = NoLootBox) const;
    RewardPtr GetSeededRewardItemFromLootTable(const LootTableData& lootTable, QuarnRandom& random,
                                               int lootBoxIndex = NoLootBox) const;
    LootEntry GetRewardFromLootTable(int lootBoxIndex, const LootTableData& lootTable, QuarnRandom& random) const;
    LootEntry GetFallbackRewardFromLootTable(const LootTableData& lootTable, QuarnRandom& random,
                                             int fallbackIndex = 0) const;
    RewardPtr GetRewardFromEntry(const LootTableEntryData& entry) const;
    RewardPtr GetSeededRewardFromEntry(const LootTableEntryData& entry, QuarnRandom& random) const;
    /// Whether a roll may give this entry to this player.
    bool IsValid(const LootEntry& entry) const;

    Event<> MysteryBoxOpened;
    Event<> SuperMysteryBoxOpened;
    Event<> JackpotAquired;
    /// After the grant of a character or a board.
    Event<> OnNonConsumableAdded;

private:
    LootEntry Reroll(const LootTableData& lootTable, QuarnRandom& random) const;
    void RaiseBoxEvents(std::string_view lootboxId, const RewardList& rewards);
};

}  // namespace Quarn::Corvane
