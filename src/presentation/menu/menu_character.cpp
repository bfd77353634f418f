/*
 * Shows a character in menus, loading its outfits through the base class and its board through the
 * props controller. A load stores its callbacks and ends in OnAssetsLoaded, which shows the first
 * outfit according to the purpose and then reports success. Showing an outfit can change the
 * animator controller, after which Initialize gathers the animation selectors again and reconnects
 * props, shadow and eyes. The board animations depend on that: they hand their clips to the
 * gathered selectors first and set the animator's trigger afterwards.
 */
#include "presentation/menu/menu_character.h"

#include "app/app_managers.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"
#include "engine/render/particle_system.h"
#include "meta/economy/items/characters_manager.h"
#include "presentation/animation/animator_constants.h"
#include "presentation/character/character_effects_controller.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_props_controller.h"
#include "presentation/menu/board_controller.h"
#include "presentation/menu/menu_models.h"
#include "presentation/menu/model_attach_points.h"

namespace Quarn::Corvane {
namespace {

using Names = CharacterAnimatorConstants;

AnimatorId TriggerOf(MenuCharacter::PoseType pose) {
    switch (pose) {
        case MenuCharacter::PoseType::Scroll:
            return Names::ParamTrigger_ScrollPose;
        case MenuCharacter::PoseType::Event:
            return Names::ParamTrigger_EventScreenPose;
        // None ends up here as well as EventBreath, so a character without a chosen pose still
        // gets a trigger.
        default:
            return Names::ParamTrigger_EventBreath;
    }
}

}  // namespace

// Only the graphics are Required, and they are used without a test throughout. Initialize tests
// the props controller, the effects controller and the focus point, as each may be left out.
QUARN_DESCRIBE(MenuCharacter) {
    QUARN_FIELD(_characterGraphics, Required);
    QUARN_FIELD(_propsController);
    QUARN_FIELD(_effectController);
    QUARN_FIELD(_starParticles);
    QUARN_FIELD(_eyeFocusPoint);
    QUARN_FIELD(_initializeOnStart);
    QUARN_FIELD(_characterBundle);
    QUARN_FIELD(_outfitId);
    QUARN_FIELD(_customController);
    QUARN_FIELD(_defaultPose);
    QUARN_FIELD(_screenPlacement);
    QUARN_FIELD(_useUnlockIdles);
}

void MenuCharacter::OnCreate() {
    _characterGraphics->OnAnimationEventTriggered.AddListener(this, &MenuCharacter::ForwardAnimationEvent);
}

void MenuCharacter::OnStart() {
    if (!_initializeOnStart || _characterBundle.empty()) return;
    // The event is raised from the success callback, so its listeners find the outfit already
    // shown. There is no error callback, so a failure is not reported from here.
    LoadAndShowCharacter(_characterBundle, _outfitId, Purpose(), true, [this] { OnCharacterLoaded.Raise(); });
}

void MenuCharacter::LoadAndShowCharacter(const std::string& characterId, const std::string& outfitId,
                                         OutfitVisualMode purpose, bool useOutfitAnimator, Callback success,
                                         Callback error) {
    // Read when the outfit is shown, not now, so it has to be set before the load begins.
    _usePoseAnimatorOnLoad = useOutfitAnimator;
    // ShowOutfit turns the renderers on again. After a failed load they stay off until an outfit
    // is shown.
    _characterGraphics->SetRenderersEnabled(false);
    SetLoadingPurpose(purpose);
    LoadCharacterOutfit(characterId,
                        outfitId.empty() ? AppManagers::Characters().GetDefaultOutfit(characterId) : outfitId,
                        std::move(success), std::move(error));
}

void MenuCharacter::LoadCharacterOutfit(const std::string& characterId, const std::string& outfitId, Callback success,
                                        Callback error) {
    // Unlike LoadAndShowCharacter, this leaves the purpose and the choice of animator as earlier
    // calls set them.
    LoadCharacterOutfits(characterId, {outfitId}, std::move(success), std::move(error));
}

void MenuCharacter::LoadCharacterOutfits(const std::string& characterId, const std::vector<std::string>& outfitIds,
                                         Callback success, Callback error) {
    // Stored before Load, so that they are in place however soon it finishes. There is one slot
    // for each, so a new load replaces the callbacks of the one before.
    _successCallbackOnLoad = std::move(success);
    _errorCallbackOnLoad = std::move(error);
    Load(characterId, outfitIds);
}

// The callbacks are copied, because they may start another load.
void MenuCharacter::OnAssetsLoaded(const std::vector<OutfitBaseConfig*>& outfits) {
    // Further outfits are only loaded, and ShowLoadedOutfit can bring them up later. An empty list
    // makes at() throw.
    ShowOutfit(*Ref(outfits.at(0)));
    if (const Callback callback = _successCallbackOnLoad) callback();
}

void MenuCharacter::OnAssetsFailed() {
    if (const Callback callback = _errorCallbackOnLoad) callback();
}

bool MenuCharacter::ShowLoadedOutfit(std::string_view outfitId, bool useOutfitAnimator) {
    const OutfitBaseConfig* outfit = GetLoadedOutfit(outfitId);
    // Leaves before anything is changed, so a failed call keeps the current look and animator
    // choice.
    if (!outfit) return false;
    _usePoseAnimatorOnLoad = useOutfitAnimator;
    ShowOutfit(*outfit);
    return true;
}

void MenuCharacter::CleanLoadRequest() {
    if (_propsController) _propsController->CleanLoadRequest();
    Clean();
}

void MenuCharacter::ShowOutfit(const OutfitBaseConfig& outfit) {
    GetNode()->SetActive(true);
    _characterGraphics->SetRenderersEnabled(true);
    switch (Purpose()) {
        case OutfitVisualMode::Menu:
            ShowDefault(outfit);
            break;
        case OutfitVisualMode::Idle:
            ShowIdles(outfit);
            break;
        case OutfitVisualMode::Run:
            // Applies the outfit and nothing more: for this purpose Initialize runs only if there
            // is a custom controller.
            outfit.ApplyToCharacter(*_characterGraphics, true, true);
            break;
    }
    // Comes last, because applying the outfit above may set a controller of its own. The selectors
    // gathered so far belong to the controller being replaced, so Initialize runs once more, and
    // OnInitializeComplete is then raised twice for a menu or idle outfit.
    if (!_customController) return;
    ShowCustomAnimator(_customController);
    Initialize();
}

void MenuCharacter::ShowDefault(const OutfitBaseConfig& outfit) {
    // Null for an outfit of another kind, which then gets no menu animator and no offset of its
    // own.
    const auto* menuOutfit = dynamic_cast<const OutfitMenuConfig*>(&outfit);
    outfit.ApplyToCharacter(*_characterGraphics, _usePoseAnimatorOnLoad, true);
    if (_usePoseAnimatorOnLoad) {
        ModelAnimator().SetTrigger(TriggerOf(_defaultPose));
    } else {
        _characterGraphics->UseMenuAnimations(menuOutfit ? menuOutfit->MenuAnimator() : nullptr);
    }
    // Placed before Initialize, so that listeners of OnInitializeComplete see the final pose. With
    // None the node stays where the last placement left it.
    if (_screenPlacement != MenuModelPlacement::None) PlaceForScreen(menuOutfit);
    Initialize();
}

void MenuCharacter::ShowIdles(const OutfitBaseConfig& outfit) {
    // Both values must be read before the outfit is applied, as they are compared with the state
    // after it.
    const AnimatorController* controllerBefore = ModelAnimator().Controller();
    const int indexBefore = _characterGraphics->OutfitIndex();
    outfit.ApplyToCharacter(*_characterGraphics, true, true);
    // The trigger is for a new outfit on an unchanged controller: going from index 0 to 2 fires
    // it, staying at 2 does not, and neither does a change of controller.
    if (ModelAnimator().Controller() == controllerBefore && _characterGraphics->OutfitIndex() != indexBefore) {
        ModelAnimator().SetTrigger(Names::ParamTrigger_OutfitChanged);
    }
    Initialize();
    if (_useUnlockIdles) TriggerUnlockOutfitIdles();
}

void MenuCharacter::PlaceForScreen(const OutfitMenuConfig* outfit) {
    Node& node = *GetNode();
    // Taken once, at the first placement. Moving the node by other means later has no lasting
    // effect, because each placement starts from this pose.
    if (!_defaultLocalPose) _defaultLocalPose = {node.LocalPosition(), node.LocalRotation()};
    // Going back first keeps offsets from adding up when outfits are shown one after another. The
    // scale is left as it is now.
    node.SetLocalPose(_defaultLocalPose->position, _defaultLocalPose->rotation, node.LocalScale());
    if (outfit) outfit->ApplyModelOffsetForScreen(_screenPlacement, node);
}

void MenuCharacter::Initialize() {
    ConnectAnimator();
    // Handed over on each call, since another outfit may have brought other attach points.
    if (_propsController) _propsController->CharacterAttachPoints = _characterGraphics->AttachPoints();
    if (_effectController) {
        _effectController->CharacterAttachPoints = _characterGraphics->AttachPoints();
        _effectController->ShowShadow()->SetLayerRecursively(_characterGraphics->RendererLayer());
    }
    if (_eyeFocusPoint) _characterGraphics->AssignEyeFocusPoint(_eyeFocusPoint);
    OnInitializeComplete.Raise();
}

void MenuCharacter::ConnectAnimator() {
    // The selectors are those of the controller in use now. After a change of controller this has
    // to run again, or the board's clips would go to selectors that no longer play.
    const auto selectors = ModelAnimator().GetBehaviours<ConstrainedAnimationSelector>();
    _hoverboardAnimationSelectors.assign(selectors.begin(), selectors.end());
    _characterGraphics->InitializeAnimator();
}

Animator& MenuCharacter::ModelAnimator() const { return *Ref(_characterGraphics->Animator()); }

void MenuCharacter::ShowCustomAnimator(AnimatorController* controller) {
    // Does not store the controller in _customController, so it is not applied again with the next
    // outfit. Callers need Initialize or PrepareForHoverboardPreview afterwards to gather the new
    // selectors.
    _characterGraphics->ApplyAnimatorController(controller);
}

void MenuCharacter::SetVisible(bool visible) {
    _characterGraphics->GetNode()->SetActive(visible);
    if (!_effectController) return;
    if (visible) {
        _effectController->ShowShadow();
    } else {
        _effectController->HideShadow();
    }
}

void MenuCharacter::SetStarParticlesActive(bool on) {
    // Needs _starParticles to be assigned, for both values.
    if (on) {
        _starParticles->Play();
    } else {
        _starParticles->Stop();
    }
}

void MenuCharacter::TriggerUnlockOutfitIdles() { ModelAnimator().SetTrigger(Names::ParamTrigger_UnlockOutfit); }
void MenuCharacter::TriggerTopRunCelebration() { ModelAnimator().SetTrigger(Names::ParamTrigger_CelebrationAnimation); }
void MenuCharacter::TriggerHighScoreAnimation() { ModelAnimator().SetTrigger(Names::ParamTrigger_HighscoreRunMain); }

void MenuCharacter::PrepareForHoverboardPreview() {
    ConnectAnimator();
    // Gives the layer its full weight. IsPlayingOnBoard looks at the same layer.
    ModelAnimator().SetLayerWeight(ModelAnimator().GetLayerIndex(Names::Layer_Hoverboard), 1.0f);
}

void MenuCharacter::LoadHoverboard(const std::string& boardId, std::vector<std::string> upgrades, Callback success,
                                   Callback failed) {
    // Only loads: the board is shown, and its controllers are collected, by
    // ShowHoverboardWithUpgrades. Like the other board loads and shows, it needs a props
    // controller.
    _propsController->LoadHoverboard(boardId, BoardPurpose::Menu, std::move(upgrades), std::move(success),
                                     std::move(failed));
}

void MenuCharacter::LoadAndShowHoverboard(const std::string& boardId, std::vector<std::string> upgrades,
                                          Callback callback) {
    _propsController->LoadAndSpawnHoverboard(boardId, BoardPurpose::Menu, std::move(upgrades), [this, callback] {
        // Before the callback, so that a preview started there already has its animation events
        // forwarded to the new board.
        CollectHoverboardControllers();
        if (callback) callback();
    });
}

void MenuCharacter::ShowHoverboardWithUpgrades(const std::vector<std::string>& upgrades) {
    _propsController->SpawnBoardWithUpgrades(upgrades);
    // Spawning may bring other controllers than those collected before, so the list is filled
    // again.
    CollectHoverboardControllers();
}

void MenuCharacter::CollectHoverboardControllers() {
    const MenuBoardController* board = BoardController();
    // Without a board the earlier list stays, and ForwardAnimationEvent skips its null entries.
    if (!board) return;
    const auto controllers = board->GetComponentsInChildren<MenuHoverboardController>();
    _menuHoverboardControllers.assign(controllers.begin(), controllers.end());
}

MenuBoardController* MenuCharacter::BoardController() const {
    // The qualifier is needed because this method's name hides the class of the same name.
    Corvane::BoardController* board = _propsController ? _propsController->BoardController() : nullptr;
    // The cast to a reference throws for a board of another kind instead of giving null. Loads
    // from this class ask for the Menu purpose.
    return board ? &dynamic_cast<MenuBoardController&>(*board) : nullptr;
}

void MenuCharacter::PlayHoverboardPreviewAnimation() {
    // Needs a board that is already shown, as it is used without a test.
    const Ref board = BoardController();
    PlayHoverboardPreviewAnimation(board->GetMenuIntroAnimation(), board->GetMenuIdleAnimation(), false);
}

void MenuCharacter::PlayHoverboardPreviewAnimation(std::string_view upgradeForAnimation) {
    const Ref board = BoardController();
    // The id chooses only the intro; the idle animation still goes by priority.
    PlayHoverboardPreviewAnimation(board->GetMenuIntroAnimation(upgradeForAnimation), board->GetMenuIdleAnimation(),
                                   false);
}

void MenuCharacter::PlayHoverboardPreviewAnimation(const AnimatorStateConstraints* intro,
                                                   const AnimatorStateConstraints* idle, bool forceTrigger) {
    // Idle goes first, so that the intro's clips win if both name the same state.
    ApplyHoverboardAnimationConstraints(idle);
    ApplyHoverboardAnimationConstraints(intro);
    // The selectors have their new clips even when this returns early. If the intro's one clip is
    // "spin" and that is playing, no trigger is set; with two clips, or no intro, it always is.
    if (intro && !forceTrigger) {
        const std::vector<AnimationConstraint> clips = intro->Constraints();
        if (clips.size() == 1 && IsPlayingOnBoard(clips.front().Clip)) return;
    }
    ModelAnimator().SetTrigger(Names::ParamTrigger_PlayHoverboardPreview);
}

void MenuCharacter::PlayHoverboardUnlockAnimation() {
    const Ref board = BoardController();
    PlayHoverboardUnlockAnimation(board->GetMenuUnlockAnimation(), board->GetMenuIdleAnimation());
}

void MenuCharacter::PlayHoverboardUnlockAnimation(const AnimatorStateConstraints* unlock,
                                                  const AnimatorStateConstraints* idle) {
    ApplyHoverboardAnimationConstraints(idle);
    ApplyHoverboardAnimationConstraints(unlock);
    // Unlike the preview, this does not check what is playing.
    StartRoutine(TriggerUnlockAtEndOfFrame());
}

Routine MenuCharacter::TriggerUnlockAtEndOfFrame() {
    co_await EndOfFrame();
    // The animator is looked up after the wait, so the trigger goes to the one in use by then.
    ModelAnimator().SetTrigger(Names::ParamTrigger_PlayHoverboardUnlock);
}

void MenuCharacter::ApplyHoverboardAnimationConstraints(const AnimatorStateConstraints* constraints) {
    // Null or empty constraints leave the selector with the clips it had before.
    if (!constraints || constraints->Constraints().empty()) return;
    for (const Ref<ConstrainedAnimationSelector>& selector : _hoverboardAnimationSelectors) {
        // Ends at the first selector for the state; a second one with the same state would not be
        // updated.
        if (selector->State() == constraints->State()) return selector->UpdateAnimationConstraints(constraints);
    }
}

bool MenuCharacter::IsPlayingOnBoard(std::string_view clipName) const {
    std::vector<AnimatorClipInfo> clips;
    ModelAnimator().GetCurrentClipInfo(ModelAnimator().GetLayerIndex(Names::Layer_Hoverboard), clips);
    // Any weight above zero counts, so in a blend of 0.3 and 0.7 both clips are playing, while one
    // at 0 is not.
    return std::ranges::any_of(clips,
                               [&](const auto& info) { return info.weight > 0.0f && info.clip->Name() == clipName; });
}

void MenuCharacter::ForwardAnimationEvent(CharacterAnimationEventType* eventType) {
    for (const Ref<MenuHoverboardController>& controller : _menuHoverboardControllers) {
        // A controller may have gone since the list was collected, hence the test.
        if (controller) controller->OnEventTriggered(eventType);
    }
}

}  // namespace Quarn::Corvane
