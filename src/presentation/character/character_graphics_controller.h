#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween.h"
#include "presentation/character/base_character_display.h"

namespace Quarn::Corvane {

class ActivePowerups;
class AvailableBoard;
class BoolVariable;
class BoosterSystem;
class CharacterAnimationConfig;
class CharacterEffectsController;
class CharacterMotor;
class CharacterMotorEvents;
class CharacterPropsController;
class CharacterStumble;
class ConstrainedAnimationSelector;
class DeathAnimationSet;
class EntityType;
class EventChannel;
class HoverboardLoader;
class MainCharacterSystem;
class SmoothLayerWeightSetter;
class ThemeConfig;
struct AnimationOverrideSet;
struct DeathCause;
struct Hoverboard;

/// Gives the runner its look: loads the selected outfit and board, and turns what happens in a run into animator
/// parameters, props and effects.
class CharacterGraphicsController : public BaseCharacterDisplay, public ICharacterAnimationEventListener {
    QUARN_OBJECT(CharacterGraphicsController, BaseCharacterDisplay)

public:
    /// Loads the selected character, and ends in `OnLoadingDone`.
    void ReloadCharacter();
    /// The look at rest. The power-ups' flags follow their channels and stay as they are.
    void OnReset();
    void PrepareForRun(std::shared_ptr<Hoverboard> selectedHoverboard);
    /// Returns the seconds until the run begins.
    float OnStartRunTransition();

    /// Falls over without a catch, and runs on after the delay.
    void ShowFakeTutorialDeath(const DeathCause& cause, float fakeReviveDelay);
    /// Rides the loader's board in place of the selected one.
    void ShowRandomHoverboard(std::shared_ptr<Hoverboard> hoverboard, const HoverboardLoader& loader);
    void HideLandEffects() { SetGrind(false); }
    void SetTheme(ThemeConfig* themeConfig);

    /// Takes the model back from whoever borrowed it.
    void ReparentGraphics();
    void DisableGraphics();
    void EnableGraphics();
    void CleanupCharacterGraphics();

    CharacterGraphics* ModelGraphics() const { return _modelGraphics; }
    CharacterEffectsController* EffectsController() const { return _effectsController; }
    CharacterPropsController* PropsController() const { return _propsController; }

    bool LandedOnTrain() const;
    bool LandedOnGround() const;
    /// From the start of a roll or dive until its animation ends.
    bool IsRolling() const { return _isRolling; }
    bool MagnetActive() const { return _magnetActive; }
    bool SuperSneakersActive() const { return _superSneakersActive; }
    bool PogostickActive() const { return _pogostickActive; }
    bool JetpackActive() const { return _jetpackActive; }
    /// Also while a flight or the pogo stick hides the board.
    bool HoverboardActive() const { return _hoverboardActive; }
    const std::shared_ptr<Hoverboard>& CurrentHoverboard() const { return _currentHoverboard; }
    bool IsDefaultBoardActive() const { return _currentHoverboard && _currentHoverboard == _mainHoverboard; }
    bool IsRandomBoardActive() const { return _randomHoverboard && _currentHoverboard == _randomHoverboard; }

    void OnEventTriggered(CharacterAnimationEventType* eventType) override;

    /// True once the outfit is on the model, whether or not the board has loaded; false when it failed to load.
    Event<bool> OnLoadingDone;
    bool StopLaneChangingAnimation = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAssetsLoaded(const std::vector<OutfitBaseConfig*>& outfits) override;
    void OnAssetsFailed() override { OnLoadingDone.Raise(false); }

private:
    // Set-up
    void ListenToRunner();
    void ListenToPowerups();
    void AssignCharacterOutfit(OutfitBaseConfig* outfit);
    void PrepareAnimator();
    /// Null when the outfit is not one made for runs.
    const OutfitRunConfig* RunOutfit() const;
    void OnBoardChanged(const std::shared_ptr<AvailableBoard>& board);
    Routine WaitAndNotifyLoaded();

    // The animator; each does nothing while there is none
    void SetTrigger(AnimatorId name);
    void SetBool(AnimatorId name, bool value);
    void SetAirborne(bool jumping, bool falling);
    void SetRunSpeed(float speed);
    void ResetAnimator();
    void SetGrind(bool on);

