/*
 * Starts transitions, reports their end, and switches or resets the targets they work on.
 * StartTransition passes the targets to the subclass's DoTransition, and the instant kinds finish
 * within that call.
 */
#include "ui/framework/navigation/transition.h"

#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AnimationTargets) {
    QUARN_FIELD(_backgroundPanel);
    QUARN_FIELD(_defaultPanel);
    QUARN_FIELD(_allTargets);
}

void AnimationTargets::SetTargetsActive(bool active) {
    for (const auto& target : _allTargets) target->GetNode()->SetActive(active);
}

void AnimationTargets::ResetAnimationTargets() {
    for (const auto& target : _allTargets) {
        Node* node = target->GetNode();
        node->SetActive(true);
        node->SetLocalPosition(Vector3(0.0f));
        node->SetRotation(Math::Identity);
        node->SetLocalScale(Vector3(1.0f));
    }
}

void Transition::StartTransition() {
    if (_animationTargets) {
        DoTransition(*_animationTargets);
        return;
    }
    constexpr std::string_view message = "Trying to start transition without target";
    UILog().Warning(message);
    EngineLog::Write(Severity::Warning, "UI", message);
    // Counts as done, so that whoever waits for OnDone can go on.
    NotifyOnDone();
}

void Transition::NotifyOnDone() {
    // Holds the object, and with it the event being raised, until Raise has returned. When no
    // shared_ptr owns the transition, lock() gives null and the event is still raised, where
    // shared_from_this() would throw.
    const TransitionPtr keepAlive = weak_from_this().lock();
    OnDone.Raise();
}

void InstantShowTransition::DoTransition(AnimationTargets& animationTargets) {
    animationTargets.SetTargetsActive(true);
    NotifyOnDone();
}

void InstantHideTransition::DoTransition(AnimationTargets& animationTargets) {
    animationTargets.SetTargetsActive(false);
    NotifyOnDone();
}

QUARN_DESCRIBE(TransitionConfig) { QUARN_FIELD(_offset); }

QUARN_DESCRIBE(InstantTransitionConfig) {}

}  // namespace Quarn::Corvane
