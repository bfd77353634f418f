#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "presentation/effects/teleport_effect_helper.h"

namespace Quarn::Corvane {

class CharacterGraphics;
class MenuCharacter;
class ModelAttachPointType;

/// Makes the character of a board's preview vanish and reappear, at the events of its animation.
class MenuTeleportEffectController : public Component {
    QUARN_OBJECT(MenuTeleportEffectController, Component)

public:
    virtual void Initialize(MenuCharacter* menuCharacter);
    /// Leaves character and board as they were.
    virtual void Cleanup() = 0;
    /// Ignored before `Initialize`, and while a teleport is under way.
    virtual void TeleportStart() = 0;
    virtual void TeleportEnd() = 0;

protected:
    void OnStart() override;

    /// Null without a character.
    CharacterGraphics* Model() const;
    bool CanStart() const { return _teleportState == TeleportEffectState::None && Model(); }
    void EnterState(TeleportEffectState state);
    /// The character's and the board's.
    void EnableDisableRenderers(bool enabled);
    void MoveToAttachPoint(Node& warp, const ModelAttachPointType* type) const;

    Ref<MenuCharacter> Character;
    TeleportEffectState _teleportState = TeleportEffectState::None;
    float _timer = 0.0f;  ///< Seconds in that state.
    TeleportEffectHelper::Renderers _hoverboardRenderers;

private:
    bool _lookForHoverboardRenderers = false;  ///< Takes the first renderer of each sibling instead.
};

/// The character glows and shrinks away, and comes back in a warp.
class DefaultMenuTeleportEffectController : public MenuTeleportEffectController {
    QUARN_OBJECT(DefaultMenuTeleportEffectController, MenuTeleportEffectController)

public:
    void Cleanup() override;
    void TeleportStart() override;
    void TeleportEnd() override;

protected:
    void OnUpdate() override;

private:
    Node* RootTransform() const;
    void RestoreLook();

    Ref<Material> _teleportFXMaterial;
    Ref<Node> _warpEffectTemplate;
    Ref<ModelAttachPointType> _warpAttachPoint;
    Vector3 _endModelScale{0.0f};
    float _teleportStartDuration = 0.15f;
    float _teleportEndDuration = 0.2f;

    Ref<Node> _warp;
    TeleportEffectHelper::Materials _hoverboardMaterialsCache;
    Tween _scaleTween;
};

/// The character is hidden between one warp and another.
class SimpleWarpsMenuTeleportEffectController : public MenuTeleportEffectController {
    QUARN_OBJECT(SimpleWarpsMenuTeleportEffectController, MenuTeleportEffectController)

public:
    void Initialize(MenuCharacter* menuCharacter) override;
    void Cleanup() override;
    void TeleportStart() override;
    void TeleportEnd() override;

protected:
    void OnUpdate() override;

private:
    void HideWarps();
    void PlayWarp(Node& warp, Quaternion rotation);
    void ShowCharacter(bool show);

    Ref<Node> _startWarp;
    Ref<Node> _endWarp;
    Ref<ModelAttachPointType> _warpAttachPoint;
    float _teleportEndDuration = 0.2f;

    Quaternion _startWarpRotation = Math::Identity;
    Quaternion _endWarpRotation = Math::Identity;
};

/// Also steps board and effect to the next band of their texture each time.
class ColorChangingMenuTeleportEffectController : public SimpleWarpsMenuTeleportEffectController {
    QUARN_OBJECT(ColorChangingMenuTeleportEffectController, SimpleWarpsMenuTeleportEffectController)

public:
    void Cleanup() override;
    void TeleportStart() override;

protected:
    void OnStart() override;

private:
    int _colorCount = 1;
    TeleportEffectHelper::Renderers _effectRenderers;
    bool _offsetInXAxis = true;

    ColorBands _bands;
};

}  // namespace Quarn::Corvane
