/*
 * Applies modifiers to a run and takes them back. The manager creates a mutator from data or
 * accepts a finished one, enables it and keeps it under its id until another takes that id or all
 * are disabled. The effects lie outside the mutators, in a shared list of spawn sets and in the
 * runner's abilities, so every enable needs its matching disable.
 */
#include "runner/world/spawning/mutators.h"

#include <algorithm>

#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "content/data/live_event_data.h"
#include "content/data/run_data.h"
#include "runner/character/abilities/abilities.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/game_links.h"

namespace Quarn::Corvane {

namespace {
constexpr std::string_view LogTag = "Mutators";
}

MutatorManager& AppManagers::Mutators() { return AppManager<MutatorManager>(); }

PickupSpawnMutator::PickupSpawnMutator(std::string id, const JsonDict* mutatorData)
    : Mutator(MutatorKind::SpawnMutator, std::move(id)) {
    // Without settings or without this key the spawn set stays empty, and enabling the mutator
    // adds nothing.
    if (const JsonDictPtr spawnSet = mutatorData ? mutatorData->GetDict(SpawnSetKey) : nullptr) {
        _spawnSetData = SpawnSetData::FromJsonDict(*spawnSet);
    }
}

void PickupSpawnMutator::OnEnable() {
    if (_spawnSetData) GameLinks::EventSpawnSets().push_back(_spawnSetData);
}

void PickupSpawnMutator::OnDisable() { std::erase(GameLinks::EventSpawnSets(), _spawnSetData); }

SpeedMutator::SpeedMutator(std::string id, float min, float max, float startT)
    : Mutator(MutatorKind::SpeedMutator, std::move(id)), _minAddition(min), _maxAddition(max), _startT(startT) {}

void SpeedMutator::OnEnable() {
    const CharacterMotor* motor = GameLinks::MainMotor();
    // Without a runner no ability is stored, so disabling has nothing to undo. The mutator does
    // not try again once a runner appears.
    if (!motor) return;
    MovementOverrides overrides;
    overrides.MinSpeedAddition = {{true, _minAddition}};
    overrides.MaxSpeedAddition = {{true, _maxAddition}};
    const auto ability = motor->Abilities()->AddAbility(std::make_shared<MovementAbilityInstance>(overrides, ID));
    ability->SetT(_startT);
    // The manager stands as the user, so disabling has to name the same manager to release the
    // ability.
    ability->RegisterUser(&AppManagers::Mutators());
    _ability = ability;
}

void SpeedMutator::OnDisable() {
    if (_ability) _ability->UnregisterUser(&AppManagers::Mutators());
}

std::unique_ptr<Mutator> MutatorManager::CreateMutator(const MutatorData& data) {
    if (data.MutatorKind == MutatorKind::SpawnMutator) {
        return std::make_unique<PickupSpawnMutator>(data.ID, data.MutatorSettings.get());
    }
    if (data.MutatorKind == MutatorKind::SpeedMutator) {
        EngineLog::Warning(
            LogTag, "Can't really do speed mutators this easy yet! Requires a tiny bit of deserialization work first");
    } else {
        EngineLog::Warning(LogTag, "Cannot create mutator of kind {}", data.MutatorKind);
    }
    return nullptr;
}

void MutatorManager::AddMutator(const MutatorData& data) {
    // When nothing could be created, a mutator already active under that id stays as it is.
    if (auto mutator = CreateMutator(data)) AddMutator(std::move(mutator));
}

void MutatorManager::AddMutator(std::unique_ptr<Mutator> mutator) {
    // A new id gets an empty slot here, an old one yields the mutator in use. The id is read
    // before the mutator is moved from.
    std::unique_ptr<Mutator>& active = _mutators[mutator->ID];
    // The old one is disabled while the slot still owns it; replacing it first would leave no way
    // to call it and its effect would remain beside the new one.
    if (active) active->OnDisable();
    active = std::move(mutator);
    active->OnEnable();
}

bool MutatorManager::IsMutatorActive(MutatorKind kind) const {
    return std::ranges::any_of(_mutators, [kind](const auto& entry) { return entry.second->Kind == kind; });
}

void MutatorManager::DisableAll() {
    // Every effect is withdrawn before the map is emptied, because the calls need the objects that
    // clearing destroys.
    for (const auto& [id, mutator] : _mutators) mutator->OnDisable();
    _mutators.clear();
}

}  // namespace Quarn::Corvane
