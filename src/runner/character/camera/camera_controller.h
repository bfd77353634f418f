#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/events/variables.h"
#include "runner/character/camera/camera_config.h"

namespace Quarn {
class Animator;
class ParticleSystem;
}  // namespace Quarn

namespace Quarn::Corvane {

class CameraEffectsController;
class CameraEnvironmentModifier;
class CameraFovScreenAspectAdjuster;
class CharacterAbilityBlueprint;
class CharacterInfo;
class SpawnPool;
class SpeedStripesEffectController;

/// Moves the game's camera: a gentle sway in the menu, and in a run after the runner, by whichever configuration wins.
class CameraController : public Component {
    QUARN_OBJECT(CameraController, Component)

public:
    /// Each factor is clamped to 0..1.
    static Vector3 Lerp(Vector3 from, Vector3 to, Vector3 factors);

    void Initialize(CharacterInfo* character);
    /// Forgets the last run's shake and configurations.
    void ResetController();
    /// One frame of each.
    void UpdateGameplay();
    void UpdateMenu();
    void WorldReposition(float amount);
    /// Never cuts a longer shake short.
    void Shake(float seconds);

    CameraConfig* CurrentConfig() const { return _config; }
    /// Units above its place in the shot that the camera has risen over or past what it films.
    float Lift() const { return _lift; }
    /// Holds until the next landing, or until a configuration is switched on or off.
    void SetCameraConfig(CameraConfig* config) { _config = config; }
    void ResetCameraConfig() { _config = _defaultConfig; }
    void OnCharacterLand() { UpdateConfig(); }
    void HandleConfigStateChanged(CameraConfig*) { UpdateConfig(); }

    Quarn::Camera* Camera() const { return _camera; }
    bool CameraEnabled() const;
    void SetCameraEnabled(bool enabled);
    CameraEffectsController* Effects() const { return _effects; }
    CameraEnvironmentModifier* EnvironmentModifier() const { return _environmentModifier; }
    /// The parent of the tutorial's arrows.
    Node* ArrowRoot() const { return _arrowRoot; }

    /// Their product is the sway's speed on each axis, in radians a second.
    Vector3 MenuHandheldDistance{0.0f};
    Vector3 MenuHandheldSpeed{0.0f};

protected:
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    void Uninitialize();
    void HandleAliveChanged(bool isAlive);
    void UpdateConfig();
    /// The lift, the step aside and the turn, and what they were for.
    void ForgetOwnMoves();
    Vector3 NextShakeOffset();
    /// Out of what the runner runs into: from inside a train or a wall the picture would be a flat face.
    Vector3 KeepOutOfObstacles(Vector3 eye) const;
    /// Beside what the camera would otherwise pass over on its way from one point to the next, and no further towards
    /// what hides the runner than to where the runner shows past its side; `rising` is how far it is still to rise.
    Vector3 KeepBesideObstacles(Vector3 from, Vector3 eye, float rising) const;
    struct Lifting {
        float lift = 0.0f;
        std::optional<Bounds> end;  ///< Of what the runner has just passed, where the camera rises to see over it.
    };
    /// How far the camera must rise above its place in the shot to keep clear of the tops it passes over and to see the
    /// runner over what the runner has just passed.
    Lifting LiftOverObstacles(Vector3 from, Vector3 eye) const;
    /// One frame of the lift, for the camera at `lens`, on its way from `from` to `shot`, without the lift: returns how
    /// far it is still to rise.
    float UpdateLift(Vector3 lens, Vector3 from, Vector3 shot);
    /// The height of the lens at the shot's place, lifted, on its way from `last`.
    float LensHeight(Vector3 last, Vector3 shot) const;
    /// One frame of the lift's way to that height.
    void EaseLiftTowards(float goal);
    /// One frame of the camera's own way after the runner from where the shot, at `shot` across, trails it, for the
    /// lens at `lens` across; returns it.
    float CatchUp(float shot, float lens);
    /// One frame of a move of the camera's own on its way to `goal`, at no more than `most` a second, its pace growing
    /// or slowing by no more than `swing` a second in a second, and closing what is left of its way in about `time`.
    static void EaseTowards(float& value, float& speed, float goal, float most, float swing, float time);
    /// How far the camera may rise before it comes within reach of a roof over it.
    static float RoomUnderRoof(Vector3 eye);
    /// The highest that the camera may be there, before and under the roof of the tunnel that the runner goes into.
    float HighestBeforeTunnel(Vector3 eye) const;
    /// The height nearest to that of `eye` that keeps the camera out of the girders of the gates ahead, on its way from
    /// `last`.
    float HeightClearOfGirders(Vector3 last, Vector3 eye) const;
    void SetFieldOfView(float degrees);
    /// Where the camera looks, turned that far to the right of the shot's look, in its units.
    Quaternion LookingAt(float turn) const;
    /// Where the camera at `eye` looks to keep the runner well inside the picture.
    Quaternion KeepingRunnerInPicture(Vector3 eye);

