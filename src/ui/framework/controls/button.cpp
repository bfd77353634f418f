#include "ui/framework/controls/button.h"

#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {
namespace {

constexpr float InteractionChangeThreshold = 50.0f;  ///< Units of the list's content.
constexpr std::string_view AnimatorParameterInteractionChanged = "InteractionChanged";
constexpr std::string_view AnimatorParameterIsDisabled = "IsDisabled";

struct LastClick : PressMoment {};

/// The frame rate at which a delay in frames is meant: at a lower one, the same frames would last long enough to
/// swallow a deliberate tap on the next screen.
constexpr double PressFrameRate = 60.0;

}  // namespace

PressMoment PressMoment::Now() { return {Time::FrameCount(), Time::UnscaledElapsed()}; }

bool PressMoment::Spans(int frames) const {
    // Timed to when it is read, a press that came at once after a slow frame would seem to have come late.
    const double previousFrameStart = Time::UnscaledElapsed() - Time::UnscaledDeltaTime();
    return Time::FrameCount() - frame < frames && previousFrameStart - time < frames / PressFrameRate;
}

QUARN_DESCRIBE(Clickable) {
    QUARN_FIELD(_parentScrollRect);
    QUARN_FIELD(_clickSound);
    QUARN_FIELD(_clickFrameDelay);
}

ScrollRect* Clickable::ParentScrollRect() {
    if (!_parentScrollRect && !_didCheckForParentScrollRect) SetParentScrollRect(GetComponentInParent<ScrollRect>());
    return _parentScrollRect;
}

void Clickable::SetParentScrollRect(ScrollRect* scrollRect) {
    _parentScrollRect = scrollRect;
    _didCheckForParentScrollRect = true;
}

bool Clickable::HasScrolledAway() {
    if (!ParentScrollRect()) return false;
    const Vector3 position = _parentScrollRect->Content()->GetNode()->LocalPosition();
    return glm::distance(position, _parentScrollRectContentStartPosition) > InteractionChangeThreshold;
}

void Clickable::OnPointerDown(const PointerEvent& event) {
    if (ParentScrollRect()) {
        _parentScrollRectContentStartPosition = _parentScrollRect->Content()->GetNode()->LocalPosition();
    }
    if (event.button != PointerButton::Primary) return;
    _pointerExited = false;
    _isPressed = true;
    _interactionChanged = false;
    UpdateVisuals();
}

void Clickable::OnPointerUp(const PointerEvent& event) {
    if (std::exchange(_pointerExited, false)) {
        if (!_drag) _isPointerOnTop = false;
        return;
    }
    if (event.button != PointerButton::Primary) return;
    _isPressed = false;
    if (HasScrolledAway()) {
        _interactionChanged = true;
        _isPointerOnTop = false;
    } else if (_isPointerOnTop) {
        TryClick();
    }
    UpdateVisuals();
    if (_interactionChanged) _isPointerOnTop = true;
}

bool Clickable::WasClickedThisFrame() { return Service<LastClick>().frame == Time::FrameCount(); }

void Clickable::TryClick() {
    LastClick& last = Service<LastClick>();
    if (last.Spans(_clickFrameDelay)) return;
    last = {PressMoment::Now()};
    if (_clickSound) _clickSound->Raise();
    Guarded([this] { Clicked(); });
}

void Clickable::OnPointerEnter(const PointerEvent&) { _isPointerOnTop = true; }

void Clickable::OnPointerExit(const PointerEvent&) {
    if (_drag) _interactionChanged = true;
    _isPointerOnTop = false;
    if (ParentScrollRect()) {
        _isPressed = false;
        _pointerExited = true;
    }
    UpdateVisuals();
}

void Clickable::OnBeginDrag(const PointerEvent& event) {
    if (!ParentScrollRect()) return;
    _drag = event;
    _parentScrollRect->OnBeginDrag(event);
}

