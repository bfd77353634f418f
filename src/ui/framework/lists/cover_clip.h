#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Quarn {
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Keeps a list's mask below a bar that drops in over the list's top, so that rows end at the bar's lower edge
/// instead of showing around it. Lives beside the `RectMask` of the list.
class ClipUnderCover : public Component {
    QUARN_OBJECT(ClipUnderCover, Component)

public:
    /// The height of the list that the bar takes, in the list's units; 0 while the bar is hidden or above the list.
    float CoveredHeight();

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void ClipTop(float height);

    Ref<RectTransform> _cover;
    Ref<CanvasGroup> _coverGroup;  ///< The bar counts as hidden while this is fully transparent.
    float _gap = 0.0f;             ///< Extra space kept clear below the bar.
};

/// Once a list has come to rest, it scrolls the row that the list's top edge cuts into full view, or out of it when
/// most of it is out, so that the list shows whole rows at its top; a list enabled on a cut row is put there at once,
/// before it is first drawn. With a bar dropped over the list's top, the edge is the bar's. Lives on the list's
/// `ScrollRect`.
class WholeRowsAtRest : public Component {
    QUARN_OBJECT(WholeRowsAtRest, Component)

public:
    /// How far the top row reaches above the list's top edge, in the list's units; 0 when none is cut.
    float TopRowCut();
    /// Where rows begin to show, in the list's units.
    float TopEdge();

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    /// How far the list scrolls, in the list's units.
    float Range() const;
    /// The normalised position at which the row that the top edge cuts is whole or gone; none when no row is cut, or
    /// the row is read by scrolling.
    std::optional<float> Resting();
    /// The row that the top edge cuts, in the list's space.
    std::optional<Rect> TopRow();
    /// Of the rows below `parent`, the one that reaches above `edge` and below it.
    std::optional<Rect> RowAcross(const Node& parent, float edge) const;

    Ref<ScrollRect> _scrollRect;
    Ref<ClipUnderCover> _clipUnderCover;  ///< Of a bar that drops over the list, if any.
    float _snapTime = 0.15f;              ///< Seconds.

    float _lastPosition = -1.0f;
    float _lastEdge = 0.0f;
    int _stillFrames = 0;
    bool _settleAtOnce = false;  ///< Until the first late update since it was enabled.
};

}  // namespace Quarn::Corvane