    Ref<Quarn::Camera> _camera;
    Vector3 _focus{0.0f};  ///< The point looked at, from the camera.
    float _shakePower = 3.0f;
    Ref<CameraEffectsController> _effects;
    Ref<Node> _arrowRoot;
    Ref<CameraConfig> _defaultConfig;
    Ref<CameraConfig> _menuConfig;
    Ref<CameraFovScreenAspectAdjuster> _screenShape;  ///< Opens the configured fields of view on narrow screens.
    Ref<CharacterAbilityBlueprint> _zap;              ///< While it is in use, a glow about the runner shows its moves.
    std::shared_ptr<CameraConfigWrapper> _flightConfigWrapper;
    std::vector<std::shared_ptr<CameraConfigEventWrapper>> _eventStates;
    Ref<CameraEnvironmentModifier> _environmentModifier;
    Ref<BoolVariable> _isAlive;
    Ref<BoolVariable> _cameraGameplay;  ///< While false the camera does not follow.

    Ref<CharacterInfo> _character;
    CameraContext _context;
    Ref<CameraConfig> _config;
    std::vector<std::shared_ptr<CameraConfigWrapper>> _configStates;  ///< In order of priority.
    Vector3 _menuHandledRatio{0.0f};                                  ///< The sway's phases.
    float _tiltOffset = 0.0f;
    float _shakeLength = 0.0f;
    float _lift = 0.0f;                ///< Units above its place in the shot.
    float _liftSpeed = 0.0f;           ///< Units a second.
    std::optional<Bounds> _liftedFor;  ///< What the runner has passed that the camera has risen to see past.
    float _aside = 0.0f;               ///< Units to the right of its place in the shot.
    float _catchUp = 0.0f;             ///< Units to the right of where the shot trails the runner as it steers.
    float _catchUpSpeed = 0.0f;        ///< Units a second.
    float _sideStep = 0.0f;            ///< Units to the right that the camera went in the last frame of play.
    bool _wasHeld = false;             ///< Beside what it may not pass over, in the last frame of play.
    float _turn = 0.0f;                ///< Units to the right of the shot's look that it turns, its turn back too.
    float _turnSpeed = 0.0f;           ///< Units a second.
    bool _wasAlive = true;             ///< In the last frame of play.
    bool _isCutDue = false;            ///< Revived since the last frame of play.
};

/// Swings the camera between the menu's shot and the run's.
class CameraRigController : public Component {
    QUARN_OBJECT(CameraRigController, Component)

public:
    /// Not called `OnStart`, which is the engine's hook.
    void OnStartRun();
    void OnReset();

private:
    Ref<Animator> _animator;
};

/// The effects that ride on the camera.
class CameraEffectsController : public Component {
    QUARN_OBJECT(CameraEffectsController, Component)

public:
    void PlayReviveEffect();
    void PlaySpeedStripes();
    void StopSpeedStripes();
    /// Returns an effect to the pool.
    void StopEffect(Node* effect);

protected:
    void OnCreate() override;

private:
    std::string _effectsPoolName;
    Ref<Node> _reviveEffectParent;
    Ref<Node> _speedStripesParent;
    Ref<ParticleSystem> _reviveEffectTemplate;
    Ref<Node> _speedStripesEffect;

    Ref<ParticleSystem> _reviveEffect;
    Ref<SpawnPool> _pool;
    Ref<SpeedStripesEffectController> _speedStripes;
};

}  // namespace Quarn::Corvane
