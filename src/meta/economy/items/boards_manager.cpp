/*
 * Keeps the list of boards the player owns or could get, and carries out selecting, upgrading and
 * granting them. Ownership and selection live in the profile's inventory; the list is derived from
 * it, the game data, the shop and current events, and is rebuilt when these report a change.
 * Grants write to the inventory first and then raise events, so listeners see the new state. A
 * profile has to be loaded before the list exists, and refreshes asked for earlier wait for it.
 */
#include "meta/economy/items/boards_manager.h"

#include "analytics/crashlytics.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "foundation/math/random.h"
#include "meta/economy/items/item_listing.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/progression_link.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

using Identifier = BoardUpgradeIdentifier;

BoardsInventoryModel& Inventory() { return CurrentProfile().Boards(); }
std::shared_ptr<BoardDataCollection> Definitions() { return GameDataManager::Instance().Boards(); }
// Starting ids may carry an upgrade, and only the board part is kept: "surf.flame" gives "surf".
// An empty list of starting boards makes `at` throw.
std::string FirstStartingBoard() {
    return Identifier::FromID(Definitions()->DefaultBoards->StartingBoardIDs.at(0)).Board;
}
std::string BadgePath(const std::string& boardId) { return "me.boards." + boardId; }

}  // namespace

BoardsManager& AppManagers::Boards() { return AppManager<BoardsManager>(); }

void BoardsManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &BoardsManager::OnProfileLoaded);
    // A merge can change what is owned just as a load does, so both take the same path.
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &BoardsManager::OnProfileLoaded);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &BoardsManager::ForceRefreshAvailableBoards);
    ProgressionLink::Current().OnAchievementsUpdated.AddListener(this, &BoardsManager::RefreshAchievements);
    ProgressionLink::Current().OnSeasonHuntRefreshed.AddListener(this, &BoardsManager::ForceRefreshAvailableBoards);
}

void BoardsManager::OnProfileLoaded() {
    // Closing the game in the middle of a run must not stretch a loan.
    if (Inventory().LastPermanentSelectedBoard) {
        Inventory().ConsumeBoardUsage();
        Inventory().CheckExpired(AppCore::Time().ClientUnixTime());
    }
    // Comes after the expiry check, so that the list and the selection are worked out from what is
    // still owned.
    InitializeAvailableBoards();
}

BoardsManager::BoardPtr BoardsManager::GetBoard(std::string_view id) const {
    return ItemListing::Find(_availableBoards, id);
}

// The first source that knows the board wins: a board both in the shop and among the season
// rewards is listed as a shop item. With nullopt from all of them, BuildList keeps the board only
// if it is owned.
std::optional<ItemAvailability> BoardsManager::FindAvailability(const BoardData& data) const {
    if (const auto sold = ItemListing::FindShopAvailability(data, BoardsProductGroupId)) return sold;
    if (IsSeasonHuntRewardBoard(data.ID)) return ItemAvailability::SeasonHuntReward;
    return ProgressionLink::Current().FindEventAvailability(data);
}

void BoardsManager::InitializeAvailableBoards() {
    BoardsInventoryModel& inventory = Inventory();
    // Granted before the selection is checked, since the fallback selection is one of these
    // boards.
    inventory.AddStartingBoards(Definitions()->DefaultBoards->StartingBoardIDs);
    // Boards that are gone from the game data leave the inventory first, so a selected one among
    // them is caught by the check below.
    for (const std::string& id : inventory.OwnedBoards.Keys()) {
        if (!Definitions()->BoardExists(id)) inventory.OwnedBoards.erase(id);
    }
    // Written directly and without an event; OnSelectedBoardChanged is raised only by SelectBoard.
    if (!inventory.GetOwnedBoard(inventory.SelectedBoard)) inventory.SelectedBoard = FirstStartingBoard();
    BuildList();
}

void BoardsManager::BuildList() {
    std::vector<BoardPtr> boards;
    for (const auto& [id, data] : Definitions()->Boards) {
        const std::optional<ItemAvailability> availability = FindAvailability(*data);
        if (!availability && !Inventory().GetOwnedBoard(id)) continue;
        // Reuses the existing record, so screens that hold the pointer see the new data and
        // availability. The lookup still searches the old list, which is replaced only after the
        // loop.
        BoardPtr board = GetBoard(id);
        if (!board) board = std::make_shared<AvailableBoard>();
        board->Data = data;
        board->SetAvailability(availability.value_or(ItemAvailability::None));
        boards.push_back(std::move(board));
    }
    ItemListing::SortByPriority(boards);
    _availableBoards = std::move(boards);
    _hasList = true;
}

