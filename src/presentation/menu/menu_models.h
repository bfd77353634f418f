#pragma once

#include <memory>
#include <string>
#include <vector>

#include "presentation/animation/animation_events.h"

namespace Quarn::Corvane {

class BoardController;
class EventChannel;
class HoverboardLoader;
class MenuCharacter;
class MenuTeleportEffectController;

/// On a menu board: its effects, and what it does to the character who stands on it.
class MenuHoverboardController : public Component, public ICharacterAnimationEventListener {
    QUARN_OBJECT(MenuHoverboardController, Component)

public:
    /// The character is null for a board that is shown by itself.
    void Initialize(MenuCharacter* character, bool showEffects);
    void OnEventTriggered(CharacterAnimationEventType* eventType) override;

protected:
    void OnDisable() override;

private:
    void GiveBackSneakers();

    std::vector<CharacterAnimationEventHandler> _eventHandlers;
    bool _showSneakers = false;
    std::vector<Ref<Node>> _effects;
    Ref<MenuTeleportEffectController> _teleportVFX;

    Ref<MenuCharacter> _character;
};

/// Shows a board on a reward screen, on the layer of its parent.
class MenuHoverboardContainer : public Component {
    QUARN_OBJECT(MenuHoverboardContainer, Component)

public:
    MenuHoverboardContainer();
    ~MenuHoverboardContainer() override;

    /// The upgrade may be empty. A board that is shown already stays.
    void ShowHoverboard(const std::string& boardId, const std::string& upgradeId);

private:
    void OnBoardLoaded();

    Ref<Node> _modelRoot;

    std::unique_ptr<HoverboardLoader> _loader;
    Ref<BoardController> _boardController;
};

/// Flashes its children at random intervals.
class MenuLightningEffect : public Component {
    QUARN_OBJECT(MenuLightningEffect, Component)

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void SetLit(bool lit);

    float _duration = 0.0f;  ///< Seconds lit; the next two bound the seconds dark.
    float _minDelay = 0.0f;
    float _maxDelay = 0.0f;

    std::vector<Ref<Node>> _children;
    bool _isLit = false;
    float _enableDelay = 0.0f;
    float _stateTime = 0.0f;
};

/// On the model of a loot box.
class MenuLootboxController : public Component {
    QUARN_OBJECT(MenuLootboxController, Component)

public:
    void SqueezeBox();
    void OpenBox();
    /// Plays the rest faster.
    void OverrideOnSpeedup();
    bool HasStars() const { return _hasStars; }

private:
    Ref<Animator> _animator;
    float _animatorBoostSpeed = 3.0f;
    bool _hasStars = false;
};

/// Shows one of several models, drawn when it starts.
class ChoseModel : public Component {
    QUARN_OBJECT(ChoseModel, Component)

protected:
    void OnStart() override;

private:
    std::vector<Ref<Node>> _models;
    Ref<Node> _parent;  ///< Also gives the layer.
};

/// Shows a model from one channel until another.
class PowerupModelView : public Component {
    QUARN_OBJECT(PowerupModelView, Component)

public:
    void SetVisibilityStatus(bool visible) { _powerupModelRoot->SetActive(visible); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<EventChannel> _enableChannel;
    Ref<EventChannel> _disableChannel;
    Ref<Node> _powerupModelRoot;
};

}  // namespace Quarn::Corvane
