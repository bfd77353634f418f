/*
 * Holds the player's balances, loot box queues and owned products, and a separate small wallet for
 * the run in progress. Balance changes go through Credit or change the map directly, and
 * NotifyBalance then reports the new balance with the change and its origin. Loot boxes wait in
 * one queue per queue origin; Merge and Settle bring two such sets together in an order that does
 * not depend on how the boxes arrived. ApplyOnRunWallet moves the run's coins and keys into the
 * main wallet.
 */
#include "meta/economy/models/wallet_model.h"

#include <algorithm>

#include "app/app_core.h"
#include "foundation/math/math_utils.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {

WalletModel& ProfileModel::Wallet() const { return Get<WalletModel>(); }
WalletOnRunModel& ProfileModel::WalletOnRun() const { return Get<WalletOnRunModel>(); }

void ProfileModel::ApplyOnRunWallet() {
    // TransferTo leaves the run wallet as it was, so it must be cleared afterwards, or the next
    // call would credit the same coins and keys again.
    WalletOnRun().TransferTo(Wallet());
    WalletOnRun().Clear();
}

QUARN_DESCRIBE_VALUE(PendingLootboxItem) {
    QUARN_FIELD(LootboxID, SerializedAs("lootboxId"));
    QUARN_FIELD(Priority, SerializedAs("priority"));
    QUARN_FIELD(Origin, SerializedAs("origin"), EnumAsString());
    QUARN_FIELD(AnalyticsOrigin, SerializedAs("analyticsOrigin"), EnumAsString());
    QUARN_FIELD(Device, SerializedAs("device"));
    QUARN_FIELD(Number, SerializedAs("number"));
}

QUARN_DESCRIBE_VALUE(PendingLootboxes) {
    QUARN_FIELD(UnopenedLootBoxes, SerializedAs("unopenedLootboxes"));
    QUARN_FIELD(Seen, SerializedAs("seen"));
}

// Origins without a queue of their own share the Default one. Peeking, dequeuing and clearing map
// the origin the same way, so clearing for Run also empties the boxes of the other origins that
// share the queue.
RewardOrigin PendingLootboxes::GetOriginQueue(RewardOrigin origin) {
    const bool hasOwnQueue = origin == RewardOrigin::SeasonHunt || origin == RewardOrigin::GlyphyWeekend;
    return hasOwnQueue ? origin : RewardOrigin::Default;
}

void PendingLootboxes::AddPendingLootBox(std::string id, RewardOrigin origin, int priority, bool addToFrontOfQueue) {
    // The item is filed under the queue's origin, while the origin it really came from is kept as
    // AnalyticsOrigin.
    AddPendingLootBox({std::move(id), priority, GetOriginQueue(origin), origin}, addToFrontOfQueue);
}

void PendingLootboxes::AddPendingLootBox(PendingLootboxItem item, bool addToFrontOfQueue) {
    std::vector<PendingLootboxItem>& queue = UnopenedLootBoxes[item.Origin];
    queue.insert(addToFrontOfQueue ? queue.begin() : queue.end(), std::move(item));
    // Lower priority numbers come first, and the stable sort keeps equal ones in order of arrival:
    // adding 1 to a queue of 0, 1, 2 puts it after the existing 1. A box put at the front skips
    // the sort, so it is next whatever its priority.
    if (!addToFrontOfQueue) std::ranges::stable_sort(queue, {}, &PendingLootboxItem::Priority);
}

std::string PendingLootboxes::PeekNextPendingLootBox(RewardOrigin origin) const {
    const auto* queue = UnopenedLootBoxes.TryGet(GetOriginQueue(origin));
    return queue && !queue->empty() ? queue->front().LootboxID : std::string();
}

std::optional<PendingLootboxItem> PendingLootboxes::DequeueLootBox(RewardOrigin origin) {
    auto* queue = UnopenedLootBoxes.TryGet(GetOriginQueue(origin));
    if (!queue || queue->empty()) return std::nullopt;
    PendingLootboxItem item = std::move(queue->front());
    queue->erase(queue->begin());
    return item;
}

void PendingLootboxes::ClearQueue(RewardOrigin origin) {
    if (auto* queue = UnopenedLootBoxes.TryGet(GetOriginQueue(origin))) queue->clear();
}

