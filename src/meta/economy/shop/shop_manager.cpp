/*
 * Decides what can be sold, what already counts as owned, and what a purchase gives.
 * `TryPurchaseProduct` checks a product, takes payment from the wallet or through `IAPManager`,
 * and reports one result. Both ways of paying meet in `ProcessPurchasedProduct`, which adds the
 * rewards, marks gifts as collected, counts the purchase and raises the events. The ownership
 * queries read the same profile models that this step writes, which is why a finished purchase
 * shows as owned the next time it is asked about. Product lookups, the free loot box timer and the
 * weekly and social gifts rest on the same data.
 */
#include "meta/economy/shop/shop_manager.h"

#include <algorithm>

#include "analytics/attribution/user_attribution.h"
#include "analytics/crashlytics.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "content/data/shop_data.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/progression_link.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/iap_manager.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

std::shared_ptr<FreeStuffData> FreeStuff() { return GameDataManager::Instance().Shop()->FreeStuff; }

// Works on a copy with null entries removed, so callers may dereference every product. An unknown
// group gives an empty list.
ProductList ProductsOfGroup(std::string_view groupId) {
    const auto group = GameDataManager::Instance().Shop()->GetProductGroup(groupId);
    ProductList products = group ? group->Products : ProductList();
    std::erase(products, nullptr);
    return products;
}

// A free product needs a cost object too, since later steps dereference it without asking. An
// empty item list passes.
bool CanBeSold(const ProductData& product) {
    return product.Cost && std::ranges::all_of(product.Items, [](const RewardPtr& item) {
               return item && RewardsManager::NamesSomethingOfTheGame(*item);
           });
}

// The free case is tested first, so `Cost` is read only for products that are not free.
RewardOrigin OriginOfPurchase(const ProductData& product) {
    if (product.IsFree()) return RewardOrigin::FreeUnlock;
    if (product.Cost->IsToken()) return RewardOrigin::TokenUnlock;
    return product.Cost->IsIAP() ? RewardOrigin::RealCurrencyPurchase : RewardOrigin::IngameCurrencyPurchase;
}

}  // namespace

ShopManager& AppManagers::Shop() { return AppManager<ShopManager>(); }

void ShopManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &ShopManager::CleanupResolvedPromotions);
    AppManagers::IAP().Initialize();
}

// The checks run from cheapest to final: null, unsellable, already owned, then payment. `result`
// starts as a failure, so a branch that only logs still reports one, and the callback is called at
// the single exit for all of them.
Task<> ShopManager::TryPurchaseProduct(ProductPtr product, PurchaseCallback purchaseCallback) {
    PurchaseEventData result = PurchaseEventData::BuildFailure(product, PurchaseError::ProductNotFound);
    if (!product) {
        FirebaseCrashlyticsWrapper::LogException(
            CorvaneException("Attempted to purchase an unexpectedly null product"));
        co_await NextFrame();
    } else if (!CanBeSold(*product)) {
        _logger.ErrorFormat("Product {} has no price or names an unknown item.", product->Id);
    } else if (IsProductOwned(*product)) {
        result = PurchaseEventData::BuildAlreadyPurchased(product);
        // Puts the answer off to the next frame, so this refusal does not reach the caller in the
        // middle of its own call.
        co_await NextFrame();
    } else if (product->Cost->IsIAP()) {
        result = co_await AppManagers::IAP().Purchase(product);
    } else {
        result = PurchaseWithCurrency(product);
        // Only for game currency. `IAPManager::Grant` has already processed a paid store product,
        // and doing it again here would give the rewards twice.
        if (result.Status == PurchaseStatus::Success) ProcessPurchasedProduct(product);
    }
    if (purchaseCallback) purchaseCallback(result);
}

PurchaseEventData ShopManager::PurchaseWithCurrency(const ProductPtr& product) {
    WalletModel& wallet = CurrentProfile().Wallet();
    const Currency& cost = *product->Cost;
    if (!wallet.CanAfford(cost))
        return PurchaseEventData::BuildInsufficientFunds(product, wallet.GetMissingCurrency(cost));
    // A price of type `None` takes nothing from the wallet. For the others the removal can still
    // fail after the first test, and then nothing is granted.
    if (cost.CurrencyType != CurrencyType::None && !wallet.RemoveCurrency(cost))
        return PurchaseEventData::BuildInsufficientFunds(product, wallet.GetMissingCurrency(cost));
    return PurchaseEventData::BuildSuccess(product);
}

