/*
 * Keeps the registered abilities and works out the motor's values from those in use and the
 * configuration. `ProcessAbilities` sorts the abilities that have a user into one list per kind,
 * and runs again when a change in the number of users may matter. Getters read the toggles from
 * those lists on every call, so a changed override counts at once. `ProcessAbilities` must have
 * been given a configuration before a getter that reads `_config` is called.
 */
#include "runner/character/abilities/character_motor_abilities.h"

#include <functional>
#include <optional>

#include "engine/reflection/describe.h"
#include "runner/character/motor/character_motor_config.h"

namespace Quarn::Corvane {

namespace {

/// Joins the values that are on; nothing when none is.
template <class Ability, class Toggle, class Join>
auto Combine(const std::vector<const Ability*>& abilities, Toggle (Ability::*get)() const, Join join) {
    std::optional<decltype(Toggle::Value)> result;
    for (const Ability* ability : abilities) {
        const Toggle toggle = (ability->*get)();
        // The first value that is on starts the result, so no neutral start value is needed. With
        // `Sum`, 2 on, 5 off and 3 on give 5.
        if (toggle.On) result = result ? join(*result, toggle.Value) : toggle.Value;
    }
    return result;
}

constexpr auto Sum = std::plus();
constexpr auto Smallest = std::ranges::min;
constexpr auto Largest = std::ranges::max;
constexpr auto All = std::logical_and();

template <class Ability>
void CollectInUse(const std::vector<std::shared_ptr<ICharacterAbility>>& abilities,
                  std::vector<const Ability*>& inUse) {
    inUse.clear();
    for (const auto& ability : abilities) {
        // A cast across to an interface that `ICharacterAbility` knows nothing of; an ability of
        // another kind gives null. The bare pointers stay valid because `_abilities` shares
        // ownership.
        const auto* ofKind = dynamic_cast<const Ability*>(ability.get());
        if (ofKind && ability->UserCount() > 0) inUse.push_back(ofKind);
    }
}

}  // namespace

QUARN_DESCRIBE(CharacterMotorAbilities) {
    QUARN_FIELD(_shrinkAbility);
    QUARN_FIELD(_fastDiveAbility);
}

void CharacterMotorAbilities::OnCreate() {
    // A blueprint that is not set is skipped, and its getter below then returns null.
    if (_shrinkAbility) AddAbility(std::make_shared<CollisionAbilityInstance>(*_shrinkAbility));
    if (_fastDiveAbility) AddAbility(std::make_shared<RollAbilityInstance>(*_fastDiveAbility));
}

std::shared_ptr<ICharacterAbility> CharacterMotorAbilities::Add(std::shared_ptr<ICharacterAbility> ability,
                                                                bool process) {
    if (!ability) {
        EngineLog::Error("Runner", "Attempting to add null-ability as character abilities. This should never happen.");
        return nullptr;
    }
    // The id decides, not the object: a second ability with a known id is dropped. Callers must go
    // on with the returned one, as users registered on the dropped one have no effect here.
    if (auto registered = Find(ability->AbilityID())) return registered;

    _abilities.push_back(ability);
    ability->UserCountChanged.AddListener(this, &CharacterMotorAbilities::OnUserCountChanged);
    // Without this, an ability that already has users would count only from the next time the
    // lists are built.
    if (process) ProcessAbilities(_config);
    return ability;
}

std::shared_ptr<ICharacterAbility> CharacterMotorAbilities::Find(std::string_view id) const {
    const auto found = std::ranges::find(_abilities, id, &ICharacterAbility::AbilityID);
    return found == _abilities.end() ? nullptr : *found;
}

bool CharacterMotorAbilities::IsInUse(const CharacterAbilityBlueprint* blueprint) const {
    const auto ability = blueprint ? Find(blueprint->AbilityID()) : nullptr;
    return ability && ability->UserCount() > 0;
}

void CharacterMotorAbilities::OnUserCountChanged(int userCount) {
    // Use starts at 1 and ends at 0, so a change from 1 to 2 or from 3 to 2 leaves the lists as
    // they are. From 2 to 1 they are rebuilt with the same content.
    if (userCount <= 1) ProcessAbilities(_config);
}

void CharacterMotorAbilities::ProcessAbilities(CharacterMotorConfig* config) {
    // Not owned, and read by the getters long after this call, so it must outlive them.
    _config = config;
    CollectInUse(_abilities, _movementAbilities);
    CollectInUse(_abilities, _jumpAbilities);
    CollectInUse(_abilities, _laneChangeAbilities);
    CollectInUse(_abilities, _collisionAbilities);
    CollectInUse(_abilities, _rollAbilities);
}

std::shared_ptr<CollisionAbilityInstance> CharacterMotorAbilities::ShrinkAbility() const {
    return _shrinkAbility ? GetAbility<CollisionAbilityInstance>(_shrinkAbility->AbilityID()) : nullptr;
}

std::shared_ptr<RollAbilityInstance> CharacterMotorAbilities::FastDiveAbility() const {
    return _fastDiveAbility ? GetAbility<RollAbilityInstance>(_fastDiveAbility->AbilityID()) : nullptr;
}

float CharacterMotorAbilities::MinSpeed() const {
    return _config->InitialTargetSpeed +
           Combine(_movementAbilities, &IMovementAbility::MinSpeedAddition, Sum).value_or(0.0f);
}

float CharacterMotorAbilities::MaxSpeed() const {
    return _config->FinalTargetSpeed +
           Combine(_movementAbilities, &IMovementAbility::MaxSpeedAddition, Sum).value_or(0.0f);
}

float CharacterMotorAbilities::Gravity() const {
    // An override takes the place of the configured gravity even if it is weaker. With -100 and a
    // glide's -0.01 both on, -100 applies; multipliers of 1.5 and 2 then make it -350.
    return Combine(_movementAbilities, &IMovementAbility::Gravity, Smallest).value_or(_config->Gravity) *
           Combine(_movementAbilities, &IMovementAbility::GravityMultiplier, Sum).value_or(1.0f);
}

float CharacterMotorAbilities::JumpHeight() const {
    return Combine(_jumpAbilities, &IJumpAbility::JumpHeight, Largest).value_or(_config->JumpHeight) *
           Combine(_jumpAbilities, &IJumpAbility::JumpHeightMultiplier, Sum).value_or(1.0f);
}

float CharacterMotorAbilities::AirJumpHeight() const {
    // Uses the multiplier of the ground jump; there is none for air jumps alone.
    return Combine(_jumpAbilities, &IJumpAbility::AirJumpHeight, Largest).value_or(_config->AirJumpHeight) *
           Combine(_jumpAbilities, &IJumpAbility::JumpHeightMultiplier, Sum).value_or(1.0f);
}

int CharacterMotorAbilities::JumpLimit() const {
    // An override of 0 or less still leaves one jump.
    return std::max(1, Combine(_jumpAbilities, &IJumpAbility::JumpLimit, Largest).value_or(1));
}

const AnimationCurve* CharacterMotorAbilities::JumpCurveOverride() const {
    for (const IJumpAbility* ability : _jumpAbilities) {
        // The lists keep the order of registration, so the earliest wins. The pointer leads into
        // the ability itself and must not be kept beyond its life.
        if (ability->JumpCurveOverride().On) return &ability->JumpCurveOverride().Value;
    }
    return nullptr;
}

float CharacterMotorAbilities::LaneChangeDuration() const {
    // The configured duration is not compared: a single override of 0.5 applies even where the
    // configuration says 0.3.
    return Combine(_laneChangeAbilities, &ILaneChangeAbility::LaneChangeDuration, Smallest)
        .value_or(_config->LaneChangeDuration);
}

float CharacterMotorAbilities::ColliderHeight() const {
    return Combine(_collisionAbilities, &ICollisionAbility::ColliderHeight, Largest).value_or(_config->ColliderHeight) *
           Combine(_collisionAbilities, &ICollisionAbility::ColliderHeightMultiplier, Sum).value_or(1.0f);
}

bool CharacterMotorAbilities::NoLowerCollision() const {
    // An ability whose toggle is off has no say. With none on, the collision stays.
    return Combine(_collisionAbilities, &ICollisionAbility::NoLowerCollision, All).value_or(false);
}

bool CharacterMotorAbilities::NoCornerCollision() const {
    return Combine(_collisionAbilities, &ICollisionAbility::NoCornerCollision, All).value_or(false);
}

float CharacterMotorAbilities::DiveSpeed() const {
    // The sum replaces the configured velocity and is not added to it: -90 and -30 give -120.
    return Combine(_rollAbilities, &IRollAbility::DiveSpeed, Sum).value_or(_config->JumpDiveVelocityY);
}

// No ability can override this one.
float CharacterMotorAbilities::RollDuration() const { return _config->RollDuration; }

}  // namespace Quarn::Corvane
