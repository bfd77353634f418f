#include "presentation/animation/animation_overrides.h"

#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {
namespace {

/// Keeps the character's place in the animation.
void SwapController(Animator& animator, AnimatorController& controller) {
    const AnimatorStateInfo state = animator.GetCurrentStateInfo(0);
    animator.SetController(&controller);
    for (int layer = 0; layer < animator.LayerCount(); ++layer) {
        animator.Play(state.shortNameHash, layer, state.normalizedTime);
    }
}

}  // namespace

QUARN_DESCRIBE(SmoothLayerWeightSetter) {
    QUARN_FIELD(_smoothTime);
    QUARN_FIELD(_snappingThreshold);
}

void SmoothLayerWeightSetter::SetWeight(int layerIndex, float weight, float duration) {
    SmoothFloat& fade = _weights.try_emplace(layerIndex, Target().GetLayerWeight(layerIndex)).first->second;
    fade.Target = weight;
    fade.Duration = duration;
}

void SmoothLayerWeightSetter::OnUpdate() {
    for (auto entry = _weights.begin(); entry != _weights.end();) {
        auto& [layer, fade] = *entry;
        fade.Value = Target().GetLayerWeight(layer);
        const bool isFinished = std::abs(fade.Value - fade.Target) < _snappingThreshold;
        if (!isFinished) fade.Update();
        Target().SetLayerWeight(layer, isFinished ? fade.Target : fade.Value);
        entry = isFinished ? _weights.erase(entry) : std::next(entry);
    }
}

Animator& SmoothLayerWeightSetter::Target() {
    if (!_animator) _animator = GetComponent<Animator>();
    return *_animator;
}

QUARN_DESCRIBE_VALUE(AnimationOverrideSet) {
    QUARN_FIELD(_overrideMode);
    QUARN_FIELD(_overrideController);
    QUARN_FIELD(_layerIndex);
}

bool AnimationOverrideSet::IsApplied(const Animator& animator) const {
    if (_overrideMode == AnimationOverrideMode::OverrideController) return animator.Controller() == _overrideController;
    return animator.GetLayerWeight(_layerIndex) > 0.0f;
}

void AnimationOverrideSet::Switch(Animator* animator, AnimatorController* controller, float layerWeight) const {
    if (!animator) return;
    if (_overrideMode == AnimationOverrideMode::OverrideController) {
        if (controller) SwapController(*animator, *controller);
    } else if (_overrideMode == AnimationOverrideMode::SetLayerWeight) {
        if (auto* setter = animator->GetComponent<SmoothLayerWeightSetter>()) {
            setter->SetWeight(_layerIndex, layerWeight);
        } else {
            animator->SetLayerWeight(_layerIndex, layerWeight);
        }
    }
}

}  // namespace Quarn::Corvane