// Expects the payment to be settled and `Cost` to be set. Also reached from `IAPManager` for
// payments that arrive late, with no screen waiting for them.
void ShopManager::ProcessPurchasedProduct(const ProductPtr& product) {
    const Currency& cost = *product->Cost;
    if (cost.IsIAP()) CountStorePurchase();
    AddProductToProfile(*product, OriginOfPurchase(*product));
    // What marks a free gift as collected is given with it, and not before: a purchase that never started leaves
    // the gift on offer, and no screen need be there when it ends.
    if (product->Id == FreeTokeBoxProductId || product->Id == TokenBoxProductId) SetFreeTokenBoxClaimed();
    if (product->Id == WeeklyGiftProductId) CollectWeeklyFacebookGift();
    // The check keeps an id from being recorded twice, and with it the all-claimed event from
    // being raised again.
    if (std::ranges::count(SocialMediaRewards, product->Id) > 0 && !IsSocialMediaRewardClaimed(product->Id))
        SetSocialMediaRewardClaimed(product->Id);
    if (!cost.IsIAP() && !cost.IsAdCost()) {
        // The price has already been deducted, so the balance sent along is the one after the
        // purchase.
        ProductAcquiredWithCurrency.RaiseGuarded({product, CurrentProfile().Wallet().GetCurrency(cost.CurrencyType)});
    }
    // Counted before the event below, so its listeners already see a purchase cap that this
    // purchase has used up.
    CountPromotionPurchase(*product);
    PurchaseComplete.RaiseGuarded(product);
}

void ShopManager::CountStorePurchase() {
    AppManagers::Characters().TryGetSpecialCharacter(SpecialCharacterType::FirstIAP, RewardOrigin::FreeUnlock);
    UserStatsModel& stats = CurrentProfile().Stats();
    // Has to be tested before the count goes up, or the first purchase would never be recognised.
    if (stats.TotalIAPs == 0) UserAttributionManager::Instance().TrackFirstTimePurchase();
    stats.AddTotalIAPs();
}

void ShopManager::AddProductToProfile(const ProductData& product, RewardOrigin origin) {
    if (product.CanOnlyBeBoughtOnce) {
        WalletModel& wallet = CurrentProfile().Wallet();
        if (wallet.OwnsProduct(product.Id)) {
            // Leaves without giving the items, so a product sold only once cannot pay out a second
            // time.
            return EngineLog::Error("", "Trying to buy product {}, which is already owned", product.Id);
        }
        wallet.AddOwnedProduct(product.Id);
    }
    AppManagers::Rewards().AddRewardsToWallet(product.Items, origin);
}

// The two gifts come first because their state lies in the shop model and not in their items.
// After that, a once-only product is judged by its id, and the rest by their contents. A product
// with a non-consumable is owned only if every item is, so one missing item keeps it on sale.
bool ShopManager::IsProductOwned(const ProductData& product) const {
    if (product.Id == FreeTokeBoxProductId) return HasCollectedFreeTokenBox();
    if (product.Id == WeeklyGiftProductId) return !IsFacebookWeeklyGiftAvailable();
    if (product.CanOnlyBeBoughtOnce) return CurrentProfile().Wallet().OwnsProduct(product.Id);
    if (!product.ContainsNonConsumable()) return IsConsumableOwned(product);
    return std::ranges::all_of(product.Items, [this](const RewardPtr& item) { return IsProductItemOwned(*item); });
}

bool ShopManager::IsConsumableOwned(const ProductData& product) const {
    if (const PromotionPtr promotion = GetPromotionOf(product)) {
        const int cap = promotion->PromotionData->GetPurchaseCapForProduct(product);
        // With a cap of 3, two purchases leave the product on sale and the third makes it count as
        // owned. A cap of 0 sets no limit.
        if (cap > 0 && CurrentProfile().Shop().GetPurchaseCount(promotion->ID, product) >= cap) return true;
    }
    const RewardPtr mainItem = product.GetMainItem();
    // The main item decides whether the product can run out at all. Ordinary coins cannot, so a
    // coin pack stays on sale.
    if (!mainItem || !IsLimitedConsumable(*mainItem)) return false;
    return std::ranges::all_of(product.Items, [this](const RewardPtr& item) { return IsProductItemOwned(*item); });
}

