#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

class ModelAttachPoints;
class ModelAttachPointType;

/// The swaying exhaust of one nozzle. Enabling it detaches it.
class JetpackCloudController : public Component {
    QUARN_OBJECT(JetpackCloudController, Component)

public:
    void Attach(Node* target);
    void Detach() { _target = nullptr; }

protected:
    void OnCreate() override { _baseRotation = GetNode()->LocalEulerAngles(); }
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    float _rotationOffset = 0.0f;     ///< The sway's phase, in radians.
    float _rotationSpeed = 0.0f;      ///< Radians a second.
    float _rotationIntensity = 0.0f;  ///< Degrees.
    float _rotationTime = 0.0f;       ///< Seconds of smoothing towards the nozzle's own yaw.

    Ref<Node> _target;
    Vector3 _baseRotation{0.0f};
    float _rotationVelocity = 0.0f;
    float _localTime = 0.0f;
};

/// Both clouds of a jetpack, and the boost that tilts and stretches them while the runner climbs.
class JetpackEffectsController : public Component {
    QUARN_OBJECT(JetpackEffectsController, Component)

public:
    void AttachToJetpack(const ModelAttachPoints& attachPoints);
    void Detach();
    void StartBoost() { StartBoost(_heightAdjustmentTime); }
    /// A time shorter than the whole boost starts part of the way through it.
    void StartBoost(float time) { _boostTimer = time; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowBoost(float amount);

    Ref<JetpackCloudController> _leftCloud;
    Ref<JetpackCloudController> _rightCloud;
    Ref<ModelAttachPointType> _leftCloudAttachPoint;
    Ref<ModelAttachPointType> _rightCloudAttachPoint;
    AnimationCurve _heightAdjustmentCurve;
    float _heightAdjustmentTime = 0.0f;
    Vector3 _heightAdjustmentRotationVector{-1.0f, 0.0f, 0.0f};
    Vector3 _heightAdjustmentScaleVector{0.0f, 0.0f, 1.0f};

    Vector3 _baseRotation{0.0f};
    Vector3 _baseScale{1.0f};
    float _boostTimer = 0.0f;
};

}  // namespace Quarn::Corvane
