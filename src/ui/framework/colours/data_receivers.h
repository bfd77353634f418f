/*
 * Declares the receivers that colour a UI element from one block of data. Each class names its
 * block type as the template argument of ColorDataReceiver and overrides Apply, which the base
 * class calls once it has data to show. Data comes in through the inherited ApplyColorData,
 * through an ApplySchema override or, for states, through ApplyStateColorData. The two setters
 * swap the targets at run time, and new targets need the latest data applied once more.
 */
#pragma once

#include "ui/framework/colours/color_receiver.h"

// The receivers of one block of colours each.
namespace Quarn::Corvane {

class TimerColorReceiver : public ColorDataReceiver<TimerColorData> {
    QUARN_OBJECT(TimerColorReceiver, ColorDataReceiver<TimerColorData>)

    void Apply(const TimerColorData& data) override;
    // The timer, discount badge, label, striped background and skinned reward receivers answer
    // true; the other classes here keep the base class's answer.
    bool WarnsWhenRefusing() const override { return true; }

    Ref<Graphic> _bg;
    std::vector<Ref<Graphic>> _animatedImages;
    Ref<Graphic> _timerText;
    Ref<Graphic> _endsInText;
};

class DiscountBadgeColorReceiver : public ColorDataReceiver<DiscountBadgeColorData> {
    QUARN_OBJECT(DiscountBadgeColorReceiver, ColorDataReceiver<DiscountBadgeColorData>)

    void Apply(const DiscountBadgeColorData& data) override;
    bool WarnsWhenRefusing() const override { return true; }

    std::vector<Ref<Graphic>> _bg;
    std::vector<Ref<Graphic>> _discountTexts;
};

class BackgroundLabelColorReceiver : public ColorDataReceiver<BackgroundLabelColorData> {
    QUARN_OBJECT(BackgroundLabelColorReceiver, ColorDataReceiver<BackgroundLabelColorData>)

    void Apply(const BackgroundLabelColorData& data) override;
    bool WarnsWhenRefusing() const override { return true; }

    Ref<Graphic> _bg;
    Ref<Text> _text;
};

class StripedBackgroundColorReceiver : public ColorDataReceiver<StripedBackgroundColorData> {
    QUARN_OBJECT(StripedBackgroundColorReceiver, ColorDataReceiver<StripedBackgroundColorData>)

    void Apply(const StripedBackgroundColorData& data) override;
    bool WarnsWhenRefusing() const override { return true; }

    Ref<Graphic> _borderOutline;
    Ref<Graphic> _borderShadowBottom;
    Ref<Graphic> _borderShadowLeft;
    Ref<Graphic> _borderShadowRight;
    Ref<Graphic> _borderHighlightTop;
    Ref<Graphic> _backgroundShadow;
    Ref<GradientImageEffect> _gradientBg;
    Ref<Graphic> _glowBg;
    std::vector<Ref<Graphic>> _stripesBg;
    // Optional: Apply checks it for null and gives it the same colour as _stripesBg.
    Ref<SquareRepeatImageEffect> _stripesFX;
};

class ThumbnailColorReceiver : public ColorDataReceiver<ThumbnailColorData> {
    QUARN_OBJECT(ThumbnailColorReceiver, ColorDataReceiver<ThumbnailColorData>)

    void Apply(const ThumbnailColorData& data) override;

    Ref<Graphic> _baseBg;
    Ref<GradientImageEffect> _gradientBg;
    Ref<Graphic> _glowBg;
    Ref<Text> _text;
};

class RewardContainerColorReceiver : public ColorDataReceiver<RewardContainerColorData> {
    QUARN_OBJECT(RewardContainerColorReceiver, ColorDataReceiver<RewardContainerColorData>)

    void Apply(const RewardContainerColorData& data) override;

