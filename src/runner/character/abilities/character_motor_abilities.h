#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "runner/character/abilities/abilities.h"

namespace Quarn::Corvane {

class CharacterMotorConfig;

/// Keeps the runner's abilities by id, and combines those that have a user with the motor's configuration.
/// The multipliers of several abilities add up.
class CharacterMotorAbilities : public Component {
    QUARN_OBJECT(CharacterMotorAbilities, Component)

public:
    /// Returns the ability to register on: the one that has this id already, if there is one.
    template <class T>
    std::shared_ptr<T> AddAbility(std::shared_ptr<T> ability, bool process = true) {
        return std::dynamic_pointer_cast<T>(Add(std::move(ability), process));
    }
    /// Null for an unknown id, or one of another kind.
    template <class T = ICharacterAbility>
    std::shared_ptr<T> GetAbility(std::string_view id) const {
        return std::dynamic_pointer_cast<T>(Find(id));
    }
    /// Whether the ability of that blueprint, which may be null, has a user.
    bool IsInUse(const CharacterAbilityBlueprint* blueprint) const;
    /// Takes the configuration and collects the abilities that are in use.
    void ProcessAbilities(CharacterMotorConfig* config);

    /// Each is null without its blueprint.
    std::shared_ptr<CollisionAbilityInstance> ShrinkAbility() const;
    std::shared_ptr<RollAbilityInstance> FastDiveAbility() const;

    float MinSpeed() const;
    float MaxSpeed() const;
    /// The strongest.
    float Gravity() const;
    /// The highest.
    float JumpHeight() const;
    float AirJumpHeight() const;
    /// Jumps between two landings; at least 1.
    int JumpLimit() const;
    /// The first that an ability has, or null.
    const AnimationCurve* JumpCurveOverride() const;
    /// The shortest.
    float LaneChangeDuration() const;
    /// The tallest.
    float ColliderHeight() const;
    /// True when some ability says so and none says otherwise.
    bool NoLowerCollision() const;
    bool NoCornerCollision() const;
    float DiveSpeed() const;
    float RollDuration() const;

protected:
    void OnCreate() override;

private:
    std::shared_ptr<ICharacterAbility> Add(std::shared_ptr<ICharacterAbility> ability, bool process);
    std::shared_ptr<ICharacterAbility> Find(std::string_view id) const;
    void OnUserCountChanged(int userCount);

    Ref<CollisionAbility> _shrinkAbility;
    Ref<RollAbility> _fastDiveAbility;

    Ref<CharacterMotorConfig> _config;
    std::vector<std::shared_ptr<ICharacterAbility>> _abilities;  ///< In the order of adding; none is ever removed.
    std::vector<const IMovementAbility*> _movementAbilities;
    std::vector<const IJumpAbility*> _jumpAbilities;
    std::vector<const ILaneChangeAbility*> _laneChangeAbilities;
    std::vector<const ICollisionAbility*> _collisionAbilities;
    std::vector<const IRollAbility*> _rollAbilities;
};

}  // namespace Quarn::Corvane
