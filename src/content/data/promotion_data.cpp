/*
 * Maps the promotion records to their JSON keys and implements their set-up steps and lookups. The
 * set-up resolves an entry's time slot, attaches its promotion, gives the displays their texts and
 * hands the sales to a strategy. Members that the field lists leave out, such as
 * SharedDisplayData, ProductsData and AllPromotions, are filled at run time. Queries about bundles
 * and items read ProductsData, so they answer nullopt or false while it is empty.
 */
#include "content/data/promotion_data.h"

#include "content/data/challenge_data.h"
#include "content/data/describing.h"
#include "content/data/live_event_data.h"
#include "content/data/shop_data.h"
#include "foundation/diagnostics/logging.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/shop/promotion_strategies.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(SharedPromotionDisplayData) {
    // The string is the JSON key, independent of the member's name: the member can be renamed, but
    // changing the string stops existing data from reaching it.
    QUARN_FIELD(HeadlineTextKey, SerializedAs("headlineTextKey"), IgnoreIfDefault());
    QUARN_FIELD(DescriptionTextKey, SerializedAs("descriptionTextKey"), IgnoreIfDefault());
    QUARN_FIELD(AddedValueTextKey, SerializedAs("addedValueTextKey"), IgnoreIfDefault());
    QUARN_FIELD(AdditionalTextKey, SerializedAs("additionalTextKey"), IgnoreIfDefault());
    QUARN_FIELD(LastCallNotificationKey, SerializedAs("lastCallNotificationKey"), IgnoreIfDefault());
    QUARN_FIELD(ColorSchema, SerializedAs("colorSchema"), IgnoreIfDefault());
}

QUARN_DESCRIBE(BasePromotionDisplayData) {
    QUARN_FIELD(CallToActionType, SerializedAs("callToActionType"));
    QUARN_FIELD(BackgroundImageId, SerializedAs("backgroundImageId"), IgnoreIfDefault());
    QUARN_FIELD(IconId, SerializedAs("iconId"), IgnoreIfDefault());
    QUARN_FIELD(Overrider, SerializedAs("override"), IgnoreIfDefault());
}

QUARN_DESCRIBE(HomeButtonPromotionDisplayData) { QUARN_FIELD(ShowTimer, SerializedAs("showTimer"), IgnoreIfDefault()); }

QUARN_DESCRIBE(ShopPromotionDisplayData) {
    QUARN_FIELD(SubType, SerializedAs("subType"), IgnoreIfDefault(), EnumAsString());
    QUARN_FIELD(Widget, SerializedAs("widget"));
}

QUARN_DESCRIBE(PopupPromotionDisplayData) {
    QUARN_FIELD(MainScreenCooldownSeconds, SerializedAs("mainScreenCooldownSeconds"), IgnoreIfDefault());
    QUARN_FIELD(BannerType, SerializedAs("bannerType"), IgnoreIfDefault());
    QUARN_FIELD(SubType, SerializedAs("subType"), IgnoreIfDefault(), EnumAsString());
}

QUARN_DESCRIBE(EndRunBannerDisplayData) {
    QUARN_FIELD(SubType, SerializedAs("subType"), IgnoreIfDefault(), EnumAsString());
}

QUARN_DESCRIBE(MeMenuPromotionDisplayData) {}

QUARN_DESCRIBE(SalesData) {
    QUARN_FIELD(ProductGroupID, SerializedAs("productGroupID"),
                TypedKeyReferenceAttribute(&ProductGroupData::StaticType));
    QUARN_FIELD(ProductID, SerializedAs("productID"), TypedKeyReferenceAttribute(&ProductData::StaticType));
    QUARN_FIELD(NestedPromotionID, SerializedAs("nestedPromotionID"),
                TypedKeyReferenceAttribute(&Corvane::PromotionData::StaticType));
    QUARN_FIELD(ItemAmount, SerializedAs("itemAmount"), MinimumValueAttribute(0));
    QUARN_FIELD(DiscountPrice, SerializedAs("discountPrice"));
    // A value of 0.7 means that 70 percent of the price is paid, a discount of 30 percent.
    QUARN_FIELD(DiscountPercentage, SerializedAs("discountPercentage"), MinimumValueAttribute(0.0),
                MaximumValueAttribute(1.0));
    QUARN_FIELD(ReplacementProductID, SerializedAs("replacementProduct"),
                TypedKeyReferenceAttribute(&ProductData::StaticType));
    QUARN_FIELD(PurchaseCap, SerializedAs("purchaseCap"), MinimumValueAttribute(0));
    QUARN_FIELD(Weight, SerializedAs("weight"), MinimumValueAttribute(0));
}

