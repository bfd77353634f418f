#pragma once

#include "runner/character/abilities/abilities.h"
#include "runner/session/powers/character_power_effect.h"

namespace Quarn::Corvane {

class ActivePowerups;
class EventDespawner;
class JetpackCoinSpawner;
class RouteGenerationSystem;

/// Shows the share of its power's time that is left in a variable, if it has one.
class TimeTrackedPowerEffect : public CharacterPowerEffect {
    QUARN_OBJECT(TimeTrackedPowerEffect, CharacterPowerEffect)

public:
    void OnActivated() override;
    void OnUpdated() override;
    void OnDeactivated() override;

protected:
    void Trace(std::string_view message) const;

private:
    void ShowDuration(float share);

    Ref<FloatVariable> _durationVariable;
    bool _debug = false;
};

/// Asks the route for a landing, flies there along a path of coins, and stretches its power to end with the flight.
class JetpackPowerEffect : public TimeTrackedPowerEffect {
    QUARN_OBJECT(JetpackPowerEffect, TimeTrackedPowerEffect)

    void Apply() override;
    void Undo() override;
    float FlightSpeed() const { return Motor().ForwardSpeedTarget() * _flightSpeedMultiplier; }
    void OnLandingPlaced(float landingZ);
    void LayCoins(float landingZ);

    Ref<RouteGenerationSystem> _routeGenerationSystem;
    Ref<JetpackCoinSpawner> _coinSpawner;
    Ref<EventDespawner> _eventDespawnerTemplate;
    Ref<LaneChangeAbility> _flyingLaneChanging;
    float _targetHeight = 0.0f;
    float _flightSpeedMultiplier = 2.0f;
    float _heightAdjustmentTime = 0.1f;  ///< Seconds of the climb.
    float _coinZStartOffset = 200.0f;    ///< From the end of the climb.
    Ref<EventChannelFloat> _scheduleLandingEvent;
    Ref<EventChannelFloat> _landingPlacedEvent;

    std::shared_ptr<LaneChangeAbilityInstance> _laneChangeAbilityInstance;
    Ref<EventDespawner> _despawner;
};

/// The super sneakers, and the jump powers of boards.
class JumpAbilityPowerEffect : public TimeTrackedPowerEffect {
    QUARN_OBJECT(JumpAbilityPowerEffect, TimeTrackedPowerEffect)

    void Apply() override;
    void Undo() override;

    Ref<JumpAbility> _ability;
    bool _enableJumpMagnet = false;
    bool _showSneakers = false;
    bool _recoverFromStumble = false;
    std::shared_ptr<JumpAbilityInstance> _abilityInstance;
};

/// Shakes off the pursuers. The pulling is the runner's `Magnetizer`, which the power's channels switch.
class MagnetPowerEffect : public TimeTrackedPowerEffect {
    QUARN_OBJECT(MagnetPowerEffect, TimeTrackedPowerEffect)

    void Apply() override;
};

class DoubleCoinsPowerEffect : public TimeTrackedPowerEffect {
    QUARN_OBJECT(DoubleCoinsPowerEffect, TimeTrackedPowerEffect)

    void Apply() override;
    void Undo() override;

    Ref<ActivePowerups> _activePowerups;
};

class DoubleScorePowerEffect : public TimeTrackedPowerEffect {
    QUARN_OBJECT(DoubleScorePowerEffect, TimeTrackedPowerEffect)

    void Apply() override;
    void Undo() override;
};

class PlusTenScoreMultiplierPowerEffect : public TimeTrackedPowerEffect {
    QUARN_OBJECT(PlusTenScoreMultiplierPowerEffect, TimeTrackedPowerEffect)

    void Apply() override;
    void Undo() override;

    int _mysteryPowerupMultiplierValue = 10;
};

}  // namespace Quarn::Corvane
