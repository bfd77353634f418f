/*
 * Raises events for what happens to a node and to the components on it. The base start runs
 * `Initialize`, where an invoker finds its source, and then marks the invoker initialized.
 * Particle systems are polled each frame and compared with the previous one, while visual effects
 * are subscribed to once and their events passed on.
 */
#include "foundation/component_events/event_invokers.h"

#include "engine/core/errors.h"
#include "engine/reflection/describe.h"
#include "engine/render/particle_system.h"

namespace Quarn::Corvane::ComponentEvents {

QUARN_DESCRIBE(EventInvoker) {}

void EventInvoker::OnStart() {
    Initialize();
    // Set only after `Initialize` returns, so an invoker whose source is missing stays
    // uninitialized.
    _isInitialized = true;
}

void EventInvoker::ThrowMissing(const std::type_info& type) const {
    throw EmptyRefError(fmt::format("The {} on {} needs a {}.", GetType().Name(), GetNode()->Path(), Demangle(type)));
}

QUARN_DESCRIBE(ComponentEventInvoker) {
    QUARN_FIELD(_onStart);
    QUARN_FIELD(_onEnabled);
    QUARN_FIELD(_onDisabled);
    QUARN_FIELD(_onDestroyed);
    QUARN_FIELD(_onOverlapEnter);
    QUARN_FIELD(_onOverlapStay);
    QUARN_FIELD(_onOverlapExit);
}

void ComponentEventInvoker::OnStart() {
    // The base goes first, so that listeners of the start event already see an initialized
    // invoker.
    EventInvoker::OnStart();
    _onStart.Raise(this);
}

QUARN_DESCRIBE(ParticleSystemEventInvoker) {
    QUARN_FIELD(_onParticleSystemPlay);
    QUARN_FIELD(_onParticleSystemStop);
    QUARN_FIELD(_onParticleSystemEmissionEnabled);
    QUARN_FIELD(_onParticleSystemEmissionDisabled);
}

void ParticleSystemEventInvoker::Initialize() { _target = Require<ParticleSystem>(); }

void ParticleSystemEventInvoker::OnUpdate() {
    if (!_target) return;
    // Both flags start as false, so a system already playing at the first look is reported as
    // started. If playing and emitting change together, play comes before emission enabled, and
    // emission disabled before stop.
    const bool wasPlaying = std::exchange(_isPlaying, _target->IsPlaying());
    const bool wasEmitting = std::exchange(_isEmissionEnabled, _target->IsEmitting());
    if (_isPlaying && !wasPlaying) _onParticleSystemPlay.Raise(_target);
    if (_isEmissionEnabled && !wasEmitting) _onParticleSystemEmissionEnabled.Raise(_target);
    if (!_isEmissionEnabled && wasEmitting) _onParticleSystemEmissionDisabled.Raise(_target);
    if (!_isPlaying && wasPlaying) _onParticleSystemStop.Raise(_target);
}

QUARN_DESCRIBE(UIEventInvoker) {
    QUARN_FIELD(_onPointerDown);
    QUARN_FIELD(_onPointerUp);
}

QUARN_DESCRIBE(VisualEffectEventInvoker) {
    QUARN_FIELD(_onVisualEffectPlay);
    QUARN_FIELD(_onVisualEffectLoop);
    QUARN_FIELD(_onVisualEffectStop);
    QUARN_FIELD(_targetSceneObject);
}

void VisualEffectEventInvoker::Initialize() {
    const Node* target = _targetSceneObject ? _targetSceneObject.Get() : GetNode();
    auto* effect = target->GetComponent<IVisualEffect>();
    if (!effect) ThrowMissing(typeid(IVisualEffect));

    // `IVisualEffect` is not an `Object`, so this casts across to the component that implements
    // it; the result is null if the implementer is no `Object`.
    auto* source = dynamic_cast<Object*>(effect);
    effect->OnPlay.AddListener(this, [this, source] { _onVisualEffectPlay.Raise(source); });
    effect->OnLoop.AddListener(this, [this, source] { _onVisualEffectLoop.Raise(source); });
    effect->OnStop.AddListener(this, [this, source] { _onVisualEffectStop.Raise(source); });
    // An effect that began before this subscription has already raised its own event, so its start
    // is reported here.
    if (effect->IsPlaying()) _onVisualEffectPlay.Raise(source);
}

}  // namespace Quarn::Corvane::ComponentEvents
