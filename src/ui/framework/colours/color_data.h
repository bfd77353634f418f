/*
 * Defines small groups of colours that schemas embed and colour receivers apply to the elements of
 * a widget. Those derived from ColorData can be handed to a receiver through one base pointer, and
 * the receiver finds out by a dynamic cast whether the block is its kind. The initial values
 * matter: a colour that the data leaves out keeps its default, and a clear default hides its
 * element where a receiver applies it with ApplyColor.
 */
#pragma once

#include "engine/core/color.h"
#include "engine/reflection/enum.h"
#include "engine/reflection/reflected.h"

namespace Quarn {
// Declaring these is enough, since the blocks hold them by Ref.
class Sprite;
class TextStyle;
}  // namespace Quarn

// The blocks that colour schemas are made of. A colour with an alpha of 0 hides the element that it is applied to.
namespace Quarn::Corvane {

// Not a ColorData, so it cannot be passed to ApplyColorData; it travels inside a block or schema
// and is applied with ApplyFontStyle. The default is visible white text.
struct LabelFontData {
    QUARN_VALUE(LabelFontData)

    Color TextColor = Color::White;
    Ref<TextStyle> FontMaterial;  ///< Empty leaves the text's own outline and shadow.
};

/// The state of a reward tile.
QUARN_ENUM(SkinState, None, Current, Past, Locked, Owned, InProgress, Collect);

struct ColorData : Record {
    QUARN_RECORD(ColorData, Record)
};

struct BackgroundLabelColorData : ColorData {
    QUARN_RECORD(BackgroundLabelColorData, ColorData)

    Color BackgroundColor = Color::Clear;
    LabelFontData TextColor;
};

// Left at its defaults, it has a clear outline, clear side and bottom shadows and a clear
// gradient, while the highlight, stripes, glow and background shadow are visible.
struct StripedBackgroundColorData : ColorData {
    QUARN_RECORD(StripedBackgroundColorData, ColorData)

    Color Outline = Color::Clear;
    Color ShadowBottom = Color::Clear;
    Color ShadowLeft = Color::Clear;
    Color ShadowRight = Color::Clear;
    Color HighlightTop = Color::White;
    Color backgroundShadow = Color::Black;
    Color GradientTop = Color::Clear;
    Color GradientBottom = Color::Clear;
    Color Stripes = Color::White;
    Color Glow = Color::White;
};

// Ties a block to one state of a tile, so that a list of blocks can hold a look for each of
// several states.
struct StateColorData : ColorData {
    QUARN_RECORD(StateColorData, ColorData)

    SkinState State = SkinState::None;
    bool UseAsDefault = false;
};

struct SkinRewardColorData : StateColorData {
    QUARN_RECORD(SkinRewardColorData, StateColorData)

    StripedBackgroundColorData BackgroundColorData;
    // The member has the same name as its type, so the type is written with its namespace; the
    // plain name would mean two things within this struct.
    Corvane::BackgroundLabelColorData BackgroundLabelColorData;
    LabelFontData TextColorData;
    Color OverlayColor = Color::Clear;
};

struct DiscountBadgeColorData : ColorData {
    QUARN_RECORD(DiscountBadgeColorData, ColorData)

    Color Background = Color::Clear;
    Color DiscountText = Color::White;
};

struct MilestoneColorData : ColorData {
    QUARN_RECORD(MilestoneColorData, ColorData)

    Color BgColor = Color::Clear;
    Color BgGradientTop = Color::Clear;
    Color BgGradientBottom = Color::Clear;
};

struct RewardContainerColorData : ColorData {
    QUARN_RECORD(RewardContainerColorData, ColorData)

    LabelFontData RewardNameFontColor;
};

struct RewardLayoutColorData : ColorData {
    QUARN_RECORD(RewardLayoutColorData, ColorData)

    Color BaseColor = Color::Clear;
    LabelFontData LabelFontColor;
};

struct ThumbnailColorData : ColorData {
    QUARN_RECORD(ThumbnailColorData, ColorData)

    Color BaseColor = Color::Clear;
    Color GradientTop = Color::Clear;
    Color GradientBottom = Color::Clear;
    Color Glow = Color::Clear;
    LabelFontData TextFontData;
};

// Everything starts clear, so a timer shows just the parts that its data gives a colour.
struct TimerColorData : ColorData {
    QUARN_RECORD(TimerColorData, ColorData)

    Color Background = Color::Clear;
    Color TimeColor = Color::Clear;
    Color EndsInTimeColor = Color::Clear;
    Color ClockColor = Color::Clear;
};

struct ChallengeTierColorData : ColorData {
    QUARN_RECORD(ChallengeTierColorData, ColorData)

    Ref<Sprite> ProgressBarOverlaySprite;
    Color ProgressBarOverlayColor = Color::Clear;
    // An opaque green, about 91, 204, 51 on a scale of 255, so the fill shows even when the data
    // gives no colour, unlike the overlay.
    Color ProgressBarFillColor{0.3571784f, 0.8018868f, 0.2004717f, 1.0f};
};

}  // namespace Quarn::Corvane
