#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Quarn {
class Animator;
class ParticleSystem;
class Renderer;
class TrailRenderer;
}  // namespace Quarn

namespace Quarn::Corvane {

class EventChannel;
class ModelAttachPoints;
class ModelAttachPointType;
class SmoothFollow;
class ThemeConfig;

/// The dust and stones of a roll, in the city's colours.
class RollDirtEffectController : public Component {
    QUARN_OBJECT(RollDirtEffectController, Component)

public:
    void ApplyTheme(const ThemeConfig& themeConfig);

private:
    Ref<ParticleSystem> _rockEffect;
    Ref<ParticleSystem> _dustEffect;
};

/// The leaves that fly for a while after a bush was hit.
class BushCollisionEffectController : public Component {
    QUARN_OBJECT(BushCollisionEffectController, Component)

public:
    void ApplyTheme(const ThemeConfig& themeConfig);
    void SpawnLeaves(bool enabled);

protected:
    void OnCreate() override { SpawnLeaves(false); }
    void OnUpdate() override;

private:
    Ref<ParticleSystem> _leavesEffect;
    float _activeTime = 1.0f;

    float _timer = 0.0f;
};

/// Keeps the stars above the head, but does not sway sideways with it.
class DizzyStarsEffectsController : public Component {
    QUARN_OBJECT(DizzyStarsEffectsController, Component)

public:
    void AttachToCharacter(Node* characterTransform, const ModelAttachPoints& attachPoints);

protected:
    void OnLateUpdate() override;

private:
    float _heightOffset = 3.0f;
    Ref<ModelAttachPointType> _dizzyStarsAttachPoint;

    Ref<Node> _characterTransform;
    Ref<Node> _targetTransform;
};

/// The swaying cloud under the pogo stick.
class PogostickEffectsController : public Component {
    QUARN_OBJECT(PogostickEffectsController, Component)

public:
    void AttachToPogostick(const ModelAttachPoints& attachPoints);
    void Dettach();

protected:
    void OnLateUpdate() override;

private:
    float _cloudRotationIntensity = 5.5f;  ///< Degrees.
    Ref<SmoothFollow> _cloud;
    Ref<ModelAttachPointType> _cloudAttachPoint;
    float _extraRotationSpeed = 0.0f;
    float _extraRotationOffset = 0.0f;
};

/// Ends its node some time after it was enabled.
class SelfDestructEffect : public Component {
    QUARN_OBJECT(SelfDestructEffect, Component)

protected:
    void OnEnable() override { _timer = 0.0f; }
    void OnUpdate() override;

private:
    Ref<ParticleSystem> _particleSystem;
    float _timeToDestroy = 1.0f;
    bool _useSpawnPool = true;

    float _timer = 0.0f;
};

/// Lets content play and stop several particle systems with one call.
class SimpleParticleEffectsController : public Component {
    QUARN_OBJECT(SimpleParticleEffectsController, Component)

public:
    void PlayEffects();
    void StopEffects();

private:
    std::vector<Ref<ParticleSystem>> _effects;
};

/// Lets content switch a trail.
class TrailRendererController : public Component {
    QUARN_OBJECT(TrailRendererController, Component)

public:
    void TurnOn();
    void TurnOff();

private:
    Ref<TrailRenderer> _trailRenderer;
};

/// The streaks in front of the camera. They start hidden.
class SpeedStripesEffectController : public Component {
    QUARN_OBJECT(SpeedStripesEffectController, Component)

public:
    void Activate(bool active);

protected:
    void OnCreate() override;

private:
    Ref<Animator> _animator;

    std::vector<Ref<Renderer>> _renderers;
};

/// The flash of a pickup, at a new angle each time.
class PowerupPickupAnimation : public Component {
    QUARN_OBJECT(PowerupPickupAnimation, Component)

public:
    void StartAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<EventChannel>> _powerupPickupEvents;
    Ref<Animator> _animator;
    Ref<Node> _graphics;
};

/// Winds the clock by which all pickups turn. A scene has exactly one.
class EffectsController : public Component {
    QUARN_OBJECT(EffectsController, Component)

public:
    /// Seconds.
    static float RotationTime();
    static void SetRotationTime(float seconds);

protected:
    void OnUpdate() override;
};

}  // namespace Quarn::Corvane
