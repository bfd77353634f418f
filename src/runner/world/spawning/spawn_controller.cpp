/*
 * Decides what appears at the open points of the track. A location that is enabled either takes
 * its own fixed spawner or queues itself with the controller. The controller's update sorts that
 * queue by distance, offers it to the active sets in order of priority, then empties it. The
 * choice is kept in the location as a spawner, which its Spawn later turns into a node. Spacing
 * rests on one map of last z positions, shared by sets and items, which has to be shifted together
 * with the world.
 */
#include "runner/world/spawning/spawn_controller.h"

#include <algorithm>
#include <limits>

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/run_data.h"
#include "foundation/math/random.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/game_links.h"
#include "runner/world/spawning/mutators.h"

namespace Quarn::Corvane {

namespace {

constexpr std::string_view LogTag = "Spawning";

bool IsRunnerFlying() {
    const CharacterMotor* motor = GameLinks::MainMotor();
    return motor && motor->IsFlying();
}

// An item left unset matches no entry, which switches off its special rule in Validate.
bool Names(const SpawnEntryData& entry, const SpawnID* item) { return item && item->Name() == entry.SpawnID; }

/// Of a set or an entry.
float SpacingOf(const auto& record) {
    return SpawnModeHelper::GetDistance(record.DistanceModifier, record.MinDistanceToPrevious);
}

}  // namespace

QUARN_DESCRIBE(SpawnID) { QUARN_FIELD(_spawner, Required); }

QUARN_DESCRIBE(SpawnIDCollection) {}

QUARN_DESCRIBE(SpawnLocation) {
    QUARN_FIELD(_spawnerOverride);
    QUARN_FIELD(_spawnGroup);
    QUARN_FIELD(_debug);
    QUARN_FIELD(_alwaysDisableWhenFlyingOver);
    QUARN_FIELD(_preserveWhenFlyoverDistance);
}

// Drops the choice of an earlier use first, since a pooled chunk can come back. With an override
// the location is filled here and never joins the controller's queue.
void SpawnLocation::OnEnable() {
    _spawner = nullptr;
    _hasBeenFilled = false;
    if (_spawnerOverride) {
        FillSpawnLocation(_spawnerOverride);
    } else if (auto* controller = SystemProvider::GetSystem<SpawnController>()) {
        controller->RegisterSpawnLocation(this);
    }
}

void SpawnLocation::FillSpawnLocation(Corvane::Spawner* spawner) {
    _spawner = spawner;
    _hasBeenFilled = true;
}

void SpawnLocation::Spawn() {
    CorvaneEntity::Spawn();
    if (CharacterMotor* motor = GameLinks::MainMotor()) {
        motor->Events()->OnFlightStarted.AddListener(this, &SpawnLocation::HandleFlightStarted);
    }
    // The listener covers a flight that starts later; this covers one already under way.
    if (IsRunnerFlying() && IsPlayerGonnaFlyOver()) return;
    // The location's own node is the parent, which is how DespawnChildren finds the item again.
    if (_spawner) _spawner->Spawn(GetNode()->Position(), GetNode());
}

void SpawnLocation::Despawn() {
    if (CharacterMotor* motor = GameLinks::MainMotor()) motor->Events()->OnFlightStarted.RemoveListeners(this);
    DespawnChildren(*GetNode());
}

void SpawnLocation::Disable() {
    if (_debug) EngineLog::Info(LogTag, "SpawnLocation.ReviveDisabled {}", Name());
    CorvaneEntity::Disable();
    DespawnChildren(*GetNode());
}

void SpawnLocation::HandleFlightStarted() {
    if (IsPlayerGonnaFlyOver()) DespawnChildren(*GetNode());
}

bool SpawnLocation::IsWithinPreserveRange() const {
    return WorldZ() < GameLinks::MainMotor()->WorldBodyCenterPosition().z + _preserveWhenFlyoverDistance;
}

// With a preserve distance of 200, a runner at z 1000 who will land at 1600 keeps an item at 1150,
// loses one at 1300 and keeps one at 1700, beyond the landing point. Unless the location is
// cleared for any flight, this needs a motor.
bool SpawnLocation::IsPlayerGonnaFlyOver() const {
    if (_alwaysDisableWhenFlyingOver) return true;
    return !IsWithinPreserveRange() && WorldZ() < GameLinks::MainMotor()->LandingPoint();
}

QUARN_DESCRIBE(SpawnController) {
    QUARN_FIELD(_showDebugLogs);
    QUARN_FIELD(_spawnIds, Required);
    QUARN_FIELD(_wordHuntSpawnID);
    QUARN_FIELD(_characterWordHuntSpawnID);
    QUARN_FIELD(_tokenSpawnID);
    QUARN_FIELD(_mysteryPowerupID);
}

// Locations already waiting are dropped and are not filled until they are enabled again, so this
// has to run before the chunks of a run are enabled.
void SpawnController::ResetSpawnController() {
    _lastSpawnZ.clear();
    _pendingLocations.clear();
    _forcedSpawn = nullptr;
    // Before the sets are judged: a blocking set of mystery power-ups is valid only when this holds.
    _canSpawnMysteryPowerup = AppManagers::Mutators().IsMutatorActive(MutatorManager::MysteryMutatorId);
    UpdateActiveSpawnSets();
}

void SpawnController::AddDebugSpawnSet(std::shared_ptr<SpawnSetData> spawnSet) {
    _debugSpawnSet = std::move(spawnSet);
    ResetSpawnController();
}

// An event set whose ID is already listed only lends its entries: the priority, activation and
// spacing of the earlier set stay in force. The debug set is not merged and competes as a set of
// its own.
void SpawnController::UpdateActiveSpawnSets() {
    _activeSpawnSets.clear();
    if (const auto spawnData = GameDataManager::Instance().SpawnData()) {
        for (const auto& set : spawnData->SpawnSets) _activeSpawnSets.push_back({set, set->SpawnEntries});
    }
    for (const auto& eventSet : GameLinks::EventSpawnSets()) {
        bool merged = false;
        for (ActiveSpawnSet& set : _activeSpawnSets) {
            if (set.data->ID != eventSet->ID) continue;
            std::ranges::copy(eventSet->SpawnEntries, std::back_inserter(set.entries));
            merged = true;
        }
        if (!merged) _activeSpawnSets.push_back({eventSet, eventSet->SpawnEntries});
    }
    if (_debugSpawnSet) _activeSpawnSets.push_back({_debugSpawnSet, _debugSpawnSet->SpawnEntries});

    RemoveInvalidBlockingSets();
    // Stable, so equal priorities keep their order: game data, events, debug set.
    std::ranges::stable_sort(_activeSpawnSets, std::greater(),
                             [](const ActiveSpawnSet& set) { return set.data->Priority; });
    Trace("Active Spawn Sets:", _activeSpawnSets, [](const ActiveSpawnSet& set) {
        return fmt::format("ID: {}. Priority: {}. ActivationMode: {}. AllowOther: {}", set.data->ID, set.data->Priority,
                           set.data->ActivationMode, set.data->AllowsOtherSpawnSets);
    });
}

// A blocking set with nothing to offer would end the pass and starve the sets below it. No
// location is given, so distance and group do not count against an entry. A removed set returns
// only when UpdateActiveSpawnSets runs again.
void SpawnController::RemoveInvalidBlockingSets() {
    std::erase_if(_activeSpawnSets, [this](const ActiveSpawnSet& set) {
        if (set.data->AllowsOtherSpawnSets || !ValidEntries(set, nullptr).empty()) return false;
        Trace(fmt::format("Removing invalid, blocking spawn set '{}'", set.data->ID));
        return true;
    });
}

void SpawnController::UpdateSpawns() {
    // Those of chunks that are back in their pool, or that were only preloaded, are nowhere on the track.
    std::erase_if(_pendingLocations,
                  [](const SpawnLocation* location) { return !location || !location->IsActiveAndEnabled(); });
    if (_pendingLocations.empty()) return;
    Trace("Trying to fill SpawnLocations:", _pendingLocations, [](const SpawnLocation* location) {
        return fmt::format("LocationZ: {}. Group: {}.", location->WorldZ(), location->SpawnGroup());
    });

    // In flight nothing is picked and the locations are closed empty below, while a forced item
    // goes on waiting.
    if (!IsRunnerFlying()) FillPendingLocations();
    for (SpawnLocation* location : _pendingLocations) {
        if (!location->HasBeenFilled()) location->FillSpawnLocation(nullptr);
    }
    _pendingLocations.clear();
}

void SpawnController::FillPendingLocations() {
    // Nearest first, and in the order they came where two are level. An insertion sort needs no buffer, and a
    // chunk brings only a few locations.
    const auto z = [](const SpawnLocation* location) { return location->WorldZ(); };
    // The part before next is already sorted. The upper bound is the first location farther away
    // than this one, and the rotation slips it in just before that: 10, 30, 20 becomes 10, 20, 30.
    for (auto next = _pendingLocations.begin(); next != _pendingLocations.end(); ++next) {
        std::rotate(std::ranges::upper_bound(_pendingLocations.begin(), next, z(*next), {}, z), next, next + 1);
    }
    if (TryForcedSpawn()) return;

    // Repeated on each pass, because a hunt letter or the tokens can run out after the reset and
    // leave a blocking set without a valid entry.
    RemoveInvalidBlockingSets();
    for (const ActiveSpawnSet& set : _activeSpawnSets) {
        // One draw serves the whole set, so a chance set is offered to all waiting locations or to
        // none.
        if (SpawnModeHelper::ShouldActivate(set.data->ActivationMode, set.data->ActivationChance)) {
            for (SpawnLocation* location : _pendingLocations) TryFill(*location, set);
        }
        // Holds for a blocking set that was not activated this time, too.
        if (!set.data->AllowsOtherSpawnSets) break;
    }
}

// Passes over spacing, groups and weights. After a success the caller returns, so the other
// locations of this pass stay empty. The exchange clears the request, which limits it to one item.
bool SpawnController::TryForcedSpawn() {
    if (!_forcedSpawn) return false;
    for (SpawnLocation* location : _pendingLocations) {
        if (location->HasBeenFilled()) continue;
        Trace("Forcing SpawnID: " + _forcedSpawn->Name());
        location->FillSpawnLocation(std::exchange(_forcedSpawn, nullptr)->Spawner());
        return true;
    }
    return false;
}

// An open location is needed, so sets of higher priority keep what they took. With a spacing of 50
// and a last spawn at 100, a location at 140 is passed over and one at 150 qualifies.
void SpawnController::TryFill(SpawnLocation& location, const ActiveSpawnSet& set) {
    const float z = location.WorldZ();
    const float spacing = SpacingOf(*set.data);
    const float lastZ = GetLastSpawnZ(set.data->ID);
    if (location.HasBeenFilled() || z < spacing + lastZ) return;
    if (_showDebugLogs) {
        Trace(fmt::format("Activating Spawn Set '{}'. Last Spawn: {} (+{})\nLocationZ: {}. Group: {}", set.data->ID,
                          lastZ, spacing, z, location.SpawnGroup()));
    }

    const Entries& valid = ValidEntries(set, &location);
    const SpawnID* picked = PickSpawnIDFromEntries(valid);
    if (!picked) return;
    if (_showDebugLogs) {
        Trace(fmt::format("Picked SpawnID '{}' for location {} from:", picked->Name(), z), valid,
              [this](const auto& entry) {
                  return fmt::format("ID: {}. Weight: {}. LastSpawn: {} (+{})", entry->SpawnID, entry->Weight,
                                     GetLastSpawnZ(entry->SpawnID), SpacingOf(*entry));
              });
    }
    location.FillSpawnLocation(picked->Spawner());
    // The first mark spaces out the set; the second also holds the item back in other sets that
    // list it.
    _lastSpawnZ[set.data->ID] = z;
    _lastSpawnZ[picked->Name()] = z;
}

const SpawnController::Entries& SpawnController::ValidEntries(const ActiveSpawnSet& set,
                                                              const SpawnLocation* location) const {
    Trace("Validated entries:", set.entries, [&](const auto& entry) {
        return fmt::format("ID: {}. State: {}", entry->SpawnID, Validate(*entry, location));
    });
    _validEntries.clear();
    std::ranges::copy_if(set.entries, std::back_inserter(_validEntries),
                         [&](const auto& entry) { return Validate(*entry, location) == EntryValidationState::Valid; });
    return _validEntries;
}

// Returns the first reason that applies. With a null location the tests for distance and group are
// skipped, so the answer is whether the entry could be used at all at present.
EntryValidationState SpawnController::Validate(const SpawnEntryData& entry, const SpawnLocation* location) const {
    using enum EntryValidationState;
    if (!_spawnIds->GetAsset(entry.SpawnID)) return NoSpawnIDFound;
    if (entry.Weight < 1) return ZeroWeight;
    if (location && location->WorldZ() < SpacingOf(entry) + GetLastSpawnZ(entry.SpawnID)) return TooClose;
    if (Names(entry, _wordHuntSpawnID) && !GameLinks::CurrentHuntLetter(LetterType::WordHunt)) return NoWordHunt;
    if (Names(entry, _characterWordHuntSpawnID)) {
        if (!GameLinks::IsHuntedCharacterSelected() || !GameLinks::CurrentHuntLetter(LetterType::CharacterHunt))
            return NoWordHunt;
    }
    if (Names(entry, _tokenSpawnID) && !CanSpawnToken()) return NoTokens;
    if (Names(entry, _mysteryPowerupID) && !_canSpawnMysteryPowerup) return NoMysteryPowerup;
    // An entry without groups fits no location.
    if (location && std::ranges::count(entry.Groups, location->SpawnGroup()) == 0) return WrongGroup;
    return Valid;
}

SpawnID* SpawnController::PickSpawnIDFromEntries(const Entries& entries) const {
    const auto picked = QuarnRandomContainer::Instance().Random.WeightedElement(entries);
    return picked ? _spawnIds->GetAsset(picked->SpawnID) : nullptr;
}

bool SpawnController::CanSpawnToken() const { return GameLinks::ShouldSpawnSeasonTokens(); }

// A late report of a nearer item cannot lower the mark: with 300 stored, a z of 250 changes
// nothing.
void SpawnController::NotifySpawnIDUsed(const SpawnID* spawnId, float z) {
    _lastSpawnZ[spawnId->Name()] = std::max(z, GetLastSpawnZ(spawnId->Name()));
}

void SpawnController::ForceNextSpawn(SpawnID* spawnId) {
    if (spawnId && _spawnIds->GetAsset(spawnId->Name())) _forcedSpawn = spawnId;
}

// Keeps the marks in step with locations whose z has dropped by the same amount. After a shift of
// 900, a mark at 1000 and a location at 1050 are at 100 and 150, still 50 apart.
void SpawnController::WorldReposition(float amount) {
    for (auto& [key, z] : _lastSpawnZ) z -= amount;
}

float SpawnController::GetLastSpawnZ(std::string_view key) const {
    const auto found = _lastSpawnZ.find(key);
    // The lowest float plus a spacing is still hugely negative, so a first spawn passes the
    // distance tests.
    return found == _lastSpawnZ.end() ? std::numeric_limits<float>::lowest() : found->second;
}

void SpawnController::Trace(const std::string& message) const {
    if (_showDebugLogs) EngineLog::Info(LogTag, "[SpawnController] {}", message);
}

template <class List, class Format>
void SpawnController::Trace(std::string_view heading, const List& items, Format format) const {
    // Leaves before any formatting, which also spares ValidEntries a second round of Validate when
    // logging is off.
    if (!_showDebugLogs) return;
    std::string message = fmt::format("{}\n", heading);
    for (const auto& item : items) message += format(item) + "\n";
    Trace(message);
}

}  // namespace Quarn::Corvane
