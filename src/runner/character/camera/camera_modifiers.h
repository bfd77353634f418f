#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/curve.h"
#include "runner/character/camera/camera_config.h"

namespace Quarn::Corvane {

class CharacterAbilityBlueprint;
class CharacterMotor;
class CustomJumpingState;
class MainCharacterSystem;

/// Follows the runner at the configuration's offset. It comes first in a list.
class CameraOffsetModifier : public CameraModifier {
    QUARN_OBJECT(CameraOffsetModifier, CameraModifier)

public:
    bool Apply(CameraContext& context) override;
};

/// Lifts the camera when the runner would otherwise leave the top of the picture, as off a pad.
class CameraFrameCapModifier : public CameraModifier {
    QUARN_OBJECT(CameraFrameCapModifier, CameraModifier)

public:
    bool Apply(CameraContext& context) override;
};

/// The base of the modifiers that look at what the runner is doing.
class CameraMotorModifier : public CameraModifier {
    QUARN_OBJECT(CameraMotorModifier, CameraModifier)

protected:
    CharacterMotor& Motor();

private:
    Ref<MainCharacterSystem> _mainCharacterSystem;  ///< The provider's, unless content names one.
};

/// Keeps to the height of the last ground, so that jumps do not lift the camera.
class CameraGroundedModifier : public CameraMotorModifier {
    QUARN_OBJECT(CameraGroundedModifier, CameraMotorModifier)

public:
    bool Apply(CameraContext& context) override;
};

/// Rises part of the way with a jump that an ability made higher.
class CameraJumpModifier : public CameraMotorModifier {
    QUARN_OBJECT(CameraJumpModifier, CameraMotorModifier)

public:
    struct AbilityWrapper {
        QUARN_VALUE(AbilityWrapper)

        Ref<CharacterAbilityBlueprint> Ability;
        float OffsetFactor = 0.0f;
    };

    bool Apply(CameraContext& context) override;

private:
    std::vector<AbilityWrapper> _abilitySettings;  ///< The first in use counts.

    std::optional<AbilityWrapper> _activeSettings;
    int _lastJump = 0;
};

/// Follows a flight. The curves run over the climb, from 0 to 1.
class CameraFlyModifier : public CameraMotorModifier {
    QUARN_OBJECT(CameraFlyModifier, CameraMotorModifier)

public:
    bool Apply(CameraContext& context) override;

private:
    AnimationCurve _yPositionOffset;
    AnimationCurve _zPositionOffset;
    AnimationCurve _yFocusOffset;
};

/// Follows a jump along a curve, and keeps to the end of it afterwards. The curves run over the jump, from 0 to 1.
class CameraPogoModifier : public CameraMotorModifier {
    QUARN_OBJECT(CameraPogoModifier, CameraMotorModifier)

public:
    bool Apply(CameraContext& context) override;

private:
    AnimationCurve _yPositionOffset;  ///< 0 is the height at take-off, 1 the runner's.
    AnimationCurve _yFocusOffset;

    std::shared_ptr<const CustomJumpingState> _jumpState;
    Vector3 _originalPosition{0.0f};
};

/// Eases the field of view to the configuration's, widened while an ability is in use.
class CameraFieldOfViewModifier : public CameraMotorModifier {
    QUARN_OBJECT(CameraFieldOfViewModifier, CameraMotorModifier)

public:
    struct AbilityWrapper {
        QUARN_VALUE(AbilityWrapper)

        Ref<CharacterAbilityBlueprint> Ability;
        int FieldOfViewOffset = 0;
    };

    bool Apply(CameraContext& context) override;

private:
    float _smoothSpeed = 0.5f;
    std::vector<AbilityWrapper> _abilitySettings;  ///< The first in use counts.
};

/// A part of the track, such as a tunnel, that has a say in where the camera goes.
class ICameraEnvironment {
public:
    /// Returns whether it changed the context.
    virtual bool Apply(CameraContext& context) = 0;

protected:
    virtual ~ICameraEnvironment() = default;
};

/// Asks the environments that the runner is in, oldest first, until one acts.
class CameraEnvironmentModifier : public CameraModifier {
    QUARN_OBJECT(CameraEnvironmentModifier, CameraModifier)

public:
    void Register(ICameraEnvironment* environment);
    void Unregister(ICameraEnvironment* environment);
    bool HasEnvironments() const;

    bool Apply(CameraContext& context) override;

private:
    std::vector<Ref<ICameraEnvironment>> _environments;
};

}  // namespace Quarn::Corvane
