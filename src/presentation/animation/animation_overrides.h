#pragma once

#include <map>

#include "engine/reflection/enum.h"
#include "engine/scene/component.h"
#include "foundation/math/smooth_values.h"

namespace Quarn {
class Animator;
class AnimatorController;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Fades the layer weights of the animator beside it.
class SmoothLayerWeightSetter : public Component {
    QUARN_OBJECT(SmoothLayerWeightSetter, Component)

public:
    void SetWeight(int layerIndex, float weight) { SetWeight(layerIndex, weight, _smoothTime); }
    void SetWeight(int layerIndex, float weight, float duration);

protected:
    void OnUpdate() override;

private:
    Animator& Target();

    float _smoothTime = 0.1f;
    float _snappingThreshold = 0.1f;

    Ref<Animator> _animator;
    std::map<int, SmoothFloat> _weights;  ///< By layer, while it is fading.
};

QUARN_ENUM(AnimationOverrideMode, None, OverrideController, SetLayerWeight);

/// The animations of a power-up: another controller, or a layer that is faded in.
struct AnimationOverrideSet {
    QUARN_VALUE(AnimationOverrideSet)

    // These do nothing without an animator.
    void ApplyOverride(Animator* animator) const { Switch(animator, _overrideController, 1.0f); }
    void RemoveOverride(Animator* animator, AnimatorController* defaultController) const {
        Switch(animator, defaultController, 0.0f);
    }

    bool IsApplied(const Animator& animator) const;

private:
    void Switch(Animator* animator, AnimatorController* controller, float layerWeight) const;

    AnimationOverrideMode _overrideMode = AnimationOverrideMode::None;
    Ref<AnimatorController> _overrideController;
    int _layerIndex = 0;
};

}  // namespace Quarn::Corvane
