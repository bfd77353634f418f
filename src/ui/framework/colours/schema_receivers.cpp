/*
 * Spreads the colours of a whole schema over a widget. Each Apply sets plain colours and font
 * styles on the widget's own parts and, where the schema has nested blocks such as timer or
 * background colours, hands them by pointer to other receivers, which colour their part
 * themselves. A schema and a widget may differ in how many backgrounds or rewards they have, so
 * lists are matched by index and the surplus on either side is left alone.
 */
#include "ui/framework/colours/schema_receivers.h"

#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "ui/framework/effects/image_effects.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ChallengeHeaderWidgetColorSchemaReceiver) {
    QUARN_FIELD(_backgroundImage);
    QUARN_FIELD(_stripesImage);
    QUARN_FIELD(_glow);
    QUARN_FIELD(_headline);
    QUARN_FIELD(_secondaryHeadline);
    QUARN_FIELD(_timerColorReceiver);
    QUARN_FIELD(_scoreText);
    QUARN_FIELD(_score);
    QUARN_FIELD(_scoreBackground);
    QUARN_FIELD(_bottomBannerBackgroundTop);
    QUARN_FIELD(_bottomBannerBackgroundBottom);
}

void ChallengeHeaderWidgetColorSchemaReceiver::Apply(const ChallengeWidgetColorSchema& schema) {
    ApplyColor(_backgroundImage, schema.BackgroundColor);
    ApplyColor(_stripesImage, schema.StripedBackgroundColor);
    ApplyColor(_glow, schema.GlowColor);
    ApplyFontStyle(_headline, schema.PrimaryText);
    ApplyColor(_secondaryHeadline, schema.SecondaryText);
    ApplyReceiverData(_timerColorReceiver, &schema.TimerColorData);
    ApplyColor(_scoreText, schema.ScoreText);
    // The score takes just the colour out of the headline's font style, so the two match in colour
    // while no other font setting is passed on to _score.
    ApplyColor(_score, schema.PrimaryText.TextColor);
    ApplyColor(_scoreBackground, schema.ScoreBg);
    ApplyColor(_bottomBannerBackgroundTop, schema.BottomBannerBgTop);
    ApplyColor(_bottomBannerBackgroundBottom, schema.BottomBannerBgBottom);
}

QUARN_DESCRIBE(CalendarWidgetColorReceiver) {
    QUARN_FIELD(_backgroundLabelReceiver);
    QUARN_FIELD(_bodyText);
    QUARN_FIELD(_completedOverlayReceiver);
}

void CalendarWidgetColorReceiver::Apply(const CalendarWidgetColorSchema& schema) {
    ApplyReceiverData(_backgroundLabelReceiver, &schema.TopRibbonHeader);
    ApplyColor(_bodyText, schema.BodyText);
    ApplyReceiverData(_completedOverlayReceiver, &schema.CompletedOverlay);
}

QUARN_DESCRIBE(CurrencySalesColorSchemaReceiver) {
    QUARN_FIELD(_productText);
    QUARN_FIELD(_productDiscountText);
    QUARN_FIELD(_crossingOutImage);
    QUARN_FIELD(_bannerBg);
    QUARN_FIELD(_bannerText);
    QUARN_FIELD(_backgroundColorReceiver);
    QUARN_FIELD(_headline);
    QUARN_FIELD(_description);
    QUARN_FIELD(_purchaseDisplayPriceText);
    QUARN_FIELD(_purchaseDisplayInspectText);
    QUARN_FIELD(_purchaseDisplayBackground);
    QUARN_FIELD(_timerColorReceiver);
}

void CurrencySalesColorSchemaReceiver::Apply(const CurrencySaleWidgetColorSchema& schema) {
    ApplyColor(_productText, schema.ProductText);
    ApplyColor(_productDiscountText, schema.DiscountProductText);
    ApplyColor(_crossingOutImage, schema.CrossingOut);
    ApplyColors(_bannerBg, schema.BannerBg);
    ApplyColor(_bannerText, schema.BannerText);
    ApplyColor(_headline, schema.HeadlineText);
    ApplyColor(_description, schema.DescriptionText);
    ApplyFontStyle(_purchaseDisplayPriceText, schema.PriceFontData);
    ApplyFontStyle(_purchaseDisplayInspectText, schema.InspectFontData);
    ApplyColor(_purchaseDisplayBackground, schema.PurchaseDisplayBackgroundColor);
    ApplyReceiverData(_timerColorReceiver, &schema.TimerColorData);
    // The schema holds a list of backgrounds but this widget has one receiver for them, so the
    // first is used and the rest ignored: of three entries, entry 0. Indexing an empty list is
    // undefined behaviour, hence the check; the background then keeps its colours.
    if (!schema.BackgroundColorsData.empty())
        ApplyReceiverData(_backgroundColorReceiver, &schema.BackgroundColorsData[0]);
}

