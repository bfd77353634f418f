#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "foundation/events/event_channel.h"
#include "foundation/math/smooth_values.h"

namespace Quarn {
class SkinnedMeshRenderer;
}  // namespace Quarn

namespace Quarn::Corvane {

class CharacterMotor;
class EntityType;
class MainCharacterSystem;
class ThemeConfig;
class TutorialSystem;
struct DeathCause;

/// The two models, whose animators are driven as one.
class GuardAndDogGraphics : public Component {
    QUARN_OBJECT(GuardAndDogGraphics, Component)

public:
    /// Dresses them for a city.
    void SetVisuals(const ThemeConfig& themeConfig);
    bool IsVisible() const { return _isVisible; }
    void SetVisible(bool visible);

    void SetTrigger(AnimatorId animationTrigger);
    /// On the guard alone: what he rolls under, the dog runs under.
    void SetGuardTrigger(AnimatorId animationTrigger);
    void SetBool(AnimatorId animationParam, bool value);
    /// In seconds of game time.
    void SetTriggersDelayed(AnimatorId animationTrigger, float dogDelay, float guardDelay);
    /// Whether the guard is rolling; past the tumble of his roll, from where its clip sits him up and stands him up.
    bool IsRolling() const;
    bool IsPastTumble() const;

    Node* GuardTransform() const { return _guardAnimator->GetNode(); }
    Node* DogTransform() const { return _dogAnimator->GetNode(); }

private:
    Ref<Animator> _guardAnimator;
    Ref<Animator> _dogAnimator;
    Ref<AnimatorController> _defaultGuardAnimatorController;
    Ref<AnimatorController> _defaultDogAnimatorController;
    Ref<SkinnedMeshRenderer> _guardRenderer;
    Ref<SkinnedMeshRenderer> _dogRenderer;
    bool _debug = false;
    bool _isVisible = true;
};

/// The pursuers close in on a runner who stumbles, fall back out of sight when that is over, and make the catch.
/// They copy the runner's moves when they reach the spot. Times are in seconds of game time.
class GuardAndDogBehaviour : public Component {
    QUARN_OBJECT(GuardAndDogBehaviour, Component)

public:
    /// Each frame of a run.
    void UpdateMovement();
    /// A run starts with them close behind.
    void EnterRunSetup();
    void ReviveReset();
    void ResetGuardAndDogPosition(float distance);
    /// Out of sight, between runs.
    void ResetWorldPosition();
    void WorldReposition(float amount);
    void KillTweens();

    Corvane::GuardAndDogGraphics* GuardAndDogGraphics() const { return _graphics; }
    float DistanceToCharacter() const { return _currentDistanceToCharacter; }
    /// The time that they need to get to where the runner is.
    float ReactionDelay() const;
    bool IsInAir() const { return _guardY > _followY.Value; }

    bool IsGliderAbilityActive = false;

protected:
    void OnCreate() override;

private:
    CharacterMotor& Motor() const;
    void ListenToRunner();

    void HandleLaneChangeStarted(int direction);
    void HandleJumpStarted();
    void HandleDiveStarted();
    void HandleLand();
    void HandleFlightStarted();
    void HandleStumble(const DeathCause& cause);
    void HandleKilled(const DeathCause& cause);
    void HandleTutorialRewind();
    void HandleThemeLoaded(ThemeConfig* themeConfig);
    Routine JumpLater();
    Routine DiveLater();

    void MoveToDistance(float distance, float duration);
    void FallBackAndHide(float duration);
    void RunIntoTrain();
    void CatchUp(float duration);
    void StopMoves();
    void HoldRoll();
    bool HasRoomToStand() const;

    Ref<MainCharacterSystem> _mainCharacterSystem;
    Ref<TutorialSystem> _tutorialSystem;
    Ref<Corvane::GuardAndDogGraphics> _graphics;
    float _minDistance = 10.0f;  ///< Behind a stumbling runner.
    float _maxDistance = 30.0f;  ///< Where they vanish.
    float _catchupTime = 0.7f;
    float _catchupResetTime = 1.5f;
    float _laneChangeSmoothTime = 0.1f;
    float _groundHeightSmoothTime = 0.3f;
    float _relativeGuardJumpHeight = 0.7f;  ///< A share of the runner's.
    float _dogTrainFlyDelay = 0.2f;
    float _guardTrainFlyDelay = 0.8f;
    float _movingTrainHitCameraDistance = 32.0f;
    float _trainHitCatchupTime = 0.2f;
    Ref<EntityType> _movingTrainType;
    float _characterFlyFallback = 0.2f;
    float _guardTutorialFallbackDistance = 65.0f;
    float _deathRaycastDistance = 100.0f;
    Ref<EventChannel> _playGuardProximityAudio;
    bool _debug = false;

    SmoothFloat _followX;
    SmoothFloat _followY;      ///< The ground under them.
    RoutineHandle _dive;       ///< The guard's dive and the roll it ends in, while he has yet to make them.
    bool _isRollHeld = false;  ///< The guard's roll clip went back into its tumble, to be cut short once he has room.
    float _guardY = 0.0f;
    float _jumpVelocity = 0.0f;
    float _currentDistanceToCharacter = 0.0f;
    bool _killed = false;
    Tween _currentTween;
    Sequence _sequence;
    Vector3 _guardOffset{0.0f};  ///< Their places beside each other.
    Vector3 _dogOffset{0.0f};
};

}  // namespace Quarn::Corvane
