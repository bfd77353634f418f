/*
 * Paints a block of colour data onto the widgets of one UI element. An Apply method hands the
 * members of its block to shared helpers that set colours, gradients, sprites or font styles, or
 * passes the block or parts of it on to nested receivers, so one call can run down a small tree.
 * The ApplySchema overrides first pick a block out of a schema, and ApplyStateColorData picks one
 * by state, before the base class takes over.
 */
#include "ui/framework/colours/data_receivers.h"

#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "ui/framework/effects/image_effects.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TimerColorReceiver) {
    QUARN_FIELD(_bg);
    QUARN_FIELD(_animatedImages);
    QUARN_FIELD(_timerText);
    QUARN_FIELD(_endsInText);
}

void TimerColorReceiver::Apply(const TimerColorData& data) {
    ApplyColor(_bg, data.Background);
    ApplyColors(_animatedImages, data.ClockColor);
    ApplyColor(_timerText, data.TimeColor);
    ApplyColor(_endsInText, data.EndsInTimeColor);
}

QUARN_DESCRIBE(DiscountBadgeColorReceiver) {
    QUARN_FIELD(_bg);
    QUARN_FIELD(_discountTexts);
}

void DiscountBadgeColorReceiver::Apply(const DiscountBadgeColorData& data) {
    ApplyColors(_bg, data.Background);
    ApplyColors(_discountTexts, data.DiscountText);
}

QUARN_DESCRIBE(BackgroundLabelColorReceiver) {
    QUARN_FIELD(_bg);
    QUARN_FIELD(_text);
}

void BackgroundLabelColorReceiver::Apply(const BackgroundLabelColorData& data) {
    ApplyColor(_bg, data.BackgroundColor);
    ApplyFontStyle(_text, data.TextColor);
}

QUARN_DESCRIBE(StripedBackgroundColorReceiver) {
    QUARN_FIELD(_borderOutline);
    QUARN_FIELD(_borderShadowBottom);
    QUARN_FIELD(_borderShadowLeft);
    QUARN_FIELD(_borderShadowRight);
    QUARN_FIELD(_borderHighlightTop);
    QUARN_FIELD(_backgroundShadow);
    QUARN_FIELD(_gradientBg);
    QUARN_FIELD(_glowBg);
    QUARN_FIELD(_stripesBg);
    QUARN_FIELD(_stripesFX);
}

void StripedBackgroundColorReceiver::Apply(const StripedBackgroundColorData& data) {
    ApplyColor(_borderOutline, data.Outline);
    ApplyColor(_borderShadowBottom, data.ShadowBottom);
    ApplyColor(_borderShadowLeft, data.ShadowLeft);
    ApplyColor(_borderShadowRight, data.ShadowRight);
    ApplyColor(_borderHighlightTop, data.HighlightTop);
    ApplyColor(_backgroundShadow, data.backgroundShadow);
    ApplyGradients(_gradientBg, data.GradientTop, data.GradientBottom);
    ApplyColor(_glowBg, data.Glow);
    ApplyColors(_stripesBg, data.Stripes);
    // The effect is called directly and not through a helper, so it needs its own null check for
    // elements without one. It takes the same Stripes colour as the graphics above, which keeps
    // the two in step.
    if (_stripesFX) _stripesFX->SetColor(data.Stripes);
}

QUARN_DESCRIBE(ThumbnailColorReceiver) {
    QUARN_FIELD(_baseBg);
    QUARN_FIELD(_gradientBg);
    QUARN_FIELD(_glowBg);
    QUARN_FIELD(_text);
}

void ThumbnailColorReceiver::Apply(const ThumbnailColorData& data) {
    ApplyColor(_baseBg, data.BaseColor);
    ApplyGradients(_gradientBg, data.GradientTop, data.GradientBottom);
    ApplyColor(_glowBg, data.Glow);
    ApplyFontStyle(_text, data.TextFontData);
}

QUARN_DESCRIBE(RewardContainerColorReceiver) { QUARN_FIELD(_rewardName); }

void RewardContainerColorReceiver::Apply(const RewardContainerColorData& data) {
    ApplyFontStyle(_rewardName, data.RewardNameFontColor);
}

