/*
 * Tells the reflection system which fields each colour block has, under the names that the members
 * bear in the header. A description lists what its own type adds, while inherited fields are
 * described with the base. A new member has to be added here as well, or reflection does not know
 * of it.
 */
#include "ui/framework/colours/color_data.h"

#include "engine/canvas/sprite.h"
#include "engine/reflection/describe.h"
#include "engine/text/font.h"

namespace Quarn::Corvane {

// Described as a value, not as a record: it is embedded in other blocks and has no base type.
QUARN_DESCRIBE_VALUE(LabelFontData) {
    QUARN_FIELD(TextColor);
    QUARN_FIELD(FontMaterial);
}

// The base adds no fields; it is there as the common type through which receivers take a block.
QUARN_DESCRIBE(ColorData) {}

QUARN_DESCRIBE(BackgroundLabelColorData) {
    QUARN_FIELD(BackgroundColor);
    QUARN_FIELD(TextColor);
}

QUARN_DESCRIBE(StripedBackgroundColorData) {
    QUARN_FIELD(Outline);
    QUARN_FIELD(ShadowBottom);
    QUARN_FIELD(ShadowLeft);
    QUARN_FIELD(ShadowRight);
    QUARN_FIELD(HighlightTop);
    QUARN_FIELD(backgroundShadow);
    QUARN_FIELD(GradientTop);
    QUARN_FIELD(GradientBottom);
    QUARN_FIELD(Stripes);
    QUARN_FIELD(Glow);
}

QUARN_DESCRIBE(StateColorData) {
    QUARN_FIELD(State);
    QUARN_FIELD(UseAsDefault);
}

// State and UseAsDefault are missing from this list because StateColorData describes them.
QUARN_DESCRIBE(SkinRewardColorData) {
    QUARN_FIELD(BackgroundColorData);
    QUARN_FIELD(BackgroundLabelColorData);
    QUARN_FIELD(TextColorData);
    QUARN_FIELD(OverlayColor);
}

QUARN_DESCRIBE(DiscountBadgeColorData) {
    QUARN_FIELD(Background);
    QUARN_FIELD(DiscountText);
}

QUARN_DESCRIBE(MilestoneColorData) {
    QUARN_FIELD(BgColor);
    QUARN_FIELD(BgGradientTop);
    QUARN_FIELD(BgGradientBottom);
}

QUARN_DESCRIBE(RewardContainerColorData) { QUARN_FIELD(RewardNameFontColor); }

QUARN_DESCRIBE(RewardLayoutColorData) {
    QUARN_FIELD(BaseColor);
    QUARN_FIELD(LabelFontColor);
}

QUARN_DESCRIBE(ThumbnailColorData) {
    QUARN_FIELD(BaseColor);
    QUARN_FIELD(GradientTop);
    QUARN_FIELD(GradientBottom);
    QUARN_FIELD(Glow);
    QUARN_FIELD(TextFontData);
}

QUARN_DESCRIBE(TimerColorData) {
    QUARN_FIELD(Background);
    QUARN_FIELD(TimeColor);
    QUARN_FIELD(EndsInTimeColor);
    QUARN_FIELD(ClockColor);
}

QUARN_DESCRIBE(ChallengeTierColorData) {
    QUARN_FIELD(ProgressBarOverlaySprite);
    QUARN_FIELD(ProgressBarOverlayColor);
    QUARN_FIELD(ProgressBarFillColor);
}

}  // namespace Quarn::Corvane
