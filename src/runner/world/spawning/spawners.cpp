/*
 * Takes items from their pools and sets them up for the place where they appear. The spawners
 * share SpawnItem, which finds the pool and prepares a pickup, and each keeps its latest result
 * until the next Spawn overwrites it.
 */
#include "runner/world/spawning/spawners.h"

#include "engine/reflection/describe.h"
#include "foundation/pooling/pool_manager.h"
#include "runner/session/pickups/pickups.h"
#include "runner/world/game_links.h"

namespace Quarn::Corvane {

namespace {
constexpr std::string_view LogTag = "Spawning";
}

void DespawnChildren(const Node& parent) {
    // Backwards, so that a child leaving the parent does not shift those still to be visited.
    for (int index = parent.ChildCount() - 1; index >= 0; --index) PoolManager::Despawn(parent.Child(index));
}

QUARN_DESCRIBE(Spawner) {
    QUARN_FIELD(_template);
    QUARN_FIELD(_poolName);
}

Node* Spawner::SpawnItem(Vector3 position, Node* parent, bool isInAir) const {
    if (!_template) {
        EngineLog::Warning(LogTag, "The template field of the spawner {} is null", Name());
        return nullptr;
    }
    SpawnPool* pool = _poolName.empty() ? PoolManager::GetDefaultSpawnPool() : PoolManager::Pools().Find(_poolName);
    if (!pool) pool = PoolManager::Pools().Create(_poolName);

    Node* item = pool->Spawn(_template.Get(), position, Math::Identity, parent);
    if (auto* pickup = item ? item->GetComponent<Pickup>() : nullptr) {
        // Set on each spawn, since a pooled pickup may still carry the values of its last use.
        pickup->SetIsInAir(isInAir);
        if (PickupRotator* rotator = pickup->Rotator()) rotator->SetSpawnZ(position.z);
    }
    return item;
}

QUARN_DESCRIBE(SingleSpawner) {}

void SingleSpawner::Spawn(Vector3 position, Node* parent, Component*) {
    _spawnedTransform = SpawnItem(position, parent, false);
}

QUARN_DESCRIBE(LetterSpawner) { QUARN_FIELD(_letterType); }

void LetterSpawner::Spawn(Vector3 position, Node* parent, Component*) {
    const std::optional<char> letter = GameLinks::CurrentHuntLetter(_letterType);
    // Without a letter the result becomes null, so an earlier item is not mistaken for a new one.
    _spawnedTransform = letter ? SpawnItem(position, parent, false) : nullptr;
    auto* pickup = _spawnedTransform ? _spawnedTransform->GetComponent<LetterPickup>() : nullptr;
    if (!pickup) return;
    if (pickup->Type() != _letterType) {
        EngineLog::Error(LogTag, "The letter type on the pickup: {} is not the same as the type set on the spawner: {}",
                         pickup->Name(), Name());
        return;
    }
    pickup->ResetPickup();
    // The letter has a value here, for without one there is no pickup.
    pickup->UpdateLetterModel(*letter);
}

}  // namespace Quarn::Corvane
