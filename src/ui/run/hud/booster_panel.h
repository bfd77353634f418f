#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"

namespace Quarn {
class Animator;
class Image;
}  // namespace Quarn

namespace Quarn::Corvane {

class ActivePowerups;
class BoosterSystem;
class PowerSystem;
class Speedometer;
class TutorialSystem;

/// Offers the head start and the score booster for as long as the booster system's timers run: at the start of a run,
/// after a revive and at the end of the tutorial.
class BoosterPanel : public Component {
    QUARN_OBJECT(BoosterPanel, Component)

public:
    /// Up to this distance a run counts as just begun.
    static constexpr float EarlyRunDistance = 5.0f;

    void Prepare();
    void HandleOnHeadstartButtonPressed();
    void HandleOnScoreBoosterButtonPressed();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool CanUseBooster() const;
    bool WithinHeadstartTimer() const;
    bool WithinBoosterTimer() const;

    void HandleOnRunPlayStateEntered();
    void HandlePowerupPickedUp();
    void HandleHeadstartTierChanged(int tier);
    void HandleScoreBoosterTierChanged(int tier);

    void OfferBoosters();
    void RefreshActiveBoosterPanels();
    void UpdateButtonVisibility();
    void ShowHeadstart(bool show);
    void ShowScoreBooster(bool show);
    void UpdateCounters();
    void UpdateSpeedometerVisibility();
    /// A double pulse that repeats without end. It replaces the one in `sequence`.
    void StartGlow(Tween& sequence, Image* glow, float delay) const;
    static void StopGlow(Tween& sequence, Image* glow);

    Ref<BoosterSystem> _boosterSystem;
    Ref<TutorialSystem> _tutorialSystem;
    Ref<ActivePowerups> _activePowerups;
    Ref<BoolVariable> _runPaused;
    Ref<BoolVariable> _isAlive;
    Ref<BoolVariable> _countdownActive;
    Ref<PowerSystem> _powerSystem;

    Ref<Node> _headstartsCountText;
    Ref<Node> _headstartsGetText;  ///< Shows in the count's place when the player has none.
    Ref<Image> _headstartGlow;
    Ref<Animator> _headstartButtonAnimator;  ///< With the bool "Visible".
    Ref<Speedometer> _headstartSpeedometer;
    Ref<Node> _scoreBoostersCountText;
    Ref<Node> _scoreBoostersGetText;
    Ref<Image> _scoreBoosterGlow;
    Ref<Animator> _scoreBoosterAnimator;
    Ref<Speedometer> _scoreBoosterSpeedometer;

    float _glowAlphaTarget = 0.6f;
    float _initialDelay = 1.0f;
    float _glowTime = 0.2f;        ///< Of each fade.
    float _buttonInterval = 1.0f;  ///< From the score booster's glow to the head start's.
    float _loopDelay = 1.0f;

    Ref<EventChannel> _headstartEndedEvent;
    Ref<EventChannel> _boostersOpenWindowEvent;
    Ref<EventChannel> _runPlayStateEntered;
    Ref<EventChannel> _playerRevived;
    Ref<EventChannel> _jetpackStarted;
    Ref<EventChannel> _pogostickStarted;

    bool _showingHeadstart = false;
    bool _showingScoreBooster = false;
    Tween _headstartGlowSequence;
    Tween _scoreBoosterGlowSequence;
};

}  // namespace Quarn::Corvane