void BoardsManager::TryRefreshBoards() {
    // Without a list the flag is not touched, so the request stays pending. Otherwise it is
    // cleared before the rebuild, so a request made by a listener during the event is kept for the
    // next call.
    if (!_hasList || !std::exchange(_isRefreshNeeded, false)) return;
    BuildList();
    OnAvailableBoardsRefreshed.Raise();
}

void BoardsManager::ForceRefreshAvailableBoards() {
    SetRefreshNeeded();
    TryRefreshBoards();
}

const std::string& BoardsManager::SelectedBoard() const { return Inventory().SelectedBoard; }

std::shared_ptr<OwnedBoardEntry> BoardsManager::SelectedBoardState() const {
    return Inventory().GetOwnedBoard(SelectedBoard());
}

void BoardsManager::SelectBoard(std::string boardId) {
    // Selecting the current board again does nothing, so listeners hear only of real changes.
    if (IsSelectedBoard(boardId)) return;
    Inventory().SetSelectedBoard(std::move(boardId));
    OnSelectedBoardChanged.RaiseGuarded(GetSelectedBoard());
}

void BoardsManager::RepairSelection() {
    if (Inventory().OwnsSelectedBoard()) return;
    const std::string previous = std::exchange(Inventory().LastPermanentSelectedBoard, "").value_or("");
    // Rebuilt before selecting, so that listeners to the selection event get records that match
    // the inventory. If board A was selected before a loan of B, A comes back when still owned,
    // otherwise the first starting board.
    BuildList();
    SelectBoard(Inventory().GetOwnedBoard(previous) ? previous : FirstStartingBoard());
}

void BoardsManager::SetUpgradeState(const BoardUpgradeIdentifier& identifier, bool isEquiped) {
    Inventory().SetUpgradeState(identifier, isEquiped);
}

void BoardsManager::TurnOnUpgrade(const BoardUpgradeIdentifier& identifier) {
    // The upgrade is switched on before the board is selected, so listeners to the selection
    // change already see it on. If the board was selected already, only the upgrade event follows.
    SetUpgradeState(identifier, true);
    SelectBoard(identifier.Board);
    OnBoardUpgradeStateChanged.RaiseGuarded(GetBoard(identifier.Board));
}

// Taken by value because a missing upgrade is filled in below. The selected board stays as it is.
void BoardsManager::TurnOffUpgrade(BoardUpgradeIdentifier identifier) {
    if (identifier.Upgrade.empty()) {
        FirebaseCrashlyticsWrapper::Log("[TurnOffUpgrade] " + identifier.Board +
                                        " without providing an upgradeID. Default Updrade applied.");
        identifier.Upgrade = "default";
    }
    SetUpgradeState(identifier, false);
    OnBoardUpgradeStateChanged.RaiseGuarded(GetBoard(identifier.Board));
}

std::shared_ptr<BoardVariationData> BoardsManager::GetBoardVariationData(
    const BoardUpgradeIdentifier& identifier) const {
    // Looks in the list, not in the game data, so a board that is neither owned nor on offer gives
    // null.
    const BoardPtr board = GetBoard(identifier.Board);
    return board ? board->GetVariationData(identifier.Upgrade) : nullptr;
}

// The order of the ids is the order of preference. If none is listed, the error is logged and both
// parts of the result are empty.
BoardUpgradeIdentifier BoardsManager::GetFirstAvailableBoardIdentifier(const std::vector<std::string>& ids) const {
    for (const std::string& id : ids) {
        if (GetBoard(id)) return Identifier::FromID(id);
    }
    _log.Error("GetFirstAvailableBoardIdentifier: No boards available!");
    return {};
}

BoardsManager::BoardPtr BoardsManager::GetRandomOwnedBoard() const {
    const std::vector<std::string> ids = Inventory().OwnedBoards.Keys();
    // The choice is made among the owned ids and then looked up in the list, so the result is null
    // too if the list lacks that board.
    return ids.empty() ? nullptr : GetBoard(QuarnRandomContainer::Instance().Random.RandomElement(ids));
}

