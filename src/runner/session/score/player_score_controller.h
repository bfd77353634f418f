#pragma once

#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"
#include "foundation/math/smooth_values.h"

namespace Quarn::Corvane {

class ActivePowerups;
class BoolVariable;

/// Turns distance, head starts and pickups into points, and the coins too once the run is over.
class PlayerScoreController : public Component {
    QUARN_OBJECT(PlayerScoreController, Component)

public:
    /// The smoothing time of the head start's bonus, in seconds.
    static constexpr float HeadStartAwardDuration = 5.0f;

protected:
    void OnEnable() override;
    void OnDisable() override { _listening.Reset(); }
    void OnUpdate() override;

private:
    void HandleRunStarted();
    void HandleHeadstartTierChanged(int tier);
    void DropHeadstartBonus();
    static void AddMultipliedPoints(float points);

    int _pointsPerPickup = 30;
    int _pointsPerCoin = 2;
    float _pointsPerDistance = 1.0f;
    std::vector<int> _headstartTierPoints{250, 650, 1650};  ///< For the whole head start, lower tiers included.
    Ref<EventChannel> _runStarted;
    Ref<EventChannel> _playerQuitRun;
    Ref<EventChannel> _playerRevived;
    Ref<EventChannelInt> _coinsCollected;
    Ref<BoolVariable> _isAlive;
    std::vector<Ref<EventChannel>> _pickupEvents;
    Ref<ActivePowerups> _activePowerups;

    SmoothInt _headStartPoints;
    float _lastDistanceAdded = 0.0f;
    Scope _listening;
};

}  // namespace Quarn::Corvane