QUARN_DESCRIBE(PromotionData) {
    QUARN_FIELD(ID, SerializedAs("id"), JsonKey());
    QUARN_FIELD(Priority, SerializedAs("priority"), IgnoreIfDefault());
    QUARN_FIELD(AdvertisedAddedValueAmount, SerializedAs("advertisedAddedValueAmount"), IgnoreIfDefault());
    QUARN_FIELD(LinkedEventId, SerializedAs("linkedEvent"), IgnoreIfDefault(),
                TypedKeyReferenceAttribute(&LiveEventData::StaticType));
    QUARN_FIELD(LinkedChallengeId, SerializedAs("linkedChallenge"), IgnoreIfDefault(),
                TypedKeyReferenceAttribute(&ChallengeData::StaticType));
    QUARN_FIELD(PromotionType, SerializedAs("type"), IgnoreIfDefault(), EnumAsString());
    QUARN_FIELD(ProductSales, SerializedAs("productSales"), ArrayMinItemsAttribute(1));
    QUARN_FIELD(MeMenuPromotionDisplayData, SerializedAs("meMenu"), IgnoreIfDefault());
    QUARN_FIELD(HomeButtonPromotionDisplayData, SerializedAs("homeButton"), IgnoreIfDefault());
    QUARN_FIELD(PopupPromotionDisplayData, SerializedAs("popup"), IgnoreIfDefault());
    QUARN_FIELD(ShopPromotionDisplayData, SerializedAs("shopWidgets"), IgnoreIfDefault());
    QUARN_FIELD(EndRunBannerDisplayData, SerializedAs("endRunBanner"), IgnoreIfDefault());
    QUARN_FIELD(CommonDisplayData, SerializedAs("sharedDisplay"), IgnoreIfDefault());
    QUARN_FIELD(Requirements, SerializedAs("requirements"));
}

QUARN_DESCRIBE(ScheduledPromotionData) {
    // Only names are stored. InitTimeSlotData and InitPromotionData attach the records later, so
    // both pointers are null in a freshly read entry.
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute(),
                TypedKeyReferenceAttribute(&Corvane::PromotionData::StaticType));
    QUARN_FIELD(TimeSlot, SerializedAs("timeSlot"), RequiredAttribute(),
                TypedKeyReferenceAttribute(&Corvane::TimeSlotData::StaticType));
    QUARN_FIELD(PromotionGroupID, SerializedAs("promotionGroupId"), IgnoreIfDefault());
}

QUARN_DESCRIBE(UserCateredPromotionData) {
    // The member's default of 0 lies below the minimum of 1, so the data has to give a frequency.
    QUARN_FIELD(OfferFrequency, SerializedAs("offerFrequency"), IgnoreIfDefault(), RequiredAttribute(),
                MinimumValueAttribute(1));
    QUARN_FIELD(Priority, SerializedAs("priority"), IgnoreIfDefault());
}

QUARN_DESCRIBE(PromotionDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(Promotions, SerializedAs("promotions"));
    QUARN_FIELD(AdHocPromotions, SerializedAs("adHocPromotions"));
    QUARN_FIELD(UserCateredPromotions, SerializedAs("userCateredPromotions"));
}

std::shared_ptr<SharedPromotionDisplayData> SharedPromotionDisplayData::Clone() const {
    auto copy = std::make_shared<SharedPromotionDisplayData>(*this);
    // The clones become the displays' data, so the last-call key has to be read from
    // CommonDisplayData; ApplyOverride does not bring it back.
    copy->LastCallNotificationKey.clear();
    return copy;
}