// For each kind of box the result holds the larger of the two counts, not their sum: two here and
// three there give three, as long as the queue stays within `most`.
void PendingLootboxes::Merge(const PendingLootboxes& other, size_t most) {
    for (const auto& [origin, theirs] : other.UnopenedLootBoxes) {
        std::vector<PendingLootboxItem>& queue = UnopenedLootBoxes[origin];
        // Of boxes alike, each side holds those it was given and has not opened: the side with more of them holds
        // all that the other holds too.
        std::vector<bool> isMatched(queue.size());
        for (const PendingLootboxItem& box : theirs) {
            if (queue.size() >= most) break;
            bool isMatch = false;
            // The search stops at the boxes that were here before the merge. Boxes appended from
            // the other side are not matched, so two alike boxes from there are both added to an
            // empty queue.
            for (size_t index = 0; index < isMatched.size() && !isMatch; ++index) {
                isMatch = !isMatched[index] && queue[index].Kind() == box.Kind();
                if (isMatch) isMatched[index] = true;
            }
            if (!isMatch) queue.push_back(box);
        }
    }
    Settle(most);
}

void PendingLootboxes::Settle(size_t most) {
    for (auto queue = UnopenedLootBoxes.begin(); queue != UnopenedLootBoxes.end();) {
        std::vector<PendingLootboxItem>& boxes = queue->second;
        // Sorting comes before the cut, so which boxes are dropped depends on the boxes themselves
        // and not on their order of arrival. Device and number order boxes of the same kind.
        std::ranges::sort(boxes, [](const PendingLootboxItem& a, const PendingLootboxItem& b) {
            return std::tuple_cat(a.Kind(), std::tie(a.Device, a.Number)) <
                   std::tuple_cat(b.Kind(), std::tie(b.Device, b.Number));
        });
        if (boxes.size() > most) boxes.resize(most);
        // Empty queues are removed, including those that Merge created by looking up an origin.
        queue = boxes.empty() ? UnopenedLootBoxes.erase(queue) : std::next(queue);
    }
}

QUARN_DESCRIBE(WalletModel) {
    QUARN_FIELD(Currencies, SerializedAs("currencies"));
    QUARN_FIELD(LootboxQueue, SerializedAs("lootboxQueue"));
    QUARN_FIELD(CurrencyAllowedInRun, SerializedAs("currencyAllowedInRun"));
    QUARN_FIELD(LootBoxesOpened, SerializedAs("lootBoxesOpened"));
    QUARN_FIELD(OwnedOnlyBuyOnceProducts, SerializedAs("ownedOnlyBuyOnceProducts"));
    QUARN_FIELD(OwnTallies, SerializedAs("ownTallies"));
}

int WalletModel::GetCurrency(CurrencyType type) const {
    const ExpirableValue<int>* balance = Currencies.TryGet(type);
    return balance ? balance->Value : 0;
}

bool WalletModel::HasExpired(CurrencyType type) const {
    const ExpirableValue<int>* balance = Currencies.TryGet(type);
    return balance && balance->Value != 0 && balance->IsExpired(AppCore::Time().ClientUnixTime());
}

void WalletModel::Credit(CurrencyType type, int amount, int64_t expiration) {
    ExpirableValue<int>& balance = Currencies[type];
    balance.Value = MathUtils::SaturatedAdd(balance.Value, amount);
    balance.ExpirationValue = expiration;
    // Only a currency that can expire is switched to expiry by time; for the others the expiration
    // value stored above does not start one.
    if (Currency(type, amount).IsExpirable()) balance.ExpirationType = ExpirationType::Time;
}

void WalletModel::NotifyBalance(CurrencyType type, int change, RewardOrigin origin) {
    NotifyChanges();
    // A failing listener must not come between a payment and its grant.
    OnCurrencyUpdated.RaiseGuarded(Currency(type, GetCurrency(type)), change, origin);
}

void WalletModel::AddCurrency(CurrencyType type, int amount, RewardOrigin origin, int64_t expiration) {
    Credit(type, amount, expiration);
    NotifyBalance(type, amount, origin);
}

void WalletModel::SetCurrency(CurrencyType type, int value, int64_t expirationValue) {
    // Zeroing first makes the sum below come out as the value itself: going from 30 to 50 credits
    // 50 to 0, not to 30.
    Currencies[type].Value = 0;
    AddCurrency(type, value, RewardOrigin::Default, expirationValue);
}

void WalletModel::RemoveCurrency(CurrencyType type) {
    const int balance = GetCurrency(type);
    if (balance <= 0) return;
    // The entry goes together with its expiration, whereas taking an amount leaves the entry in
    // place, even at 0. The balance was read beforehand because the event needs it as the change.
    Currencies.erase(type);
    NotifyBalance(type, -balance, RewardOrigin::Default);
}

