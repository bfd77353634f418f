#pragma once

#include <string>
#include <vector>

#include "engine/animation/state_behaviour.h"
#include "engine/reflection/enum.h"
#include "engine/scene/bound_event.h"

namespace Quarn::Corvane {

class IntVariable;
class QuarnRandom;

namespace AnimatorStateUtility {

/// The first layer always is; another while it has weight.
bool IsLayerActive(const Animator& animator, int layerIndex);

}  // namespace AnimatorStateUtility

QUARN_ENUM(ParameterSetMode, OnStateMachineEnter, OnStateEnter, OnStateExit);

struct AnimationConstraint {
    QUARN_VALUE(AnimationConstraint)

    std::string Clip;
    int Weight = 1;
};

/// The clips from which one animator state may pick.
struct AnimatorStateConstraints : Record {
    QUARN_RECORD(AnimatorStateConstraints, Record)

    const std::string& State() const { return _state; }
    const std::vector<std::string>& Animations() const { return _animations; }
    /// The weighted clips, or without any the plain ones with a weight of 1 each.
    std::vector<AnimationConstraint> Constraints() const;

private:
    std::string _state;
    std::vector<std::string> _animations;
    std::vector<AnimationConstraint> _constraints;
};

/// Picks one of a state's variants, and writes its index to an integer or float parameter.
class BaseAnimatorRandomizer : public StateBehaviour {
    QUARN_OBJECT(BaseAnimatorRandomizer, StateBehaviour)

public:
    virtual void SetParameter(Animator& animator);
    virtual void Reset(Animator& animator);
    virtual int GetRandomAnimation(QuarnRandom* random) = 0;

private:
    std::string _selectionParameter;
};

class AnimatorRandomizer : public BaseAnimatorRandomizer {
    QUARN_OBJECT(AnimatorRandomizer, BaseAnimatorRandomizer)

public:
    int GetRandomAnimation(QuarnRandom* random) override;

    void OnStateMachineEnter(Animator& animator) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

private:
    int _options = 0;
    ParameterSetMode _mode = ParameterSetMode::OnStateMachineEnter;
};

/// Picks among the clips that the board in use allows for its state.
class ConstrainedAnimationSelector : public BaseAnimatorRandomizer {
    QUARN_OBJECT(ConstrainedAnimationSelector, BaseAnimatorRandomizer)

public:
    const std::string& State() const { return _state; }
    /// Null lifts the constraints.
    void UpdateAnimationConstraints(const AnimatorStateConstraints* provider);
    void Reset(Animator& animator) override;
    /// -1 when the constraint that was picked names none of the clips.
    int GetRandomAnimation(QuarnRandom* random) override;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

private:
    std::vector<Ref<AnimationClip>> _animations;
    std::string _state;
    BoundEvent<> _onAnimationSelected;
    bool _defaultToFirst = false;  ///< Without constraints, instead of any clip.

    std::vector<AnimationConstraint> _constraints;
};

/// Takes the variant from a shared variable.
class VariableAnimationSelector : public StateBehaviour {
    QUARN_OBJECT(VariableAnimationSelector, StateBehaviour)

public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

private:
    std::string _selectionParameter;
    Ref<IntVariable> _variable;
};

}  // namespace Quarn::Corvane
