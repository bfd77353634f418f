/*
 * Runs the models shown in the menus: boards, lightning, loot boxes, a randomly chosen model and
 * powerups. The components don't call one another; engine callbacks, event channels or outside
 * callers drive them. A board container asks a loader for a board and places it when the loader
 * calls back, while a board controller registers itself as an owner of the character's sneakers
 * and withdraws on disable or on the next Initialize.
 */
#include "presentation/menu/menu_models.h"

#include "assets/hoverboard_loader.h"
#include "content/data/game_data.h"
#include "content/data/item_data.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "presentation/animation/animator_constants.h"
#include "presentation/character/character_props_controller.h"
#include "presentation/cosmetic_random.h"
#include "presentation/effects/menu_teleport_effects.h"
#include "presentation/menu/board_controller.h"
#include "presentation/menu/menu_character.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(MenuHoverboardController) {
    QUARN_FIELD(_eventHandlers);
    QUARN_FIELD(_showSneakers);
    QUARN_FIELD(_effects);
    QUARN_FIELD(_teleportVFX);
}

void MenuHoverboardController::Initialize(MenuCharacter* character, bool showEffects) {
    // Must run while _character still names the former character. After the assignment the removal
    // would go to the new one, and the old one would keep this board as an owner.
    GiveBackSneakers();
    _character = character;
    if (_showSneakers && character) character->PropsController()->AddSneakerOwner(this);
    for (const Ref<Node>& effect : _effects) effect->SetActive(showEffects);
    if (showEffects && _teleportVFX && character) _teleportVFX->Initialize(character);
}

void MenuHoverboardController::OnEventTriggered(CharacterAnimationEventType* eventType) {
    for (const CharacterAnimationEventHandler& handler : _eventHandlers) handler.OnEventTriggered(eventType);
}

void MenuHoverboardController::OnDisable() {
    GiveBackSneakers();
    if (_teleportVFX && _character) _teleportVFX->Cleanup();
}

void MenuHoverboardController::GiveBackSneakers() {
    if (_showSneakers && _character) _character->PropsController()->RemoveSneakerOwner(this);
}

QUARN_DESCRIBE(MenuHoverboardContainer) { QUARN_FIELD(_modelRoot, Required); }

// Defined here, where HoverboardLoader is a complete type. The header only declares it, and the
// unique_ptr needs the full type to delete it.
MenuHoverboardContainer::MenuHoverboardContainer() = default;
MenuHoverboardContainer::~MenuHoverboardContainer() = default;

void MenuHoverboardContainer::ShowHoverboard(const std::string& boardId, const std::string& upgradeId) {
    if (!GameDataManager::Instance().Boards()->BoardExists(boardId)) {
        EngineLog::Info("UI",
                        "[MenuHoverboardContainer]::Avoiding load of board because it doesn't exist in the game data");
        return;
    }
    // Kept in a member because OnBoardLoaded instantiates the board through it. The list has one
    // entry even without an upgrade, which is then an empty string.
    _loader = std::make_unique<HoverboardLoader>(boardId, BoardPurpose::Menu, std::vector{upgradeId},
                                                 [this] { OnBoardLoaded(); });
    _loader->Load();
}

void MenuHoverboardContainer::OnBoardLoaded() {
    _boardController = _loader->InstantiateAt(_modelRoot);
    _boardController->GetNode()->SetLayerRecursively(Ref(GetNode()->Parent())->Layer());
}

QUARN_DESCRIBE(MenuLightningEffect) {
    QUARN_FIELD(_duration);
    QUARN_FIELD(_minDelay);
    QUARN_FIELD(_maxDelay);
}

void MenuLightningEffect::OnCreate() {
    _children.assign(GetNode()->Children().begin(), GetNode()->Children().end());
    SetLit(false);
}

void MenuLightningEffect::OnUpdate() {
    _stateTime += Time::DeltaTime();
    // With a duration of 0.2 and a drawn delay of 1.5, the children are dark for 1.5 seconds and
    // then lit for 0.2. Time beyond the limit is dropped, as SetLit restarts from zero.
    if (_stateTime >= (_isLit ? _duration : _enableDelay)) SetLit(!_isLit);
}

void MenuLightningEffect::SetLit(bool lit) {
    _isLit = lit;
    _stateTime = 0.0f;
    for (const Ref<Node>& child : _children) child->SetActive(lit);
    if (!lit) _enableDelay = CosmeticRandom().Range(_minDelay, _maxDelay);
}

QUARN_DESCRIBE(MenuLootboxController) {
    QUARN_FIELD(_animator, Required);
    QUARN_FIELD(_animatorBoostSpeed);
    QUARN_FIELD(_hasStars);
}

void MenuLootboxController::SqueezeBox() { _animator->SetTrigger(AnimationConstants::Squeeze); }
void MenuLootboxController::OpenBox() { _animator->SetTrigger(AnimationConstants::Open); }
void MenuLootboxController::OverrideOnSpeedup() { _animator->SetSpeed(_animatorBoostSpeed); }

QUARN_DESCRIBE(ChoseModel) {
    QUARN_FIELD(_models);
    QUARN_FIELD(_parent, Required);
}

void ChoseModel::OnStart() {
    // The size is passed as the upper bound, so Range has to leave it out: three models need 0 to
    // 2. The list must not be empty, or at throws.
    const Node* model = _models.at(CosmeticRandom().Range(0, static_cast<int>(_models.size())));
    Instantiate(model, _parent)->SetLayerRecursively(_parent->Layer());
}

QUARN_DESCRIBE(PowerupModelView) {
    QUARN_FIELD(_enableChannel, Required);
    QUARN_FIELD(_disableChannel, Required);
    QUARN_FIELD(_powerupModelRoot, Required);
}

void PowerupModelView::OnEnable() {
    SetVisibilityStatus(false);
    _enableChannel->AddListener(this, [this] { SetVisibilityStatus(true); });
    _disableChannel->AddListener(this, [this] { SetVisibilityStatus(false); });
}

void PowerupModelView::OnDisable() {
    // Both listeners capture this. Left in place, they would still switch the model while the view
    // is disabled, and the next OnEnable would add them again.
    _enableChannel->RemoveListeners(this);
    _disableChannel->RemoveListeners(this);
}

}  // namespace Quarn::Corvane
