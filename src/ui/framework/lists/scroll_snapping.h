#pragma once

#include "engine/core/curve.h"
#include "engine/reflection/enum.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Quarn {
class RectTransform;
class ScrollRect;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Scrolls an element as near to the middle of the view as it gets, on real time, and the longer the farther it is.
class ScrollListSnapping : public Component {
    QUARN_OBJECT(ScrollListSnapping, Component)

public:
    QUARN_NESTED_ENUM(ScrollDirection, Vertical, Horizontal);

    RectTransform* View() const;

    /// A negative duration is worked out from the distance. The handle is empty for a duration of 0, which jumps, and
    /// when the content fits, which leaves it alone.
    Tween ScrollToElement(RectTransform& element, float forceDuration = -1.0f,
                          const AnimationCurve* forcedCurve = nullptr);
    Tween ScrollToElementVertical(RectTransform& element, float forceDuration = -1.0f,
                                  const AnimationCurve* forcedCurve = nullptr);
    Tween ScrollToElementHorizontal(RectTransform& element, float forceDuration = -1.0f,
                                    const AnimationCurve* forcedCurve = nullptr);
    /// To a normalized position.
    Tween DOScroll(float endValue, float duration);

private:
    Tween ScrollAlong(int axis, RectTransform& element, float forceDuration, const AnimationCurve* forcedCurve);
    Tween TweenPosition(int axis, float endValue, float duration);
    void SetPosition(int axis, float position);
    int OwnAxis() const;

    Ref<RectTransform> _scrollListContents;
    Ref<ScrollRect> _scrollRect;
    ScrollDirection _scrollDirection = ScrollDirection::Vertical;
    float _minScrollTime = 0.0f;
    float _maxScrollTime = 1.5f;
    float _referenceScrollDistance = 0.5f;  ///< The share of the list that takes the longest time.
    AnimationCurve _scrollEase;             ///< Linear when empty.
    bool _debug = false;
};

/// Shows a pinned copy of an element while that is not wholly inside the viewport.
class ScrollListFrozenElement : public Component {
    QUARN_OBJECT(ScrollListFrozenElement, Component)

public:
    /// The last two heed only the lower (or left) edge, and only the upper (or right) one.
    QUARN_NESTED_ENUM(Mode, Default, FreezeBelowMinimum, FreezeAboveMaximum);

    void Initialize(RectTransform* referenceElement);
    void Refresh();

protected:
    void OnStart() override;

private:
    Ref<ScrollRect> _scrollRect;
    Ref<Node> _frozenElement;
    Mode _mode = Mode::Default;

    Ref<RectTransform> _referenceElement;
};

}  // namespace Quarn::Corvane