// Headline A and description B, overridden by a record with only headline C, end as C and B. An
// empty text counts as not given, so an override cannot blank one.
void SharedPromotionDisplayData::ApplyOverride(const std::shared_ptr<SharedPromotionDisplayData>& overrider) {
    if (!overrider) return;
    // These member pointers decide what can be overridden; a new text has to be added here to take
    // part.
    for (const auto text :
         {&Self::HeadlineTextKey, &Self::DescriptionTextKey, &Self::AddedValueTextKey, &Self::ColorSchema}) {
        const std::string& replacement = (*overrider).*text;
        if (!replacement.empty()) this->*text = replacement;
    }
}

// The template argument carries the namespace because the plain name would find the string member.
// In front of :: a data member is ignored, so OpenPopup needs no namespace.
CallToActionType BasePromotionDisplayData::GetCallActionType() const {
    return ParseEnum<Corvane::CallToActionType>(CallToActionType, false).value_or(CallToActionType::OpenPopup);
}

std::vector<std::shared_ptr<BasePromotionDisplayData>> PromotionData::GatherAllPromotionDisplays() const {
    std::vector<std::shared_ptr<BasePromotionDisplayData>> displays{
        MeMenuPromotionDisplayData, HomeButtonPromotionDisplayData, PopupPromotionDisplayData};
    displays.insert(displays.end(), ShopPromotionDisplayData.begin(), ShopPromotionDisplayData.end());
    displays.push_back(EndRunBannerDisplayData);
    // Unset displays are null up to here. ApplyDisplaysOverride dereferences the entries without a
    // test and relies on this line.
    std::erase(displays, nullptr);
    return displays;
}

// Calls the virtual DisplayInfoType through the base pointer. The list is a temporary, but the
// returned shared pointer keeps the display alive.
std::shared_ptr<BasePromotionDisplayData> PromotionData::GetDisplayOfType(DisplayInfoType type) const {
    return FindRecord(GatherAllPromotionDisplays(), &BasePromotionDisplayData::DisplayInfoType, type);
}

std::shared_ptr<ShopPromotionDisplayData> PromotionData::GetShopDisplayDataBySubtype(
    PromotionShopWidgetType subType) const {
    return FindRecord(ShopPromotionDisplayData, &Corvane::ShopPromotionDisplayData::SubType, subType);
}

// Displays filled earlier are skipped, so a second call leaves them alone, but a later change to
// CommonDisplayData does not reach them either. Without common data, an override alone has no
// effect.
void PromotionData::ApplyDisplaysOverride() {
    if (!CommonDisplayData) return;
    for (const auto& display : GatherAllPromotionDisplays()) {
        if (display->SharedDisplayData) continue;
        // Each display needs its own copy before the override, or one display's headline would
        // show up in the others.
        display->SharedDisplayData = CommonDisplayData->Clone();
        display->SharedDisplayData->ApplyOverride(display->Overrider);
    }
}

// Takes over null and empty displays too, and leaves id, sales and requirements alone. It copies
// pointers, so both promotions then share the same displays, and texts filled in here appear in
// the other as well.
void PromotionData::ImportVisuals(const PromotionData& other) {
    CommonDisplayData = other.CommonDisplayData;
    MeMenuPromotionDisplayData = other.MeMenuPromotionDisplayData;
    HomeButtonPromotionDisplayData = other.HomeButtonPromotionDisplayData;
    PopupPromotionDisplayData = other.PopupPromotionDisplayData;
    ShopPromotionDisplayData = other.ShopPromotionDisplayData;
    EndRunBannerDisplayData = other.EndRunBannerDisplayData;
    ApplyDisplaysOverride();
}

std::optional<std::vector<std::shared_ptr<RewardItemData>>> PromotionData::GetConsumablesFromPromoBundle() const {
    if (ProductsData.size() != 1) return std::nullopt;
    return ProductsData[0]->GetConsumablesInBundle();
}

// A bundle of one consumable and one other item gives true; one of two consumables gives false.
bool PromotionData::HasMixedContent() const {
    if (ProductsData.size() != 1 || ProductSales.empty()) return false;
    const ProductData& bundle = *ProductsData[0];
    if (bundle.ProductType != ProductType::Bundle) return false;
    // An empty item list cannot be judged, so it is logged and counts as not mixed.
    if (bundle.Items.empty()) {
        AppLegacyLoggers::Instance().Meta.Warning(
            "The products of the bundle are not set! Or the bundle just contains one item, we don't need a bundle fot "
            "a single item!");
        return false;
    }
    return bundle.ContainsNonConsumable() && FindRecord(bundle.Items, &RewardItemData::IsConsumable);
}

