#pragma once

#include <memory>
#include <string>

#include "engine/core/ordered_map.h"
#include "runner/world/spawning/spawn_modes.h"

namespace Quarn::Corvane {

class CharacterAbilityInstance;
class JsonDict;
struct MutatorData;
struct SpawnSetData;

/// Changes runs for as long as a live event lasts. Only the `MutatorManager` switches it on and off.
class Mutator {
public:
    Mutator(MutatorKind kind, std::string id) : Kind(kind), ID(std::move(id)) {}
    virtual ~Mutator() = default;

    virtual void OnEnable() {}
    virtual void OnDisable() {}

    MutatorKind Kind;
    std::string ID;
};

/// Adds a spawn set to those of the live events.
class PickupSpawnMutator final : public Mutator {
public:
    static constexpr const char* SpawnSetKey = "spawnSet";

    /// Without settings, or without a set in them, it adds nothing.
    PickupSpawnMutator(std::string id, const JsonDict* mutatorData);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<SpawnSetData> _spawnSetData;
};

/// Adds to the runner's lowest and highest speed.
class SpeedMutator final : public Mutator {
public:
    /// `startT`, from 0 to 1, is how much of the additions applies.
    SpeedMutator(std::string id, float min, float max, float startT);

    void OnEnable() override;
    void OnDisable() override;

private:
    float _minAddition;
    float _maxAddition;
    float _startT;
    std::shared_ptr<CharacterAbilityInstance> _ability;
};

/// The mutators in force, one for each id.
class MutatorManager {
public:
    /// While a mutator of this id is active, the mystery power-up may appear.
    static constexpr const char* MysteryMutatorId = "mysteryMutator";

    /// Null, with a warning, for a kind that game data cannot describe.
    static std::unique_ptr<Mutator> CreateMutator(const MutatorData& data);

    void AddMutator(const MutatorData& data);
    /// Takes the place of an active one with the same id.
    void AddMutator(std::unique_ptr<Mutator> mutator);
    bool IsMutatorActive(std::string_view id) const { return _mutators.contains(id); }
    bool IsMutatorActive(MutatorKind kind) const;
    void DisableAll();

private:
    OrderedMap<std::string, std::unique_ptr<Mutator>> _mutators;
};

}  // namespace Quarn::Corvane
