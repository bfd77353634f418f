/*
 * Works out where the camera stands, what it looks at and how wide it sees, one modifier at a
 * time. The modifiers meet in the `CameraContext` they are handed: one `Apply` may overwrite or
 * adjust what an earlier one left there, so their order matters. Those that depend on the runner
 * reach its motor through `Motor()`, and some keep state of their own from frame to frame. A false
 * result does not mean an untouched context: the offset, flight and pogo modifiers write to it and
 * still return false.
 */
#include "runner/character/camera/camera_modifiers.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "runner/character/abilities/character_motor_abilities.h"
#include "runner/character/character_info.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/main_character_system.h"

namespace Quarn::Corvane {

namespace {

// The order of the list is its priority, and the result is a copy, so a caller may keep it after
// the ability has ended.
template <class Wrapper>
std::optional<Wrapper> FirstInUse(const std::vector<Wrapper>& settings, const CharacterMotor& motor) {
    for (const Wrapper& wrapper : settings) {
        if (motor.Abilities()->IsInUse(wrapper.Ability)) return wrapper;
    }
    return std::nullopt;
}

}  // namespace

QUARN_DESCRIBE(CameraOffsetModifier) {}

bool CameraOffsetModifier::Apply(CameraContext& context) {
    context.FocusOffset = Math::Zero;
    context.Position = BasePosition(context);
    return false;
}

QUARN_DESCRIBE(CameraFrameCapModifier) {}

bool CameraFrameCapModifier::Apply(CameraContext& context) {
    const float cappedY = ClampPosition(context.Position, context).y;
    // The clamp may raise the camera here but not lower it: at height 5, a clamped 6 is taken and
    // a clamped 4 is ignored.
    if (cappedY <= context.Position.y) return false;
    context.Position.y = cappedY;
    return true;
}

QUARN_DESCRIBE(CameraMotorModifier) { QUARN_FIELD(_mainCharacterSystem); }

// The system is looked up once and kept, but the runner and its motor are fetched at each call, so
// a change of main character is followed.
CharacterMotor& CameraMotorModifier::Motor() {
    if (!_mainCharacterSystem) _mainCharacterSystem = SystemProvider::GetSystem<MainCharacterSystem>();
    return *Ref(_mainCharacterSystem->MainCharacter())->Motor();
}

QUARN_DESCRIBE(CameraGroundedModifier) {}

bool CameraGroundedModifier::Apply(CameraContext& context) {
    const CharacterMotor& motor = Motor();
    // Below the last ground, as in a fall off a ledge, the height is left as it came in.
    if (motor.WorldBodyCenterPosition().y < motor.LastGroundedY()) return false;
    context.Position.y = motor.LastGroundedY() + Config->Offset().y;
    return true;
}

QUARN_DESCRIBE_VALUE(CameraJumpModifier::AbilityWrapper) {
    QUARN_FIELD(Ability, Required);
    QUARN_FIELD(OffsetFactor);
}

QUARN_DESCRIBE(CameraJumpModifier) { QUARN_FIELD(_abilitySettings); }

bool CameraJumpModifier::Apply(CameraContext& context) {
    const CharacterMotor& motor = Motor();
    // The ability is chosen when the jump count changes, not in each frame, so one that runs out
    // in mid-air keeps its factor for the rest of that jump.
    if (std::exchange(_lastJump, motor.JumpCount()) != motor.JumpCount()) {
        _activeSettings = motor.Grounded() ? std::nullopt : FirstInUse(_abilitySettings, motor);
    }
    if (!_activeSettings || motor.Grounded()) return false;

    const float rise = motor.WorldBodyCenterPosition().y - motor.LastGroundedY();
    // With the last ground at 0, an offset of 4, a rise of 3 and a factor of 0.5, the camera goes
    // to 5.5 before the clamp.
    context.Position.y = motor.LastGroundedY() + Config->Offset().y + rise * _activeSettings->OffsetFactor;
    context.Position = ClampPosition(context.Position, context);
    return true;
}

QUARN_DESCRIBE(CameraFlyModifier) {
    QUARN_FIELD(_yPositionOffset);
    QUARN_FIELD(_zPositionOffset);
    QUARN_FIELD(_yFocusOffset);
}

bool CameraFlyModifier::Apply(CameraContext& context) {
    // Starting again from the base position in each frame keeps the curves' offsets from piling
    // up.
    context.Position = BasePosition(context);
    context.FocusOffset = Math::Zero;
    if (const auto* flight = Motor().StateAs<FlyingState>()) {
        const float climb = flight->HeightDelta();
        context.Position += Vector3(0.0f, _yPositionOffset.Evaluate(climb), _zPositionOffset.Evaluate(climb));
        context.FocusOffset.y = _yFocusOffset.Evaluate(climb);
    }
    return false;
}

QUARN_DESCRIBE(CameraPogoModifier) {
    QUARN_FIELD(_yPositionOffset);
    QUARN_FIELD(_yFocusOffset);
}

bool CameraPogoModifier::Apply(CameraContext& context) {
    context.Position = BasePosition(context);
    context.FocusOffset = Math::Zero;
    context.IsBouncing = !Motor().Grounded();
    const auto* jump = Motor().StateAs<CustomJumpingState>();
    if (jump && jump != _jumpState.get()) {
        // Shares ownership of the state, so `JumpT` can still be read once the motor has moved on,
        // and a new state cannot turn up at the old one's address and be taken for it.
        _jumpState = {jump->shared_from_this(), jump};
        _originalPosition = context.Position;
    }
    if (_jumpState) {
        const float follow = _yPositionOffset.Evaluate(_jumpState->JumpT);
        // From a take-off height of 4 towards a base of 10, a curve value of 0.25 gives 5.5.
        context.Position.y = Math::Lerp(_originalPosition.y, context.Position.y, follow);
        context.Position = ClampPosition(context.Position, context);
        context.FocusOffset.y = _yFocusOffset.Evaluate(_jumpState->JumpT);
    }
    return false;
}

QUARN_DESCRIBE_VALUE(CameraFieldOfViewModifier::AbilityWrapper) {
    QUARN_FIELD(Ability, Required);
    QUARN_FIELD(FieldOfViewOffset);
}

QUARN_DESCRIBE(CameraFieldOfViewModifier) {
    QUARN_FIELD(_smoothSpeed);
    QUARN_FIELD(_abilitySettings);
}

bool CameraFieldOfViewModifier::Apply(CameraContext& context) {
    const int offset = FirstInUse(_abilitySettings, Motor()).value_or(AbilityWrapper{}).FieldOfViewOffset;
    const float target = Config->FieldOfView() + static_cast<float>(offset);
    // Starts from the value already in the context, so that must last between frames. At a speed
    // of 0.5, a frame of 0.02 s closes a hundredth of the gap.
    context.FieldOfView = Math::Lerp(context.FieldOfView, target, Time::DeltaTime() * _smoothSpeed);
    return true;
}

QUARN_DESCRIBE(CameraEnvironmentModifier) {}

void CameraEnvironmentModifier::Register(ICameraEnvironment* environment) {
    if (std::ranges::find(_environments, environment) == _environments.end()) _environments.emplace_back(environment);
}

void CameraEnvironmentModifier::Unregister(ICameraEnvironment* environment) {
    // Empty references go too; those still in the list between calls are skipped by the two
    // methods below.
    std::erase_if(_environments, [environment](ICameraEnvironment* other) { return !other || other == environment; });
}

bool CameraEnvironmentModifier::HasEnvironments() const {
    return std::ranges::any_of(_environments, [](const ICameraEnvironment* environment) { return environment; });
}

bool CameraEnvironmentModifier::Apply(CameraContext& context) {
    return std::ranges::any_of(_environments, [&context](ICameraEnvironment* environment) {
        return environment && environment->Apply(context);
    });
}

}  // namespace Quarn::Corvane