QUARN_DESCRIBE(ThumbnailsContainerColorReceiver) {
    QUARN_FIELD(_baseBg);
    QUARN_FIELD(_texts);
}

void ThumbnailsContainerColorReceiver::Apply(const ThumbnailColorData& data) {
    ApplyColor(_baseBg, data.BaseColor);
    // Gradient and glow of the block have no target in this receiver. With an empty list the
    // background alone is coloured.
    for (const auto& text : _texts) ApplyFontStyle(text, data.TextFontData);
}

QUARN_DESCRIBE(ThumbnailsColorReceiver) { QUARN_FIELD(_thumbnailColorReceivers); }

void ThumbnailsColorReceiver::Apply(const ThumbnailColorData& data) {
    for (const auto& receiver : _thumbnailColorReceivers) receiver->ApplyColorData(&data);
}

QUARN_DESCRIBE(SkinnedRewardWidgetColorReceiver) {
    QUARN_FIELD(_defaultBackgroundReceiver);
    QUARN_FIELD(_labelDisplayReceiver);
    QUARN_FIELD(_bodyText);
    QUARN_FIELD(_overlay);
}

void SkinnedRewardWidgetColorReceiver::Apply(const SkinRewardColorData& data) {
    // Each nested receiver gets a pointer to its own part of the block, so it must be one that
    // takes that type of data; the field types do not enforce it.
    ApplyReceiverData(_defaultBackgroundReceiver, &data.BackgroundColorData);
    ApplyReceiverData(_labelDisplayReceiver, &data.BackgroundLabelColorData);
    ApplyFontStyle(_bodyText, data.TextColorData);
    ApplyColor(_overlay, data.OverlayColor);
}

void SkinnedRewardWidgetColorReceiver::ApplyStateColorData(std::span<const SkinRewardColorData> data,
                                                           SkinState currentState) {
    // The first block with the wanted state wins: for blocks with the states A, B, A and a current
    // state of A, the first one is taken. Without a match _data stays as it was, and the call at
    // the end still runs to apply it again.
    const auto found = std::ranges::find(data, currentState, &SkinRewardColorData::State);
    if (found != data.end()) _data = *found;
    ApplyLatestColorData();
}

QUARN_DESCRIBE(MilestoneColorReceiver) {
    QUARN_FIELD(_iconBrackground);
    QUARN_FIELD(_iconBackgroundGradient);
    QUARN_FIELD(_defaultColorData);
}

void MilestoneColorReceiver::Apply(const MilestoneColorData& data) {
    ApplyColor(_iconBrackground, data.BgColor);
    ApplyGradients(_iconBackgroundGradient, data.BgGradientTop, data.BgGradientBottom);
}

void MilestoneColorReceiver::ApplySchema(const UIColorSchema* schema) {
    // The cast asks whether the schema's real class also implements the provider interface, which
    // its static type does not tell. A null schema makes the cast give null too, so it ends in the
    // error branch, where the ID is read only if there is a schema.
    if (const auto* provider = dynamic_cast<const IMilestoneColorDataProvider*>(schema)) {
        ApplyColorData(&provider->GetMilestoneColorData());
    } else {
        EngineLog::Error("UI", "schema {0} is not a MilestoneColorData provider", schema ? schema->ID : std::string());
    }
}

QUARN_DESCRIBE(ChallengeTierColorSchemaReceiver) {
    QUARN_FIELD(_progressBarFill);
    QUARN_FIELD(_progressBarOverlay);
}

void ChallengeTierColorSchemaReceiver::Apply(const ChallengeTierColorData& data) {
    ApplyColor(_progressBarFill, data.ProgressBarFillColor);
    ApplySprite(_progressBarOverlay, data.ProgressBarOverlaySprite);
    ApplyColor(_progressBarOverlay, data.ProgressBarOverlayColor);
}

void ChallengeTierColorSchemaReceiver::ApplySchema(std::string_view schemaID) {
    // When no schema is found the colours stay as they are, and nothing is logged here.
    if (const auto* schema = GetSchema<ChallengeWidgetColorSchema>(schemaID))
        ApplyColorData(&schema->ChallengeTierColorData);
}

}  // namespace Quarn::Corvane
