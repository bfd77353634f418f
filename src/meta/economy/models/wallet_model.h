#pragma once

#include "meta/economy/currency.h"
#include "meta/economy/models/pending_lootboxes.h"
#include "profile/expirable_value.h"
#include "profile/model_base.h"
#include "profile/models/cloud_sync_model.h"

namespace Quarn::Corvane {

/// The player's currencies, unopened loot boxes and buy-once products.
class WalletModel : public ModelBase {
    QUARN_RECORD(WalletModel, ModelBase)

    std::string_view Identifier() const override { return "wallet"; }
    std::string_view FileName() const override { return "wallet.json"; }

    int GetCurrency(CurrencyType type) const;
    bool HasCurrency(CurrencyType type) const { return GetCurrency(type) > 0; }
    /// Always true for a price in real money.
    bool CanAfford(const Currency& price) const { return price.IsIAP() || CanAfford(price.CurrencyType, price.Value); }
    bool CanAfford(CurrencyType type, int amount) const { return GetCurrency(type) >= amount; }
    /// Its value is 0 or less when the price can be paid.
    Currency GetMissingCurrency(const Currency& price) const {
        return GetMissingCurrency(price.CurrencyType, price.Value);
    }
    Currency GetMissingCurrency(CurrencyType type, int amount) const { return {type, amount - GetCurrency(type)}; }
    /// False for an empty balance.
    bool HasExpired(CurrencyType type) const;

    /// `expiration` is in unix milliseconds, and applies to the whole balance of a currency that expires. The balance
    /// stays at the limits of int.
    void AddCurrency(CurrencyType type, int amount, RewardOrigin origin, int64_t expiration = 0);
    void SetCurrency(CurrencyType type, int value, int64_t expirationValue = 0);
    /// Removes all of it.
    void RemoveCurrency(CurrencyType type);
    /// Takes the whole amount, or nothing when the balance is short of it or the amount is negative; says which.
    bool RemoveCurrency(CurrencyType type, int amount, RewardOrigin origin = RewardOrigin::Default);
    /// A price in real money is not the wallet's to take: true, and nothing changes.
    bool RemoveCurrency(const Currency& price, RewardOrigin origin = RewardOrigin::Default);
    /// A booster that has been used once is offered in runs even when the player has none left.
    void MarkCurrencyAsAllowedInRun(CurrencyType boosterType);

    bool OwnsProduct(std::string_view productId) const;
    void AddOwnedProduct(std::string productId);

    int GetLootBoxesOpened(std::string_view lootBoxId) const;
    void AddToOpenedLootBoxes(std::string_view lootBoxId);
    void AddPendingLootBox(PendingLootboxItem item);
    void AddPendingLootBox(std::string lootBoxId, RewardOrigin origin, bool addToFrontOfQueue);
    /// The next box's id; empty when there is none.
    std::string PeekNextPendingLootBox(RewardOrigin origin) const {
        return LootboxQueue.PeekNextPendingLootBox(origin);
    }
    std::optional<PendingLootboxItem> DequeueLootBox(RewardOrigin origin);
    void ClearLootBoxQueue(RewardOrigin origin);

    /// Takes in what a finished run earned, without raising `OnCurrencyUpdated`.
    void TransferFrom(int coins, int keys, const PendingLootboxes& lootboxes);
    /// Empties everything without telling anyone.
    void Clear();

    /// The new balance, the signed change, and why.
    Event<Currency, int, RewardOrigin> OnCurrencyUpdated;

    OrderedMap<CurrencyType, ExpirableValue<int>> Currencies;
    PendingLootboxes LootboxQueue;
    OrderedMap<CurrencyType, bool> CurrencyAllowedInRun;
    OrderedMap<std::string, int> LootBoxesOpened;
    std::vector<std::string> OwnedOnlyBuyOnceProducts;
    /// This device's part of the record of the counts above (`SharedCounts`).
    OwnTallyRecord OwnTallies;

private:
    void Credit(CurrencyType type, int amount, int64_t expiration);
    void NotifyBalance(CurrencyType type, int change, RewardOrigin origin);
};

/// The coins and keys of a paused run, so that closing the game then does not lose them.
class WalletOnRunModel : public ModelBase {
    QUARN_RECORD(WalletOnRunModel, ModelBase)

    std::string_view Identifier() const override { return "walletOnRun"; }
    std::string_view FileName() const override { return "wallet_on_run.json"; }

    void SetCoins(int total);
    void SetKeys(int total);
    void Reset();
    /// Like `Reset`, but an empty one is not saved again.
    void Clear();
    void TransferTo(WalletModel& wallet) const;

    int Coins = 0;
    int Keys = 0;
};

}  // namespace Quarn::Corvane
