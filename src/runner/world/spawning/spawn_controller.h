#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/systems/asset_collection.h"
#include "foundation/systems/key_config_asset.h"
#include "foundation/systems/system_provider.h"
#include "runner/world/spawning/corvane_entity.h"
#include "runner/world/spawning/spawn_modes.h"
#include "runner/world/spawning/spawners.h"

namespace Quarn::Corvane {

struct SpawnEntryData;
struct SpawnSetData;

/// One kind of item that may appear on the track. The game data names it by its asset name.
class SpawnID : public ConfigAssetWithName {
    QUARN_OBJECT(SpawnID, ConfigAssetWithName)

public:
    SingleSpawner* Spawner() const { return _spawner; }

private:
    Ref<SingleSpawner> _spawner;
};

class SpawnIDCollection : public AssetCollection<SpawnID> {
    QUARN_OBJECT(SpawnIDCollection, AssetCollection<SpawnID>)
};

/// A point in a chunk where an item may appear: always the same one, or whatever the `SpawnController` picks.
class SpawnLocation : public CorvaneEntity {
    QUARN_OBJECT(SpawnLocation, CorvaneEntity)

public:
    void Spawn() override;
    void Despawn() override;
    void Disable() override;

    /// Null leaves it empty for this use of its chunk.
    void FillSpawnLocation(Corvane::Spawner* spawner);
    bool HasBeenFilled() const { return _hasBeenFilled; }
    Corvane::Spawner* Spawner() const { return _spawner; }
    SpawnLocationGroup SpawnGroup() const { return _spawnGroup; }
    float WorldZ() const { return GetNode()->Position().z; }

    /// So near the runner that an item stays, even though a flight passes over it.
    bool IsWithinPreserveRange() const;
    bool IsPlayerGonnaFlyOver() const;

protected:
    void OnEnable() override;

private:
    void HandleFlightStarted();

    Ref<Corvane::Spawner> _spawnerOverride;
    SpawnLocationGroup _spawnGroup = SpawnLocationGroup::None;
    bool _debug = false;
    bool _alwaysDisableWhenFlyingOver = false;
    float _preserveWhenFlyoverDistance = 200.0f;
    bool _hasBeenFilled = false;
    Ref<Corvane::Spawner> _spawner;
};

QUARN_ENUM(EntryValidationState, Valid, NoSpawnIDFound, ZeroWeight, TooClose, WrongGroup, NoWordHunt, NoTokens,
           NoMysteryPowerup);

/// Decides what each spawn location gets, from the spawn sets of the game data and of the live events.
class SpawnController : public ConfigAssetSystem {
    QUARN_OBJECT(SpawnController, ConfigAssetSystem)

public:
    using Entries = std::vector<std::shared_ptr<SpawnEntryData>>;

    /// Before a run: forgets past spawns and waiting locations, and reads the spawn sets afresh.
    void ResetSpawnController();
    /// One more set, until another takes its place. Resets the controller.
    void AddDebugSpawnSet(std::shared_ptr<SpawnSetData> spawnSet);
    void RegisterSpawnLocation(SpawnLocation* location) { _pendingLocations.emplace_back(location); }
    /// Each frame of a run: fills the waiting locations, or leaves them empty for good.
    void UpdateSpawns();
    void WorldReposition(float amount);

    /// For an item placed by other means, so that the next one keeps its distance.
    void NotifySpawnIDUsed(const SpawnID* spawnId, float z);
    /// The next location gets this item. An unknown one is ignored.
    void ForceNextSpawn(SpawnID* spawnId);
    /// By the id of a set or the name of an item; the lowest float before any spawn.
    float GetLastSpawnZ(std::string_view key) const;
    /// A weighted pick, or null.
    SpawnID* PickSpawnIDFromEntries(const Entries& entries) const;
    bool CanSpawnToken() const;

private:
    /// Its entries are a copy, which those of the events are merged into.
    struct ActiveSpawnSet {
        std::shared_ptr<const SpawnSetData> data;
        Entries entries;
    };

    void UpdateActiveSpawnSets();
    void RemoveInvalidBlockingSets();
    void FillPendingLocations();
    bool TryForcedSpawn();
    void TryFill(SpawnLocation& location, const ActiveSpawnSet& set);
    /// Valid until the next call.
    const Entries& ValidEntries(const ActiveSpawnSet& set, const SpawnLocation* location) const;
    EntryValidationState Validate(const SpawnEntryData& entry, const SpawnLocation* location) const;
    void Trace(const std::string& message) const;
    /// With one line for each item.
    template <class List, class Format>
    void Trace(std::string_view heading, const List& items, Format format) const;

    bool _showDebugLogs = false;
    Ref<SpawnIDCollection> _spawnIds;
    Ref<SpawnID> _wordHuntSpawnID;
    Ref<SpawnID> _characterWordHuntSpawnID;
    Ref<SpawnID> _tokenSpawnID;
    Ref<SpawnID> _mysteryPowerupID;

    std::map<std::string, float, std::less<>> _lastSpawnZ;
    std::vector<Ref<SpawnLocation>> _pendingLocations;
    std::vector<ActiveSpawnSet> _activeSpawnSets;  ///< The highest priority first.
    mutable Entries _validEntries;                 ///< Kept from one fill to the next.
    std::shared_ptr<SpawnSetData> _debugSpawnSet;
    Ref<SpawnID> _forcedSpawn;
    bool _canSpawnMysteryPowerup = false;
};

}  // namespace Quarn::Corvane