// Not the opposite of `IsProductOwned`, as it leaves ordinary consumables out. A bundle of an
// owned character and coins gives false here, although its coins are never owned.
bool ShopManager::HasNotOwnedItems(const ProductData& product) const {
    if (product.CanOnlyBeBoughtOnce && CurrentProfile().Wallet().OwnsProduct(product.Id)) return false;
    bool hasOwnableItems = false;
    for (const RewardPtr& item : product.Items) {
        if (item->IsConsumable() && !IsLimitedConsumable(*item)) continue;
        if (!IsProductItemOwned(*item)) return true;
        hasOwnableItems = true;
    }
    // Reached when nothing missing was found. A product with only ordinary consumables has nothing
    // that could be owned, so it counts as worth offering.
    return !hasOwnableItems;
}

bool ShopManager::IsProductItemOwned(const RewardItemData& item) const {
    const ProfileModel& profile = CurrentProfile();
    switch (item.Type) {
        case RewardType::Currency:
            return IsCurrencyOwned(item.GetCurrencyType());
        case RewardType::Character:
            // What is only borrowed can still be bought.
            return AppManagers::Characters().IsOwnedForGood(item.GetCharacterOutfitId());
        case RewardType::Hoverboard:
            return profile.Boards().HasBoardUpgrade(item.GetBoardUpgradeId());
        case RewardType::Upgrade:
            return profile.Upgrades().HasModifierFor(item.ID);
        case RewardType::Powerup:
            // An item's value is the level it grants: at level 3, an item of value 3 is owned and
            // one of value 4 is not.
            return profile.Upgrades().GetPowerupLevel(item.ID) >= item.Value;
        case RewardType::SeasonHuntToken: {
            // Hunt tokens are of use only in a running, incomplete season. Outside one they count
            // as owned, which takes them off sale.
            const ProgressionLink::Season season = ProgressionLink::Current().GetSeason();
            return !season.isRunning || season.isComplete;
        }
        default:
            // Other types have no lasting state to compare with, so they can be bought again and
            // again.
            return false;
    }
}

bool ShopManager::IsLimitedConsumable(const RewardItemData& item) {
    const CurrencyType type = item.GetCurrencyType();
    return item.Type == RewardType::SeasonHuntToken || Currency::IsTokenType(type) || type == CurrencyType::EventCoins;
}

bool ShopManager::IsCurrencyOwned(CurrencyType currencyType) const {
    // A token type counts as owned once there are no more of its tokens to receive, however many
    // the wallet holds.
    if (Currency::IsTokenType(currencyType)) return !AppManagers::Rewards().HasTokensToReceive(currencyType);
    // Event coins count as owned while no season is running; every other currency is never owned.
    return currencyType == CurrencyType::EventCoins && !ProgressionLink::Current().GetSeason().isRunning;
}

// Matches in two ways: the product is the one that a skin names as its own, or it is a bundle with
// one of the item's skins inside.
ProductList ShopManager::GetProductsWithItemInGroup(const SkinnableItemData& itemData, std::string_view groupId) const {
    ProductList found;
    for (const ProductPtr& product : ProductsOfGroup(groupId)) {
        for (int skin = 0; skin < itemData.SkinCount(); ++skin) {
            if (itemData.GetSkinData(skin)->SkinProductId() == product->Id) found.push_back(product);
        }
        if (product->ProductType != ProductType::Bundle) continue;
        for (const RewardPtr& item : product->Items) {
            if (item->Type == itemData.ItemType() && itemData.ContainsSkinWithId(item->ID)) found.push_back(product);
        }
    }
    return found;
}

// Looks into the items of every product, bundle or not, and compares the item and skin parts of
// each id.
ProductList ShopManager::GetProductsWithItemInGroup(const SkinnableItemData& itemData, std::string_view skinId,
                                                    std::string_view groupId) const {
    // Whatever sells a skin of an item also brings the item itself.
    const bool isDefault = itemData.SkinCount() > 0 && itemData.GetSkinData(0)->SkinId() == skinId;
    ProductList found;
    for (const ProductPtr& product : ProductsOfGroup(groupId)) {
        for (const RewardPtr& item : product->Items) {
            const ItemSkinIdentifier id = ItemSkinIdentifier::FromId(item->ID);
            const bool isOfItem = item->Type == itemData.ItemType() && id.ItemId() == itemData.ItemId();
            if (isOfItem && (isDefault || id.SkinId() == skinId)) found.push_back(product);
        }
    }
    return found;
}

