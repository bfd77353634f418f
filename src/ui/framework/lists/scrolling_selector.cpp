/*
 * Runs a picker wheel in which taps, wheel notches, buttons and a list coming to rest all end in
 * `SnapToElement`. That only records the index and asks for a snap, and the late update starts the
 * tween once nobody is dragging. Entries pass their drags first to the scroll rect and then to the
 * selector, so the two agree on when a drag is on. `Setup` has to finish before scrolling or the
 * mouse wheel can change the selection.
 */
#include "ui/framework/lists/scrolling_selector.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"

namespace Quarn::Corvane {
namespace {

constexpr float InteractionChangeThreshold = 50.0f;  ///< Pixels that a tap may move.

}  // namespace

QUARN_DESCRIBE(ScrollingSelectorElement) {
    QUARN_FIELD(_animator);
    QUARN_FIELD(_animationBlendParameter);
    QUARN_METHOD(Select);
}

void ScrollingSelectorElement::Initialize(ScrollingSelector* owner, std::function<void()> selectedCallback) {
    _owner = owner;
    _selectedCallback = std::move(selectedCallback);
}

// Calls a copy, because the selection may lead to this entry being built again, which would
// replace `_selectedCallback` while it runs.
void ScrollingSelectorElement::Select() const {
    if (const auto callback = _selectedCallback) callback();
}

void ScrollingSelectorElement::SetDistanceFromCenter(float distance) {
    if (_animator) _animator->SetFloat(_animationBlendParameter, distance);
}

// Entering and leaving both cancel a press, so a finger that slides off the entry and back does
// not select it.
void ScrollingSelectorElement::OnPointerEnter(const PointerEvent&) {
    _isPointerOnTop = true;
    _isPressed = false;
}

void ScrollingSelectorElement::OnPointerExit(const PointerEvent&) {
    _isPointerOnTop = false;
    _isPressed = false;
}

void ScrollingSelectorElement::OnPointerDown(const PointerEvent& event) {
    _isPressed = _isPointerOnTop;
    _dragStartPosition = event.position;
}

// Compares only where the press began and ended: a release exactly 50 pixels away still selects,
// one at 51 does not.
void ScrollingSelectorElement::OnPointerUp(const PointerEvent& event) {
    if (_isPressed && glm::distance(event.position, _dragStartPosition) <= InteractionChangeThreshold) Select();
}

// The event is kept so that `OnDisable` has one to end the drag with.
void ScrollingSelectorElement::OnBeginDrag(const PointerEvent& event) {
    _drag = event;
    _owner->ScrollRect()->OnBeginDrag(event);
    _owner->OnBeginDrag();
}

void ScrollingSelectorElement::OnDrag(const PointerEvent& event) {
    if (_drag) _owner->ScrollRect()->OnDrag(event);
}

// Emptying `_drag` first makes the end count once, even if the real release follows the one sent
// by `OnDisable`.
void ScrollingSelectorElement::OnEndDrag(const PointerEvent& event) {
    if (!std::exchange(_drag, std::nullopt) || !_owner) return;
    _owner->ScrollRect()->OnEndDrag(event);
    _owner->OnEndDrag();
}

// The local copy is needed, as `OnEndDrag` empties `_drag` while it still reads the event passed
// to it.
void ScrollingSelectorElement::OnDisable() {
    // An entry that is recycled under the finger hears nothing more of it.
    if (const auto drag = _drag) OnEndDrag(*drag);
}

QUARN_DESCRIBE(ScrollingSelector) {
    QUARN_FIELD(_scrollRect, Required);
    QUARN_FIELD(_recycleScrolling, Required);
    QUARN_FIELD(_elementsRoot, Required);
    QUARN_FIELD(_entryTemplate, Required);
    QUARN_FIELD(_selectedElementFrame, Required);
    QUARN_FIELD(_snapVelocityThreshold);
    QUARN_FIELD(_snapTime);
    QUARN_FIELD(_selectedIndexChanged);
    QUARN_FIELD(_selectedIndexChangedByUser);
    QUARN_METHOD(SelectPrevious);
    QUARN_METHOD(SelectNext);
}

// Asks `IsActive()` and not whether the handle is set, because a finished tween keeps its handle
// and would block every later settling.
void ScrollingSelector::OnCreate() {
    _scrollRect->OnValueChanged.AddListener(this, [this] {
        // A fling that has come to rest snaps to the entry nearest the frame, unless a snap is already on its way.
        if (_setupCompleted && !_snapTween.IsActive() && !IsSnapPending() && NearestElement() != _selectedElementIndex)
            _isDirty = true;
        RefreshAnimations();
    });
}

Task<> ScrollingSelector::Setup(int numberOfElements, BuildElementCallback buildElementCallback,
                                int firstSelectedIndex) {
    _buildElementCallback = std::move(buildElementCallback);
    _numberOfElements = numberOfElements;
    _recycleScrolling->SetProvider(this);
    _recycleScrolling->NotifyNewData(true);
    co_await Delay(TimeSpan::FromMilliseconds(DelayForScrollSetupMS));
    SnapToElementImmediate(firstSelectedIndex);
    RefreshAnimations();
    // Comes last, so that the first set-up's opening selection raises `_selectedIndexChanged` but
    // not `_selectedIndexChangedByUser`.
    _setupCompleted = true;
}

UIRecycleScrollingElement* ScrollingSelector::GetElementTemplate(UIRecycleScrolling&, int) { return _entryTemplate; }

// The template must be a `ScrollingSelectorElement`, or the cast throws. A reused entry gets a new
// callback with its present index, and its distance at once, so that it does not show the blend of
// its former place.
void ScrollingSelector::BuildElement(UIRecycleScrollingElement& element, int index) {
    auto& entry = dynamic_cast<ScrollingSelectorElement&>(element);
    entry.Initialize(this, [this, index] { SnapToElement(index); });
    entry.SetDistanceFromCenter(DistanceToFrame(entry));
    if (_buildElementCallback) _buildElementCallback(element, index);
}

// The index is stored before the events go out, so listeners already read the new one. It is not
// checked against the count.
void ScrollingSelector::SetSelectedElementIndex(int index) {
    _selectedElementIndex = index;
    _selectedIndexChanged.Raise(index);
    if (_setupCompleted) _selectedIndexChangedByUser.Raise(index);
}

// Position 1 is the top of the list. Five entries of 100 make a content of 500 and a range of 400,
// so index 1 lies at 0.75 and index 4 at 0. A single entry leaves no range and gives 1.
float ScrollingSelector::GetElementNormalizedPos(int index) const {
    Layout::Flush();
    const float elementHeight = _selectedElementFrame->Size().y;
    const float range = _scrollRect->Content()->Size().y - elementHeight;
    return range > 0.0f ? 1.0f - elementHeight * static_cast<float>(index) / range : 1.0f;
}

// The running tween has to go first, or it would pull the list away again. The list is then
// updated by hand, so the slots at the new position are filled at once.
void ScrollingSelector::SnapToElementImmediate(int index) {
    KillCurrentSnap();
    SetSelectedElementIndex(index);
    _scrollRect->SetVerticalNormalizedPosition(GetElementNormalizedPos(index));
    _recycleScrolling->UpdateRecycleScrolling();
}

// Starts no tween itself. Emptying the handle while `_isSnapping` is set is what lets
// `OnLateUpdate` begin one.
void ScrollingSelector::SnapToElement(int index) {
    SetSelectedElementIndex(index);
    _isSnapping = true;
    _isDirty = false;
    KillCurrentSnap();
}

void ScrollingSelector::SelectPrevious() {
    if (_selectedElementIndex > 0) SnapToElement(_selectedElementIndex - 1);
}

void ScrollingSelector::SelectNext() {
    if (_selectedElementIndex < _numberOfElements - 1) SnapToElement(_selectedElementIndex + 1);
}

void ScrollingSelector::KillCurrentSnap() { std::exchange(_snapTween, {}).Kill(); }

// Marks the list dirty even if the nearest entry stays the same. The scroll listener does so only
// for a different entry, and a short drag must snap back too.
void ScrollingSelector::OnBeginDrag() {
    _isSnapping = false;
    _isDirty = true;
    _isDragging = true;
    KillCurrentSnap();
}

void ScrollingSelector::OnScroll(const PointerEvent& event) {
    // The scroll view would glide by its own measure, and each snap would cut short the notches still gliding.
    _scrollRect->StopMovement();
    // Towards the player, below 0, brings the later entries up.
    if (_setupCompleted && !_isDragging && _selectedElementIndex >= 0) _wheelNotches -= event.wheel.y;
}

void ScrollingSelector::OnLateUpdate() {
    if (_isDragging || _scrollRect->IsDragging()) return;
    // The notches of a frame move the snap on from where it is going, once its tween has had the frame: a wheel
    // turned on and on follows the notches rather than standing until they stop.
    if (const auto steps = static_cast<int>(_wheelNotches); steps != 0) {
        // The cast drops the fraction and only whole steps are taken off: 0.6 and 0.6 make 1.2,
        // which turns one entry and leaves 0.2 for later.
        _wheelNotches -= static_cast<float>(steps);
        const int target = std::clamp(_selectedElementIndex + steps, 0, _numberOfElements - 1);
        if (target != _selectedElementIndex) SnapToElement(target);
    }
    // Waits for a fling to slow down. Without any slots the nearest is -1, which the next line
    // turns away.
    if (_isDirty && std::abs(_scrollRect->Velocity().y) < _snapVelocityThreshold) SnapToElement(NearestElement());
    if (_selectedElementIndex < 0 || !_isSnapping || _snapTween) return;
    const auto get = [this] { return _scrollRect->VerticalNormalizedPosition(); };
    const auto set = [this](float position) { _scrollRect->SetVerticalNormalizedPosition(position); };
    // Ends what is left of the glide, which would otherwise move the list against the tween.
    _scrollRect->StopMovement();
    _snapTween = Tweens::To(this, get, set, GetElementNormalizedPos(_selectedElementIndex), _snapTime);
}

float ScrollingSelector::DistanceToFrame(const Component& entry) const {
    return glm::distance(entry.GetNode()->Position(), _selectedElementFrame->GetNode()->Position());
}

// Goes through the slots and not the elements, so items out of view count as well and the result
// is an item index. On a tie the lower index wins.
int ScrollingSelector::NearestElement() const {
    const auto& slots = _recycleScrolling->RecycleScrollingSlots();
    int nearest = -1;
    for (int index = 0; index < std::ssize(slots); ++index) {
        if (slots[index] && (nearest < 0 || DistanceToFrame(*slots[index]) < DistanceToFrame(*slots[nearest]))) {
            nearest = index;
        }
    }
    return nearest;
}

void ScrollingSelector::RefreshAnimations() {
    _elementsRoot->ForEachInChildren<ScrollingSelectorElement>(
        [this](ScrollingSelectorElement& entry) { entry.SetDistanceFromCenter(DistanceToFrame(entry)); });
}

}  // namespace Quarn::Corvane
