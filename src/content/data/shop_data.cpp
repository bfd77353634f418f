/*
 * Binds the shop's records to their JSON names and constraints, and answers lookups in the product
 * groups. Some fields hold whole nested records, while others hold only the key of a record that
 * is defined elsewhere, such as the products of a group.
 */
#include "content/data/shop_data.h"

#include "content/data/describing.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ProductGroupData) {
    QUARN_FIELD(Id, SerializedAs("id"), JsonKey());
    QUARN_FIELD(Name, SerializedAs("name"));
    QUARN_FIELD(Subtitle, SerializedAs("subtitle"));
    // A group lists its products by key, so the product records themselves are not repeated inside
    // it.
    QUARN_FIELD(Products, SerializedAs("products"), RequiredAttribute(), JsonSerializeKeyOnly());
}

QUARN_DESCRIBE(ShopWidgetData) {
    QUARN_FIELD(Widget, SerializedAs("widget"), RequiredAttribute());
    QUARN_FIELD(Text, SerializedAs("text"));
    QUARN_FIELD(Description, SerializedAs("description"));
    QUARN_FIELD(Tooltip, SerializedAs("tooltip"));
    QUARN_FIELD(Url, SerializedAs("url"));
    QUARN_FIELD(Product, SerializedAs("product"), JsonSerializeKeyOnly());
    QUARN_FIELD(Promotion, SerializedAs("promotion"));
    QUARN_FIELD(PromotionGroupId, SerializedAs("promotionGroupId"));
    QUARN_FIELD(Action, SerializedAs("action"), EnumAsString());
}

QUARN_DESCRIBE(ShopLayoutData) {
    QUARN_FIELD(Layout, SerializedAs("layout"));
    QUARN_FIELD(Identifier, SerializedAs("identifier"));
    QUARN_FIELD(Widgets, SerializedAs("widgets"), RequiredAttribute());
}

QUARN_DESCRIBE(BoostsData) {
    QUARN_FIELD(SingleUseGroup, SerializedAs("singleUseGroup"), RequiredAttribute(), JsonSerializeKeyOnly());
    QUARN_FIELD(Upgrades, SerializedAs("upgrades"), RequiredAttribute(), JsonSerializeKeyOnly());
}

QUARN_DESCRIBE(FreeStuffData) {
    QUARN_FIELD(WeeklyFacebookGiftTimeSlot, SerializedAs("weeklyFacebookGiftTimeSlot"), RequiredAttribute(),
                JsonSerializeKeyOnly());
    // Zero is allowed here and for MaxAdLootBoxes; negative values are not.
    QUARN_FIELD(FreeLootBoxTime, SerializedAs("freeLootBoxTime"), RequiredAttribute(), MinimumValueAttribute(0));
    QUARN_FIELD(MaxAdLootBoxes, SerializedAs("maxAdLootBoxes"), RequiredAttribute(), MinimumValueAttribute(0));
    // The key has a lower-case f in the middle, unlike the member's name. The data has to spell it
    // the same way, so change both together or neither.
    QUARN_FIELD(AdditionalFacebookConnectRewards, SerializedAs("additionalfacebookConnectRewards"),
                RequiredAttribute());
}

QUARN_DESCRIBE(ShopData) {
    // This stays a string in memory, but the schema ties it to the key of a ProductGroupData.
    // GetValuePacksProductsGroup turns it into the record.
    QUARN_FIELD(ValuePacksGroupId, SerializedAs("valuePacksGroupId"), RequiredAttribute(),
                TypedKeyReferenceAttribute(&ProductGroupData::StaticType));
    QUARN_FIELD(Groups, SerializedAs("groups"), RequiredAttribute());
    QUARN_FIELD(ShopLayout, SerializedAs("shopLayout"), RequiredAttribute());
    QUARN_FIELD(OffersLayout, SerializedAs("offersLayout"), RequiredAttribute());
    QUARN_FIELD(Boosts, SerializedAs("boosts"), RequiredAttribute());
    QUARN_FIELD(FreeStuff, SerializedAs("freeStuff"), RequiredAttribute());
}

// Comparing shared_ptrs compares addresses: a second product object with an equal id gives false,
// and a null argument matches only a null entry.
bool ProductGroupData::ContainsProduct(const std::shared_ptr<ProductData>& product) const {
    return std::ranges::find(Products, product) != Products.end();
}

// The search runs through Groups on every call. Callers test the result for null, which stands for
// an unknown id.
std::shared_ptr<ProductGroupData> ShopData::GetProductGroup(std::string_view id) const {
    return FindRecord(Groups, &ProductGroupData::Id, id);
}

}  // namespace Quarn::Corvane
