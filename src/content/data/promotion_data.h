#pragma once

#include "content/data/product_data.h"
#include "content/data/requirements.h"
#include "content/data/scheduler_data.h"

namespace Quarn::Corvane {

class IPromotionResolutionStrategy;
struct PromotionData;
struct ResolvedPromotionProduct;
struct TimeSlotStatus;

QUARN_ENUM(DisplayInfoType, None, HomeButton, ShopWidget, Popup, EndRunBanner, MeMenu);
QUARN_ENUM(CallToActionType, OpenPopup, PurchaseOrView, Inspect, OpenStore, OpenOffers, OpenChallenge, OpenMeCharacters,
           OpenMeBoards);
QUARN_ENUM(PromotionShopWidgetType, Default, CurrencyPack, CurrencyBanner);
QUARN_ENUM(PromotionEndRunBannerWidgetType, Default, SingleProduct, MixedContent);
QUARN_ENUM(PromotionPopupType, Default, BundleWithHighlight, SingleProduct, ThreeSeparateItems, TwoBundles);
/// Chooses the strategy that resolves a promotion's sales.
QUARN_ENUM(PromotionType, Default, Recurring, RandomNotOwned, RandomNotOwnedNested);

/// The texts and colours that all displays of a promotion start from.
struct SharedPromotionDisplayData : Record {
    QUARN_RECORD(SharedPromotionDisplayData, Record)

    std::string HeadlineTextKey;
    std::string DescriptionTextKey;
    std::string AddedValueTextKey;
    std::string AdditionalTextKey;
    std::string LastCallNotificationKey;
    std::string ColorSchema;

    /// The copy has no last-call key.
    std::shared_ptr<SharedPromotionDisplayData> Clone() const;
    /// Takes the overrider's headline, description, added-value text and colour schema, where it has them.
    void ApplyOverride(const std::shared_ptr<SharedPromotionDisplayData>& overrider);
};

struct BasePromotionDisplayData : Record {
    QUARN_RECORD(BasePromotionDisplayData, Record)

    std::string CallToActionType = "OpenPopup";
    std::string BackgroundImageId;
    std::string IconId;
    std::shared_ptr<SharedPromotionDisplayData> Overrider;
    std::shared_ptr<SharedPromotionDisplayData> SharedDisplayData;  ///< The promotion's, with the override applied.

    virtual Corvane::DisplayInfoType DisplayInfoType() const = 0;
    /// `OpenPopup` for an empty or unknown name.
    Corvane::CallToActionType GetCallActionType() const;
};

struct HomeButtonPromotionDisplayData : BasePromotionDisplayData {
    QUARN_RECORD(HomeButtonPromotionDisplayData, BasePromotionDisplayData)

    bool ShowTimer = false;

    Corvane::DisplayInfoType DisplayInfoType() const override { return DisplayInfoType::HomeButton; }
};

struct ShopPromotionDisplayData : BasePromotionDisplayData {
    QUARN_RECORD(ShopPromotionDisplayData, BasePromotionDisplayData)

    PromotionShopWidgetType SubType = {};
    std::string Widget;

    Corvane::DisplayInfoType DisplayInfoType() const override { return DisplayInfoType::ShopWidget; }
};

struct PopupPromotionDisplayData : BasePromotionDisplayData {
    QUARN_RECORD(PopupPromotionDisplayData, BasePromotionDisplayData)

    int MainScreenCooldownSeconds = 0;
    std::string BannerType;
    PromotionPopupType SubType = {};

    Corvane::DisplayInfoType DisplayInfoType() const override { return DisplayInfoType::Popup; }
};

struct EndRunBannerDisplayData : BasePromotionDisplayData {
    QUARN_RECORD(EndRunBannerDisplayData, BasePromotionDisplayData)

    PromotionEndRunBannerWidgetType SubType = {};

    Corvane::DisplayInfoType DisplayInfoType() const override { return DisplayInfoType::EndRunBanner; }
};

struct MeMenuPromotionDisplayData : BasePromotionDisplayData {
    QUARN_RECORD(MeMenuPromotionDisplayData, BasePromotionDisplayData)

    Corvane::DisplayInfoType DisplayInfoType() const override { return DisplayInfoType::MeMenu; }
};

/// One sale of a promotion: of a product, of a group, or a nested promotion.
struct SalesData : Record {
    QUARN_RECORD(SalesData, Record)

    std::string ProductGroupID;
    std::string ProductID;
    std::string NestedPromotionID;
    int ItemAmount = 0;
    std::shared_ptr<Currency> DiscountPrice;
    float DiscountPercentage = 0.0f;  ///< The share that is paid.
    std::string ReplacementProductID;
    int PurchaseCap = 0;
    int Weight = 0;

    // Set while the game data is processed.
    std::shared_ptr<TimeSlotData> TimeSlot;
    std::shared_ptr<ProductData> ReplacementProduct;
    std::shared_ptr<PromotionData> NestedPromotion;

