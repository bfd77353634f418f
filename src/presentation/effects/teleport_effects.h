#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "presentation/effects/teleport_effect_helper.h"

namespace Quarn {
class Animator;
}

namespace Quarn::Corvane {

class CharacterGraphics;
class CharacterGraphicsController;
class CharacterInfo;

/// Makes the runner vanish and reappear at each lane change, from `Initialize` until `Cleanup`.
class TeleportEffectController : public Component {
    QUARN_OBJECT(TeleportEffectController, Component)

public:
    /// May be called again after `Cleanup`.
    virtual void Initialize(CharacterInfo* character);
    virtual void Cleanup();

protected:
    virtual void OnLaneChangingStarted(int direction) = 0;
    virtual void OnLaneChangingFinished() = 0;
    /// While the runner is hidden, the change was turned back by a side.
    virtual void OnLaneChangingRefused() = 0;

    CharacterGraphicsController& Graphics() const;
    CharacterGraphics& Model() const;
    TeleportEffectHelper::Renderers BoardRenderers() const;
    void EnterState(TeleportEffectState state);

    Ref<CharacterInfo> Character;
    TeleportEffectState _teleportState = TeleportEffectState::None;
    float _timer = 0.0f;  ///< Seconds in that state.
};

/// The runner glows and shrinks away where the change began, and comes back after a warp.
class DefaultTeleportEffectController : public TeleportEffectController {
    QUARN_OBJECT(DefaultTeleportEffectController, TeleportEffectController)

public:
    void Initialize(CharacterInfo* character) override;
    void Cleanup() override;

protected:
    void OnLaneChangingStarted(int direction) override;
    void OnLaneChangingFinished() override;
    void OnLaneChangingRefused() override;
    void OnUpdate() override;

private:
    void TweenMaterialOffset();
    void PlayWarp();
    void EndEffect();

    Ref<Material> _teleportFXMaterial;
    Ref<Node> _warpEffectTemplate;
    float _warpSpeedScale = 0.01f;
    float _warpPlayOffset = -0.01f;  ///< Seconds from the end of the lane change.
    Vector3 _endModelScale{0.0f};

    TeleportEffectHelper::Renderers _hoverboardRenderers;
    TeleportEffectHelper::Materials _hoverboardMaterialsCache;
    Ref<Animator> _warpEffectAnimator;
    float _warpPlayTime = 0.0f;
    float _teleportDuration = 0.0f;
    Tween _scaleTween;
};

/// The runner is hidden while the effect's own animator plays.
class AnimatedTeleportEffectController : public TeleportEffectController {
    QUARN_OBJECT(AnimatedTeleportEffectController, TeleportEffectController)

public:
    void Initialize(CharacterInfo* character) override;
    void Cleanup() override;

protected:
    void OnLaneChangingStarted(int direction) override;
    void OnLaneChangingFinished() override {}
    void OnLaneChangingRefused() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    TeleportEffectHelper::Renderers _hoverboardRenderers;

private:
    void ShowRunner(bool show);
    void EndEffect();

    Ref<Animator> _animator;
    float _gameSpeedMultiplier = 0.1f;
    bool _reparentToCharacter = true;
    Vector3 _positionOffset{0.0f};
    Ref<Node> _endEffect;  ///< The arrival, which keeps to the runner's height.
    float _minAnimationWaitTime = 0.05f;
    float _endTime = 0.2f;  ///< Seconds from the end of the animation until the runner is back.

    Vector3 _startPos{0.0f};
};

/// Also gives board and effect another band of their texture each time.
class ColorChangingTeleportEffectController : public AnimatedTeleportEffectController {
    QUARN_OBJECT(ColorChangingTeleportEffectController, AnimatedTeleportEffectController)

public:
    void Initialize(CharacterInfo* character) override;

protected:
    void OnLaneChangingStarted(int direction) override;

private:
    int _colorCount = 1;
    TeleportEffectHelper::Renderers _effectRenderers;
    bool _offsetInXAxis = true;

    ColorBands _bands;
};

}  // namespace Quarn::Corvane
