/*
 * Runs small reactions at the moments when an animator enters, updates or leaves a state: writing
 * parameters, setting shared variables and raising channels. The animator calls the overrides, and
 * behaviours with a configured moment compare it with the callback they are in and otherwise do
 * nothing. Several also ignore layers without weight, so a state running unseen has no effect on
 * the game. Random values come from CosmeticRandom. Timers and flags live in the behaviour itself
 * and carry over between callbacks.
 */
#include "presentation/animation/state_behaviours.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "presentation/cosmetic_random.h"

namespace Quarn::Corvane {

using AnimatorStateUtility::IsLayerActive;

QUARN_DESCRIBE_VALUE(AnimatorParameterCondition) {
    QUARN_FIELD(_parameterName);
    QUARN_FIELD(_condition);
    QUARN_FIELD(_value);
}

bool AnimatorParameterCondition::IsTrue(const Animator& animator) const {
    const AnimatorParameter* parameter = animator.FindParameter(_parameterName);
    // A parameter that does not exist makes every mode false, including IfNot and NotEqual, so a
    // negated test is not simply the opposite of its counterpart.
    if (!parameter) return false;
    const bool isBool = parameter->type == AnimatorParameterType::Bool;
    const bool isNumber =
        parameter->type == AnimatorParameterType::Int || parameter->type == AnimatorParameterType::Float;
    // One float read serves all the kinds: a bool is then compared with zero and an int is
    // compared as a float. The type checks below keep a bool out of the numeric modes and a number
    // out of If and IfNot.
    const float value = animator.GetFloat(_parameterName);
    switch (_condition) {
        case AnimatorConditionMode::If:
            return isBool && value != 0.0f;
        case AnimatorConditionMode::IfNot:
            return isBool && value == 0.0f;
        case AnimatorConditionMode::Greater:
            // Strict, as is Less: with a threshold of 2, a value of 2 satisfies neither.
            return isNumber && value > _value;
        case AnimatorConditionMode::Less:
            return isNumber && value < _value;
        case AnimatorConditionMode::Equals:
            return isNumber && Math::Approximately(value, _value);
        case AnimatorConditionMode::NotEqual:
            return isNumber && !Math::Approximately(value, _value);
    }
    return false;
}

QUARN_DESCRIBE(AnimatorBoolSetter) {
    QUARN_FIELD(_message);
    QUARN_FIELD(_variable, Required);
    QUARN_FIELD(_value);
}

void AnimatorBoolSetter::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
    // The variable is written without a null test, which relies on the field being marked Required
    // above.
    if (_message == Message::OnStateEnter && IsLayerActive(animator, layerIndex)) _variable->SetValue(_value);
}

void AnimatorBoolSetter::OnStateExit(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
    if (_message == Message::OnStateExit && IsLayerActive(animator, layerIndex)) _variable->SetValue(_value);
}

QUARN_DESCRIBE(ConditionalParameterModifier) {
    QUARN_FIELD(_condition);
    QUARN_FIELD(_targetParameter);
    QUARN_FIELD(_mode);
}

// This callback gets no layer index, so unlike the two below it applies whatever the layer's
// weight.
void ConditionalParameterModifier::OnStateMachineEnter(Animator& animator) {
    ApplyOn(ParameterSetMode::OnStateMachineEnter, animator);
}

void ConditionalParameterModifier::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
    if (IsLayerActive(animator, layerIndex)) ApplyOn(ParameterSetMode::OnStateEnter, animator);
}

void ConditionalParameterModifier::OnStateExit(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
    if (IsLayerActive(animator, layerIndex)) ApplyOn(ParameterSetMode::OnStateExit, animator);
}

void ConditionalParameterModifier::ApplyOn(ParameterSetMode moment, Animator& animator) const {
    // Writes false as well as true, so a condition that no longer holds clears the parameter. At
    // any other moment the parameter keeps its value.
    if (_mode == moment) animator.SetBool(_targetParameter, _condition.IsTrue(animator));
}