// A result of 0 covers both a matching sale without a cap and no matching sale.
int PromotionData::GetPurchaseCapForProduct(const ProductData& product) const {
    const auto sale =
        FindRecord(ProductSales, [&](const SalesData& candidate) { return product.MatchesSale(candidate); });
    return sale ? sale->PurchaseCap : 0;
}

// Compares ProductID alone, so a sale that names only a group or a nested promotion is not found
// by a product's id.
std::shared_ptr<SalesData> PromotionData::FindSalesFromProductId(std::string_view productId) const {
    return FindRecord(ProductSales, &SalesData::ProductID, productId);
}

std::shared_ptr<SalesData> PromotionData::FindSalesFromResolvedProduct(const ResolvedPromotionProduct& resolved) const {
    return FindRecord(ProductSales, [&](const SalesData& sale) { return resolved.MatchesSale(sale); });
}

bool ScheduledPromotionData::InitTimeSlotData(const SchedulerData& scheduler) {
    TimeSlotData = scheduler.GetTimeSlotData(TimeSlot);
    if (!TimeSlotData) {
        AppLegacyLoggers::Instance().Meta.ErrorFormat("The timeSlot {} from the ad-hoc promotion {} is not valid.",
                                                      TimeSlot, ID);
    }
    return TimeSlotData != nullptr;
}

// The promotion must not be null, as it is dereferenced at once. Setting it also makes the entry
// count as active in GetScheduledDataPromotion.
void ScheduledPromotionData::InitPromotionData(std::shared_ptr<Corvane::PromotionData> promotion) {
    PromotionData = std::move(promotion);
    PromotionData->ApplyDisplaysOverride();
}

void ScheduledPromotionData::ResolveProductSales(IPromotionResolutionStrategy& strategy, SalesList& activeSales,
                                                 const TimeSlotStatus& status) {
    strategy.ResolveProductSales(*this, activeSales, status);
}

// An item counts only if it is not consumable and one of the resolved products contains it, so an
// empty item list gives false.
bool ScheduledPromotionData::IsPromotingAnyNonConsumables(
    const std::vector<std::shared_ptr<RewardItemData>>& items) const {
    if (!PromotionData) return false;
    for (const auto& product : PromotionData->ProductsData) {
        const auto isPromoted = [&](const RewardItemData& item) {
            return !item.IsConsumable() && product->ContainsItem(item);
        };
        if (FindRecord(items, isPromoted)) return true;
    }
    return false;
}

// Has to run before GetScheduledDataPromotion, which searches AllPromotions, and again after
// either source list changes.
void PromotionDataCollection::CollectAllPromotions() {
    // The sort is stable, so equal priorities keep their data order: priorities 5, 1, 5 for A, B,
    // C give B, A, C. It reorders UserCateredPromotions itself.
    std::ranges::stable_sort(UserCateredPromotions, {}, &UserCateredPromotionData::Priority);
    // Assigning drops the old content, so a repeated call adds nothing twice.
    AllPromotions = AdHocPromotions;
    AllPromotions.insert(AllPromotions.end(), UserCateredPromotions.begin(), UserCateredPromotions.end());
}

// Compares the entry's own ID, not the group id that MatchesId also accepts. With activeOnly
// false, the result can have a null PromotionData, so test that before use.
std::shared_ptr<ScheduledPromotionData> PromotionDataCollection::GetScheduledDataPromotion(std::string_view promotionId,
                                                                                           bool activeOnly) const {
    return FindRecord(AllPromotions, [&](const ScheduledPromotionData& scheduled) {
        return scheduled.ID == promotionId && (!activeOnly || scheduled.PromotionData);
    });
}

// Searches the definitions, not the schedule, so the promotion need not apply to the player now.
std::shared_ptr<PromotionData> PromotionDataCollection::GetPromotionData(std::string_view id) const {
    return FindRecord(Promotions, &PromotionData::ID, id);
}

}  // namespace Quarn::Corvane
