/*
 * Declares the receivers that colour a whole widget from one schema type, named as the template
 * argument of ColorSchemaReceiver. The base class calls the overridden Apply with a schema of that
 * type. The field types follow from what Apply does with them: Text where a whole font style is
 * set, Graphic where a colour is enough, and UIElementColorReceiver where a nested block is passed
 * on. Changing a field's type therefore means checking the helper used for it in Apply.
 */
#pragma once

#include "ui/framework/colours/color_receiver.h"

// The receivers of a whole schema each.
namespace Quarn::Corvane {

class ChallengeHeaderWidgetColorSchemaReceiver : public ColorSchemaReceiver<ChallengeWidgetColorSchema> {
    QUARN_OBJECT(ChallengeHeaderWidgetColorSchemaReceiver, ColorSchemaReceiver<ChallengeWidgetColorSchema>)

    void Apply(const ChallengeWidgetColorSchema& schema) override;

    Ref<Graphic> _backgroundImage;
    Ref<Graphic> _stripesImage;
    Ref<Graphic> _glow;
    Ref<Text> _headline;
    Ref<Graphic> _secondaryHeadline;
    Ref<UIElementColorReceiver> _timerColorReceiver;
    Ref<Graphic> _scoreText;
    // Coloured with the text colour of the headline style, not with ScoreText, which goes to
    // _scoreText.
    Ref<Graphic> _score;
    Ref<Graphic> _scoreBackground;
    Ref<Graphic> _bottomBannerBackgroundTop;
    Ref<Graphic> _bottomBannerBackgroundBottom;
};

class CalendarWidgetColorReceiver : public ColorSchemaReceiver<CalendarWidgetColorSchema> {
    QUARN_OBJECT(CalendarWidgetColorReceiver, ColorSchemaReceiver<CalendarWidgetColorSchema>)

    void Apply(const CalendarWidgetColorSchema& schema) override;

    // Both receivers are declared by the base type, so the compiler cannot tell if they are mixed
    // up: this one is given TopRibbonHeader, the other CompletedOverlay.
    Ref<UIElementColorReceiver> _backgroundLabelReceiver;
    Ref<Graphic> _bodyText;
    Ref<UIElementColorReceiver> _completedOverlayReceiver;
};

class CurrencySalesColorSchemaReceiver : public ColorSchemaReceiver<CurrencySaleWidgetColorSchema> {
    QUARN_OBJECT(CurrencySalesColorSchemaReceiver, ColorSchemaReceiver<CurrencySaleWidgetColorSchema>)

    void Apply(const CurrencySaleWidgetColorSchema& schema) override;

    Ref<Graphic> _productText;
    Ref<Graphic> _productDiscountText;
    Ref<Graphic> _crossingOutImage;
    std::vector<Ref<Graphic>> _bannerBg;
    Ref<Graphic> _bannerText;
    // One receiver for what is a list in the schema: just the first entry reaches it.
    Ref<UIElementColorReceiver> _backgroundColorReceiver;
    Ref<Graphic> _headline;
    Ref<Graphic> _description;
    Ref<Text> _purchaseDisplayPriceText;
    Ref<Text> _purchaseDisplayInspectText;
    Ref<Graphic> _purchaseDisplayBackground;
    Ref<UIElementColorReceiver> _timerColorReceiver;
};

class PromotionColorSchemaReceiver : public ColorSchemaReceiver<PromotionMixedContentWidgetColorSchema> {
    QUARN_OBJECT(PromotionColorSchemaReceiver, ColorSchemaReceiver<PromotionMixedContentWidgetColorSchema>)

    void Apply(const PromotionMixedContentWidgetColorSchema& schema) override;

    Ref<Text> _headlineText;
    Ref<Text> _descriptionText;
    Ref<Text> _priceText;
    Ref<Text> _purchaseInspectText;
    Ref<Graphic> _purchaseOrInspectRibbon;
    Ref<UIElementColorReceiver> _timerColorReceiver;
    Ref<UIElementColorReceiver> _discountBadgeColorReceiver;
    Ref<UIElementColorReceiver> _thumbnailsContainerColorReceiver;
    // Order matters in this list and the two below: entry i is matched with entry i of the
    // schema's data. _rewardBackgrounds and _rewardTexts share one index, so entry 1 of both has
    // to belong to the same reward.
    std::vector<Ref<UIElementColorReceiver>> _backgroundColorReceivers;
    std::vector<Ref<Graphic>> _rewardBackgrounds;
    std::vector<Ref<Text>> _rewardTexts;
    Ref<Graphic> _ribbonBackground;
    Ref<Text> _ribbonText;
};

class PromotionSingleItemColorReceiver : public ColorSchemaReceiver<PromotionSingleItemWidgetColorSchema> {
    QUARN_OBJECT(PromotionSingleItemColorReceiver, ColorSchemaReceiver<PromotionSingleItemWidgetColorSchema>)

public:
    // Stores the receiver without colouring it, so one that is set after the schema was applied
    // waits for the next Apply, which skips the receiver while it is unset.
    void SetRewardContainerColorReceiver(UIElementColorReceiver* receiver) { _rewardContainerColorReceiver = receiver; }

private:
    void Apply(const PromotionSingleItemWidgetColorSchema& schema) override;

    Ref<UIElementColorReceiver> _rewardContainerColorReceiver;
    Ref<Text> _priceText;
    Ref<Text> _ownedText;
    Ref<Graphic> _priceRibbon;
    Ref<Graphic> _ownedRibbon;
    Ref<UIElementColorReceiver> _bgColorReceiver;
    Ref<UIElementColorReceiver> _ownedBgColorReceiver;
};

class ModularBackgroundColorReceiver : public ColorSchemaReceiver<ModularBackgroundColorSchema> {
    QUARN_OBJECT(ModularBackgroundColorReceiver, ColorSchemaReceiver<ModularBackgroundColorSchema>)

    void Apply(const ModularBackgroundColorSchema& schema) override;

    Ref<Graphic> _background;
    Ref<Graphic> _glow;
    Ref<SquareRepeatImageEffect> _rays;
    Ref<SquareRepeatImageEffect> _rays_02;
};

}  // namespace Quarn::Corvane
