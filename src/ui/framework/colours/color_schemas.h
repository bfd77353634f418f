/*
 * Groups the colour blocks into one schema for each kind of widget. A schema is found by its id
 * and type, then a receiver for that type reads its fields and applies them. Promotion widgets
 * share a chain of bases, so a receiver written for a base schema also accepts the schemas derived
 * from it. Most colours start clear, which leaves an element hidden when its colour is missing
 * from the data and is applied with ApplyColor.
 */
#pragma once

#include "ui/framework/colours/color_data.h"

namespace Quarn::Corvane {

/// The colours of one kind of widget, which game data names by id. They are in data/ui/color_schemas.yaml.
struct UIColorSchema : Record {
    QUARN_RECORD(UIColorSchema, Record)

    std::string ID;  ///< Unique within its group.
};

/// A schema that can colour milestone icons.
struct IMilestoneColorDataProvider {
    // Virtual, so that a schema may be destroyed through this interface, which is not a Record.
    virtual ~IMilestoneColorDataProvider() = default;
    virtual const MilestoneColorData& GetMilestoneColorData() const = 0;
};

struct CalendarWidgetColorSchema : UIColorSchema {
    QUARN_RECORD(CalendarWidgetColorSchema, UIColorSchema)

    BackgroundLabelColorData TopRibbonHeader;
    Color BodyText = Color::Black;
    // Lists, not single blocks: each entry carries the tile state that it is meant for, and
    // ApplyStateColorData takes such a list along with the current state.
    std::vector<SkinRewardColorData> MegaReward;
    std::vector<SkinRewardColorData> RegularReward;
    BackgroundLabelColorData CompletedOverlay;
    Color MenuButtonBackground = Color::Blue;
};

// Has two bases, so code that colours milestone icons can use it through the interface without
// knowing the challenge widget.
struct ChallengeWidgetColorSchema : UIColorSchema, IMilestoneColorDataProvider {
    QUARN_RECORD(ChallengeWidgetColorSchema, UIColorSchema)

    const MilestoneColorData& GetMilestoneColorData() const override { return ChallengeIcon; }

    Color BackgroundColor = Color::Clear;
    Color StripedBackgroundColor = Color::Clear;
    Color GlowColor = Color::Clear;
    LabelFontData PrimaryText;
    Color SecondaryText = Color::Clear;
    // The namespace is needed where a member is named like its type, here and in the schemas
    // below.
    Corvane::TimerColorData TimerColorData;
    Color ScoreBg = Color::Clear;
    Color ScoreText = Color::Clear;
    Color BottomBannerBgTop = Color::Clear;
    Color BottomBannerBgBottom = Color::Clear;
    MilestoneColorData ChallengeIcon;
    Corvane::ChallengeTierColorData ChallengeTierColorData;
};

// What the promotion widgets have in common. The fonts are full label styles, so the data can
// change the outline and shadow along with the colour.
struct BasePromoWidgetColorSchema : UIColorSchema {
    QUARN_RECORD(BasePromoWidgetColorSchema, UIColorSchema)

    LabelFontData Headline;
    LabelFontData Description;
    // Any number of backgrounds, including none, so code that reads an entry has to check the size
    // first.
    std::vector<StripedBackgroundColorData> BackgroundColorsData;
};

struct CurrencySaleWidgetColorSchema : BasePromoWidgetColorSchema {
    QUARN_RECORD(CurrencySaleWidgetColorSchema, BasePromoWidgetColorSchema)

    Color BannerBg = Color::Clear;
    Color BannerText = Color::Clear;
    Color PurchasedBannerBg = Color::Clear;
    Color PurchasedBannerText = Color::Clear;
    Color ProductText = Color::Clear;
    Color DiscountProductText = Color::Clear;
    Color CrossingOut = Color::Clear;
    LabelFontData PriceFontData;
    LabelFontData InspectFontData;
    Color PurchaseDisplayBackgroundColor = Color::Clear;
    // A plain colour, clear by default, and not the same field as the inherited Headline, which
    // starts white and can carry a font style.
    Color HeadlineText = Color::Clear;
    Color DescriptionText = Color::Clear;
    Corvane::TimerColorData TimerColorData;
};

struct PromotionWidgetColorSchema : BasePromoWidgetColorSchema {
    QUARN_RECORD(PromotionWidgetColorSchema, BasePromoWidgetColorSchema)

    Corvane::DiscountBadgeColorData DiscountBadgeColorData;
    Corvane::TimerColorData TimerColorData;
    LabelFontData PriceFontData;
    LabelFontData InspectFontData;
    Color PurchaseDisplayBackgroundColor = Color::Clear;
    Color RibbonBackgroundColor = Color::Clear;
    LabelFontData RibbonFontData;
};

// Passes wherever a PromotionWidgetColorSchema is wanted, since the dynamic cast in
// ColorSchemaReceiver accepts derived types.
struct PromotionMixedContentWidgetColorSchema : PromotionWidgetColorSchema {
    QUARN_RECORD(PromotionMixedContentWidgetColorSchema, PromotionWidgetColorSchema)

    Corvane::ThumbnailColorData ThumbnailColorData;
    std::vector<RewardLayoutColorData> RewardLayoutData;
};

// Not part of the promotion chain despite its name: a receiver of BasePromoWidgetColorSchema or
// PromotionWidgetColorSchema refuses it with a warning.
struct PromotionSingleItemWidgetColorSchema : UIColorSchema {
    QUARN_RECORD(PromotionSingleItemWidgetColorSchema, UIColorSchema)

    RewardContainerColorData RewardColorData;
    LabelFontData PriceFontData;
    StripedBackgroundColorData BgColorData;
    Color PriceRibbonColor = Color::Clear;
    // The owned look has its own background, label and ribbon, beside those for an item that is
    // still for sale.
    StripedBackgroundColorData OwnedBgColorData;
    LabelFontData LabelOwnedFontData;
    Color OwnedRibbonColor = Color::Clear;
};

// Unlike most schemas here, its defaults are all visible, so one with nothing but an id still
// gives a blue background with white glow and rays.
struct ModularBackgroundColorSchema : UIColorSchema {
    QUARN_RECORD(ModularBackgroundColorSchema, UIColorSchema)

    Color Background = Color::Blue;
    Color Glow = Color::White;
    // White at a quarter of full opacity, so the background shows through both layers of rays.
    Color Rays{1.0f, 1.0f, 1.0f, 0.25f};
    Color Rays_02{1.0f, 1.0f, 1.0f, 0.25f};
};

}  // namespace Quarn::Corvane