bool WalletModel::RemoveCurrency(CurrencyType type, int amount, RewardOrigin origin) {
    // Subtracting a negative amount would add to the balance. With a balance of 50, a request for
    // 60 changes nothing and one for 50 leaves 0.
    if (amount < 0 || GetCurrency(type) < amount) return false;
    Currencies[type].Value -= amount;
    NotifyBalance(type, -amount, origin);
    return true;
}

bool WalletModel::RemoveCurrency(const Currency& price, RewardOrigin origin) {
    return price.IsIAP() || RemoveCurrency(price.CurrencyType, price.Value, origin);
}

void WalletModel::MarkCurrencyAsAllowedInRun(CurrencyType boosterType) {
    CurrencyAllowedInRun[boosterType] = true;
    NotifyChanges();
}

bool WalletModel::OwnsProduct(std::string_view productId) const {
    return std::ranges::count(OwnedOnlyBuyOnceProducts, productId) > 0;
}

void WalletModel::AddOwnedProduct(std::string productId) {
    OwnedOnlyBuyOnceProducts.push_back(std::move(productId));
    NotifyChanges();
}

int WalletModel::GetLootBoxesOpened(std::string_view lootBoxId) const {
    const int* count = LootBoxesOpened.TryGet(lootBoxId);
    return count ? *count : 0;
}

void WalletModel::AddToOpenedLootBoxes(std::string_view lootBoxId) {
    ++LootBoxesOpened[lootBoxId];
    NotifyChanges();
}

void WalletModel::AddPendingLootBox(PendingLootboxItem item) {
    LootboxQueue.AddPendingLootBox(std::move(item), false);
    NotifyChanges();
}

void WalletModel::AddPendingLootBox(std::string lootBoxId, RewardOrigin origin, bool addToFrontOfQueue) {
    LootboxQueue.AddPendingLootBox(std::move(lootBoxId), origin, 0, addToFrontOfQueue);
    NotifyChanges();
}

std::optional<PendingLootboxItem> WalletModel::DequeueLootBox(RewardOrigin origin) {
    std::optional<PendingLootboxItem> item = LootboxQueue.DequeueLootBox(origin);
    NotifyChanges();
    return item;
}

void WalletModel::ClearLootBoxQueue(RewardOrigin origin) {
    LootboxQueue.ClearQueue(origin);
    NotifyChanges();
}

void WalletModel::TransferFrom(int coins, int keys, const PendingLootboxes& lootboxes) {
    // Credit is used directly so that no currency event is raised; one notification at the end
    // covers the whole transfer.
    Credit(CurrencyType::Coins, coins, 0);
    Credit(CurrencyType::Keys, keys, 0);
    for (const auto& [origin, queue] : lootboxes.UnopenedLootBoxes) {
        for (const PendingLootboxItem& item : queue) LootboxQueue.AddPendingLootBox(item, false);
    }
    NotifyChanges();
}

void WalletModel::Clear() {
    Currencies.clear();
    LootboxQueue.ClearAll();
    CurrencyAllowedInRun.clear();
    LootBoxesOpened.clear();
    OwnedOnlyBuyOnceProducts.clear();
}

QUARN_DESCRIBE(WalletOnRunModel) {
    QUARN_FIELD(Coins, SerializedAs("coins"));
    QUARN_FIELD(Keys, SerializedAs("keys"));
}

void WalletOnRunModel::SetCoins(int total) {
    // Setting the same total again, such as 120 over 120, causes no notification.
    if (std::exchange(Coins, total) != total) NotifyChanges();
}

void WalletOnRunModel::SetKeys(int total) {
    if (std::exchange(Keys, total) != total) NotifyChanges();
}

void WalletOnRunModel::Reset() {
    Coins = 0;
    Keys = 0;
    NotifyChanges();
}

void WalletOnRunModel::Clear() {
    if (Coins > 0 || Keys > 0) Reset();
}

void WalletOnRunModel::TransferTo(WalletModel& wallet) const {
    // An amount of 0 is skipped, so a run with coins but no keys raises no event for keys.
    if (Coins > 0) wallet.AddCurrency(CurrencyType::Coins, Coins, RewardOrigin::Run);
    if (Keys > 0) wallet.AddCurrency(CurrencyType::Keys, Keys, RewardOrigin::Run);
}

}  // namespace Quarn::Corvane
