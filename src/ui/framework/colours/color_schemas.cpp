/*
 * Tells the reflection system the fields of each colour schema, so that schemas can be filled from
 * data by field name. As with the colour blocks, a type lists just what it adds, and the rest
 * comes from the descriptions of its bases. Names here must match the members in the header.
 */
#include "ui/framework/colours/color_schemas.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

// Described once here, the id belongs to every schema below.
QUARN_DESCRIBE(UIColorSchema) { QUARN_FIELD(ID); }

QUARN_DESCRIBE(CalendarWidgetColorSchema) {
    QUARN_FIELD(TopRibbonHeader);
    QUARN_FIELD(BodyText);
    QUARN_FIELD(MegaReward);
    QUARN_FIELD(RegularReward);
    QUARN_FIELD(CompletedOverlay);
    QUARN_FIELD(MenuButtonBackground);
}

QUARN_DESCRIBE(ChallengeWidgetColorSchema) {
    QUARN_FIELD(BackgroundColor);
    QUARN_FIELD(StripedBackgroundColor);
    QUARN_FIELD(GlowColor);
    QUARN_FIELD(PrimaryText);
    QUARN_FIELD(SecondaryText);
    QUARN_FIELD(TimerColorData);
    QUARN_FIELD(ScoreBg);
    QUARN_FIELD(ScoreText);
    QUARN_FIELD(BottomBannerBgTop);
    QUARN_FIELD(BottomBannerBgBottom);
    QUARN_FIELD(ChallengeIcon);
    QUARN_FIELD(ChallengeTierColorData);
}

QUARN_DESCRIBE(BasePromoWidgetColorSchema) {
    QUARN_FIELD(Headline);
    QUARN_FIELD(Description);
    QUARN_FIELD(BackgroundColorsData);
}

// Headline, Description and BackgroundColorsData come from the base, next to the separate
// HeadlineText and DescriptionText listed here.
QUARN_DESCRIBE(CurrencySaleWidgetColorSchema) {
    QUARN_FIELD(BannerBg);
    QUARN_FIELD(BannerText);
    QUARN_FIELD(PurchasedBannerBg);
    QUARN_FIELD(PurchasedBannerText);
    QUARN_FIELD(ProductText);
    QUARN_FIELD(DiscountProductText);
    QUARN_FIELD(CrossingOut);
    QUARN_FIELD(PriceFontData);
    QUARN_FIELD(InspectFontData);
    QUARN_FIELD(PurchaseDisplayBackgroundColor);
    QUARN_FIELD(HeadlineText);
    QUARN_FIELD(DescriptionText);
    QUARN_FIELD(TimerColorData);
}

QUARN_DESCRIBE(PromotionWidgetColorSchema) {
    QUARN_FIELD(DiscountBadgeColorData);
    QUARN_FIELD(TimerColorData);
    QUARN_FIELD(PriceFontData);
    QUARN_FIELD(InspectFontData);
    QUARN_FIELD(PurchaseDisplayBackgroundColor);
    QUARN_FIELD(RibbonBackgroundColor);
    QUARN_FIELD(RibbonFontData);
}

// Two fields on top of two levels of bases: the badge, timer, price and ribbon come from the
// promotion schema, the headline and backgrounds from the one below it.
QUARN_DESCRIBE(PromotionMixedContentWidgetColorSchema) {
    QUARN_FIELD(ThumbnailColorData);
    QUARN_FIELD(RewardLayoutData);
}

// Derives straight from UIColorSchema, so it has to list its own price font and backgrounds.
QUARN_DESCRIBE(PromotionSingleItemWidgetColorSchema) {
    QUARN_FIELD(RewardColorData);
    QUARN_FIELD(PriceFontData);
    QUARN_FIELD(BgColorData);
    QUARN_FIELD(PriceRibbonColor);
    QUARN_FIELD(OwnedBgColorData);
    QUARN_FIELD(LabelOwnedFontData);
    QUARN_FIELD(OwnedRibbonColor);
}

QUARN_DESCRIBE(ModularBackgroundColorSchema) {
    QUARN_FIELD(Background);
    QUARN_FIELD(Glow);
    QUARN_FIELD(Rays);
    QUARN_FIELD(Rays_02);
}

}  // namespace Quarn::Corvane