QUARN_DESCRIBE(SetRandomIntParameterBehaviour) {
    QUARN_FIELD(_parameterName);
    QUARN_FIELD(_minimum);
    QUARN_FIELD(_maximum);
}

void SetRandomIntParameterBehaviour::Draw(Animator& animator) const {
    // The integer Range leaves out its upper bound, hence the + 1: a minimum of 0 and a maximum of
    // 1 call Range(0, 2), which gives 0 or 1.
    animator.SetInteger(_parameterName, CosmeticRandom().Range(_minimum, _maximum + 1));
}

QUARN_DESCRIBE(SetLoopRandomIntParameterBehaviour) { QUARN_FIELD(_cooldown); }

void SetLoopRandomIntParameterBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    // The test comes before this frame's time is added and is strict. With a cooldown of 3 and
    // frames of 0.5 s, the timer reaches 3.0 in the sixth update and 3.5 in the seventh, and the
    // eighth draws. The excess is dropped, and entering the state does not reset the timer, so
    // time from an earlier visit counts.
    if (_timer > _cooldown) {
        _timer = 0.0f;
        Draw(animator);
    }
    _timer += Time::DeltaTime();
}

QUARN_DESCRIBE(SetRandomFloatParameterBehaviour) {
    QUARN_FIELD(_parameterName);
    QUARN_FIELD(_minimum);
    QUARN_FIELD(_maximum);
}

void SetRandomFloatParameterBehaviour::Draw(Animator& animator) const {
    animator.SetFloat(_parameterName, CosmeticRandom().Range(_minimum, _maximum));
}

QUARN_DESCRIBE(StateLifetimeEvents) {
    QUARN_FIELD(_onStateEnter);
    QUARN_FIELD(_onStateExit);
}

void StateLifetimeEvents::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
    // Either channel may be left unset; that moment then passes silently.
    if (_onStateEnter && IsLayerActive(animator, layerIndex)) _onStateEnter->Raise();
}

void StateLifetimeEvents::OnStateExit(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
    if (_onStateExit && IsLayerActive(animator, layerIndex)) _onStateExit->Raise();
}

QUARN_DESCRIBE(WaitAndTrigger) {
    QUARN_FIELD(_minWaitTime);
    QUARN_FIELD(_maxWaitTime);
    QUARN_FIELD(_triggerName);
    QUARN_FIELD(_mode);
}

// Drawing and rearming belong together: without clearing the flag, OnStateUpdate would ignore the
// new point.
void WaitAndTrigger::SetWaitTime() {
    _waitTime = CosmeticRandom().Range(_minWaitTime, _maxWaitTime);
    _triggered = false;
}

void WaitAndTrigger::OnStateMachineEnter(Animator&) {
    // In this mode, re-entering a state inside the group does not rearm the trigger; only entering
    // the group again does.
    if (_mode == ParameterSetMode::OnStateMachineEnter) SetWaitTime();
}

void WaitAndTrigger::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (_mode == ParameterSetMode::OnStateEnter) SetWaitTime();
}

void WaitAndTrigger::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int) {
    // normalizedTime counts passes of the clip, so a wait of 1.5 ends halfway through the second
    // pass. The flag keeps later updates from setting the trigger again.
    if (_triggered || state.normalizedTime <= _waitTime) return;
    _triggered = true;
    animator.SetTrigger(_triggerName);
}

QUARN_DESCRIBE(AnimatorEventRaiser) { QUARN_FIELD(EventChannel, Required); }

void AnimatorEventRaiser::OnStateExit(Animator&, const AnimatorStateInfo&, int) { EventChannel->Raise(); }

QUARN_DESCRIBE(FinalizeBehaviour) {}

void FinalizeBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    // A step this short leaves the pose practically where it is, yet makes the animator evaluate
    // once more before this callback returns.
    constexpr float Instant = 0.00001f;
    animator.Update(Instant);
}

}  // namespace Quarn::Corvane
