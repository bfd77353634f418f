#pragma once

#include "engine/scene/component.h"
#include "runner/session/powers/power.h"

namespace Quarn::Corvane {

class BoosterSystem;
class CharacterMotor;
class CharacterDistanceDespawner;
class HoverboardSystem;
class MainCharacterSystem;
class NotEnoughCurrencySystem;
class PogostickPickupConfig;
class PowerSystem;
class TutorialSystem;
class UpgradeSystem;

/// Turns pickups and double taps into powers, and ends them all with the run. A channel that is not set is skipped.
class PowerupEventController : public Component {
    QUARN_OBJECT(PowerupEventController, Component)

public:
    /// Spends a board from the wallet, or offers to buy one. It is free while the tutorial shows it.
    void TryToActivateHoverboard();

protected:
    void OnStart() override;

private:
    void HandleMagnetPickedUp();
    void HandleJetpackPickedUp();
    void HandleSuperSneakersPickedUp();
    void HandleDoubleScorePickedUp();
    void HandleDebugActivateDoubleJump();
    void HandleActivateHoverboard();
    void HandleMysteryPowerupPickedUp();
    void HandlePogostickPickedUp();
    /// The top of its jump, above the track's zero.
    float PogostickHeight(const CharacterMotor& motor) const;
    /// Whether its full bounce passes over that girder.
    bool ClearsGirder(const CharacterMotor& motor, const Bounds& girder) const;
    void Cleanup();

    Ref<PowerSystem> _powerSystem;
    Ref<UpgradeSystem> _upgradeSystem;
    Ref<BoosterSystem> _boosterSystem;
    Ref<TutorialSystem> _tutorialSystem;
    Ref<MainCharacterSystem> _characterSystem;
    Ref<HoverboardSystem> _hoverboardSystem;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
    Ref<EventChannel> _gameEndedRunChannel;

    Ref<EventChannel> _magnetEventChannel;
    Ref<EventChannel> _jetpackEventChannel;
    Ref<EventChannel> _superSneakersEventChannel;
    Ref<EventChannel> _doubleScoreEventChannel;
    Ref<EventChannel> _debugDoubleJumpEventChannel;
    Ref<PowerConfig> _doubleJumpPowerConfig;

    Ref<EventChannel> _pogostickEventChannel;
    Ref<PogostickPickupConfig> _config;
    Ref<CharacterDistanceDespawner> _despawner;  ///< The template that removes the pogo stick's coins.

    Ref<EventChannel> _doubleTapEventChannel;
    Ref<EventChannel> _activateHoverboardEventChannel;  ///< Free of charge.

    Ref<EventChannel> _mysteryPowerupEventChannel;
    std::vector<WeightedPowerConfig> _mysteryPowerConfigs;
    Ref<PowerConfig> _randomBoardPowerConfig;
    Ref<EventChannelBool> _mysteryPowerupSelected;  ///< Says whether the pick is the random board.
    bool _debug = false;
};

}  // namespace Quarn::Corvane