QUARN_DESCRIBE(PromotionColorSchemaReceiver) {
    QUARN_FIELD(_headlineText);
    QUARN_FIELD(_descriptionText);
    QUARN_FIELD(_priceText);
    QUARN_FIELD(_purchaseInspectText);
    QUARN_FIELD(_purchaseOrInspectRibbon);
    QUARN_FIELD(_timerColorReceiver);
    QUARN_FIELD(_discountBadgeColorReceiver);
    QUARN_FIELD(_thumbnailsContainerColorReceiver);
    QUARN_FIELD(_backgroundColorReceivers);
    QUARN_FIELD(_rewardBackgrounds);
    QUARN_FIELD(_rewardTexts);
    QUARN_FIELD(_ribbonBackground);
    QUARN_FIELD(_ribbonText);
}

void PromotionColorSchemaReceiver::Apply(const PromotionMixedContentWidgetColorSchema& schema) {
    ApplyFontStyle(_headlineText, schema.Headline);
    ApplyFontStyle(_descriptionText, schema.Description);
    ApplyFontStyle(_priceText, schema.PriceFontData);
    ApplyFontStyle(_purchaseInspectText, schema.InspectFontData);
    ApplyColor(_purchaseOrInspectRibbon, schema.PurchaseDisplayBackgroundColor);
    ApplyReceiverData(_timerColorReceiver, &schema.TimerColorData);
    ApplyReceiverData(_discountBadgeColorReceiver, &schema.DiscountBadgeColorData);
    ApplyReceiverData(_thumbnailsContainerColorReceiver, &schema.ThumbnailColorData);
    ApplyColor(_ribbonBackground, schema.RibbonBackgroundColor);
    ApplyFontStyle(_ribbonText, schema.RibbonFontData);
    // Stops at the shorter list: with 3 receivers and 2 blocks, indexes 0 and 1 are coloured and
    // the third receiver keeps what it had. If either list is empty the loop does not run.
    for (size_t i = 0; i < std::min(_backgroundColorReceivers.size(), schema.BackgroundColorsData.size()); ++i) {
        ApplyReceiverData(_backgroundColorReceivers[i], &schema.BackgroundColorsData[i]);
    }
    // The loop follows the schema, and the two widget lists are checked apart because their
    // lengths need not agree. With 3 layouts, 2 backgrounds and 3 texts, index 2 styles a text but
    // no background. Backgrounds and texts past the end of the layout data stay as they are.
    for (size_t i = 0; i < schema.RewardLayoutData.size(); ++i) {
        if (i < _rewardBackgrounds.size()) ApplyColor(_rewardBackgrounds[i], schema.RewardLayoutData[i].BaseColor);
        if (i < _rewardTexts.size()) ApplyFontStyle(_rewardTexts[i], schema.RewardLayoutData[i].LabelFontColor);
    }
}

QUARN_DESCRIBE(PromotionSingleItemColorReceiver) {
    QUARN_FIELD(_rewardContainerColorReceiver);
    QUARN_FIELD(_priceText);
    QUARN_FIELD(_ownedText);
    QUARN_FIELD(_priceRibbon);
    QUARN_FIELD(_ownedRibbon);
    QUARN_FIELD(_bgColorReceiver);
    QUARN_FIELD(_ownedBgColorReceiver);
}

void PromotionSingleItemColorReceiver::Apply(const PromotionSingleItemWidgetColorSchema& schema) {
    ApplyFontStyle(_priceText, schema.PriceFontData);
    ApplyFontStyle(_ownedText, schema.LabelOwnedFontData);
    ApplyColor(_priceRibbon, schema.PriceRibbonColor);
    ApplyColor(_ownedRibbon, schema.OwnedRibbonColor);
    // Nothing here asks whether the item is owned: the normal and the owned parts are both
    // coloured on each call, so either can be shown afterwards without applying the schema again.
    ApplyReceiverData(_bgColorReceiver, &schema.BgColorData);
    ApplyReceiverData(_ownedBgColorReceiver, &schema.OwnedBgColorData);
    // This receiver can be exchanged through SetRewardContainerColorReceiver and may be unset. It
    // is called directly and not through ApplyReceiverData, so the null check has to stand here.
    if (_rewardContainerColorReceiver) _rewardContainerColorReceiver->ApplyColorData(&schema.RewardColorData);
}

QUARN_DESCRIBE(ModularBackgroundColorReceiver) {
    QUARN_FIELD(_background);
    QUARN_FIELD(_glow);
    QUARN_FIELD(_rays);
    QUARN_FIELD(_rays_02);
}

void ModularBackgroundColorReceiver::Apply(const ModularBackgroundColorSchema& schema) {
    ApplyColor(_background, schema.Background);
    ApplyColor(_glow, schema.Glow);
    // The two rays fields are repeat effects and not graphics; each has a schema colour of its
    // own, so the layers can differ.
    ApplyColor(_rays, schema.Rays);
    ApplyColor(_rays_02, schema.Rays_02);
}

}  // namespace Quarn::Corvane
