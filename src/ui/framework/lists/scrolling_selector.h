#pragma once

#include "engine/canvas/pointer_events.h"
#include "engine/core/task.h"
#include "engine/scene/bound_event.h"
#include "engine/tween/tween.h"
#include "ui/framework/lists/scrolling_grid.h"

namespace Quarn {
class Animator;
}

namespace Quarn::Corvane {

class ScrollingSelector;

/// An entry of a picker wheel. A tap selects it, and a drag turns the wheel.
class ScrollingSelectorElement : public UIRecycleScrollingElement,
                                 public IPointerDownHandler,
                                 public IPointerUpHandler,
                                 public IPointerHoverHandler,
                                 public IDragHandler {
    QUARN_OBJECT(ScrollingSelectorElement, UIRecycleScrollingElement)

public:
    void Initialize(ScrollingSelector* owner, std::function<void()> selectedCallback);
    void Select() const;
    /// Hands the distance, in world units, to the animator.
    void SetDistanceFromCenter(float distance);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    Ref<Animator> _animator;
    std::string _animationBlendParameter = "Blend";

    Ref<ScrollingSelector> _owner;
    std::function<void()> _selectedCallback;
    bool _isPointerOnTop = false;
    bool _isPressed = false;
    Vector2 _dragStartPosition{0.0f};
    std::optional<PointerEvent> _drag;
};

/// A vertical picker wheel, whose nearest entry snaps into a frame when it comes to rest. Its scroll view's viewport is
/// one entry high. Each notch of the mouse wheel turns it by one entry, however fast the notches come.
class ScrollingSelector : public Component, public IRecycleScrollingProvider, public IScrollHandler {
    QUARN_OBJECT(ScrollingSelector, Component)

public:
    static constexpr int DelayForScrollSetupMS = 200;

    Quarn::ScrollRect* ScrollRect() const { return _scrollRect; }

    /// Completes once the first entry is in the frame.
    Task<> Setup(int numberOfElements, BuildElementCallback buildElementCallback, int firstSelectedIndex);

    /// -1 for none.
    int SelectedElementIndex() const { return _selectedElementIndex; }
    /// Raises the events, even for the same index, and does not scroll.
    void SetSelectedElementIndex(int index);

    void SnapToElement(int index);
    void SnapToElementImmediate(int index);
    void SelectPrevious();
    void SelectNext();
    void KillCurrentSnap();

    void OnBeginDrag();
    void OnEndDrag() { _isDragging = false; }
    void OnScroll(const PointerEvent& event) override;

    int GetNumberOfChildren(UIRecycleScrolling& /*list*/) override { return _numberOfElements; }
    Node* GetElementParent(UIRecycleScrolling& /*list*/, int /*index*/) override { return _elementsRoot; }
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) override;
    void BuildElement(UIRecycleScrollingElement& element, int index) override;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    float GetElementNormalizedPos(int index) const;
    float DistanceToFrame(const Component& entry) const;
    int NearestElement() const;
    /// A snap was asked for and its tween has not begun yet.
    bool IsSnapPending() const { return _isSnapping && !_snapTween; }
    void RefreshAnimations();

    Ref<Quarn::ScrollRect> _scrollRect;
    Ref<UIRecycleScrolling> _recycleScrolling;
    Ref<Node> _elementsRoot;
    Ref<ScrollingSelectorElement> _entryTemplate;
    Ref<RectTransform> _selectedElementFrame;  ///< As high as an entry.
    float _snapVelocityThreshold = 0.1f;
    float _snapTime = 0.2f;
    BoundEvent<int> _selectedIndexChanged;
    BoundEvent<int> _selectedIndexChangedByUser;  ///< Only after the set-up.

    BuildElementCallback _buildElementCallback;
    int _numberOfElements = 0;
    int _selectedElementIndex = -1;
    bool _isDirty = false;
    bool _isDragging = false;
    bool _isSnapping = false;
    bool _setupCompleted = false;
    /// Turned and not yet applied: the notches of this frame, and what a trackpad turns short of a whole one.
    float _wheelNotches = 0.0f;
    Tween _snapTween;  ///< Kept after it has finished, so that it does not start again.
};

}  // namespace Quarn::Corvane
