#pragma once

#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "foundation/systems/system_provider.h"
#include "meta/economy/currency.h"

namespace Quarn {
class Node;
}  // namespace Quarn

namespace Quarn::Corvane {

class ActivePowerups;
class CharacterMotor;
class CharacterStumble;
class EventDespawner;
class FlyingState;
class MainCharacterSystem;
class NotEnoughCurrencySystem;
class RouteGenerationSystem;
class SpawnController;
class SpawnID;

struct HeadstartTier {
    QUARN_VALUE(HeadstartTier)

    float Duration = 0.0f;  ///< Seconds of the whole flight, lower tiers included.
    float FlightSpeed = 0.0f;
    float LandSpeed = 0.0f;
    float LandSpeedOffset = 0.0f;  ///< How far the landing advances the run's speed ramp.
    float Height = 0.0f;
};

/// The two consumables of a run's first seconds: the head start, which flies over the track, and the score booster.
class BoosterSystem : public ConfigAssetSystem {
    QUARN_OBJECT(BoosterSystem, ConfigAssetSystem)

public:
    static constexpr int MaxBoosterTier = 3;

    void Initialize() override;
    /// Each frame of play.
    void UpdateBoosterSystem();
    void WorldReposition(float amount);
    void ResetBoosters();

    /// 0 while there is none.
    int HeadstartTier() const;
    void SetHeadstartTier(int tier);
    int ScoreBoosterTier() const;
    void SetScoreBoosterTier(int tier);
    bool HeadstartActive() const { return HeadstartTier() > 0; }
    bool ScoreBoosterActive() const { return ScoreBoosterTier() > 0; }
    bool HeadstartMaxed() const { return HeadstartTier() >= MaxBoosterTier; }
    bool ScoreBoosterMaxed() const { return ScoreBoosterTier() >= MaxBoosterTier; }

    /// Seconds for which the booster is still offered; 0 or less when it is not.
    float HeadstartViewTimer() const { return _headstartViewTimer; }
    float ScoreBoosterViewTimer() const { return _scoreBoosterViewTimer; }
    /// Whether the player has one, or has used one before.
    bool CanUseBooster(CurrencyType type) const;
    void StartHeadstartTimer();
    void StartScoreBoosterTimer();
    void HideHeadstart() { _headstartViewTimer = 0.0f; }

    /// Both spend one from the wallet, or offer to buy one.
    void TryToUseHeadstart();
    void TryToUseScoreBooster();
    void FinishFlightIfNeeded();

private:
    Corvane::CharacterMotor& CharacterMotor() const;
    Corvane::CharacterStumble& CharacterStumble() const;
    const Corvane::HeadstartTier& CurrentHeadstartConfig() const;

    /// Without one in the wallet it opens the shop, and a purchase restarts that timer.
    bool TryToPay(CurrencyType type, float BoosterSystem::* viewTimer);
    void UseHeadstart();
    void UseScoreBooster();
    void StartFlight();
    void UpdateFlight();
    void HandleLandingPlaced(float landingZ);
    void HandleFlightFinished();
    void HandleRunEnded();
    void DropPowerups();
    void MovePowerups(float z);
    /// Those that are still on the track: a collected one has gone back to its pool.
    std::span<Node* const> DroppedPowerups() const;

    Ref<ActivePowerups> _activePowerups;
    Ref<MainCharacterSystem> _mainCharacterSystem;
    Ref<RouteGenerationSystem> _routeGenerationSystem;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
    float _boosterViewWindow = 5.0f;            ///< Seconds.
    Ref<EventChannel> _activateHeadstartEvent;  ///< These two use a booster free of charge.
    Ref<EventChannel> _activateScoreBoosterEvent;
    Ref<EventChannel> _headstartEngagedEvent;
    Ref<EventChannel> _headstartIncreasedEvent;
    Ref<EventChannel> _headstartEndedEvent;
    Ref<EventChannel> _scoreBoosterAddedEvent;
    Ref<EventChannelFloat> _scheduleLandingEvent;
    Ref<EventChannelFloat> _landingPlacedEvent;
    Ref<EventChannel> _playerQuitRunEvent;
    Ref<EventChannel> _speedChangeEventChannel;
    float _heightAdjustTime = 1.5f;  ///< Seconds of the climb.
    std::vector<Corvane::HeadstartTier> _headstartTiers;
    Ref<FloatVariable> _currentHeadstartDuration;  ///< The share of the flight that is left.
    Ref<SpawnController> _spawnController;
    std::vector<Ref<SpawnID>> _spawnIds;  ///< What may be dropped at the landing; at least one for each lane.
    Ref<EventDespawner> _despawnerTemplate;
    std::vector<int> _boosterTierMultiplier{5, 6, 7};

    float _headstartViewTimer = 0.0f;
    float _scoreBoosterViewTimer = 0.0f;
    bool _isHeadstartUnderWay = false;  ///< Outlasts the tier, which the end of a run resets first.
    int _awaitedLandings = 0;
    float _headstartTime = 0.0f;
    float _startZ = 0.0f;
    Ref<EventDespawner> _despawner;
    std::shared_ptr<FlyingState> _flyingState;
};

}  // namespace Quarn::Corvane
