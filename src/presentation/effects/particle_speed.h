#pragma once

#include <optional>

#include "engine/reflection/enum.h"
#include "engine/scene/component.h"

// Components that fit particles to the speed of the scene's runner. Without a runner they do nothing.

namespace Quarn {
class ParticleSystem;
}

namespace Quarn::Corvane {

class MainCharacterSystem;

/// Drives the particle system beside it.
class SpeedDrivenParticles : public Component {
    QUARN_OBJECT(SpeedDrivenParticles, Component)

protected:
    void OnCreate() override;
    /// Nothing unless the multiplier is positive.
    std::optional<float> SpeedTimes(float multiplier) const;

    Ref<ParticleSystem> _particleSystem;

private:
    Ref<MainCharacterSystem> _mainCharacterSystem;
};

/// Sets the start speed.
class ParticleMatchCharacterSpeed : public SpeedDrivenParticles {
    QUARN_OBJECT(ParticleMatchCharacterSpeed, SpeedDrivenParticles)

protected:
    void OnUpdate() override;

private:
    float _speedMultiplier = 0.0f;
};

/// Also keeps the emitter from turning with its parent.
class SetParticleSpeed : public ParticleMatchCharacterSpeed {
    QUARN_OBJECT(SetParticleSpeed, ParticleMatchCharacterSpeed)

protected:
    void OnUpdate() override;
};

/// Sets the start size along x.
class ParticleScaleWithCharacterSpeed : public SpeedDrivenParticles {
    QUARN_OBJECT(ParticleScaleWithCharacterSpeed, SpeedDrivenParticles)

protected:
    void OnUpdate() override;

private:
    float _scaleMultiplierX = 0.0f;
};

QUARN_ENUM(ParticleSpeedMode, StartSpeed, SimulationSpeed);

/// Sets either speed of any particle system, when content gives it the character system.
class TrailSpeedController : public Component {
    QUARN_OBJECT(TrailSpeedController, Component)

protected:
    void OnUpdate() override;

private:
    float _speedMultiplier = 1.0f;
    ParticleSpeedMode _speedMode = ParticleSpeedMode::StartSpeed;
    Ref<ParticleSystem> _particleSystem;
    Ref<MainCharacterSystem> _mainCharacterSystem;
};

}  // namespace Quarn::Corvane
