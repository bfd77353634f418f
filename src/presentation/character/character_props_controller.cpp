/*
 * Builds, shows and removes what the runner carries or rides, hanging it on attach points of the
 * model. Props such as the jetpack are made from a template when first shown and after that are
 * switched on and off. Boards take a longer way: `LoadHoverboard` starts a loader, and
 * `SpawnLoadedHoverboard` turns its result into a node in the main or the random slot.
 * `CharacterAttachPoints` must be set before anything is built. Animation events are passed on to
 * the listeners collected here.
 */
#include "presentation/character/character_props_controller.h"

#include "assets/hoverboard_loader.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "engine/render/renderer.h"
#include "foundation/diagnostics/errors.h"
#include "presentation/animation/animation_events.h"
#include "presentation/character/character_effects_controller.h"
#include "presentation/menu/board_controller.h"
#include "presentation/menu/model_attach_points.h"
#include "runner/character/layers.h"

namespace Quarn::Corvane {
namespace {

/// Switched off first, so that it is neither seen nor found for the rest of the frame.
void Discard(Ref<Node>& prop) {
    if (prop) prop->SetActive(false);
    // Leaves the caller's slot empty, so that a later show builds a new prop.
    Destroy(std::exchange(prop, nullptr));
}

}  // namespace

QUARN_DESCRIBE(CharacterPropsController) {
    QUARN_FIELD(_effectsController);
    QUARN_FIELD(_jetpackAttachPoint);
    QUARN_FIELD(_attacheableJetpackTemplate);
    QUARN_FIELD(_pogostickAttachPoint);
    QUARN_FIELD(_attacheablePogostickTemplate);
    QUARN_FIELD(_hoverboardAttachPoint);
    QUARN_FIELD(_magnetAttachPoint);
    QUARN_FIELD(_attacheableMagnetTemplate);
    QUARN_FIELD(_sprayCanAttachPoint);
    QUARN_FIELD(_sprayCanTemplate);
    QUARN_FIELD(_sneakersModel);
}

CharacterPropsController::CharacterPropsController() = default;
// Defined here, where `HoverboardLoader` is a complete type, which the `unique_ptr` holding it
// needs in order to destroy it.
CharacterPropsController::~CharacterPropsController() = default;

void CharacterPropsController::ShowJetpack(bool show) {
    // The effects end before the jetpack is hidden and start only after `ShowProp`, since they
    // need the attach points on the built prop. Hiding a jetpack that was never shown leaves the
    // effects alone.
    if (!show && _jetpack) _effectsController->ShowJetpackEffects(false);
    ShowProp(_jetpack, show, _attacheableJetpackTemplate, _jetpackAttachPoint);
    if (show) _effectsController->ShowJetpackEffects(true, _jetpack->GetComponent<ModelAttachPoints>());
}

void CharacterPropsController::ShowPogostick(bool show) {
    ShowProp(_pogostick, show, _attacheablePogostickTemplate, _pogostickAttachPoint);
    if (show) _effectsController->ShowPogostickEffects(true, _pogostick->GetComponent<ModelAttachPoints>());
}

void CharacterPropsController::ShowMagnet(bool show) {
    ShowProp(_magnet, show, _attacheableMagnetTemplate, _magnetAttachPoint);
}

void CharacterPropsController::ShowSprayCan(bool show, const Node* propTemplate,
                                            const ModelAttachPointType* attachPoint) {
    // Worked out before `ShowProp` fills the slot; afterwards it would be false every time and the
    // listener would never be added. Later shows reuse the can and ignore another template or
    // attach point until `CleanupCustomProps` has run.
    const bool isNew = show && !_sprayCan;
    ShowProp(_sprayCan, show, propTemplate ? propTemplate : _sprayCanTemplate.Get(),
             attachPoint ? attachPoint : _sprayCanAttachPoint.Get());
    if (!isNew) return;
    if (auto* listener = _sprayCan->GetComponent<ICharacterAnimationEventListener>()) {
        _eventListeners.emplace_back(listener);
    }
}

void CharacterPropsController::CleanupCustomProps() {
    if (!_sprayCan) return;
    // Comes before the discard, as the listener is looked up on the can itself.
    std::erase(_eventListeners, _sprayCan->GetComponent<ICharacterAnimationEventListener>());
    Discard(_sprayCan);
}

void CharacterPropsController::AddSneakerOwner(const void* owner) {
    // One entry per call, duplicates included: an owner added twice must be removed twice before
    // the sneakers go.
    _sneakerOwners.push_back(owner);
    ShowSneakers(true);
}

void CharacterPropsController::RemoveSneakerOwner(const void* owner) {
    if (const auto found = std::ranges::find(_sneakerOwners, owner); found != _sneakerOwners.end()) {
        _sneakerOwners.erase(found);
    }
    // Worked out from the list, so removing an owner that is not in it changes nothing while
    // others remain.
    ShowSneakers(!_sneakerOwners.empty());
}

void CharacterPropsController::LoadHoverboard(const std::string& boardId, BoardPurpose purpose,
                                              std::vector<std::string> upgrades, Callback success, Callback failed) {
    CleanLoadRequest();
    _boardLoader = std::make_unique<HoverboardLoader>(boardId, purpose, std::move(upgrades), std::move(success),
                                                      std::move(failed));
    // The loader is stored before it starts, so a callback run from inside `Load` already finds it
    // in `_boardLoader`.
    _boardLoader->Load();
}

void CharacterPropsController::LoadAndSpawnHoverboard(const std::string& boardId, BoardPurpose purpose,
                                                      std::vector<std::string> upgrades, Callback success) {
    const auto spawn = [this, success] {
        SpawnLoadedHoverboard(*_boardLoader, false);
        if (success) success();
    };
    LoadHoverboard(boardId, purpose, std::move(upgrades), spawn, {});
}

void CharacterPropsController::SpawnBoardWithUpgrades(const std::vector<std::string>& upgrades) {
    if (!_boardLoader || !_boardLoader->BoardController()) return;
    const auto configs = _boardLoader->GetLoadedUpgradeConfigs(upgrades);
    // A rebuild replaces the whole node, so the present board is kept unless it reports that these
    // configs call for a refresh.
    if (!_boardController || _boardController->NeedsRefresh(configs)) {
        SpawnLoadedHoverboard(*_boardLoader, false, configs);
    }
}

void CharacterPropsController::SpawnLoadedHoverboard(const HoverboardLoader& loader, bool randomBoard,
                                                     std::optional<std::vector<BoardUpgradeConfig*>> upgrades) {
    HideHoverboard();
    Node* board = InstantiateProp(Ref(loader.BoardController())->GetNode(), _hoverboardAttachPoint);
    _boardController = board->GetComponent<Corvane::BoardController>();
    // An empty list counts as a choice and passes on no upgrades; only a missing one falls back to
    // the loader's configs.
    _boardController->Initialize(upgrades ? *upgrades : loader.BoardUpgradeConfigs());

    Ref<Node>& slot = randomBoard ? _randomHoverboard : _hoverboard;
    // The old main board is discarded only once the new one has been built, so a throw from
    // `InstantiateProp` leaves it in its slot, hidden.
    Discard(slot);
    slot = board;
    board->SetLayerRecursively(Layers::UI3D.Value());
}

void CharacterPropsController::ShowHoverboard(bool randomBoard) {
    if (!randomBoard) Discard(_randomHoverboard);
    if (Node* board = CurrentHoverboard()) board->SetActive(true);
}

// The main board is kept for the next show, while a random one is destroyed and has to be spawned
// again.
void CharacterPropsController::HideHoverboard() {
    Discard(_randomHoverboard);
    if (_hoverboard) _hoverboard->SetActive(false);
}

void CharacterPropsController::CleanLoadRequest() {
    if (_boardLoader) _boardLoader->Release();
}

std::vector<Renderer*> CharacterPropsController::GetCurrentHoverboardRenderers() const {
    const Node* board = CurrentHoverboard();
    return board ? board->GetComponentsInChildren<Renderer>() : std::vector<Renderer*>();
}

void CharacterPropsController::OnAnimationEventTriggered(CharacterAnimationEventType* eventType) {
    for (const auto& listener : _eventListeners) {
        if (listener) listener->OnEventTriggered(eventType);
    }
}

Node* CharacterPropsController::InstantiateProp(const Node* propTemplate,
                                                const ModelAttachPointType* attachPointType) const {
    if (!propTemplate) {
        throw CorvaneException("Unable to instantiate prop: the template is null. Attach point type: " +
                               (attachPointType ? attachPointType->Name() : "null"));
    }
    if (!attachPointType) {
        throw CorvaneException("Unable to instantiate prop: the attach point type is null. Template: " +
                               propTemplate->Name());
    }
    if (!CharacterAttachPoints) {
        throw CorvaneException(
            "Unable to instantiate prop: CharacterAttachPoints is null. It seems we're trying to instantiate a prop "
            "before CharacterPropsController was initialized.");
    }
    Node* prop = Instantiate(propTemplate, CharacterAttachPoints->GetAttachPoint(attachPointType));
    // Only the position is zeroed; rotation and scale stay as `Instantiate` left them.
    prop->SetLocalPosition(Math::Zero);
    return prop;
}

void CharacterPropsController::ShowProp(Ref<Node>& prop, bool show, const Node* propTemplate,
                                        const ModelAttachPointType* attachPointType) {
    // The template and attach point matter only when the slot is empty. Hiding a prop that was
    // never built does nothing.
    if (show && !prop) prop = InstantiateProp(propTemplate, attachPointType);
    if (prop) prop->SetActive(show);
}

void CharacterPropsController::ShowSneakers(bool show) {
    if (_sneakersModel) {
        _sneakersModel->SetActive(show);
    } else {
        // Logged rather than thrown, unlike a missing template, so the caller carries on.
        EngineLog::Error(
            "Character",
            "Trying to set sneakers visibility, but they have not been assigned to the CharacterPropsController");
    }
}

}  // namespace Quarn::Corvane
