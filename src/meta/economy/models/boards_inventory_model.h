#pragma once

#include <optional>

#include "engine/core/ordered_map.h"
#include "meta/economy/item_identifiers.h"
#include "profile/expirable_value.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

/// One owned board. Changing it does not mark the inventory.
struct OwnedBoardEntry : Record {
    QUARN_RECORD(OwnedBoardEntry, Record)

    /// Logs an error when it is owned already.
    void AddUpgrade(std::string_view upgradeId, bool automaticallyTurnOn);
    bool HasUpgrade(std::string_view upgradeId) const { return OwnedUpgrades.contains(upgradeId); }
    bool IsUpgradeOn(std::string_view upgradeId) const;
    /// Logs an error when it is not owned.
    void SetUpgradeState(std::string_view upgradeId, bool isOn);
    std::vector<std::string> GetActiveUpgrades() const;
    /// Gains the other's upgrades. One that is on, or owned for good, on either side stays so.
    void Merge(const OwnedBoardEntry& other);

    std::string ID;
    OrderedMap<std::string, ExpirableValue<bool>> OwnedUpgrades;  ///< True while switched on.
};

/// The hoverboards and upgrades that the player owns, and which board is selected.
class BoardsInventoryModel : public ModelBase {
    QUARN_RECORD(BoardsInventoryModel, ModelBase)

    std::string_view Identifier() const override { return "boards"; }
    std::string_view FileName() const override { return "boards_inventory.json"; }

    /// Null when it is not owned.
    std::shared_ptr<OwnedBoardEntry> GetOwnedBoard(std::string_view boardId) const;
    /// True also for a board that is not owned at all.
    bool IsTemporaryOwnership(std::string_view board) const;
    bool HasBoardUpgrade(const BoardUpgradeIdentifier& identifier) const;
    bool OwnsSelectedBoard() const { return HasBoardUpgrade(BoardUpgradeIdentifier::FromID(SelectedBoard)); }
    std::vector<std::string> GetBoardActiveUpgrades(std::string_view id) const;
    std::vector<std::string> GetSelectedBoardActiveUpgrades() const { return GetBoardActiveUpgrades(SelectedBoard); }
    /// These two count only what is owned for good.
    int NumberOfOwnedBoards() const;
    int NumberOfOwnedBoardUpgrades() const;

    /// Remembers the last permanent selection when moving to a borrowed one.
    void SetSelectedBoard(std::string board);
    /// For good, with a named upgrade switched on. Grant through `BoardsManager`.
    std::shared_ptr<OwnedBoardEntry> AddBoard(const BoardUpgradeIdentifier& identifier);
    /// Adds those of these "board" or "board.upgrade" ids that are missing.
    void AddStartingBoards(const std::vector<std::string>& ids);
    void SetUpgradeState(const BoardUpgradeIdentifier& identifier, bool value);
    /// Spends one run of the selected board and its active upgrades, where those are borrowed for runs.
    void ConsumeBoardUsage();
    /// Drops what has run out, and leaves the selection to the caller.
    void CheckExpired(int64_t clientUnixTime);

    std::string SelectedBoard;
    /// Absent until a board is first borrowed; empty once the selection has gone back.
    std::optional<std::string> LastPermanentSelectedBoard;
    OrderedMap<std::string, ExpirableValue<std::shared_ptr<OwnedBoardEntry>>> OwnedBoards;
};

}  // namespace Quarn::Corvane
