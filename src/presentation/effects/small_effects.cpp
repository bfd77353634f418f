/*
 * Runs a set of small scene effects that are started by a call, an event or the node being
 * enabled, and then steered or ended by their own updates. Leaves and self-ending nodes count a
 * timer in OnUpdate, while the stars and the cloud are placed in OnLateUpdate and stay idle as
 * long as they have no target. Trails, stripes and particle groups pass a switch on to engine
 * components. The rotation clock is the one state kept outside a component.
 */
#include "presentation/effects/small_effects.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "foundation/events/event_channel.h"
#include "foundation/pooling/pool_manager.h"
#include "presentation/animation/animator_constants.h"
#include "presentation/cosmetic_random.h"
#include "presentation/menu/model_attach_points.h"
#include "runner/character/camera/camera_components.h"
#include "runner/world/theme/theme_config.h"

namespace Quarn::Corvane {
namespace {

// Held as a service rather than in EffectsController, so that the static RotationTime and
// SetRotationTime reach it without an instance.
struct RotationClock {
    float seconds = 0.0f;
};

}  // namespace

QUARN_DESCRIBE(RollDirtEffectController) {
    QUARN_FIELD(_rockEffect, Required);
    QUARN_FIELD(_dustEffect, Required);
}

void RollDirtEffectController::ApplyTheme(const ThemeConfig& themeConfig) {
    _rockEffect->OwnMaterial()->SetColor(themeConfig.RollDirtRockColor);
    _dustEffect->SetStartColor(themeConfig.RollDirtDustColorMin, themeConfig.RollDirtDustColorMax);
}

QUARN_DESCRIBE(BushCollisionEffectController) {
    QUARN_FIELD(_leavesEffect, Required);
    QUARN_FIELD(_activeTime);
}

void BushCollisionEffectController::ApplyTheme(const ThemeConfig& themeConfig) {
    _leavesEffect->OwnMaterial()->SetColor(themeConfig.BushCollisionColor);
}

// With the default _activeTime of 1.0 and frames of 0.4 s, _timer runs 0.6, 0.2, -0.2, and
// OnUpdate stops the leaves on the third frame. A second hit sets the full time again rather than
// adding to it.
void BushCollisionEffectController::SpawnLeaves(bool enabled) {
    _timer = enabled ? _activeTime : 0.0f;
    if (enabled) {
        _leavesEffect->Play();
    } else {
        _leavesEffect->Stop();
    }
}

void BushCollisionEffectController::OnUpdate() {
    // Zero or less means idle, so Stop below is reached only in the frame that uses up the time.
    if (_timer <= 0.0f) return;
    _timer -= Time::DeltaTime();
    if (_timer <= 0.0f) _leavesEffect->Stop();
}

QUARN_DESCRIBE(DizzyStarsEffectsController) {
    QUARN_FIELD(_heightOffset);
    QUARN_FIELD(_dizzyStarsAttachPoint, Required);
}

void DizzyStarsEffectsController::AttachToCharacter(Node* characterTransform, const ModelAttachPoints& attachPoints) {
    _characterTransform = characterTransform;
    _targetTransform = attachPoints.GetAttachPoint(_dizzyStarsAttachPoint);
}

void DizzyStarsEffectsController::OnLateUpdate() {
    if (!_characterTransform || !_targetTransform) return;
    const Vector3 head = _targetTransform->Position();
    // With the default offset of 3.0, a character at x 2 and a head at (2.3, 1.5, 10) put the
    // stars at (2, 4.5, 10).
    GetNode()->SetPosition({_characterTransform->Position().x, head.y + _heightOffset, head.z});
}

QUARN_DESCRIBE(PogostickEffectsController) {
    QUARN_FIELD(_cloudRotationIntensity);
    QUARN_FIELD(_cloud, Required);
    QUARN_FIELD(_cloudAttachPoint, Required);
    QUARN_FIELD(_extraRotationSpeed);
    QUARN_FIELD(_extraRotationOffset);
}

void PogostickEffectsController::AttachToPogostick(const ModelAttachPoints& attachPoints) {
    _cloud->Target = attachPoints.GetAttachPoint(_cloudAttachPoint);
}

void PogostickEffectsController::Dettach() { _cloud->Target = nullptr; }

void PogostickEffectsController::OnLateUpdate() {
    if (!_cloud->Target) return;
    // The sine takes radians, so _extraRotationSpeed counts radians per unit of elapsed time and
    // the offset is a starting phase. While both are 0, the sine is 0 and adds no sway; the
    // default intensity limits it to 5.5 either way.
    const double phase = _extraRotationOffset + _extraRotationSpeed * Time::Elapsed();
    const float sway = static_cast<float>(std::sin(phase)) * _cloudRotationIntensity;
    Node* cloud = _cloud->GetNode();
    cloud->SetLocalEulerAngles(cloud->LocalEulerAngles() + Math::Up * sway);
}

QUARN_DESCRIBE(SelfDestructEffect) {
    QUARN_FIELD(_particleSystem);
    QUARN_FIELD(_timeToDestroy);
    QUARN_FIELD(_useSpawnPool);
}

void SelfDestructEffect::OnUpdate() {
    _timer += Time::DeltaTime();
    if (_timer < _timeToDestroy) return;
    // A pooled node can come back with this same component, so the count must not carry over into
    // its next use.
    _timer = 0.0f;
    if (_particleSystem) _particleSystem->Stop();
    if (_useSpawnPool) {
        PoolManager::Despawn(GetNode());
    } else {
        Destroy(GetNode());
    }
}

QUARN_DESCRIBE(SimpleParticleEffectsController) {
    QUARN_FIELD(_effects);
    QUARN_METHOD(PlayEffects);
    QUARN_METHOD(StopEffects);
}

void SimpleParticleEffectsController::PlayEffects() {
    for (const auto& effect : _effects) effect->Play();
}

void SimpleParticleEffectsController::StopEffects() {
    for (const auto& effect : _effects) effect->Stop();
}

QUARN_DESCRIBE(TrailRendererController) {
    QUARN_FIELD(_trailRenderer, Required);
    QUARN_METHOD(TurnOn);
    QUARN_METHOD(TurnOff);
}

void TrailRendererController::TurnOn() { _trailRenderer->SetEmitting(true); }
void TrailRendererController::TurnOff() { _trailRenderer->SetEmitting(false); }

QUARN_DESCRIBE(SpeedStripesEffectController) { QUARN_FIELD(_animator, Required); }

void SpeedStripesEffectController::OnCreate() {
    for (Renderer* renderer : GetComponentsInChildren<Renderer>()) {
        // Activate switches just the renderers gathered here; one added under the node later is
        // neither hidden nor shown by it.
        _renderers.emplace_back(renderer);
        renderer->SetEnabled(false);
    }
}

void SpeedStripesEffectController::Activate(bool active) {
    _animator->SetBool("Active", active);
    for (const auto& renderer : _renderers) renderer->SetEnabled(active);
}

QUARN_DESCRIBE(PowerupPickupAnimation) {
    QUARN_FIELD(_powerupPickupEvents);
    QUARN_FIELD(_animator, Required);
    QUARN_FIELD(_graphics, Required);
    QUARN_METHOD(StartAnimation);
}

void PowerupPickupAnimation::OnEnable() {
    // Paired with OnDisable, so that enabling the component again does not leave two listeners on
    // a channel.
    for (const auto& channel : _powerupPickupEvents)
        channel->AddListener(this, &PowerupPickupAnimation::StartAnimation);
}

void PowerupPickupAnimation::OnDisable() {
    for (const auto& channel : _powerupPickupEvents) channel->RemoveListeners(this);
}

void PowerupPickupAnimation::StartAnimation() {
    _graphics->SetEulerAngles({0.0f, 0.0f, CosmeticRandom().Range(0.0f, 360.0f)});
    _animator->SetTrigger(AnimationConstants::Play);
}

QUARN_DESCRIBE(EffectsController) {}

float EffectsController::RotationTime() { return Service<RotationClock>().seconds; }
void EffectsController::SetRotationTime(float seconds) { Service<RotationClock>().seconds = seconds; }
// Each instance adds the frame time to the same clock, so a second one in the scene would make it
// run at double speed.
void EffectsController::OnUpdate() { SetRotationTime(RotationTime() + Time::DeltaTime()); }

}  // namespace Quarn::Corvane
