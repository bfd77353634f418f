/*
 * Answers what a player owns, can get or has locked among characters and boards, by joining the
 * current profile with the game data at each call. Skins lead to products through their product
 * ids, and products decide what is free, sold for tokens or tied to an event. The listing helpers
 * here are shared by the managers, which use them to build their lists and to tidy up after a
 * grant. Ending loans also starts here, and hands over to the managers to repair the selection.
 */
#include "meta/economy/items/available_item.h"

#include "app/app_core.h"
#include "content/data/game_data.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/items/item_listing.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/progression_link.h"
#include "meta/economy/shop/shop_manager.h"
#include "profile/profile_model.h"
#include "runner/session/core_runner_manager.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view DefaultSkin = "default";

ProductPtr ProductOf(const ISkinData& skin) {
    return GameDataManager::Instance().Products()->GetProduct(skin.SkinProductId());
}

}  // namespace

// The order matters: usage is counted first, then expiry is checked, and only then is the
// selection repaired, since an expired loan may have been the selected item. Both inventories are
// checked against one reading of the clock, so they agree on the moment.
void ProfileModel::ConsumeExpirable() {
    Characters().ConsumeCharacterUsage();
    Boards().ConsumeBoardUsage();
    const int64_t now = AppCore::Time().ClientUnixTime();
    Characters().CheckExpired(now);
    Boards().CheckExpired(now);
    AppManagers::Characters().RepairSelection();
    AppManagers::Boards().RepairSelection();
}

std::string AvailableItem::GetSkinId(int index) const {
    const std::shared_ptr<ISkinData> skin = ItemData()->GetSkinData(index);
    return skin ? skin->SkinId() : std::string();
}

ProductList AvailableItem::GetSkinProducts() const {
    ProductList products;
    // Null products are kept, so positions match skin indexes: with three skins and the second
    // unsold, the list is product, null, product.
    for (int index = 0; index < SkinCount(); ++index) products.push_back(ProductOf(*ItemData()->GetSkinData(index)));
    return products;
}

ProductPtr AvailableItem::GetProduct(std::string_view skinId) const {
    for (int index = 0; index < SkinCount(); ++index) {
        const std::shared_ptr<ISkinData> skin = ItemData()->GetSkinData(index);
        if (skin->SkinId() == (skinId.empty() ? DefaultSkin : skinId)) return ProductOf(*skin);
    }
    return nullptr;
}

// The first product that is not a bundle decides. A bundle followed by a promotion gives
// `Promotion`, and `Bundle` comes out only when the group offers nothing else. No product at all
// gives nullopt, which leaves the caller free to try other sources.
std::optional<ItemAvailability> ItemListing::FindShopAvailability(const SkinnableItemData& item,
                                                                  std::string_view groupId) {
    const ShopManager& shop = AppManagers::Shop();
    const ProductList products = shop.GetProductsWithItemInGroup(item, groupId);
    if (products.empty()) return std::nullopt;
    for (const ProductPtr& product : products) {
        if (product->ProductType == ProductType::Bundle) continue;
        return shop.IsPromotionProduct(product->Id) ? ItemAvailability::Promotion : ItemAvailability::ProductGroup;
    }
    return ItemAvailability::Bundle;
}

void ItemListing::RemoveBadges(const AvailableItem& item, const std::string& skinId, const std::string& itemPath) {
    const ProductPtr product = item.GetProduct(skinId);
    if (!product) return;
    ProgressionLink& link = ProgressionLink::Current();
    // The gift badge sits on the skin, so an empty id has to be spelled out as "default" to hit
    // the right path. The event badge below sits on the item itself and is cleared whether or not
    // the product is free.
    if (product->IsFree()) {
        link.RemoveBadge(fmt::format("{}.{}", itemPath, skinId.empty() ? DefaultSkin : skinId),
                         UINotificationType::Gift);
        link.RemoveBadge("shop.offers." + product->Id, UINotificationType::Generic);
    }
    if (product->Origin == ProductOrigin::Event) link.RemoveBadge(itemPath, UINotificationType::Event);
}

// Concerns the selection only: AddBoardOrUpgrade asks after the grant, so an item gained during a
// run is owned but not switched to.
bool ItemListing::MayAutoSelect(RewardOrigin origin) {
    return !AppManagers::CoreRunner().IsInActiveRun() && origin != RewardOrigin::PurchaseRestored;
}

std::shared_ptr<OwnedCharacterState> AvailableCharacter::State() const {
    return CurrentProfile().Characters().GetCharacter(Data->ID);
}

// An entry in the profile is not enough; without at least one outfit the character counts as not
// owned.
bool AvailableCharacter::IsOwned() const {
    const auto state = State();
    return state && !state->OwnedOutfits.empty();
}

bool AvailableCharacter::IsOutfitOwned(std::string_view outfitId) const {
    const auto state = State();
    return state && state->HasOutfit(outfitId);
}

