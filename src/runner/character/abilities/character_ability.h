#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "foundation/math/toggle_value.h"

// An ability is a set of overrides of the motor's configuration. Each counts only while it is `On`, and the whole
// ability only while it has a user.
namespace Quarn::Corvane {

/// An ability as it is authored.
class CharacterAbilityBlueprint : public Asset {
    QUARN_OBJECT(CharacterAbilityBlueprint, Asset)

public:
    /// Unique across all kinds of ability.
    const std::string& AbilityID() const { return _abilityId; }

private:
    std::string _abilityId;
};

class ICharacterAbility {
public:
    virtual ~ICharacterAbility() = default;

    virtual int UserCount() const = 0;
    virtual const std::string& AbilityID() const = 0;
    /// A user is only an identity. Registering one twice, or unregistering a stranger, does nothing.
    virtual void RegisterUser(const void* user) = 0;
    virtual void UnregisterUser(const void* user) = 0;

    Event<int> UserCountChanged;
};

/// An ability at run time.
class CharacterAbilityInstance : public ICharacterAbility {
public:
    explicit CharacterAbilityInstance(std::string abilityId) : _abilityId(std::move(abilityId)) {}

    int UserCount() const override { return static_cast<int>(_users.size()); }
    const std::string& AbilityID() const override { return _abilityId; }
    void SetAbilityID(std::string abilityId) { _abilityId = std::move(abilityId); }
    void RegisterUser(const void* user) override;
    void UnregisterUser(const void* user) override;

private:
    std::string _abilityId;
    std::vector<const void*> _users;
};

class IMovementAbility {
public:
    virtual ~IMovementAbility() = default;

    virtual ToggleFloat MinSpeedAddition() const = 0;
    virtual ToggleFloat MaxSpeedAddition() const = 0;
    virtual ToggleFloat Gravity() const = 0;
    virtual ToggleFloat GravityMultiplier() const = 0;
};

class IJumpAbility {
public:
    virtual ~IJumpAbility() = default;

    virtual ToggleInt JumpLimit() const = 0;
    virtual ToggleFloat JumpHeight() const = 0;
    virtual ToggleFloat JumpHeightMultiplier() const = 0;
    virtual ToggleFloat AirJumpHeight() const = 0;
    virtual const ToggleAnimationCurve& JumpCurveOverride() const = 0;
};

class ILaneChangeAbility {
public:
    virtual ~ILaneChangeAbility() = default;

    virtual ToggleFloat LaneChangeDuration() const = 0;
};

class ICollisionAbility {
public:
    virtual ~ICollisionAbility() = default;

    virtual ToggleFloat ColliderHeight() const = 0;
    virtual ToggleFloat ColliderHeightMultiplier() const = 0;
    virtual ToggleBool NoLowerCollision() const = 0;
    virtual ToggleBool NoCornerCollision() const = 0;
};

class IRollAbility {
public:
    virtual ~IRollAbility() = default;

    virtual ToggleFloat DiveSpeed() const = 0;
};

}  // namespace Quarn::Corvane