    Ref<Text> _rewardName;
};

// Takes the same block type as ThumbnailColorReceiver but uses only its base colour and font
// style. It styles the labels itself, where ThumbnailsColorReceiver leaves each thumbnail to a
// receiver of its own.
class ThumbnailsContainerColorReceiver : public ColorDataReceiver<ThumbnailColorData> {
    QUARN_OBJECT(ThumbnailsContainerColorReceiver, ColorDataReceiver<ThumbnailColorData>)

public:
    /// Colours them at once.
    void SetTextReceivers(std::vector<Ref<Text>> texts) {
        // The list has to be in place before the latest data is applied, because Apply walks
        // _texts; the other way round the new labels would keep their old look until the next
        // data.
        _texts = std::move(texts);
        ApplyLatestColorData();
    }

private:
    void Apply(const ThumbnailColorData& data) override;

    Ref<Graphic> _baseBg;
    std::vector<Ref<Text>> _texts;
};

class ThumbnailsColorReceiver : public ColorDataReceiver<ThumbnailColorData> {
    QUARN_OBJECT(ThumbnailsColorReceiver, ColorDataReceiver<ThumbnailColorData>)

public:
    /// Follow it with `ApplyLatestColorData`.
    void SetColorReceivers(std::vector<Ref<ThumbnailColorReceiver>> receivers) {
        // Replaces the old list whole; receivers that drop out of it keep the colours they had.
        _thumbnailColorReceivers = std::move(receivers);
    }

private:
    void Apply(const ThumbnailColorData& data) override;

    std::vector<Ref<ThumbnailColorReceiver>> _thumbnailColorReceivers;
};

class SkinnedRewardWidgetColorReceiver : public ColorDataReceiver<SkinRewardColorData> {
    QUARN_OBJECT(SkinnedRewardWidgetColorReceiver, ColorDataReceiver<SkinRewardColorData>)

public:
    /// A state that no block has repeats the last block.
    void ApplyStateColorData(std::span<const SkinRewardColorData> data, SkinState currentState) override;

private:
    void Apply(const SkinRewardColorData& data) override;
    bool WarnsWhenRefusing() const override { return true; }

    Ref<UIElementColorReceiver> _defaultBackgroundReceiver;
    Ref<UIElementColorReceiver> _labelDisplayReceiver;
    Ref<Text> _bodyText;
    Ref<Graphic> _overlay;
};

// The using declaration keeps the base class's other ApplySchema overloads callable on this type;
// without it the override would hide them by name.
class MilestoneColorReceiver : public ColorDataReceiver<MilestoneColorData> {
    QUARN_OBJECT(MilestoneColorReceiver, ColorDataReceiver<MilestoneColorData>)

public:
    using UIElementColorReceiver::ApplySchema;
    /// Takes any `IMilestoneColorDataProvider`.
    void ApplySchema(const UIColorSchema* schema) override;
    void ApplyDefaultColors() { ApplyColorData(&_defaultColorData); }

private:
    void Apply(const MilestoneColorData& data) override;

    Ref<Graphic> _iconBrackground;
    Ref<GradientImageEffect> _iconBackgroundGradient;
    MilestoneColorData _defaultColorData;
};

// Overrides the overload that takes an id, where MilestoneColorReceiver overrides the one that
// takes a schema. Here too the using declaration keeps the remaining overloads from being hidden.
class ChallengeTierColorSchemaReceiver : public ColorDataReceiver<ChallengeTierColorData> {
    QUARN_OBJECT(ChallengeTierColorSchemaReceiver, ColorDataReceiver<ChallengeTierColorData>)

public:
    using UIElementColorReceiver::ApplySchema;
    void ApplySchema(std::string_view schemaID) override;

private:
    void Apply(const ChallengeTierColorData& data) override;

    Ref<Graphic> _progressBarFill;
    // An Image and not a plain Graphic, since Apply sets its sprite as well as its colour.
    Ref<Image> _progressBarOverlay;
};

}  // namespace Quarn::Corvane