bool AvailableCharacter::IsOutfitFree(std::string_view outfitId) const {
    const ProductPtr product = GetProduct(outfitId);
    return product && product->IsFree();
}

// Owned outfits are skipped, so this turns false once the free ones have been taken.
bool AvailableCharacter::HasFreeOutfit() const {
    return std::ranges::any_of(
        Data->Outfits, [this](const auto& outfit) { return !IsOutfitOwned(outfit->ID) && IsOutfitFree(outfit->ID); });
}

bool AvailableCharacter::IsOutfitUnlockableByTokens(std::string_view outfitId) const {
    const ProductPtr product = GetProduct(outfitId);
    return product && product->Cost && product->Cost->IsToken();
}

bool AvailableCharacter::IsUnlockableByTokens() const {
    return std::ranges::any_of(Data->Outfits,
                               [this](const auto& outfit) { return IsOutfitUnlockableByTokens(outfit->ID); });
}

// The number of owned outfits serves as the index of the next one, which relies on outfits being
// gained in the order of the data. With no state the index is 0; with two owned it is 2, the third
// outfit.
std::shared_ptr<OutfitData> AvailableCharacter::GetNextUnlockableOutfitData() const {
    const auto state = State();
    return Data->GetOutfit(state ? static_cast<int>(state->OwnedOutfits.size()) : 0);
}

bool AvailableCharacter::IsOutfitLocked(std::string_view outfitId) const {
    if (IsOutfitOwned(outfitId)) return false;
    // Outfits not sold for tokens wait for the character: until it is owned, only the default
    // outfit is open.
    if (!IsOutfitUnlockableByTokens(outfitId)) return outfitId != Data->GetDefaultOutfitId() && !IsOwned();
    const std::shared_ptr<OutfitData> next = GetNextUnlockableOutfitData();
    // Token outfits open one at a time. With A, B and C all sold for tokens and only A owned, the
    // next is B, so B is open and C is locked. If there is no next outfit, or it is owned already,
    // nothing is held back.
    return next && next->ID != outfitId && !IsOutfitOwned(next->ID);
}

std::string AvailableCharacter::LastSelectedOutfit() const {
    const auto state = State();
    return state ? state->LastSelectedOutfit : std::string();
}

std::string AvailableCharacter::GetLastSelectedOutfitOrDefault() const {
    // The last one may have been a loan that has ended.
    const std::string last = LastSelectedOutfit();
    return IsOutfitOwned(last) ? last : Data->GetDefaultOutfitId();
}

std::shared_ptr<OwnedBoardEntry> AvailableBoard::State() const {
    return CurrentProfile().Boards().GetOwnedBoard(Data->ID);
}

// The "default" skin is the board itself, so it is owned with the board and not looked up among
// the upgrades.
bool AvailableBoard::IsSkinOwned(std::string_view skinId) const {
    return skinId == DefaultSkin ? IsOwned() : IsUpgradeOwned(skinId);
}

bool AvailableBoard::IsUpgradeOwned(std::string_view upgradeId) const {
    const auto state = State();
    return state && state->HasUpgrade(upgradeId);
}

bool AvailableBoard::IsUpgradeOn(std::string_view upgradeId) const {
    const auto state = State();
    return state && state->IsUpgradeOn(upgradeId);
}

// Asks the game data whether the upgrade exists, not whether the player has it.
bool AvailableBoard::HasUpgrade(std::string_view upgradeId) const {
    return upgradeId == DefaultSkin || Data->GetUpgrade(upgradeId);
}

std::vector<std::string> AvailableBoard::GetActiveUpgrades() const {
    return CurrentProfile().Boards().GetBoardActiveUpgrades(Data->ID);
}

// Both spellings of the base look give the default variation; an unknown id gives null.
std::shared_ptr<BoardVariationData> AvailableBoard::GetVariationData(std::string_view variationId) const {
    if (variationId.empty() || variationId == DefaultSkin) return Data->DefaultVariation;
    const std::shared_ptr<BoardUpgradeData> upgrade = Data->GetUpgrade(variationId);
    return upgrade ? upgrade->Variation : nullptr;
}

// Powers add up: the base power comes first, then one for each upgrade that is switched on, in the
// order of the data. With the first and third of three upgrades on, the result has three entries,
// provided each has a variation.
std::vector<HoverboardPower> AvailableBoard::GetSelectedPowers() const {
    std::vector<HoverboardPower> powers;
    const auto add = [&powers](const std::shared_ptr<BoardVariationData>& variation) {
        if (variation) powers.push_back({variation->PowerType, variation->CustomPowerEffectId});
    };
    add(Data->DefaultVariation);
    for (const auto& upgrade : Data->Upgrades) {
        if (IsUpgradeOn(upgrade->ID)) add(upgrade->Variation);
    }
    return powers;
}

}  // namespace Quarn::Corvane
