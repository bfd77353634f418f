/*
 * Gathers items under one node and releases them together once a condition holds. The base class
 * asks for that condition at every update; one subclass answers from an event and a delay, the
 * other from the runner's position. Init has to be called first, as it connects either of them to
 * its events.
 */
#include "runner/world/spawning/despawners.h"

#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/spawning/spawners.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AutoDespawner) { QUARN_FIELD(_selfDestructWhenDone); }

void AutoDespawner::Add(Node* target) {
    if (target && target->Parent() != GetNode()) target->SetParent(GetNode());
}

void AutoDespawner::Add(std::span<const Ref<Node>> targets) {
    for (Node* target : targets) Add(target);
}

void AutoDespawner::OnUpdate() {
    if (ShouldDespawn()) DespawnAll();
}

void AutoDespawner::DespawnAll() {
    // The children go first, since destroying the node would take those still below it along.
    DespawnChildren(*GetNode());
    if (_selfDestructWhenDone) Destroy(GetNode());
}

QUARN_DESCRIBE(EventDespawner) {
    QUARN_FIELD(_eventChannel, Required);
    QUARN_FIELD(_delay);
}

void EventDespawner::Init() {
    // Clears the result of an earlier use; while it is set, every update despawns whatever has
    // been added.
    _eventTriggered = false;
    _eventChannel->AddListener(this, &EventDespawner::HandleEvent);
}

void EventDespawner::OnDestroy() {
    if (_eventChannel) _eventChannel->RemoveListeners(this);
}

void EventDespawner::HandleEvent() {
    // Listening ends with the first raise, so further ones cannot start a second timer.
    _eventChannel->RemoveListeners(this);
    StartRoutine(TriggerLater());
}

Routine EventDespawner::TriggerLater() {
    co_await Seconds(_delay);
    _eventTriggered = true;
}

QUARN_DESCRIBE(CharacterDistanceDespawner) { QUARN_FIELD(_gameEndedRun); }

void CharacterDistanceDespawner::Init(CharacterMotor* character, float despawnDistance) {
    // Must come before the new character is stored, or the listener on the old one could no longer
    // be removed. It also keeps a repeated Init from listening twice.
    StopListening();
    _character = character;
    _despawnDistance = despawnDistance;
    character->OnWorldRepositioned.AddListener(this, &CharacterDistanceDespawner::HandleWorldRepositioned);
    if (_gameEndedRun) _gameEndedRun->AddListener(this, &CharacterDistanceDespawner::DespawnAll);
}

bool CharacterDistanceDespawner::ShouldDespawn() const {
    return _character && _despawnDistance < _character->WorldPlacerPosition().z;
}

void CharacterDistanceDespawner::DespawnAll() {
    AutoDespawner::DespawnAll();
    StopListening();
}

void CharacterDistanceDespawner::HandleWorldRepositioned(float amount) {
    // Items and threshold move by the same amount as the world: after a shift of 1000, a threshold
    // of 1500 and a runner at 1400 become 500 and 400, still 100 apart.
    GetNode()->SetPosition(GetNode()->Position() + Math::Back * amount);
    _despawnDistance -= amount;
}

void CharacterDistanceDespawner::StopListening() {
    if (_character) _character->OnWorldRepositioned.RemoveListeners(this);
    if (_gameEndedRun) _gameEndedRun->RemoveListeners(this);
}

}  // namespace Quarn::Corvane
