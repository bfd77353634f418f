/*
 * Describes products, their modifiers and the looks of currency packs to the reflection layer, and
 * answers questions about a product's content, price and sales. Reward types are translated to
 * product types, which decides the main item, and the main item in turn gives the quantity. A
 * dynamic product starts as a copy of a template and narrows the base class's sale check by amount
 * and price. Loot boxes are not held by the product but looked up in the global game data by the
 * item's id.
 */
#include "content/data/product_data.h"

#include "content/data/describing.h"
#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "content/data/promotion_data.h"
#include "engine/core/log.h"
#include "foundation/text/strings.h"

namespace Quarn::Corvane {
namespace {

// Reward types without a product type of their own give nullopt. No reward type leads to Bundle,
// which is why GetMainItem treats bundles separately.
std::optional<ProductType> ProductTypeOf(RewardType type) {
    switch (type) {
        case RewardType::LootBox:
            return ProductType::LootBox;
        case RewardType::Currency:
            return ProductType::CurrencyPack;
        case RewardType::Character:
            return ProductType::Character;
        case RewardType::Hoverboard:
            return ProductType::Hoverboard;
        case RewardType::City:
            return ProductType::City;
        case RewardType::Upgrade:
            return ProductType::Upgrade;
        case RewardType::Powerup:
            return ProductType::Powerup;
        case RewardType::SeasonHuntToken:
            return ProductType::SeasonHuntToken;
        default:
            return std::nullopt;
    }
}

// Adds up the values that match both the type and the subtype; other modifiers of the product are
// passed over.
float SumOf(const ProductModifier& product, ModifierType type, ModifierSubType subType) {
    float sum = 0.0f;
    for (const auto& modifier : product.Modifiers) {
        if (modifier->ModifierType == type && modifier->ModifierSubType == subType) sum += modifier->Value;
    }
    return sum;
}

}  // namespace

// ProductSalesInfo and Origin get no key here: they are state set while the program runs, not part
// of the stored product.
QUARN_DESCRIBE(ProductData) {
    QUARN_FIELD(Id, SerializedAs("id"), JsonKey());
    QUARN_FIELD(ProductType, SerializedAs("productType"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(Name, SerializedAs("name"));
    QUARN_FIELD(Description, SerializedAs("description"));
    QUARN_FIELD(Icon, SerializedAs("icon"));
    QUARN_FIELD(IsDynamic, SerializedAs("isDynamic"));
    // The condition names the C++ member, not the stored key "isDynamic", so renaming the member
    // means changing this string too. A product that is not dynamic must state its cost.
    QUARN_FIELD(Cost, SerializedAs("cost"), RequiredIfAttribute("IsDynamic", false), ProductCostValidator());
    QUARN_FIELD(AlternativeCost, SerializedAs("alternativeCost"), ProductCostValidator());
    QUARN_FIELD(CanOnlyBeBoughtOnce, SerializedAs("canOnlyBeBoughtOnce"));
    QUARN_FIELD(Items, SerializedAs("items"), RequiredAttribute(), ArrayMinItemsAttribute(1), ProductItemsValidator());
}

QUARN_DESCRIBE(DynamicProductData) {}

QUARN_DESCRIBE(ModifierData) {
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(ModifierType, SerializedAs("modifierType"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(ModifierSubType, SerializedAs("modifierSubType"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(Value, SerializedAs("value"), RequiredAttribute());
}

QUARN_DESCRIBE(ProductModifier) {
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(ExpirationStrategy, SerializedAs("expirationStrategy"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(Duration, SerializedAs("duration"), RequiredAttribute(), MinimumValueAttribute(0));
    QUARN_FIELD(Modifiers, SerializedAs("modifiers"), RequiredAttribute(), ArrayMinItemsAttribute(1));
}

QUARN_DESCRIBE(CurrencyPackVisualData) {
    QUARN_FIELD(IconId, SerializedAs("iconId"));
    QUARN_FIELD(ModelId, SerializedAs("modelId"));
    QUARN_FIELD(Min, SerializedAs("min"));
    QUARN_FIELD(Max, SerializedAs("max"));
}

QUARN_DESCRIBE(CurrencyPackVisualsCollection) {
    QUARN_FIELD(ID, SerializedAs("id"));
    QUARN_FIELD(IconId, SerializedAs("iconId"));
    QUARN_FIELD(Packs, SerializedAs("packs"));
}

QUARN_DESCRIBE(ProductDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(Products, SerializedAs("products"), RequiredAttribute());
    QUARN_FIELD(Modifiers, SerializedAs("modifiers"), RequiredAttribute());
    QUARN_FIELD(CurrencyPackVisuals, SerializedAs("currencyPackVisuals"));
}

std::shared_ptr<RewardItemData> ProductData::GetMainItem() const {
    // The order of a bundle's items matters, because the first one stands for the whole bundle.
    if (ProductType == ProductType::Bundle) return RecordAt(Items, 0);
    return FindRecord(Items, [&](const RewardItemData& item) { return MatchesProductType(item.Type); });
}

// An empty optional equals no product type, so a reward type without a counterpart never matches.
bool ProductData::MatchesProductType(RewardType rewardType) const { return ProductTypeOf(rewardType) == ProductType; }

int ProductData::GetMainQuantity() const {
    // A main item with a value of 0 still counts as one piece, while 5 stays 5. A result of 0 is
    // thus kept for products without a main item.
    if (const auto item = GetMainItem()) return std::max(item->Value, 1);
    EngineLog::Warning("GameData", "Could not find a main item for product {0} of type {1}.", Id, ProductType);
    return 0;
}

bool ProductData::IsFree() const {
    // A price in currency None is free whatever its value, and so is a price of 0 in another
    // currency, but an IAP price never is. A product without Cost is not free, and AlternativeCost
    // plays no part.
    return Cost && !Cost->IsIAP() && (Cost->CurrencyType == CurrencyType::None || Cost->Value == 0);
}

bool ProductData::IsConsumableType() const {
    return ProductType == ProductType::CurrencyPack || ProductType == ProductType::LootBox ||
           ProductType == ProductType::SeasonHuntToken;
}

bool ProductData::ContainsNonConsumable() const {
    return FindRecord(Items, &RewardItemData::IsConsumable, false) != nullptr;
}

bool ProductData::ContainsItemOfType(RewardType type) const {
    return FindRecord(Items, &RewardItemData::Type, type) != nullptr;
}

bool ProductData::ContainsItem(const RewardItemData& item) const {
    return FindRecord(Items, [&](const RewardItemData& own) { return own.MatchesContent(item); }) != nullptr;
}

std::optional<std::vector<std::shared_ptr<RewardItemData>>> ProductData::GetConsumablesInBundle() const {
    // Callers can tell the two cases apart: nullopt means no bundle, an empty list means a bundle
    // without consumables.
    if (ProductType != ProductType::Bundle) return std::nullopt;
    std::vector<std::shared_ptr<RewardItemData>> consumables;
    std::ranges::copy_if(Items, std::back_inserter(consumables), &RewardItemData::IsConsumable);
    return consumables;
}

std::shared_ptr<LootBoxData> ProductData::GetAssociatedLootBox() const {
    const auto item = FindRecord(Items, &RewardItemData::Type, RewardType::LootBox);
    // Having no loot box item is normal and stays silent; the warning below is for an item whose
    // id is unknown to the game data.
    if (!item) return nullptr;
    auto box = GameDataManager::Instance().LootBoxes()->GetLootBoxData(item->ID);
    if (!box) EngineLog::Warning("GameData", "No loot box found with id {0} for shop item {1}.", item->ID, Id);
    return box;
}

bool ProductData::IsBuyableWith(CurrencyType currencyType) const {
    return (Cost && Cost->CurrencyType == currencyType) ||
           (AlternativeCost && AlternativeCost->CurrencyType == currencyType);
}

bool ProductData::IsBuyableWithoutAds() const {
    // One price that needs no ad is enough, so a product that costs either an ad or coins passes.
    // A missing price does not count, and without both the result is false.
    return (Cost && !Cost->IsAdCost()) || (AlternativeCost && !AlternativeCost->IsAdCost());
}

AdPlacementOptionsId ProductData::GetAdPlacement() const {
    // The placement of Cost wins over that of AlternativeCost. If neither names one, the id is
    // built from an empty string.
    if (Cost && !Cost->AdPlacement.empty()) return AdPlacementOptionsId(Cost->AdPlacement);
    return AdPlacementOptionsId(AlternativeCost ? AlternativeCost->AdPlacement : "");
}

bool ProductData::IsCharacterTokenPack() const {
    // The size is checked first, so an empty list never reaches Items[0].
    return Items.size() == 1 && Currency::IsTokenType(Items[0]->GetCurrencyType());
}

// AlternativeCost, IsDynamic, CanOnlyBeBoughtOnce, the sales info and the origin keep their
// present values.
void ProductData::OverwriteProductContent(const ProductData& other) {
    ProductType = other.ProductType;
    Id = other.Id;
    Name = other.Name;
    Description = other.Description;
    Icon = other.Icon;
    Cost = other.Cost;
    Items = other.Items;
}

bool ProductData::MatchesSale(const SalesData& sale) const {
    return sale.IsProductSale() && IsEqualsIgnoreCasing(sale.ProductID, Id);
}

DynamicProductData::DynamicProductData(const ProductData& product) {
    // Takes the shared part first; the next lines add what that method leaves out. Origin and
    // sales info are not taken over and start at their defaults.
    OverwriteProductContent(product);
    AlternativeCost = product.AlternativeCost;
    IsDynamic = product.IsDynamic;
    CanOnlyBeBoughtOnce = product.CanOnlyBeBoughtOnce;
    // The list so far holds the template's own item pointers, so without clones a new amount set
    // here would alter the template as well. Cost is still shared: replace the pointer and don't
    // edit the price behind it.
    for (auto& item : Items) item = item->Clone();
}

bool DynamicProductData::MatchesSale(const SalesData& sale) const {
    // A copy keeps its template's Id, so the id alone can't tell copies apart; amount and price
    // must agree too. A sale of 500 pieces doesn't match a copy with 300. Both prices are tested
    // for null before they are compared.
    return ProductData::MatchesSale(sale) && GetMainQuantity() == sale.ItemAmount && Cost && sale.DiscountPrice &&
           Cost->Equals(*sale.DiscountPrice);
}

float ProductModifier::GetTotalMultipliedModifier(ModifierSubType subType, bool alsoGlobal) const {
    // Multipliers are added, not multiplied. With run multipliers of 0.5 and 0.25 for a subtype
    // and a global one of 1, the result is 1.75, or 0.75 without the global part.
    const float global = alsoGlobal ? SumOf(*this, ModifierType::GlobalMultiplier, subType) : 0.0f;
    return SumOf(*this, ModifierType::RunMultiplier, subType) + global;
}

float ProductModifier::GetTotalAddedModifier(ModifierSubType subType, bool alsoGlobal) const {
    const float global = alsoGlobal ? SumOf(*this, ModifierType::GlobalAdder, subType) : 0.0f;
    return SumOf(*this, ModifierType::RunAdder, subType) + global;
}

std::shared_ptr<ProductData> ProductDataCollection::GetProduct(std::string_view id) const {
    return RecordUnder(Products, id);
}

void ProductDataCollection::AddProductsData(const std::vector<std::shared_ptr<ProductData>>& products) {
    // try_emplace keeps an entry whose key exists, so of two products with the same Id in the list
    // the first one wins.
    for (const auto& product : products) Products.try_emplace(product->Id, product);
}

}  // namespace Quarn::Corvane
