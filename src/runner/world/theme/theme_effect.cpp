/*
 * Starts, stops and places the effects that surround the runner. The base class wires Play and
 * Stop to run and channel events for as long as the effect is enabled. The following kinds set
 * their position from the main motor in UpdateEffect, with Anchor as the point where a subclass
 * changes what is followed.
 */
#include "runner/world/theme/theme_effect.h"

#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "engine/render/particle_system.h"
#include "foundation/events/event_channel.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/core_runner_manager.h"
#include "runner/world/game_links.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ThemeEffect) {
    QUARN_FIELD(_runOnly);
    QUARN_FIELD(_toggleable);
    QUARN_FIELD(_disableEvent);
    QUARN_FIELD(_enableEvent);
}

// The listeners hang on `_whileEnabled`, which OnDisable resets, so enabling again does not double
// them.
void ThemeEffect::OnEnable() {
    if (_runOnly) {
        AppManagers::CoreRunner().OnRunStarted.AddListener(&_whileEnabled, [this] { Play(); });
        AppManagers::CoreRunner().OnRunEnded.AddListener(&_whileEnabled, [this] { Stop(); });
    }
    if (_toggleable && _enableEvent) _enableEvent->AddListener(&_whileEnabled, [this] { Play(); });
    if (_toggleable && _disableEvent) _disableEvent->AddListener(&_whileEnabled, [this] { Stop(); });
}

void ThemeEffect::OnDisable() { _whileEnabled.Reset(); }

QUARN_DESCRIBE(ThemeEffectFollowPlayer) {
    QUARN_FIELD(_offset);
    QUARN_FIELD(_playEffect);
    QUARN_FIELD(_stopEffect);
}

void ThemeEffectFollowPlayer::Initialize(Node* root) {
    GetNode()->SetParent(root);
    UpdateEffect();
    if (CharacterMotor* motor = GameLinks::MainMotor()) {
        motor->OnWorldRepositioned.AddListener(this, &ThemeEffectFollowPlayer::OnWorldRepositioned);
    }
}

// Particles that are already out have to move with the world, or they would be left behind when it
// jumps. The node itself is placed afresh from the motor.
void ThemeEffectFollowPlayer::OnWorldRepositioned(float amount) {
    GetNode()->ForEachInChildren<ParticleSystem>(
        [amount](ParticleSystem& particles) { particles.ShiftWorld(Math::Back * amount); });
    UpdateEffect();
}

void ThemeEffectFollowPlayer::UpdateEffect() {
    if (const CharacterMotor* motor = GameLinks::MainMotor()) {
        GetNode()->SetPosition(Anchor(motor->WorldBodyCenterPosition()) + _offset);
    }
}

QUARN_DESCRIBE(ThemeEffectFollowPlayerZOnly) {}

void ThemeEffectFollowPlayerZOnly::Initialize(Node* root) {
    // As authored: the effect may have been made below a runner who is in any lane.
    _originalPosition = GetNode()->LocalPosition();
    // Has to follow the capture: the base moves the node to a new parent and at once calls
    // UpdateEffect, whose Anchor reads `_originalPosition`.
    ThemeEffectFollowPlayer::Initialize(root);
}

}  // namespace Quarn::Corvane
