/*
 * Builds a board from its template and a list of upgrade configs, and chooses the animations that
 * go with them. Initialize stores the configs, then puts the shared additions and those for the
 * board's purpose under one root, the latter through a hook that the menu, run and thumbnail
 * boards override. The menu getters read the same stored configs, so they answer for the upgrades
 * of the last rebuild and fall back to the board's own set.
 */
#include "presentation/menu/board_controller.h"

#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "presentation/menu/menu_character.h"
#include "presentation/menu/menu_models.h"

namespace Quarn::Corvane {
namespace {

/// That set of the upgrade with the highest priority, or else the board's own.
template <class Set>
const Set& PickByPriority(const std::vector<BoardUpgradeConfig*>& configs, Set BoardUpgradeConfig::* set,
                          const Set& ownSet) {
    const Set* best = &ownSet;
    // Priority 0 can win from this start, while negative ones fail the test in the loop. Equal
    // priorities do not replace each other: with 2, 5 and 5 the second config is kept.
    int bestPriority = -1;
    for (const BoardUpgradeConfig* config : configs) {
        if (!config || !(config->*set) || config->AnimationPriority <= bestPriority) continue;
        best = &(config->*set);
        bestPriority = config->AnimationPriority;
    }
    // Refers to a member of a config or of the board, not to the list, so it stays valid after the
    // temporary vector from ActiveConfigs() is gone.
    return *best;
}

}  // namespace

QUARN_DESCRIBE(HoverboardAnimationData) { QUARN_FIELD(States); }

void HoverboardAnimationData::UpdateAnimationConstraints(
    std::span<const Ref<ConstrainedAnimationSelector>> selectors) const {
    for (const Ref<ConstrainedAnimationSelector>& selector : selectors) {
        if (const auto* entry = GetAnimationsForState(selector->State())) selector->UpdateAnimationConstraints(entry);
    }
}

const AnimatorStateConstraints* HoverboardAnimationData::GetAnimationsForState(std::string_view state) const {
    // The projection dereferences the entries it visits, so States must hold no null. Of two
    // entries for one state the first counts.
    const auto found = std::ranges::find(States, state, &AnimatorStateConstraints::State);
    return found == States.end() ? nullptr : found->get();
}

void HoverboardAnimationData::RemoveState(std::string_view state) {
    // Takes out duplicates too, so a later lookup of the state finds nothing.
    std::erase_if(States, [state](const auto& entry) { return entry->State() == state; });
}

QUARN_DESCRIBE_VALUE(BoardAddition) {
    QUARN_FIELD(Template, Required);
    QUARN_FIELD(Position);
    QUARN_FIELD(Rotation);
}

QUARN_DESCRIBE(BoardUpgradeConfig) {
    QUARN_FIELD(DisableOptionalBaseModel);
    QUARN_FIELD(ModelAdditions);
    QUARN_FIELD(MenuVfx);
    QUARN_FIELD(RunVfx);
    QUARN_FIELD(ThumbnailAdditions);
    QUARN_FIELD(AnimationPriority);
    QUARN_FIELD(RunAnimationData);
    QUARN_FIELD(MenuIntroAnimations);
    QUARN_FIELD(MenuIdleAnimations);
    QUARN_FIELD(MenuUnlockAnimations);
}

// The base model may be left out and is tested before use. The root is dereferenced without a
// test, hence Required.
QUARN_DESCRIBE(BoardController) {
    QUARN_FIELD(_optionalBaseModel);
    QUARN_FIELD(_root, Required);
}

void BoardController::Initialize(const std::vector<BoardUpgradeConfig*>& configs) {
    if (!NeedsRefresh(configs)) return;
    // Has to come before the additions are built, because BuildAdditions reads this list and not
    // the argument.
    _activeConfigs.assign(configs.begin(), configs.end());
    // The exchange empties the list first, so that it collects just the new parts for the next
    // rebuild to destroy.
    for (const Ref<Node>& addition : std::exchange(_currentAdditions, {})) Destroy(addition);

    BuildAdditions(&BoardUpgradeConfig::ModelAdditions);
    const auto replacesBase = [](const BoardUpgradeConfig* config) {
        return config && config->DisableOptionalBaseModel;
    };
    // One config that replaces the base is enough to hide it. With no upgrades none_of is true, so
    // the base is shown again.
    if (_optionalBaseModel) _optionalBaseModel->SetActive(std::ranges::none_of(configs, replacesBase));
    // Appends to the same list of additions, so these parts are destroyed together with the shared
    // ones.
    RefreshPurposeSpecificAdditions();
    RefreshLogic();
}

bool BoardController::NeedsRefresh(const std::vector<BoardUpgradeConfig*>& configs) const {
    // The comparison is by pointer and order, so the same upgrades in another order cause a
    // rebuild. A new board's list is empty too, so without the first test a board with no upgrades
    // would never be set up.
    return configs.empty() || configs != ActiveConfigs();
}

void BoardController::ApplyModelOffsetForScreen(MenuModelPlacement placement) {
    MenuModelTransformOffset::TryToApplyOffset(*this, placement, *_root);
}

void BoardController::BuildAdditions(std::vector<BoardAddition> BoardUpgradeConfig::* additions) {
    for (const BoardUpgradeConfig* config : _activeConfigs) {
        if (!config) continue;
        for (const BoardAddition& addition : config->*additions) {
            Node* part = Instantiate(addition.Template.Get(), _root);
            // The pose is relative to the root. The scale stays the template's, since an addition
            // has none.
            part->SetLocalPose(addition.Position, Math::FromEuler(addition.Rotation), part->LocalScale());
            _currentAdditions.emplace_back(part);
        }
    }
}

QUARN_DESCRIBE(MenuBoardController) {
    QUARN_FIELD(_menuIntroAnimations);
    QUARN_FIELD(_menuIdleAnimations);
    QUARN_FIELD(_menuUnlockAnimations);
    QUARN_FIELD(_screenOffsets);
    QUARN_FIELD(_menuHoverboardController);
    QUARN_FIELD(_lookForMenuHoverboardControllerInChildren);
}

const AnimatorStateConstraints* MenuBoardController::GetMenuIntroAnimation() const {
    return PickByPriority(ActiveConfigs(), &BoardUpgradeConfig::MenuIntroAnimations, _menuIntroAnimations).get();
}

const AnimatorStateConstraints* MenuBoardController::GetMenuIdleAnimation() const {
    return PickByPriority(ActiveConfigs(), &BoardUpgradeConfig::MenuIdleAnimations, _menuIdleAnimations).get();
}

const AnimatorStateConstraints* MenuBoardController::GetMenuUnlockAnimation() const {
    return PickByPriority(ActiveConfigs(), &BoardUpgradeConfig::MenuUnlockAnimations, _menuUnlockAnimations).get();
}

const AnimatorStateConstraints* MenuBoardController::GetMenuIntroAnimation(std::string_view upgradeId) const {
    const std::string ending = Locale::ToLower(upgradeId);
    for (const BoardUpgradeConfig* config : ActiveConfigs()) {
        // Compares endings: "GLOW" finds a config named "board_Glow", and "2" also finds "up12".
        // The search stops at the first match even if that config has no intro.
        if (config && Locale::ToLower(config->Name()).ends_with(ending)) return IntroOf(config);
    }
    return IntroOf(nullptr);
}

const AnimatorStateConstraints* MenuBoardController::GetSpecificMenuIntroAnimation(std::string_view id) const {
    if (id.empty()) return GetMenuIntroAnimation();
    const BoardUpgradeConfig* last = nullptr;
    for (const BoardUpgradeConfig* config : ActiveConfigs()) {
        // Case counts here: "glow" does not find "board_Glow". Later matches overwrite earlier
        // ones.
        if (config && config->Name().ends_with(id)) last = config;
    }
    return IntroOf(last);
}

const AnimatorStateConstraints* MenuBoardController::IntroOf(const BoardUpgradeConfig* config) const {
    // Null when neither the config nor the board has an intro.
    return (config && config->MenuIntroAnimations ? config->MenuIntroAnimations : _menuIntroAnimations).get();
}

void MenuBoardController::RefreshLogic() {
    // An assigned controller goes before the search, and one that was found is kept for later
    // rebuilds.
    if (_lookForMenuHoverboardControllerInChildren && !_menuHoverboardController) {
        _menuHoverboardController = GetComponentInChildren<MenuHoverboardController>();
    }
    if (_menuHoverboardController) _menuHoverboardController->Initialize(GetComponentInParent<MenuCharacter>(), true);
}

QUARN_DESCRIBE(RunBoardController) { QUARN_FIELD(_runAnimationData); }

HoverboardAnimationData* RunBoardController::GetRunAnimationData(
    const std::vector<BoardUpgradeConfig*>& configs) const {
    // Works on the list passed in, so it can also answer for upgrades that are not active on this
    // board.
    return PickByPriority(configs, &BoardUpgradeConfig::RunAnimationData, _runAnimationData);
}

QUARN_DESCRIBE(ThumbnailBoardController) { QUARN_FIELD(_screenOffsets); }

}  // namespace Quarn::Corvane
