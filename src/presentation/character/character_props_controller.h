#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Quarn {
class Renderer;
}

namespace Quarn::Corvane {

class BoardController;
class BoardUpgradeConfig;
class CharacterAnimationEventType;
class CharacterEffectsController;
class HoverboardLoader;
class ICharacterAnimationEventListener;
class ModelAttachPoints;
class ModelAttachPointType;
enum class BoardPurpose : int32_t;

/// Shows what a character carries and rides. Each prop is made on its first show, which throws `CorvaneException`
/// when its template, its attach point's type or the model's attach points are missing.
class CharacterPropsController : public Component {
    QUARN_OBJECT(CharacterPropsController, Component)

public:
    using Callback = std::function<void()>;

    CharacterPropsController();
    ~CharacterPropsController() override;

    void ShowJetpack(bool show);
    void ShowPogostick(bool show);
    void ShowMagnet(bool show);
    /// What the character holds at rest. Null stands for this controller's own template or attach point.
    void ShowSprayCan(bool show, const Node* propTemplate = nullptr, const ModelAttachPointType* attachPoint = nullptr);
    /// Destroys the spray can, so that the next show makes the new outfit's.
    void CleanupCustomProps();

    /// The sneakers show while there is an owner. An owner is only an identity, and counts as often as it was added.
    void AddSneakerOwner(const void* owner);
    void RemoveSneakerOwner(const void* owner);

    /// Replaces the load before it.
    void LoadHoverboard(const std::string& boardId, BoardPurpose purpose, std::vector<std::string> upgrades,
                        Callback success, Callback failed);
    void LoadAndSpawnHoverboard(const std::string& boardId, BoardPurpose purpose, std::vector<std::string> upgrades,
                                Callback success);
    /// Spawns the loaded board with some of its loaded upgrades, unless it stands there with just those.
    void SpawnBoardWithUpgrades(const std::vector<std::string>& upgrades);
    void SpawnRandomHoverboard(const HoverboardLoader& loader) { SpawnLoadedHoverboard(loader, true); }
    /// With all the loader's upgrades unless some are given.
    void SpawnLoadedHoverboard(const HoverboardLoader& loader, bool randomBoard,
                               std::optional<std::vector<BoardUpgradeConfig*>> upgrades = std::nullopt);
    void ShowHoverboard(bool randomBoard);
    /// A random board is destroyed.
    void HideHoverboard();
    void CleanLoadRequest();

    /// The random board if there is one, else the selected one, or null.
    Node* CurrentHoverboard() const { return _randomHoverboard ? _randomHoverboard : _hoverboard; }
    std::vector<Renderer*> GetCurrentHoverboardRenderers() const;
    /// Of the board that was spawned last.
    Corvane::BoardController* BoardController() const { return _boardController; }

    /// Passes the event on to the props that listen.
    void OnAnimationEventTriggered(CharacterAnimationEventType* eventType);

    Ref<ModelAttachPoints> CharacterAttachPoints;

protected:
    void OnDestroy() override { CleanLoadRequest(); }

private:
    Node* InstantiateProp(const Node* propTemplate, const ModelAttachPointType* attachPointType) const;
    void ShowProp(Ref<Node>& prop, bool show, const Node* propTemplate, const ModelAttachPointType* attachPointType);
    void ShowSneakers(bool show);

    Ref<CharacterEffectsController> _effectsController;
    Ref<ModelAttachPointType> _jetpackAttachPoint;
    Ref<Node> _attacheableJetpackTemplate;
    Ref<ModelAttachPointType> _pogostickAttachPoint;
    Ref<Node> _attacheablePogostickTemplate;
    Ref<ModelAttachPointType> _hoverboardAttachPoint;
    Ref<ModelAttachPointType> _magnetAttachPoint;
    Ref<Node> _attacheableMagnetTemplate;
    Ref<ModelAttachPointType> _sprayCanAttachPoint;
    Ref<Node> _sprayCanTemplate;
    Ref<Node> _sneakersModel;

    Ref<Node> _hoverboard;
    Ref<Node> _randomHoverboard;
    Ref<Node> _jetpack;
    Ref<Node> _pogostick;
    Ref<Node> _magnet;
    Ref<Node> _sprayCan;
    std::vector<const void*> _sneakerOwners;
    std::vector<Ref<ICharacterAnimationEventListener>> _eventListeners;
    std::unique_ptr<HoverboardLoader> _boardLoader;
    Ref<Corvane::BoardController> _boardController;
};

}  // namespace Quarn::Corvane