// Follows the order of the group, so the first pack not owned is the next one; null once all are
// owned.
ProductPtr ShopManager::GetNextValuePackProduct() const {
    for (const ProductPtr& product : ProductsOfGroup(GameDataManager::Instance().Shop()->ValuePacksGroupId)) {
        if (!CurrentProfile().Wallet().OwnsProduct(product->Id)) return product;
    }
    return nullptr;
}

ProductPtr ShopManager::GetCoinDoublerProduct() const {
    return GameDataManager::Instance().Products()->GetProduct(DoubleCoinsProductId);
}

void ShopManager::HandleCollectFreeLootBox() {
    CurrentProfile().Shop().UpdateLastCollectedFreeLootboxTime(AppCore::Time().ClientTime());
}

void ShopManager::HandleCollectFreeAdLootBox() { CurrentProfile().Shop().CollectAdLootBox(); }

int ShopManager::GetTimeToNextFreeLootBox() const {
    const TimeSpan elapsed = AppCore::Time().ClientTime() - CurrentProfile().Shop().LastCollectedFreeLootboxTime;
    // Seconds left, and zero or less once the box is ready. With a `FreeLootBoxTime` of 14400,
    // 3600 seconds elapsed leave 10800, and 15000 give -600.
    const int64_t left = FreeStuff()->FreeLootBoxTime - elapsed.Ticks() / TimeSpan::TicksPerSecond;
    // A last collection time very far from now gives a difference that does not fit an `int`, so
    // it is limited before the cast.
    return static_cast<int>(std::clamp<int64_t>(left, -INT32_MAX, INT32_MAX));
}

bool ShopManager::CanGetFreeLootBoxFromAds() const {
    return CurrentProfile().Shop().AdLootBoxesClaimedCount < FreeStuff()->MaxAdLootBoxes;
}

void ShopManager::SetFreeTokenBoxClaimed() { CurrentProfile().Shop().SetFreeTokenClaimed(); }
bool ShopManager::HasCollectedFreeTokenBox() const { return CurrentProfile().Shop().FreeTokenBoxClaimed; }
bool ShopManager::IsFreeTokenBoxOffered() const {
    // The box is also held back when the player has all required tokens, even if it was never
    // collected.
    return !HasCollectedFreeTokenBox() && !AppManagers::Characters().AreAllRequiredTokensOwned();
}

int ShopManager::WeeklyGiftOccurrence() const {
    return ProgressionLink::Current().GetTimeSlotStatus(FreeStuff()->WeeklyFacebookGiftTimeSlot).Occurrence;
}

bool ShopManager::IsFacebookWeeklyGiftAvailable() const {
    // Compares for difference and not for greater, so any other occurrence than the one stored at
    // collection makes the gift available.
    return WeeklyGiftOccurrence() != CurrentProfile().Shop().LastWeekFacebookGiftWasCollected;
}

void ShopManager::CollectWeeklyFacebookGift() {
    CurrentProfile().Shop().SetLastWeekFacebookGiftWasCollected(WeeklyGiftOccurrence());
}

void ShopManager::SetSocialMediaRewardClaimed(std::string id) {
    CurrentProfile().Shop().AddSocialMediaRewardsClaimed(std::move(id));
    // Checked after the id is added, so the claim that completes the set raises the event.
    if (AllSocialMediaRewardsClaimed()) OnAllSocialMediaClaimed.Raise();
}

bool ShopManager::IsSocialMediaRewardClaimed(std::string_view id) const {
    return std::ranges::count(CurrentProfile().Shop().SocialMediaRewardsClaimed, id) > 0;
}

bool ShopManager::AllSocialMediaRewardsClaimed() const {
    return std::ranges::all_of(SocialMediaRewards, [this](const char* id) { return IsSocialMediaRewardClaimed(id); });
}

// Looks for each word anywhere in the text, in table order and case-sensitively, and the first hit
// wins. Text with none of the words gives `Default`.
RewardOrigin ShopManager::GetSourceFromSocialMediaLink(std::string_view url) {
    constexpr std::pair<std::string_view, RewardOrigin> Networks[] = {
        {"facebook", RewardOrigin::SocialFacebook}, {"twitter", RewardOrigin::SocialTwitter},
        {"youtube", RewardOrigin::SocialYoutube},   {"instagram", RewardOrigin::SocialInstagram},
        {"tiktok", RewardOrigin::SocialTiktok},     {"kindwave", RewardOrigin::SocialKindwave},
    };
    for (const auto& [word, origin] : Networks) {
        if (url.find(word) != std::string_view::npos) return origin;
    }
    return RewardOrigin::Default;
}

}  // namespace Quarn::Corvane
