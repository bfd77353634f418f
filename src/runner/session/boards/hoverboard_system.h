#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "foundation/systems/system_provider.h"
#include "runner/session/boards/hoverboard.h"

namespace Quarn {
class Sprite;
}  // namespace Quarn

namespace Quarn::Corvane {

class HoverboardLoader;
class MainCharacterSystem;
class PowerConfig;
class PowerEffect;
class PowerSystem;

struct HoverboardPowerMapping {
    QUARN_VALUE(HoverboardPowerMapping)

    HoverboardPowerType PowerType = {};
    Ref<Corvane::PowerEffect> PowerEffect;
};

struct CustomHoverboardPowerMapping {
    QUARN_VALUE(CustomHoverboardPowerMapping)

    std::string Id;
    Ref<Corvane::PowerEffect> PowerEffect;
};

/// The pause groups of a board that has this power.
struct CustomHoverboardPowerConfigMapping {
    QUARN_VALUE(CustomHoverboardPowerConfigMapping)

    HoverboardPowerType PowerType = {};
    std::string PauseGroupName;
    std::string PausedByGroupName;
};

/// How the menus show a board's power.
struct HoverboardPowerUIVisuals {
    QUARN_VALUE(HoverboardPowerUIVisuals)

    HoverboardPowerType PowerType = {};
    Ref<Sprite> Icon;
    Color BackgroundIconColor;
    Color ForegroundIconColor;
};

/// Keeps the selected board loaded and its power ready, and two random boards in store for the mystery power-up.
class HoverboardSystem : public ConfigAssetSystem {
    QUARN_OBJECT(HoverboardSystem, ConfigAssetSystem)

public:
    static constexpr int NumberOfRandomBoardPreloads = 2;

    /// From here on the board is loaded again whenever the player changes it.
    void Initialize() override;
    /// A board that fails to load gives way to the default one, and without that the run has no board.
    void LoadSelectedRunBoard(Delegate<> onLoaded = {});
    void SetupRandomBoards();
    /// Puts the runner on a random board that the player owns.
    void RequestRandomOwnedHoverboard();
    /// Selects the default board when the selected one is not owned.
    void RefreshSelectedBoard();
    void TurnOnBoardUpgrade(const std::string& boardId, const std::string& upgradeId);
    void TurnOffBoardUpgrade(const std::string& boardId, const std::string& upgradeId);

    /// Null until the first board has loaded.
    const std::shared_ptr<Hoverboard>& SelectedHoverboard() const { return _selectedHoverboard; }
    PowerConfig* SelectedHoverboardPowerConfig() const { return _defaultHoverboardPower; }
    bool HasActiveHoverboard() const;
    /// Null for a power without visuals.
    const HoverboardPowerUIVisuals* GetDefaultVisualsForPower(HoverboardPowerType type) const;

private:
    struct RandomBoard {
        std::string id;
        std::shared_ptr<HoverboardLoader> loader;
    };

    void LoadRunBoard(const std::string& boardId);
    void HandleRunBoardLoaded();
    void HandleRunBoardFailed();
    void HandleSelectedBoardChanged();
    void HandleBoardUpgradeChanged(const std::string& boardId);
    static RandomBoard LoadRandomBoard();
    void AddBoardPower(const Hoverboard& board, PowerConfig& config, PowerEffect* baseEffect);
    PowerEffect* FindEffect(const HoverboardPower& power) const;
    void ConfigurePauseGroups(PowerConfig& config) const;

    std::string _defaultSet = "default";
    Ref<PowerSystem> _powerSystem;
    Ref<PowerConfig> _defaultHoverboardPower;
    Ref<PowerConfig> _alternativeHoverboardPower;  ///< Of the random board.
    Ref<PowerEffect> _defaultHoverboardPowerEffect;
    Ref<PowerEffect> _randomHoverboardPowerEffect;
    std::vector<HoverboardPowerMapping> _powerEffects;
    std::vector<CustomHoverboardPowerMapping> _customPowerEffects;
    std::vector<CustomHoverboardPowerConfigMapping> _customPowerConfigs;
    std::vector<HoverboardPowerUIVisuals> _powerVisuals;
    Ref<MainCharacterSystem> _mainCharacterSystem;

    std::shared_ptr<Hoverboard> _selectedHoverboard;
    std::string _runBoardId;
    std::shared_ptr<HoverboardLoader> _runHoverboardLoader;
    Delegate<> _runHoverboardLoadComplete;
    std::array<RandomBoard, NumberOfRandomBoardPreloads> _randomBoards;
    int _nextRandomBoardIndex = 0;
};

/// Shows one of two versions of the tutorial's board prompt, as the game data chooses.
class HoverboardTutorialHandler : public Component {
    QUARN_OBJECT(HoverboardTutorialHandler, Component)

protected:
    void OnCreate() override;

private:
    Ref<Node> _forcedTutorialElement;
    Ref<Node> _regularTutorialElement;
};

}  // namespace Quarn::Corvane
