#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "presentation/animation/animation_selectors.h"
#include "presentation/menu/model_offsets.h"

namespace Quarn::Corvane {

class MenuHoverboardController;

/// A board has a template for each.
QUARN_ENUM(BoardPurpose, Menu, Run, Thumbnail);

/// The clips with which a board is ridden, by animator state.
class HoverboardAnimationData : public Asset {
    QUARN_OBJECT(HoverboardAnimationData, Asset)

public:
    /// A selector whose state has no entry keeps what it had.
    void UpdateAnimationConstraints(std::span<const Ref<ConstrainedAnimationSelector>> selectors) const;
    /// Null for a state without an entry.
    const AnimatorStateConstraints* GetAnimationsForState(std::string_view state) const;
    void RemoveState(std::string_view state);

    std::vector<std::shared_ptr<AnimatorStateConstraints>> States;
};

/// A part or effect that an upgrade puts on its board.
struct BoardAddition {
    QUARN_VALUE(BoardAddition)

    Ref<Node> Template;
    Vector3 Position{0.0f};
    Vector3 Rotation{0.0f};
};

/// How one upgrade changes a board. Its name ends with the upgrade's id.
class BoardUpgradeConfig : public Asset {
    QUARN_OBJECT(BoardUpgradeConfig, Asset)

public:
    bool DisableOptionalBaseModel = false;
    std::vector<BoardAddition> ModelAdditions;  ///< For every purpose; the next three for one each.
    std::vector<BoardAddition> MenuVfx;
    std::vector<BoardAddition> RunVfx;
    std::vector<BoardAddition> ThumbnailAdditions;

    /// Of the upgrades that have a kind of animation, the first with the highest priority gives it. A negative one
    /// never does.
    int AnimationPriority = 0;
    Ref<HoverboardAnimationData> RunAnimationData;
    std::shared_ptr<AnimatorStateConstraints> MenuIntroAnimations;
    std::shared_ptr<AnimatorStateConstraints> MenuIdleAnimations;
    std::shared_ptr<AnimatorStateConstraints> MenuUnlockAnimations;
};

/// On the root of a board's template: builds the board with its upgrades.
class BoardController : public Component, public IModelOffsetProvider {
    QUARN_OBJECT(BoardController, Component)

public:
    /// Rebuilds the board if it `NeedsRefresh`.
    void Initialize(const std::vector<BoardUpgradeConfig*>& configs);
    /// Always true for no upgrades.
    bool NeedsRefresh(const std::vector<BoardUpgradeConfig*>& configs) const;
    void ApplyModelOffsetForScreen(MenuModelPlacement placement);
    std::span<const MenuModelTransformOffset> Offsets() const override { return {}; }

protected:
    virtual void RefreshPurposeSpecificAdditions() = 0;
    virtual void RefreshLogic() {}

    /// Builds that list of each active upgrade.
    void BuildAdditions(std::vector<BoardAddition> BoardUpgradeConfig::* additions);
    std::vector<BoardUpgradeConfig*> ActiveConfigs() const { return {_activeConfigs.begin(), _activeConfigs.end()}; }

private:
    Ref<Node> _optionalBaseModel;
    Ref<Node> _root;  ///< Takes the additions and the screens' offsets.

    std::vector<Ref<BoardUpgradeConfig>> _activeConfigs;
    std::vector<Ref<Node>> _currentAdditions;
};

/// The board under a menu character.
class MenuBoardController : public BoardController {
    QUARN_OBJECT(MenuBoardController, BoardController)

public:
    const AnimatorStateConstraints* GetMenuIntroAnimation() const;
    const AnimatorStateConstraints* GetMenuIdleAnimation() const;
    const AnimatorStateConstraints* GetMenuUnlockAnimation() const;
    /// That of the first active upgrade with the id, in any case. The board's own when there is none or it has none.
    const AnimatorStateConstraints* GetMenuIntroAnimation(std::string_view upgradeId) const;
    /// The same for the last with exactly that id. An empty id picks by priority.
    const AnimatorStateConstraints* GetSpecificMenuIntroAnimation(std::string_view id) const;

    std::span<const MenuModelTransformOffset> Offsets() const override { return _screenOffsets; }

protected:
    void RefreshPurposeSpecificAdditions() override { BuildAdditions(&BoardUpgradeConfig::MenuVfx); }
    void RefreshLogic() override;

private:
    const AnimatorStateConstraints* IntroOf(const BoardUpgradeConfig* config) const;

    std::shared_ptr<AnimatorStateConstraints> _menuIntroAnimations;
    std::shared_ptr<AnimatorStateConstraints> _menuIdleAnimations;
    std::shared_ptr<AnimatorStateConstraints> _menuUnlockAnimations;
    std::vector<MenuModelTransformOffset> _screenOffsets;
    Ref<MenuHoverboardController> _menuHoverboardController;
    bool _lookForMenuHoverboardControllerInChildren = false;
};

/// The board that is ridden.
class RunBoardController : public BoardController {
    QUARN_OBJECT(RunBoardController, BoardController)

public:
    HoverboardAnimationData* GetRunAnimationData() const { return GetRunAnimationData(ActiveConfigs()); }
    HoverboardAnimationData* GetRunAnimationData(const std::vector<BoardUpgradeConfig*>& configs) const;

protected:
    void RefreshPurposeSpecificAdditions() override { BuildAdditions(&BoardUpgradeConfig::RunVfx); }

private:
    Ref<HoverboardAnimationData> _runAnimationData;
};

/// The board by itself, in grids and widgets.
class ThumbnailBoardController : public BoardController {
    QUARN_OBJECT(ThumbnailBoardController, BoardController)

public:
    std::span<const MenuModelTransformOffset> Offsets() const override { return _screenOffsets; }

protected:
    void RefreshPurposeSpecificAdditions() override { BuildAdditions(&BoardUpgradeConfig::ThumbnailAdditions); }

private:
    std::vector<MenuModelTransformOffset> _screenOffsets;
};

}  // namespace Quarn::Corvane
