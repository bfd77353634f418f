/*
 * Feeds a multiple of the runner's forward speed target into particle systems, anew in each frame.
 * The components share one calculation, which gives no value while there is no runner; they then
 * leave the particle system as it was last set.
 */
#include "presentation/effects/particle_speed.h"

#include "engine/reflection/describe.h"
#include "engine/render/particle_system.h"
#include "runner/character/character_info.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/main_character_system.h"

namespace Quarn::Corvane {
namespace {

// The runner is looked up on each call, so a change of main character is followed. A target of 20
// with a multiplier of 0.5 gives 10.
std::optional<float> RunnerSpeedTimes(MainCharacterSystem* system, float multiplier) {
    const CharacterInfo* runner = system ? system->MainCharacter() : nullptr;
    if (!runner) return std::nullopt;
    return runner->Motor()->ForwardSpeedTarget() * multiplier;
}

}  // namespace

QUARN_DESCRIBE(SpeedDrivenParticles) {}

void SpeedDrivenParticles::OnCreate() {
    _particleSystem = GetComponent<ParticleSystem>();
    _mainCharacterSystem = SystemProvider::GetSystem<MainCharacterSystem>();
}

// The multipliers in the derived classes start at 0, so one that is not set leaves the particle
// system's own value in place.
std::optional<float> SpeedDrivenParticles::SpeedTimes(float multiplier) const {
    return multiplier > 0.0f ? RunnerSpeedTimes(_mainCharacterSystem, multiplier) : std::nullopt;
}

QUARN_DESCRIBE(ParticleMatchCharacterSpeed) { QUARN_FIELD(_speedMultiplier); }

void ParticleMatchCharacterSpeed::OnUpdate() {
    if (const auto speed = SpeedTimes(_speedMultiplier)) _particleSystem->SetStartSpeed(*speed);
}

QUARN_DESCRIBE(SetParticleSpeed) {}

void SetParticleSpeed::OnUpdate() {
    GetNode()->SetRotation(Math::Identity);
    ParticleMatchCharacterSpeed::OnUpdate();
}

QUARN_DESCRIBE(ParticleScaleWithCharacterSpeed) { QUARN_FIELD(_scaleMultiplierX); }

void ParticleScaleWithCharacterSpeed::OnUpdate() {
    if (const auto size = SpeedTimes(_scaleMultiplierX)) _particleSystem->SetStartSizeX(*size);
}

QUARN_DESCRIBE(TrailSpeedController) {
    QUARN_FIELD(_speedMultiplier);
    QUARN_FIELD(_speedMode);
    QUARN_FIELD(_particleSystem, Required);
    QUARN_FIELD(_mainCharacterSystem);
}

// Unlike `SpeedTimes` this has no check on the multiplier, so a multiplier of 0 sets the chosen
// speed to 0.
void TrailSpeedController::OnUpdate() {
    const auto speed = RunnerSpeedTimes(_mainCharacterSystem, _speedMultiplier);
    if (!speed) return;
    if (_speedMode == ParticleSpeedMode::StartSpeed) {
        _particleSystem->SetStartSpeed(*speed);
    } else {
        _particleSystem->SetSimulationSpeed(*speed);
    }
}

}  // namespace Quarn::Corvane