    // Moves
    void OnLaneChangeStarted(int direction);
    void OnJumpStarted();
    void StartRolling();
    void OnRollStarted();
    /// Rolls on, and stands up with the runner, under a barrier that leaves no room to stand.
    void HoldRoll();
    void OnRollEnding();
    void OnRollFinished();
    void OnFallStarted();
    void OnLand();
    void OnWorldRepositioned();

    // Crashes
    void OnStumble(const DeathCause& cause);
    void OnKilled(const DeathCause& cause);
    void SetStumbleParameters(const DeathCause& cause);
    void PlayDeath(const DeathCause& cause);
    void PlayMovingTrainHit();
    void PlayGuardCatch(const DeathAnimationSet& animationSet);
    Routine GuardCatchRoutine(float catchupTime);
    void SetGuardCatchWeight(float weight, float smoothTime);
    void InterruptGuardCatchAnimation();
    void PutModelBack();
    Routine SetForceRunDelayed(float delay);
    void OnRevive();

    // Power-ups
    void OnHeadstartIncreased();
    void OnScoreBoosterActivated();
    void SetOverride(const AnimationOverrideSet& overrides, bool on);
    void SetMagnetState(bool on);
    void SetSuperSneakersState(bool on);
    void SetPogostickState(bool on);
    void SetJetpackState(bool on);
    void ShowSuperSneakers();
    void SuspendGroundPowerups();
    void ResumeGroundPowerups();
    void SetHoverboardState(bool on);
    void SetMainBoardAside();
    void ActivateHoverboard(std::shared_ptr<Hoverboard> board, bool randomBoard);
    void DeactivateHoverboard();
    void ShowHoverboard(std::shared_ptr<Hoverboard> board, bool randomBoard);
    void HideHoverboard();

    Ref<CharacterGraphics> _modelGraphics;
    Ref<MainCharacterSystem> _mainCharacterSystem;
    Ref<CharacterMotorEvents> _events;
    Ref<CharacterMotor> _motor;
    Ref<CharacterStumble> _stumble;
    Ref<ActivePowerups> _activePowerups;
    Ref<EventChannel> _reviveEventChannel;
    Ref<EventChannel> _headstartIncreasedEventChannel;
    Ref<BoolVariable> _isInPlayState;
    Ref<CharacterAnimationConfig> _animationConfig;
    Ref<CharacterPropsController> _propsController;
    Ref<CharacterEffectsController> _effectsController;
    Ref<EntityType> _trainType;
    Ref<EntityType> _movingTrainType;
    Ref<EntityType> _groundEntityType;
    Ref<Node> _eyeFocusPoint;
    Ref<BoosterSystem> _boosterSystem;
    Ref<EventChannel> _scoreBoosterEvent;
    Ref<EventChannel> _scoreBoosterMaxedEvent;
    Ref<CharacterAnimationEventType> _rollFinishedAnimationEvent;
    Ref<CharacterAnimationEventType> _rollEndingAnimationEvent;
    float _grindEffectSpeedThreshold = 20.0f;     ///< A softer landing leaves the grind as it is.
    float _movingTrainHitCameraDistance = 32.0f;  ///< A train throws the model to this far ahead of the camera.
    float _movingTrainHitMoveTime = 0.5f;

    Ref<OutfitBaseConfig> _currentOutfitConfig;
    Ref<Animator> _animator;  ///< Empty before the first outfit and while the graphics are disabled.
    Ref<Animator> _animatorWhenDisabled;
    Ref<AnimatorController> _defaultAnimatorController;
    std::vector<Ref<ConstrainedAnimationSelector>> _animationSelectors;
    Ref<SmoothLayerWeightSetter> _layerWeightSetter;
    RoutineHandle _delayedGuardCatch;
    RoutineHandle _notifyLoadedRoutine;
    Tween _movingTrainHitTween;

    std::shared_ptr<Hoverboard> _mainHoverboard;
    std::shared_ptr<Hoverboard> _randomHoverboard;
    std::shared_ptr<Hoverboard> _currentHoverboard;
    bool _restartDefaultHoverboard = false;  ///< The main board was in use when the random one took over.
    bool _isRolling = false;
    bool _isRollHeld = false;
    bool _magnetActive = false;
    bool _superSneakersActive = false;
    bool _pogostickActive = false;
    bool _jetpackActive = false;
    bool _hoverboardActive = false;
};

}  // namespace Quarn::Corvane
