/*
 * Carries values that an animation changes on one component over to a list of members. The base
 * template syncs once at start and then in each late update that finds a change, and every `Sync`
 * records what it sent for the next comparison. Normalized positions take one more step, through a
 * controller that turns shares of the canvas into a local position. The rest supports animated
 * panels: end-of-clip events and a trigger for their animator.
 */
#include "ui/framework/effects/propagators.h"

#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(NormalizedPositionController) {
    QUARN_FIELD(_xPositionNormalized);
    QUARN_FIELD(_yPositionNormalized);
}

void NormalizedPositionController::OnCreate() {
    Node* parent = GetNode()->Parent();
    // Only the direct parent is checked. Without a canvas there `_canvasRectTransform` stays empty
    // and `Apply` does nothing.
    if (parent && parent->GetComponent<Canvas>()) {
        _canvasRectTransform = RectTransform::Of(parent);
        return;
    }
    UILog().Error(
        "NormalizedPositionController is expected to be placed on the child of a canvas! This must be addressed for "
        "position related animations to function.");
}

void NormalizedPositionController::Apply() {
    const Vector2 shares(_xPositionNormalized, _yPositionNormalized);
    // `_applied` starts at (0, 0), so a node keeps the position from its scene until a share
    // differs from 0.
    if (!_canvasRectTransform || shares == _applied) return;
    _applied = shares;
    // On a canvas 1920 wide, an x share of 0.5 gives 960. The depth is kept.
    GetNode()->SetLocalPosition(Vector3(_canvasRectTransform->Size() * shares, GetNode()->LocalPosition().z));
}

QUARN_DESCRIBE(RootPropagator) {}

QUARN_DESCRIBE(NormalizedPositionPropagator) {
    QUARN_FIELD(XPositionNormalized);
    QUARN_FIELD(YPositionNormalized);
}

void NormalizedPositionPropagator::MoveTo(Vector2 position) {
    XPositionNormalized = position.x;
    YPositionNormalized = position.y;
    Sync();
}

void NormalizedPositionPropagator::Sync() {
    for (const auto& member : _members) {
        member->SetXPositionNormalized(XPositionNormalized);
        member->SetYPositionNormalized(YPositionNormalized);
        // Applied here because a member's own late update may already have run in this frame.
        member->Apply();
    }
    _lastFramePosition = Position();
}

QUARN_DESCRIBE(AlphaPropagator) { QUARN_FIELD(Alpha); }

void AlphaPropagator::Sync() {
    const float whole = Math::Round(Alpha);
    // Snapping comes before the copy, so members and `_lastFrameAlpha` get the same number. 0.995
    // becomes 1, while 0.985 stays.
    if (std::abs(whole - Alpha) < 0.01f) Alpha = whole;
    for (const auto& member : _members) member->SetAlpha(Alpha);
    _lastFrameAlpha = Alpha;
}

QUARN_DESCRIBE(ScaleRotationPropagator) {}

bool ScaleRotationPropagator::HasPropertiesChanged() const {
    const Vector3 growth = GetNode()->LocalScale() - _lastFrameLocalScale;
    // Both sides are compared with the last sync, not the last frame, so a slow drift adds up
    // until it counts. The limits are a scale change of about 0.00001 and a turn of about 0.16
    // degrees.
    return glm::dot(growth, growth) >= 1e-10f || glm::dot(GetNode()->Rotation(), _lastFrameRotation) <= 0.999999f;
}

void ScaleRotationPropagator::Sync() {
    _lastFrameLocalScale = GetNode()->LocalScale();
    _lastFrameRotation = GetNode()->Rotation();
    for (const auto& member : _members) {
        member->GetNode()->SetLocalScale(_lastFrameLocalScale);
        member->GetNode()->SetRotation(_lastFrameRotation);
    }
}

QUARN_DESCRIBE(AnimationPropagator) {
    QUARN_FIELD(_associatedPanels);
    QUARN_FIELD(_propagators);
}

QUARN_DESCRIBE(AnimationTargetEvents) {
    QUARN_METHOD(FireAnimateInDoneEvent);
    QUARN_METHOD(FireAnimateOutDoneEvent);
}

// `Animator` is also a member here, but before `::` the language looks only for types and
// namespaces, so `StringToHash` is found on the class.
AnimatorAndEventPair::AnimatorAndEventPair(Quarn::Animator* animator, AnimationTargetEvents* events,
                                           std::string_view fallbackTrigger)
    : Animator(animator), Events(events), _triggerHash(Animator::StringToHash(fallbackTrigger)) {}

void AnimatorAndEventPair::TryUpdateTriggerHash(std::string_view trigger) {
    if (Animator->FindParameter(trigger)) {
        _triggerHash = Animator::StringToHash(trigger);
        return;
    }
    UILog().WarningFormat(
        "AnimatorTransition was unable to match the parsed in trigger {0} to a parameter in the related animator. Will "
        "transition instant as fallback.",
        trigger);
}

void AnimatorAndEventPair::SetTriggerInAnimator() const { Animator->SetTrigger(_triggerHash); }

}  // namespace Quarn::Corvane