// Available means listed, not owned. An empty upgrade asks about the board alone.
bool BoardsManager::IsAvailable(std::string_view boardId, std::string_view upgrade) const {
    const BoardPtr board = GetBoard(boardId);
    return board && (upgrade.empty() || board->HasUpgrade(upgrade));
}

bool BoardsManager::IsOwned(std::string_view id) const { return Inventory().HasBoardUpgrade(Identifier::FromID(id)); }

bool BoardsManager::IsOwned(std::string_view board, std::string_view upgrade) const {
    return Inventory().HasBoardUpgrade(Identifier::FromIDs(board, upgrade));
}

bool BoardsManager::IsSeasonHuntRewardBoard(std::string_view id) const {
    return ProgressionLink::Current().IsSeasonReward(Identifier::FromID(id));
}

bool BoardsManager::IsSeasonHuntRewardBoard(std::string_view boardId, std::string_view upgradeId) const {
    return ProgressionLink::Current().IsSeasonReward(Identifier::FromIDs(boardId, upgradeId));
}

void BoardsManager::AddBoardOrUpgrade(const BoardUpgradeIdentifier& identifier, RewardOrigin origin) {
    BoardPtr board = GetBoard(identifier.Board);
    // A reward can be a board that was neither owned nor on offer, and so has no record yet. It is
    // inserted before the grant because the events raised from there on look boards up in the
    // list. An id unknown to the game data ends here with nothing granted.
    if (!board) {
        board = std::make_shared<AvailableBoard>();
        board->Data = Definitions()->GetBoard(identifier.Board);
        if (!board->Data) {
            return _log.WarningFormat(
                "Trying to add invalid board {}! Maybe available boards have not being initialized yet.",
                identifier.ToString());
        }
        ItemListing::InsertByPriority(_availableBoards, board);
    }
    if (!Grant(*board, identifier, origin)) return;

    // Has to follow the grant, since it counts the boards in the inventory.
    RefreshAchievements();
    ItemListing::RemoveBadges(*board, identifier.Upgrade, BadgePath(identifier.Board));
    if (!ItemListing::MayAutoSelect(origin)) return;
    // TurnOnUpgrade selects the board as well, so each branch makes one selection.
    if (board->Data->GetUpgrade(identifier.Upgrade)) {
        TurnOnUpgrade(identifier);
    } else {
        SelectBoard(identifier.Board);
    }
}

// Returns whether the player gained anything.
bool BoardsManager::Grant(const AvailableBoard& board, const BoardUpgradeIdentifier& identifier, RewardOrigin origin) {
    BoardsInventoryModel& inventory = Inventory();
    // Read before anything is added, because adding the board may change the answer, and the
    // choice of event below still needs the old one.
    const bool gainsBoard = inventory.IsTemporaryOwnership(identifier.Board);
    if (inventory.HasBoardUpgrade(identifier)) {
        if (!gainsBoard) return false;
        // The upgrade is there already, so only the board is added, without naming an upgrade.
        inventory.AddBoard(Identifier(identifier.Board));
    } else if (!gainsBoard && !board.Data->GetUpgrade(identifier.Upgrade)) {
        const CorvaneException error("No upgrade found for " + identifier.ToString());
        FirebaseCrashlyticsWrapper::LogException(error);
        _log.Exception(error);
        return false;
    } else {
        inventory.AddBoard(identifier);
    }
    (gainsBoard ? OnBoardAdded : OnBoardUpgradeAdded).RaiseGuarded(identifier, origin);
    return true;
}

void BoardsManager::RemoveBoardUpgradeNotification(const BoardUpgradeIdentifier& identifier, UINotificationType type) {
    // Must give the same path as RemoveBadges, where a board without an upgrade ends in
    // ".default".
    const std::string skin = identifier.Upgrade.empty() ? "default" : identifier.Upgrade;
    ProgressionLink::Current().RemoveBadge(BadgePath(identifier.Board) + "." + skin, type);
}

void BoardsManager::RefreshAchievements() {
    // Counts boards, not upgrades: two boards with three upgrades between them report 2.
    ProgressionLink::Current().SetOwnedBoardsProgress(static_cast<int>(Inventory().OwnedBoards.size()));
}

}  // namespace Quarn::Corvane
