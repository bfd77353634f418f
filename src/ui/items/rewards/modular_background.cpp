/*
 * Chooses and runs the backdrop of reward screens: its colours, its particles and its turning
 * rays. ModularBackgroundContext turns configured values into a state, and ModularBackgroundSlice
 * reads that state whenever it is prepared or its context changes. The state's own values are only
 * part of the choice, since other records in the navigation context can override the colours and
 * decide the particle direction.
 */
#include "ui/items/rewards/modular_background.h"

#include <algorithm>

#include "content/data/reward_data.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "presentation/effects/scene_effects.h"
#include "ui/framework/colours/color_receiver.h"
#include "ui/items/rewards/reward_states.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(DynamicBackgroundSettings) {
    QUARN_FIELD(ShowParticles);
    QUARN_FIELD(Direction);
    QUARN_FIELD(ChangeParticleSpeed);
    QUARN_FIELD(ParticleSpeedChangeTime);
    QUARN_FIELD(ParticleSpeedChangeCurve);
}

// The first match wins: a character or board reward, then a chooser that names the epic schema,
// then the first chooser with a non-empty id, then SchemaId, then the default. Choosers that
// return "", "a" and the epic id give the epic one; without the last of them the result is "a".
std::string ModularBackgroundStateInfo::GetSchemaByContext(const NavigationContext* context) const {
    if (context) {
        const auto state = context->TryGet<RewardSliceStateInfo>();
        const RewardPtr reward = state ? state->RewardData : nullptr;
        if (reward && (reward->IsCharacter() || reward->IsBoard())) return std::string(EpicSchemaId);
        // The epic colours of a top result come before any others that a record might name.
        std::string named;
        for (const auto& chooser : context->FindAll<BackdropChooser>()) {
            std::string id = chooser->BackdropSchemaId();
            if (id == EpicSchemaId) return id;
            if (named.empty()) named = std::move(id);
        }
        if (!named.empty()) return named;
    }
    return SchemaId.empty() ? std::string(DefaultSchemaId) : SchemaId;
}

bool ModularBackgroundStateInfo::CheckReverseParticlesByContext(const NavigationContext* context) {
    if (!context) return false;
    return std::ranges::any_of(context->FindAll<BackdropChooser>(),
                               [](const auto& chooser) { return chooser->ReversesBackdropParticles(); });
}

QUARN_DESCRIBE(ModularBackgroundContext) {
    QUARN_FIELD(_dynamicBackgroundSettings);
    QUARN_FIELD(_backgroundSchemaId);
}

// Builds a new state on each call, so a change to one state does not reach the configured values.
// An empty schema id is passed on as it is and becomes the default in GetSchemaByContext.
std::shared_ptr<StateInfo> ModularBackgroundContext::GetStateInfo() const {
    auto state = std::make_shared<ModularBackgroundStateInfo>();
    state->DynamicBackgroundSettings = _dynamicBackgroundSettings;
    state->SchemaId = _backgroundSchemaId;
    return state;
}

QUARN_DESCRIBE(ModularBackgroundSlice) {
    QUARN_FIELD(_colorReceiver);
    QUARN_FIELD(_raysTransform, Required);
    QUARN_FIELD(_raysRotationSpeed);
    QUARN_FIELD(_raysTransform_02);
    QUARN_FIELD(_raysRotationSpeed_02);
    QUARN_FIELD(_cylinderParticles, Required);
    QUARN_FIELD(_cylinderParticlesReversed, Required);
}

void ModularBackgroundSlice::PrepareShow() {
    Slice::PrepareShow();
    UpdateBackground();
}

void ModularBackgroundSlice::UpdateContext() {
    Slice::UpdateContext();
    UpdateBackground();
}

// Starts from a clean slate on each call: the running speed ramp is stopped, both particle sets
// are hidden and the default colours are applied. Without a state it stays that way. Stopping the
// routines first matters, because an old ramp would go on setting the speed of particles that are
// shown again.
void ModularBackgroundSlice::UpdateBackground() {
    StopAllRoutines();
    _cylinderParticles->HideParticles();
    _cylinderParticlesReversed->HideParticles();
    if (_colorReceiver) _colorReceiver->ApplySchema(ModularBackgroundStateInfo::DefaultSchemaId);
    const auto state = TryGetState<ModularBackgroundStateInfo>();
    if (!state) return;
    if (_colorReceiver) _colorReceiver->ApplySchema(state->GetSchemaByContext(NavigationContext().get()));

    const DynamicBackgroundSettings& settings = state->DynamicBackgroundSettings;
    if (!settings.ShowParticles) return;
    using enum DynamicBackgroundSettings::ParticleDirection;
    // Only ByContext asks the records; Regular and Reversed settle the direction by themselves.
    const bool isReversed = settings.Direction == Reversed ||
                            (settings.Direction == ByContext &&
                             ModularBackgroundStateInfo::CheckReverseParticlesByContext(NavigationContext().get()));
    BackgroundCylinderParticles* particles = isReversed ? _cylinderParticlesReversed : _cylinderParticles;
    particles->ShowParticles();
    if (settings.ChangeParticleSpeed) StartRoutine(RampSpeed(particles, settings));
}

// Takes its arguments by value because a coroutine runs on after its caller has returned, when a
// reference to the settings might no longer be valid.
Routine ModularBackgroundSlice::RampSpeed(Ref<BackgroundCylinderParticles> particles,
                                          DynamicBackgroundSettings settings) {
    // A time of 0 or less skips the loop, so the division below never sees zero. Time is added
    // before the curve is read: with 2 seconds and frames of 0.5 it is read at 0.25, 0.5, 0.75 and
    // 1. A last frame that overshoots reads it slightly above 1.
    for (float time = 0.0f; time < settings.ParticleSpeedChangeTime;) {
        time += Time::UnscaledDeltaTime();
        particles->SetSimulationSpeed(
            settings.ParticleSpeedChangeCurve.Evaluate(time / settings.ParticleSpeedChangeTime));
        co_await NextFrame();
    }
}

void ModularBackgroundSlice::OnUpdate() {
    // The angles add up from frame to frame: -10 degrees a second over a frame of 0.1 seconds
    // turns the rays by -1 degree.
    _rotationDelta += _raysRotationSpeed * Time::UnscaledDeltaTime();
    _rotationDelta_02 += _raysRotationSpeed_02 * Time::UnscaledDeltaTime();
    _raysTransform->SetEulerAngles({0.0f, 0.0f, _rotationDelta});
    if (_raysTransform_02) _raysTransform_02->SetEulerAngles({0.0f, 0.0f, _rotationDelta_02});
}

}  // namespace Quarn::Corvane