    bool IsValidSale() const { return IsProductSale() || IsGroupSale(); }
    bool IsProductSale() const { return !ProductID.empty(); }
    bool IsGroupSale() const { return !ProductGroupID.empty(); }
};

struct PromotionData : Record {
    QUARN_RECORD(PromotionData, Record)

    std::string ID;
    int Priority = 0;
    int AdvertisedAddedValueAmount = 0;
    std::string LinkedEventId;
    std::string LinkedChallengeId;
    Corvane::PromotionType PromotionType = {};
    std::vector<std::shared_ptr<SalesData>> ProductSales;
    std::shared_ptr<Corvane::MeMenuPromotionDisplayData> MeMenuPromotionDisplayData;
    std::shared_ptr<Corvane::HomeButtonPromotionDisplayData> HomeButtonPromotionDisplayData;
    std::shared_ptr<Corvane::PopupPromotionDisplayData> PopupPromotionDisplayData;
    std::vector<std::shared_ptr<Corvane::ShopPromotionDisplayData>> ShopPromotionDisplayData;
    std::shared_ptr<Corvane::EndRunBannerDisplayData> EndRunBannerDisplayData;
    std::shared_ptr<SharedPromotionDisplayData> CommonDisplayData;
    std::shared_ptr<RequirementsCollection> Requirements;
    std::vector<std::shared_ptr<ProductData>>
        ProductsData;  ///< What it offers this player now; filled by its strategy.

    /// Me menu, home button, popup, shop widgets and end-run banner, as far as they are set.
    std::vector<std::shared_ptr<BasePromotionDisplayData>> GatherAllPromotionDisplays() const;
    std::shared_ptr<BasePromotionDisplayData> GetDisplayOfType(DisplayInfoType type) const;
    std::shared_ptr<Corvane::ShopPromotionDisplayData> GetShopDisplayDataBySubtype(
        PromotionShopWidgetType subType) const;
    /// Gives each display that has no shared data yet its own copy of the common one, overridden.
    void ApplyDisplaysOverride();
    /// Shares the other promotion's displays.
    void ImportVisuals(const PromotionData& other);

    /// Nothing unless the one resolved product is a bundle.
    std::optional<std::vector<std::shared_ptr<RewardItemData>>> GetConsumablesFromPromoBundle() const;
    /// Whether the one resolved product is a bundle of both consumable and other items.
    bool HasMixedContent() const;
    /// 0 for no cap.
    int GetPurchaseCapForProduct(const ProductData& product) const;
    std::shared_ptr<SalesData> FindSalesFromProductId(std::string_view productId) const;
    std::shared_ptr<SalesData> FindSalesFromResolvedProduct(const ResolvedPromotionProduct& resolved) const;
};

/// One scheduling of a promotion.
struct ScheduledPromotionData : Record {
    QUARN_RECORD(ScheduledPromotionData, Record)

    std::string ID;
    std::string TimeSlot;
    std::string PromotionGroupID;
    std::shared_ptr<Corvane::TimeSlotData> TimeSlotData;
    std::shared_ptr<Corvane::PromotionData> PromotionData;  ///< Null unless the promotion applies to this player now.

    /// By its id or its group's.
    bool MatchesId(std::string_view id) const {
        return ID == id || (!PromotionGroupID.empty() && PromotionGroupID == id);
    }
    /// Logs and returns false when the slot is unknown.
    bool InitTimeSlotData(const SchedulerData& scheduler);
    void InitPromotionData(std::shared_ptr<Corvane::PromotionData> promotion);
    void ResolveProductSales(IPromotionResolutionStrategy& strategy,
                             std::vector<std::shared_ptr<SalesData>>& activeSales, const TimeSlotStatus& status);
    bool IsPromotingAnyNonConsumables(const std::vector<std::shared_ptr<RewardItemData>>& items) const;
};

struct UserCateredPromotionData : ScheduledPromotionData {
    QUARN_RECORD(UserCateredPromotionData, ScheduledPromotionData)

    int OfferFrequency = 0;  ///< Seconds.
    int Priority = 0;        ///< Lower goes first.
};

struct PromotionDataCollection : Record {
    QUARN_RECORD(PromotionDataCollection, Record)

    std::vector<std::shared_ptr<PromotionData>> Promotions;
    std::vector<std::shared_ptr<ScheduledPromotionData>> AdHocPromotions;
    std::vector<std::shared_ptr<UserCateredPromotionData>> UserCateredPromotions;
    std::vector<std::shared_ptr<ScheduledPromotionData>> AllPromotions;

    /// Fills `AllPromotions`: the ad-hoc ones, then the user-catered ones by priority.
    void CollectAllPromotions();
    std::shared_ptr<ScheduledPromotionData> GetScheduledDataPromotion(std::string_view promotionId,
                                                                      bool activeOnly = false) const;
    bool HasActivePromotion(std::string_view promotionId) const;
    std::shared_ptr<PromotionData> GetPromotionData(std::string_view id) const;
};

}  // namespace Quarn::Corvane
