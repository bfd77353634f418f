#include "presentation/animation/animation_selectors.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "foundation/events/variables.h"
#include "foundation/math/random.h"

namespace Quarn::Corvane {

using AnimatorStateUtility::IsLayerActive;

bool AnimatorStateUtility::IsLayerActive(const Animator& animator, int layerIndex) {
    return layerIndex == 0 || animator.GetLayerWeight(layerIndex) > 0.0f;
}

QUARN_DESCRIBE_VALUE(AnimationConstraint) {
    QUARN_FIELD(Clip);
    QUARN_FIELD(Weight);
}

QUARN_DESCRIBE(AnimatorStateConstraints) {
    QUARN_FIELD(_state);
    QUARN_FIELD(_animations);
    QUARN_FIELD(_constraints);
}

std::vector<AnimationConstraint> AnimatorStateConstraints::Constraints() const {
    if (!_constraints.empty()) return _constraints;
    std::vector<AnimationConstraint> evenlyWeighted;
    for (const std::string& clip : _animations) evenlyWeighted.push_back({.Clip = clip});
    return evenlyWeighted;
}

QUARN_DESCRIBE(BaseAnimatorRandomizer) { QUARN_FIELD(_selectionParameter); }

// The animator keeps integers and floats alike, so one call serves a parameter of either type.
void BaseAnimatorRandomizer::SetParameter(Animator& animator) {
    animator.SetInteger(_selectionParameter, GetRandomAnimation(&QuarnRandomContainer::Instance().Random));
}

void BaseAnimatorRandomizer::Reset(Animator& animator) { animator.SetInteger(_selectionParameter, 0); }

QUARN_DESCRIBE(AnimatorRandomizer) {
    QUARN_FIELD(_options);
    QUARN_FIELD(_mode);
}

int AnimatorRandomizer::GetRandomAnimation(QuarnRandom* random) {
    if (random) return random->Range(0, _options);
    EngineLog::Error("Animation", "AnimatorRandomizer: QuarnRandom not assigned! Returning 0 (default);");
    return 0;
}

void AnimatorRandomizer::OnStateMachineEnter(Animator& animator) {
    if (_mode == ParameterSetMode::OnStateMachineEnter) SetParameter(animator);
}

void AnimatorRandomizer::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
    if (_mode == ParameterSetMode::OnStateEnter && IsLayerActive(animator, layerIndex)) SetParameter(animator);
}

QUARN_DESCRIBE(ConstrainedAnimationSelector) {
    QUARN_FIELD(_animations);
    QUARN_FIELD(_state);
    QUARN_FIELD(_onAnimationSelected);
    QUARN_FIELD(_defaultToFirst);
}

void ConstrainedAnimationSelector::UpdateAnimationConstraints(const AnimatorStateConstraints* provider) {
    _constraints = provider ? provider->Constraints() : std::vector<AnimationConstraint>();
}

void ConstrainedAnimationSelector::Reset(Animator& animator) {
    Base::Reset(animator);
    _constraints.clear();
}

int ConstrainedAnimationSelector::GetRandomAnimation(QuarnRandom* random) {
    if (_constraints.empty() && _defaultToFirst) return 0;
    if (!random) {
        EngineLog::Error("Animation",
                         "ConstrainedAnimationSelector: QuarnRandom not assigned! Returning 0 (default); State {0}",
                         _state);
        return 0;
    }
    if (_constraints.empty()) return random->RandomElementIndex(_animations);

    const int picked = random->WeightedIndex(_constraints);
    if (picked < 0) return -1;
    const auto found = std::ranges::find_if(
        _animations, [&](const Ref<AnimationClip>& clip) { return clip && clip->Name() == _constraints[picked].Clip; });
    return found == _animations.end() ? -1 : static_cast<int>(found - _animations.begin());
}

void ConstrainedAnimationSelector::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
    if (!IsLayerActive(animator, layerIndex)) return;
    SetParameter(animator);
    _onAnimationSelected.Raise();
}

QUARN_DESCRIBE(VariableAnimationSelector) {
    QUARN_FIELD(_selectionParameter);
    QUARN_FIELD(_variable, Required);
}

void VariableAnimationSelector::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
    if (IsLayerActive(animator, layerIndex)) animator.SetInteger(_selectionParameter, _variable->Value());
}

}  // namespace Quarn::Corvane
