#pragma once

#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "runner/character/death_cause.h"
#include "runner/session/items/pickup_events.h"

namespace Quarn::Corvane {

class CharacterGraphicsController;
class CharacterMotor;
class CharacterStumble;
class Magnetizer;

/// The root of the runner, through which the game reaches its parts. It turns impacts into stumbles and kills, and
/// announces a death once the body is on the ground.
class CharacterInfo : public Component {
    QUARN_OBJECT(CharacterInfo, Component)

public:
    CharacterMotor* Motor() const { return _characterMotor; }
    CharacterStumble* Stumble() const { return _characterStumble; }
    /// Null for a runner without a model.
    CharacterGraphicsController* Graphics() const { return _graphicsController; }
    Magnetizer* JumpMagnet() const { return _jumpMagnet; }

    /// Stands the runner there and loads its model.
    void Initialize(Vector3 origin);
    /// Plays the start of a run, and raises the run-started channel when that is over.
    void PreRunSetup(Vector3 origin);

    BoundEvent<> OnReset;
    EntityPickedUpEvent OnEntityPickedUp;
    PowerupPickedUpEvent OnPowerupPickedUp;

protected:
    void OnCreate() override;

private:
    Routine AnnounceRunStart(float delay);
    void OnFrontalImpact(const CharacterMotorEvents::CollisionEventData& impact);
    void OnGlancingImpact(const CharacterMotorEvents::CollisionEventData& impact);
    void OnKilled(const DeathCause& cause);
    void OnLand();
    void OnFallStarted();
    void StartPogostick();
    void EndPogostick();

    Ref<CharacterMotor> _characterMotor;
    Ref<CharacterStumble> _characterStumble;
    Ref<CharacterGraphicsController> _graphicsController;
    Ref<CharacterMotorEvents> _characterMotorEvents;
    Ref<Magnetizer> _jumpMagnet;
    Ref<EventChannel> _characterDiedEvent;
    Ref<EventChannel> _pogostickPickedUpEvent;
    Ref<EventChannel> _pogostickFinishedEvent;
    Ref<EventChannel> _gameStartedRunEvent;
    Ref<EventChannel> _gameEndedEvent;
    Ref<EventChannel> _characterStumbleTwiceEvent;
    Ref<EventChannel> _characterHitEvent;
    Ref<BoolVariable> _isAlive;

    bool _hasPogostick = false;  ///< The runner is invincible while it lasts.
};

}  // namespace Quarn::Corvane
