/*
 * Works out where a list has to stand for an element to be centred, then jumps or tweens the
 * scroll rect there. The scroll requests for elements meet in one routine that takes the axis as a
 * parameter, and both the tween and the jump write through the same setter. The second component
 * listens to a scroll rect and switches a pinned node on whenever the element it refers to is not
 * contained in the viewport.
 */
#include "ui/framework/lists/scroll_snapping.h"

#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "ui/framework/ui_helpers.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ScrollListSnapping) {
    QUARN_FIELD(_scrollListContents, Required);
    QUARN_FIELD(_scrollRect, Required);
    QUARN_FIELD(_scrollDirection);
    QUARN_FIELD(_minScrollTime);
    QUARN_FIELD(_maxScrollTime);
    QUARN_FIELD(_referenceScrollDistance);
    QUARN_FIELD(_scrollEase);
    QUARN_FIELD(_debug);
}

RectTransform* ScrollListSnapping::View() const { return _scrollRect->Viewport(); }

int ScrollListSnapping::OwnAxis() const { return _scrollDirection == ScrollDirection::Vertical ? AxisY : AxisX; }

Tween ScrollListSnapping::ScrollToElement(RectTransform& element, float forceDuration,
                                          const AnimationCurve* forcedCurve) {
    return ScrollAlong(OwnAxis(), element, forceDuration, forcedCurve);
}

Tween ScrollListSnapping::ScrollToElementVertical(RectTransform& element, float forceDuration,
                                                  const AnimationCurve* forcedCurve) {
    return ScrollAlong(AxisY, element, forceDuration, forcedCurve);
}

Tween ScrollListSnapping::ScrollToElementHorizontal(RectTransform& element, float forceDuration,
                                                    const AnimationCurve* forcedCurve) {
    return ScrollAlong(AxisX, element, forceDuration, forcedCurve);
}

// Takes `endValue` as it is: unlike `ScrollAlong`, it neither clamps it nor checks whether the
// content fits, and it sets no ease.
Tween ScrollListSnapping::DOScroll(float endValue, float duration) {
    return TweenPosition(OwnAxis(), endValue, duration);
}

Tween ScrollListSnapping::ScrollAlong(int axis, RectTransform& element, float forceDuration,
                                      const AnimationCurve* forcedCurve) {
    // The rectangles read below must include layout changes made earlier in this frame.
    Layout::Flush();
    const Node& viewSpace = *View()->GetNode();
    const Rect view = View()->GetRect();
    const float range =
        (UIExtensions::GetLocalRectRelativeTo(*_scrollListContents, viewSpace).Size() - view.Size())[axis];
    if (range <= 0.0f) return {};

    // Both centres are in the viewport's space, and dividing by the range turns their gap into a
    // share of the scroll. With a view of 400, contents of 1400 and an element 250 below the
    // view's centre, 0.5 becomes 0.5 - 250 / 1000 = 0.25.
    const float distance = (view.Center() - UIExtensions::GetLocalRectRelativeTo(element, viewSpace).Center())[axis];
    const float current = _scrollRect->NormalizedPosition()[axis];
    const float centred = current - distance / range;
    const float target = Math::Clamp01(centred);
    // Measured to the clamped target, so an element near an end is timed by the way the list can
    // really travel. With the default fields, going from 0.5 to 0.25 gives a factor of 0.5 and so
    // 0.75 seconds.
    const float timeFactor = Math::InverseLerp(0.0f, _referenceScrollDistance, std::abs(target - current));
    if (_debug) {
        EngineLog::Info("UI", "Scrolling to {0}", centred);
        EngineLog::Info("UI", "Scroll time factor {0}", timeFactor);
    }
    if (forceDuration == 0.0f) {
        SetPosition(axis, target);
        return {};
    }
    const float duration =
        forceDuration > 0.0f ? forceDuration : Math::Lerp(_minScrollTime, _maxScrollTime, timeFactor);
    return TweenPosition(axis, target, duration)
        .SetEase(Ease::Linear)
        .SetEase(forcedCurve ? *forcedCurve : _scrollEase);
}

Tween ScrollListSnapping::TweenPosition(int axis, float endValue, float duration) {
    const auto get = [this, axis] { return _scrollRect->NormalizedPosition()[axis]; };
    const auto set = [this, axis](float position) { SetPosition(axis, position); };
    return Tweens::To(this, get, set, endValue, duration).SetUnscaled();
}

void ScrollListSnapping::SetPosition(int axis, float position) {
    if (axis == AxisX) {
        _scrollRect->SetHorizontalNormalizedPosition(position);
    } else {
        _scrollRect->SetVerticalNormalizedPosition(position);
    }
}

QUARN_DESCRIBE(ScrollListFrozenElement) {
    QUARN_FIELD(_scrollRect, Required);
    QUARN_FIELD(_frozenElement, Required);
    QUARN_FIELD(_mode);
}

// Scrolling is the only trigger besides `Initialize`. Until that has given an element, `Refresh`
// returns early and leaves the pinned node as it was.
void ScrollListFrozenElement::OnStart() {
    _scrollRect->OnValueChanged.AddListener(this, &ScrollListFrozenElement::Refresh);
}

void ScrollListFrozenElement::Initialize(RectTransform* referenceElement) {
    _referenceElement = referenceElement;
    Refresh();
}

void ScrollListFrozenElement::Refresh() {
    if (!_referenceElement) return;
    const Rect viewport = UIExtensions::GetWorldRect(*_scrollRect->Viewport());
    const Rect element = UIExtensions::GetWorldRect(*_referenceElement);
    // Each mode waives the test of one edge. For a viewport from 0 to 400 and an element from 350
    // to 450, `Default` finds it outside, while `FreezeBelowMinimum` skips the upper edge and
    // finds it inside. The comparisons are strict, so an element flush with a tested edge counts
    // as outside.
    const auto isInside = [&](Axis axis) {
        return (element.Min()[axis] > viewport.Min()[axis] || _mode == Mode::FreezeAboveMaximum) &&
               (element.Max()[axis] < viewport.Max()[axis] || _mode == Mode::FreezeBelowMinimum);
    };
    // With one scrolling axis the other is ignored, since an element exactly as wide as a vertical
    // list's viewport would otherwise never count as inside. With both or neither, both axes must
    // pass.
    const bool hasOneAxis = _scrollRect->Vertical() != _scrollRect->Horizontal();
    const bool isContained =
        hasOneAxis ? isInside(_scrollRect->Vertical() ? AxisY : AxisX) : isInside(AxisX) && isInside(AxisY);
    _frozenElement->SetActive(!isContained);
}

}  // namespace Quarn::Corvane