void Clickable::OnDrag(const PointerEvent& event) {
    if (!ParentScrollRect()) return;
    _parentScrollRect->OnDrag(event);
    if (!_isPressed || !HasScrolledAway()) return;
    _interactionChanged = true;
    _isPressed = false;
    _isPointerOnTop = false;
    UpdateVisuals();
    _isPointerOnTop = true;
}

void Clickable::OnEndDrag(const PointerEvent& event) {
    if (!ParentScrollRect()) return;
    _drag.reset();
    _parentScrollRect->OnEndDrag(event);
}

void Clickable::OnDisable() {
    // A control that goes away under the finger, as a recycled row does, hears nothing more of it.
    _isPressed = false;
    if (const auto drag = _drag) OnEndDrag(*drag);
}

bool Clickable::CheckParameter(const Animator& animator, std::string_view control, std::string_view name,
                               std::string_view reportedName) {
    if (animator.FindParameter(name)) return true;
    UILog().ErrorFormat(
        "{0} failed to find the {1} parameter in the attached animation controller - this must be addressed for "
        "animations to work properly.",
        control, reportedName);
    return false;
}

QUARN_DESCRIBE(QUARNButton) {
    QUARN_FIELD(OnClick);
    QUARN_FIELD(_animator);
    QUARN_FIELD(_isDisabled);
    QUARN_METHOD(SetIsDisabled);
}

void QUARNButton::OnCreate() {
    if (_animator) {
        const bool hasOnTop =
            CheckParameter(*_animator, "QUARNButton", AnimatorParameterIsPointerOnTop, "IsPointerOnTop");
        const bool hasPressed = CheckParameter(*_animator, "QUARNButton", AnimatorParameterIsPressed, "IsPressed");
        const bool hasChanged =
            CheckParameter(*_animator, "QUARNButton", AnimatorParameterInteractionChanged, "IsInteractionChanged");
        _hasMappedStringsToHashes = hasOnTop && hasPressed && hasChanged;
        _hasDisabledVisuals = _animator->FindParameter(AnimatorParameterIsDisabled) != nullptr;
    }
    OnAwake();
}

void QUARNButton::OnEnable() {
    // The animator has started afresh.
    if (_hasDisabledVisuals) QUARNButton::UpdateVisuals();
}

void QUARNButton::SetIsDisabled(bool disabled) {
    _isDisabled = disabled;
    if (_hasDisabledVisuals) UpdateVisuals();
}

void QUARNButton::Clicked() {
    if (!_isDisabled && !InteractionBlocker::IsBlocking()) OnClick.Raise();
}

void QUARNButton::UpdateVisuals() {
    if (!_animator) return;
    if (!_hasMappedStringsToHashes) {
        UILog().Error(
            "QUARNButton failed to match string to parameters in attached animation controller, unable to update bool "
            "conditions");
        return;
    }
    if (!GetNode()->ActiveInHierarchy()) return;
    _animator->SetBool(AnimatorParameterIsPointerOnTop, _isPointerOnTop);
    _animator->SetBool(AnimatorParameterIsPressed, _isPressed);
    _animator->SetBool(AnimatorParameterInteractionChanged, _interactionChanged);
    _animator->SetBool(AnimatorParameterIsDisabled, _isDisabled);
}

QUARN_DESCRIBE(MainButton) {}

void MainButton::OnUpdate() {
    if (!Input::KeyDown(Key::Enter)) return;
    auto* button = GetNode()->GetComponent<Clickable>();
    const Slice* slice = GetNode()->GetComponentInParent<Slice>();
    if (!button || !slice || !slice->IsShownWithCurrentView()) return;
    // Not where a popup covers it, nor while its screen or the button itself takes no touches.
    const Canvas* canvas = GetNode()->GetComponentInParent<Canvas>();
    const Rect rect = RectTransform::Of(GetNode())->ScreenRect(canvas ? canvas->GetCamera() : nullptr);
    const CanvasHit hit = EventSystem::Raycast(rect.Center());
    if (hit.node && hit.interactable && hit.node->IsChildOf(GetNode())) button->Press();
}

}  // namespace Quarn::Corvane
