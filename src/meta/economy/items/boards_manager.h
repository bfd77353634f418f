#pragma once

#include "app/app_managers.h"
#include "engine/core/event.h"
#include "foundation/diagnostics/logging.h"
#include "meta/economy/items/available_item.h"
#include "runner/session/boards/hoverboard.h"

namespace Quarn::Corvane {

enum class UINotificationType : int32_t;
struct OwnedBoardEntry;

class AvailableBoard : public AvailableItem {
public:
    /// The board's entry in the inventory; null when it is not owned.
    std::shared_ptr<OwnedBoardEntry> State() const;

    std::shared_ptr<SkinnableItemData> ItemData() const override { return Data; }
    bool IsOwned() const override { return State() != nullptr; }
    bool IsSkinOwned(std::string_view skinId) const override;

    bool IsUpgradeOwned(std::string_view upgradeId) const;
    bool IsUpgradeOn(std::string_view upgradeId) const;
    /// Whether the board has such a skin at all, "default" included.
    bool HasUpgrade(std::string_view upgradeId) const;
    std::vector<std::string> GetActiveUpgrades() const;
    /// The empty id means "default". Null for an unknown one.
    std::shared_ptr<BoardVariationData> GetVariationData(std::string_view variationId) const;
    /// The board's own power, then those of the upgrades that are switched on.
    std::vector<HoverboardPower> GetSelectedPowers() const;

    std::shared_ptr<BoardData> Data;
};

/// Lists the hoverboards that the player owns or can get, grants them, and selects the one to run with.
class BoardsManager : public Tracked {
public:
    using BoardPtr = std::shared_ptr<AvailableBoard>;

    static constexpr const char* BoardsProductGroupId = "boards";

    void Initialize();

    /// Highest priority first. Copy it before granting or refreshing in a loop over it.
    const std::vector<BoardPtr>& GetAvailableBoards() const { return _availableBoards; }
    /// Null when it is not listed.
    BoardPtr GetBoard(std::string_view id) const;

    /// Repairs the inventory against the game data and builds the list. Raises nothing.
    void InitializeAvailableBoards();
    void ForceRebuildAvailableBoards() { InitializeAvailableBoards(); }
    void SetRefreshNeeded() { _isRefreshNeeded = true; }
    /// Does nothing before the first profile is loaded.
    void TryRefreshBoards();
    /// For when what can be had may have changed.
    void ForceRefreshAvailableBoards();

    const std::string& SelectedBoard() const;
    BoardPtr GetSelectedBoard() const { return GetBoard(SelectedBoard()); }
    std::shared_ptr<OwnedBoardEntry> SelectedBoardState() const;
    bool IsSelectedBoard(std::string_view boardId) const { return boardId == SelectedBoard(); }
    void SelectBoard(std::string boardId);
    /// Goes back to the last permanent selection when the selected board has run out.
    void RepairSelection();

    void SetUpgradeState(const BoardUpgradeIdentifier& identifier, bool isEquiped);
    /// Also selects the board.
    void TurnOnUpgrade(const BoardUpgradeIdentifier& identifier);
    void TurnOffUpgrade(BoardUpgradeIdentifier identifier);

    std::shared_ptr<BoardVariationData> GetBoardVariationData(const BoardUpgradeIdentifier& identifier) const;
    /// The empty identifier when none of them is listed.
    BoardUpgradeIdentifier GetFirstAvailableBoardIdentifier(const std::vector<std::string>& ids) const;
    BoardPtr GetRandomOwnedBoard() const;

    bool IsAvailable(std::string_view boardId, std::string_view upgrade = {}) const;
    /// Takes "board" or "board.upgrade".
    bool IsOwned(std::string_view id) const;
    bool IsOwned(std::string_view board, std::string_view upgrade) const;
    bool IsSeasonHuntRewardBoard(std::string_view id) const;
    bool IsSeasonHuntRewardBoard(std::string_view boardId, std::string_view upgradeId) const;

    /// Grants for good, and selects it outside a run.
    void AddBoardOrUpgrade(const BoardUpgradeIdentifier& identifier, RewardOrigin origin);
    void RemoveBoardUpgradeNotification(const BoardUpgradeIdentifier& identifier, UINotificationType type);
    void RefreshAchievements();

    /// The board is null when it is not listed.
    Event<BoardPtr> OnSelectedBoardChanged;
    Event<BoardPtr> OnBoardUpgradeStateChanged;
    Event<BoardUpgradeIdentifier, RewardOrigin> OnBoardAdded;
    Event<BoardUpgradeIdentifier, RewardOrigin> OnBoardUpgradeAdded;
    Event<> OnAvailableBoardsRefreshed;

private:
    void OnProfileLoaded();
    void BuildList();
    /// Absent for a board that cannot be had now.
    std::optional<ItemAvailability> FindAvailability(const BoardData& data) const;
    bool Grant(const AvailableBoard& board, const BoardUpgradeIdentifier& identifier, RewardOrigin origin);

    Log _log{LogChannels::Engine("BoardsManager", LogLevel::Error | LogLevel::Warning | LogLevel::Info)};
    std::vector<BoardPtr> _availableBoards;
    bool _hasList = false;
    bool _isRefreshNeeded = false;
};

}  // namespace Quarn::Corvane
