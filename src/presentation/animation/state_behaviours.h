#pragma once

#include <string>

#include "engine/reflection/type_info.h"
#include "presentation/animation/animation_selectors.h"

namespace Quarn::Corvane {

class BoolVariable;
class EventChannel;

QUARN_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);

/// A test of one parameter. The first two modes are for bools and the others for numbers; any other pairing is false.
struct AnimatorParameterCondition {
    QUARN_VALUE(AnimatorParameterCondition)

    bool IsTrue(const Animator& animator) const;

private:
    std::string _parameterName;
    AnimatorConditionMode _condition = AnimatorConditionMode::If;
    float _value = 0.0f;
};

/// Writes a shared variable when its state is entered or left.
class AnimatorBoolSetter : public StateBehaviour {
    QUARN_OBJECT(AnimatorBoolSetter, StateBehaviour)

public:
    QUARN_NESTED_ENUM(Message, OnStateEnter, OnStateExit);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

private:
    Message _message = Message::OnStateEnter;
    Ref<BoolVariable> _variable;
    bool _value = false;
};

/// Stores the result of a condition in a bool parameter.
class ConditionalParameterModifier : public StateBehaviour {
    QUARN_OBJECT(ConditionalParameterModifier, StateBehaviour)

public:
    void OnStateMachineEnter(Animator& animator) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

private:
    void ApplyOn(ParameterSetMode moment, Animator& animator) const;

    AnimatorParameterCondition _condition;
    std::string _targetParameter;
    ParameterSetMode _mode = ParameterSetMode::OnStateExit;
};

/// Draws a parameter when its group is entered.
class SetRandomIntParameterBehaviour : public StateBehaviour {
    QUARN_OBJECT(SetRandomIntParameterBehaviour, StateBehaviour)

public:
    void OnStateMachineEnter(Animator& animator) override { Draw(animator); }

protected:
    void Draw(Animator& animator) const;

private:
    std::string _parameterName;
    int _minimum = 0;
    int _maximum = 1;  ///< Included.
};

/// Draws it every few seconds instead, counting only the time spent in its state.
class SetLoopRandomIntParameterBehaviour : public SetRandomIntParameterBehaviour {
    QUARN_OBJECT(SetLoopRandomIntParameterBehaviour, SetRandomIntParameterBehaviour)

public:
    void OnStateMachineEnter(Animator&) override {}
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

private:
    float _cooldown = 3.0f;

    float _timer = 0.0f;
};

/// Draws a parameter when its group is entered, and whenever a state is left.
class SetRandomFloatParameterBehaviour : public StateBehaviour {
    QUARN_OBJECT(SetRandomFloatParameterBehaviour, StateBehaviour)

public:
    void OnStateMachineEnter(Animator& animator) override { Draw(animator); }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override { Draw(animator); }

private:
    void Draw(Animator& animator) const;

    std::string _parameterName;
    float _minimum = 0.0f;
    float _maximum = 1.0f;
};

/// Raises a channel when its state is entered and another when it is left, on an active layer.
class StateLifetimeEvents : public StateBehaviour {
    QUARN_OBJECT(StateLifetimeEvents, StateBehaviour)

public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

private:
    Ref<EventChannel> _onStateEnter;
    Ref<EventChannel> _onStateExit;
};

/// Sets a trigger once, at a random point of its state.
class WaitAndTrigger : public StateBehaviour {
    QUARN_OBJECT(WaitAndTrigger, StateBehaviour)

public:
    /// Draws the point anew and waits for it again.
    void SetWaitTime();

    void OnStateMachineEnter(Animator& animator) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

private:
    float _minWaitTime = 0.0f;  ///< In passes of the clip.
    float _maxWaitTime = 0.0f;
    std::string _triggerName;
    ParameterSetMode _mode = ParameterSetMode::OnStateEnter;

    float _waitTime = 0.0f;
    bool _triggered = false;
};

/// Raises a channel when its state is left, whatever the weight of its layer.
class AnimatorEventRaiser : public StateBehaviour {
    QUARN_OBJECT(AnimatorEventRaiser, StateBehaviour)

public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

    Ref<Corvane::EventChannel> EventChannel;
};

/// Lets the animator settle in the frame in which its state is left.
class FinalizeBehaviour : public StateBehaviour {
    QUARN_OBJECT(FinalizeBehaviour, StateBehaviour)

public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
};

// Hints for a tool: the text is picked from the clips, or from the states, of the named animator.

struct AnimatorClipsPopupAttribute : Attribute {
    explicit AnimatorClipsPopupAttribute(std::string animatorName) : AnimatorName(std::move(animatorName)) {}
    std::string AnimatorName;
};

struct AnimatorStatePathAttribute : Attribute {
    explicit AnimatorStatePathAttribute(std::string animatorName) : AnimatorName(std::move(animatorName)) {}
    std::string AnimatorName;
};

}  // namespace Quarn::Corvane
