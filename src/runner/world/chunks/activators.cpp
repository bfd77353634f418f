/*
 * Starts effects in a chunk when the runner enters a trigger: one component fires an animator, the
 * other cycles through its child nodes. Both listen from creation on, and switch themselves off
 * when enabled without children.
 */
#include "runner/world/chunks/activators.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "runner/character/character_triggers.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AnimationActivator) {
    QUARN_FIELD(_triggerOrNull);
    QUARN_FIELD(_animator, Required);
    QUARN_FIELD(_triggerName);
}

void AnimationActivator::OnCreate() {
    if (_triggerOrNull)
        _triggerOrNull->OnCharacterEnter.AddListener(this, [this] { _animator->SetTrigger(_triggerName); });
}

void AnimationActivator::OnEnable() {
    if (GetNode()->ChildCount() == 0) SetEnabled(false);
}

QUARN_DESCRIBE(SequenceActivator) {
    QUARN_FIELD(_triggerOrNull);
    QUARN_FIELD(_interval);
    QUARN_FIELD(_hideAllByDefault);
}

void SequenceActivator::OnCreate() {
    if (_triggerOrNull) _triggerOrNull->OnCharacterEnter.AddListener(this, &SequenceActivator::Run);
}

void SequenceActivator::OnEnable() {
    _timer = 0.0f;
    _running = !_triggerOrNull;
    _activeIndex = -1;
    if (GetNode()->ChildCount() == 0) SetEnabled(false);
    // No child has index -1, so this hides them all.
    if (_hideAllByDefault) ShowOnly(-1);
}

void SequenceActivator::Run() {
    _timer = 0.0f;
    _running = true;
}

void SequenceActivator::OnUpdate() {
    // A count of zero would make the remainder below undefined.
    if (!_running || GetNode()->ChildCount() == 0) return;
    _timer += Time::DeltaTime() / _interval;
    // With 3 children and an interval of 0.5, 1.75 seconds make a timer of 3.5, which floors to 3
    // and wraps round to child 0.
    const int index = Math::FloorToInt(_timer) % GetNode()->ChildCount();
    if (index != _activeIndex) ShowOnly(index);
}

void SequenceActivator::ShowOnly(int index) {
    _activeIndex = index;
    for (int i = 0; i < GetNode()->ChildCount(); ++i) GetNode()->Child(i)->SetActive(i == index);
}

}  // namespace Quarn::Corvane
