#pragma once

#include <vector>

#include "runner/world/route/world_constants.h"

namespace Quarn::Corvane {

class CharacterMotor;
class CharacterTrigger;

/// Describes a jump that the runner is made to take.
class IJumpCurve {
public:
    virtual ~IJumpCurve() = default;
    virtual float Speed() const = 0;
    virtual float Height() const = 0;
    virtual float EndOffsetY() const = 0;
};

/// A jump that starts from its node.
class ForcedJump : public Component, public IJumpCurve {
    QUARN_OBJECT(ForcedJump, Component)

public:
    float Speed() const override { return _targetSpeed; }
    float Height() const override { return _height; }
    float EndOffsetY() const override { return _endOffsetY; }
    /// The z in the world at which the arc begins.
    virtual float StartZ() const { return GetNode()->Position().z + WorldConstants::HalfCellDepth; }

    void ForceJump(CharacterMotor* motor) const;

protected:
    float _targetSpeed = 18.0f;

private:
    float _endOffsetY = 0.0f;
    float _height = 10.0f;
};

/// Throws the runner who enters the trigger beside it.
class JumpPad : public ForcedJump {
    QUARN_OBJECT(JumpPad, ForcedJump)

protected:
    void OnCreate() override;
};

/// Boosts the runner who enters the trigger beside it.
class SpeedPad : public Component {
    QUARN_OBJECT(SpeedPad, Component)

public:
    float Additive() const { return _speed; }

protected:
    void OnCreate() override;

private:
    float _speed = 50.0f;
};

/// Stops the runner, and throws them at the next tap. A swipe gets them off it.
class TapLaunchPad : public ForcedJump {
    QUARN_OBJECT(TapLaunchPad, ForcedJump)

public:
    TapLaunchPad() { _targetSpeed = 40.0f; }

    float StartZ() const override { return GetNode()->Position().z; }
    bool IsHoldingRunner() const { return _motor != nullptr; }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Hold(CharacterMotor* motor);
    void Launch();
    void LetGo();

    Ref<CharacterTrigger> _trigger;
    Ref<Node> _prompt;          ///< Shown while the runner waits for the tap.
    float _minDuration = 0.5f;  ///< Seconds in which the runner is drawn to the spot.
    Vector3 _characterPlacement{0.0f, 0.0f, WorldConstants::HalfCellDepth};
    float _timer = 0.0f;
    Ref<CharacterMotor> _motor;
    Vector3 _entry{0.0f};  ///< Where the runner stepped on, from the pad, which the world's shift moves with it.
    Scope _holding;
};

/// One way of leaving a teleporter, for a runner who arrives at least this fast.
class TeleporterJumpCurve : public ForcedJump {
    QUARN_OBJECT(TeleporterJumpCurve, ForcedJump)

public:
    float CharacterSpeedCondition() const { return _characterSpeedCondition; }

private:
    float _characterSpeedCondition = 30.0f;
};

/// Chooses the jump with which the runner leaves it. It has one curve for each child.
class TeleportExitPad : public Component {
    QUARN_OBJECT(TeleportExitPad, Component)

public:
    /// The curve with the highest condition that is met. `forceFirstEntry` counts the first one as met.
    TeleporterJumpCurve* GetExitCurveOrNull(float currentForwardVelocity, bool forceFirstEntry) const;
    /// Throws the runner along the curve that suits their speed.
    void OnCharacterEnter(CharacterMotor* motor) const;

protected:
    void OnCreate() override;

private:
    std::vector<Ref<TeleporterJumpCurve>> _exitCurves;
};

/// Logs that the runner stepped on it.
class TreadmillPad : public Component {
    QUARN_OBJECT(TreadmillPad, Component)

protected:
    void OnCreate() override;

private:
    void ReportEntry() const;

    Ref<CharacterTrigger> _trigger;
    float _exitSpeed = 40.0f;
    Vector3 _treadmillCenter{0.0f, 0.0f, WorldConstants::HalfCellDepth};
};

}  // namespace Quarn::Corvane
