/*
 * Keeps what the player owns or has borrowed: characters with their outfits, boards with their
 * upgrades. Both levels wrap their values in an expiry, so a character may be on loan as a whole
 * or just one of its outfits. Runs are spent by the `Consume` methods, which remove nothing;
 * `CheckExpired` later drops what has run out. Selecting something borrowed remembers the
 * permanent selection before it. The models report their changes with `NotifyChanges`, which the
 * records inside them do not do, so code that changes a record directly has to see to that itself.
 */
#include <algorithm>

#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

/// Returns whether anything was removed. An entry that a damaged file left without its record goes too.
template <class T>
bool RemoveExpired(OrderedMap<std::string, ExpirableValue<T>>& entries, int64_t clientUnixTime) {
    const size_t count = entries.size();
    for (auto entry = entries.begin(); entry != entries.end();) {
        bool isGone = entry->second.IsExpired(clientUnixTime);
        // For upgrades the value is the on/off switch, and false is a normal state. Without this
        // exception each upgrade that is switched off would be deleted.
        if constexpr (!std::is_same_v<T, bool>) isGone = isGone || !entry->second.Value;
        entry = isGone ? entries.erase(entry) : std::next(entry);
    }
    return entries.size() != count;
}

template <class T>
int CountPermanent(const OrderedMap<std::string, ExpirableValue<T>>& entries) {
    return std::ranges::count_if(entries, [](const auto& entry) { return entry.second.IsPermanent(); });
}

}  // namespace

CharactersInventoryModel& ProfileModel::Characters() const { return Get<CharactersInventoryModel>(); }
BoardsInventoryModel& ProfileModel::Boards() const { return Get<BoardsInventoryModel>(); }

// These names are the keys in the saved file. A member may be renamed freely, but a changed key
// would no longer find the data in existing saves.
QUARN_DESCRIBE(OwnedCharacterState) {
    QUARN_FIELD(ID, SerializedAs("id"));
    QUARN_FIELD(OwnedOutfits, SerializedAs("ownedOutfits"));
    QUARN_FIELD(LastSelectedOutfit, SerializedAs("lastOutfit"));
}

void OwnedCharacterState::AddOutfit(std::string outfitId, ExpirationType expirationType, int64_t expirationValue) {
    OwnedOutfits.push_back(ExpirableFactory::From(std::move(outfitId), expirationType, expirationValue));
}

// An empty id finds nothing, even if the list holds an entry with an empty value.
const ExpirableValue<std::string>* OwnedCharacterState::FindOutfit(std::string_view outfitId) const {
    const auto found = std::ranges::find(OwnedOutfits, outfitId, &ExpirableValue<std::string>::Value);
    return outfitId.empty() || found == OwnedOutfits.end() ? nullptr : &*found;
}

// Removes every entry with this id, as `AddOutfit` may have added it twice, and clears out entries
// with an empty id along the way.
void OwnedCharacterState::RemoveOutfit(std::string_view outfitId) {
    std::erase_if(OwnedOutfits, [&](const auto& outfit) { return outfit.Value.empty() || outfit.Value == outfitId; });
}

bool OwnedCharacterState::KeepOutfit(const std::string& outfitId) {
    const auto found = std::ranges::find(OwnedOutfits, outfitId, &ExpirableValue<std::string>::Value);
    if (found == OwnedOutfits.end()) {
        AddOutfit(outfitId);
        return true;
    }
    // Has to be read before `MakePermanent`, after which the loan can no longer be told.
    const bool wasBorrowed = !found->IsPermanent();
    found->MakePermanent();
    return wasBorrowed;
}

// A permanent outfit of the other side is added or ends our loan of it. A borrowed one is added
// only when we lack the outfit; if both sides have it on loan, our expiry stays and theirs is
// dropped.
void OwnedCharacterState::Merge(const OwnedCharacterState& other) {
    for (const ExpirableValue<std::string>& outfit : other.OwnedOutfits) {
        if (outfit.Value.empty()) continue;
        if (outfit.IsPermanent()) {
            KeepOutfit(outfit.Value);
        } else if (!HasOutfit(outfit.Value)) {
            OwnedOutfits.push_back(outfit);
        }
    }
}

QUARN_DESCRIBE(CharactersInventoryModel) {
    QUARN_FIELD(SelectedCharacter, SerializedAs("selected"));
    QUARN_FIELD(LastPermanentSelectedCharacter, SerializedAs("lastPermanentSelectedCharacter"));
    QUARN_FIELD(OwnedCharacters, SerializedAs("owned"));
}

std::shared_ptr<OwnedCharacterState> CharactersInventoryModel::GetCharacter(std::string_view characterId) const {
    const auto* entry = OwnedCharacters.TryGet(characterId);
    return entry && !characterId.empty() ? entry->Value : nullptr;
}

std::shared_ptr<OwnedCharacterState> CharactersInventoryModel::GetFirstAvailable() const {
    return OwnedCharacters.empty() ? nullptr : OwnedCharacters.begin()->second.Value;
}

// Owning the character is enough for its default outfit; the list of outfits is not consulted for
// that.
bool CharactersInventoryModel::HasOutfit(const CharacterOutfitIdentifier& identifier) const {
    const auto character = GetCharacter(identifier.Character);
    return character && (identifier.IsDefault() || character->HasOutfit(identifier.Outfit));
}

// A loan of either the character or the outfit makes the pair temporary. An outfit that is not
// owned, on a character owned for good, gives false, so false alone does not prove ownership.
bool CharactersInventoryModel::IsTemporaryOwnership(const CharacterOutfitIdentifier& identifier) const {
    const auto character = GetCharacter(identifier.Character);
    if (!character || !OwnedCharacters.at(identifier.Character).IsPermanent()) return true;
    const ExpirableValue<std::string>* outfit = character->FindOutfit(identifier.Outfit);
    return outfit && !outfit->IsPermanent();
}

bool CharactersInventoryModel::IsSelectedOutfitBorrowed() const {
    // The first test is needed because `IsTemporaryOwnership` is also true for a character that is
    // not owned.
    return GetCharacter(SelectedCharacter.Character) && IsTemporaryOwnership(SelectedCharacter);
}

int CharactersInventoryModel::NumberOfOwnedCharacter() const { return CountPermanent(OwnedCharacters); }

int CharactersInventoryModel::NumberOfOwnedOutfits() const {
    int count = 0;
    for (const auto& [id, entry] : OwnedCharacters) {
        if (!entry.IsPermanent() || !entry.Value) continue;
        // The one taken off is the outfit that the character came with: a permanent character with
        // three permanent outfits adds 2.
        count += std::ranges::count_if(entry.Value->OwnedOutfits, &ExpirableValue<std::string>::IsPermanent) - 1;
    }
    return count;
}

void CharactersInventoryModel::SelectCharacterOutfit(const CharacterOutfitIdentifier& identifier) {
    // Runs before the selection is overwritten. Going from an owned outfit to a borrowed one
    // stores the owned one; going on to a second loan keeps it, as the current selection is then
    // temporary itself. `OwnsSelectedOutfit` rules out an outfit that is not owned, for which
    // `IsTemporaryOwnership` may give false.
    if (IsTemporaryOwnership(identifier) && !IsTemporaryOwnership(SelectedCharacter) && OwnsSelectedOutfit()) {
        LastPermanentSelectedCharacter = SelectedCharacter;
    }
    SelectedCharacter = identifier;
    NotifyChanges();
}

std::shared_ptr<OwnedCharacterState> CharactersInventoryModel::AddCharacter(const CharacterOutfitIdentifier& identifier,
                                                                            ExpirationType expirationType,
                                                                            int64_t expirationValue) {
    std::shared_ptr<OwnedCharacterState> state = GetCharacter(identifier.Character);
    if (!state) {
        state = std::make_shared<OwnedCharacterState>();
        state->ID = identifier.Character;
        // The first outfit gets no expiry of its own. For a character lent for 3 runs, the
        // character's entry counts the runs, and the outfit goes when that entry is dropped.
        state->AddOutfit(identifier.Outfit);
        OwnedCharacters[identifier.Character] = ExpirableFactory::From(state, expirationType, expirationValue);
    } else if (!state->HasOutfit(identifier.Outfit)) {
        state->AddOutfit(identifier.Outfit, expirationType, expirationValue);
    }
    NotifyChanges();
    return state;
}

// Where both the character and the worn outfit are borrowed for runs, each spends one. An entry
// that reaches its end stays until `CheckExpired`, so the selection remains valid here.
void CharactersInventoryModel::ConsumeCharacterUsage() {
    const auto character = GetCharacter(SelectedCharacter.Character);
    if (!character) return;
    bool hasChanged = OwnedCharacters.at(SelectedCharacter.Character).SpendRun();
    for (ExpirableValue<std::string>& outfit : character->OwnedOutfits) {
        if (outfit.Value == SelectedCharacter.Outfit) hasChanged |= outfit.SpendRun();
    }
    if (hasChanged) NotifyChanges();
}

void CharactersInventoryModel::CheckExpired(int64_t clientUnixTime) {
    // Must come before the loop below: it also drops entries without a record, and the loop uses
    // `entry.Value` without a test.
    bool hasChanged = RemoveExpired(OwnedCharacters, clientUnixTime);
    const auto isExpired = [&](const ExpirableValue<std::string>& outfit) { return outfit.IsExpired(clientUnixTime); };
    // `|=` evaluates its right side even when something has changed already; with `||` the
    // remaining characters would be skipped.
    for (auto& [id, entry] : OwnedCharacters) hasChanged |= std::erase_if(entry.Value->OwnedOutfits, isExpired) > 0;
    if (hasChanged) NotifyChanges();
}

QUARN_DESCRIBE(OwnedBoardEntry) {
    QUARN_FIELD(ID, SerializedAs("id"));
    QUARN_FIELD(OwnedUpgrades, SerializedAs("ownedUpgrades"));
}

void OwnedBoardEntry::AddUpgrade(std::string_view upgradeId, bool automaticallyTurnOn) {
    // `emplace` leaves an existing upgrade untouched, so a second grant neither switches it on nor
    // ends its loan.
    if (OwnedUpgrades.emplace(upgradeId, ExpirableFactory::Permanent(automaticallyTurnOn)).second) return;
    EngineLog::Error("", "Trying to add upgrade with id '{}', but it's already owned. Board: {}", upgradeId, ID);
}

bool OwnedBoardEntry::IsUpgradeOn(std::string_view upgradeId) const {
    const ExpirableValue<bool>* upgrade = OwnedUpgrades.TryGet(upgradeId);
    return upgrade && upgrade->Value;
}

void OwnedBoardEntry::SetUpgradeState(std::string_view upgradeId, bool isOn) {
    if (ExpirableValue<bool>* upgrade = OwnedUpgrades.TryGet(upgradeId)) {
        upgrade->Value = isOn;
    } else {
        EngineLog::Error("", "{}: Trying to set state for upgrade {} that we don't own! This shouldn't be happening! ",
                         ID, upgradeId);
    }
}

std::vector<std::string> OwnedBoardEntry::GetActiveUpgrades() const {
    std::vector<std::string> active;
    for (const auto& [id, upgrade] : OwnedUpgrades) {
        if (upgrade.Value) active.push_back(id);
    }
    return active;
}

// Where both sides have the upgrade, theirs replaces ours only if it is switched on, and then
// brings its expiry along.
void OwnedBoardEntry::Merge(const OwnedBoardEntry& other) {
    for (const auto& [id, theirs] : other.OwnedUpgrades) {
        ExpirableValue<bool>& ours = OwnedUpgrades.emplace(id, theirs).first->second;
        // Worked out before `ours` may be overwritten. If ours is permanent but off, and theirs is
        // borrowed but on, the result is on and permanent; without this flag our permanent upgrade
        // would turn into a loan.
        const bool isPermanent = ours.IsPermanent() || theirs.IsPermanent();
        if (theirs.Value) ours = theirs;
        if (isPermanent) ours.MakePermanent();
    }
}

QUARN_DESCRIBE(BoardsInventoryModel) {
    QUARN_FIELD(SelectedBoard, SerializedAs("selected"));
    QUARN_FIELD(LastPermanentSelectedBoard, SerializedAs("lastPermanentSelectedBoard"));
    QUARN_FIELD(OwnedBoards, SerializedAs("owned"));
}

std::shared_ptr<OwnedBoardEntry> BoardsInventoryModel::GetOwnedBoard(std::string_view boardId) const {
    const auto* entry = OwnedBoards.TryGet(boardId);
    return entry && !boardId.empty() ? entry->Value : nullptr;
}

bool BoardsInventoryModel::IsTemporaryOwnership(std::string_view board) const {
    // The first test also keeps `at` from being asked for a board that has no entry.
    return !GetOwnedBoard(board) || !OwnedBoards.at(board).IsPermanent();
}

bool BoardsInventoryModel::HasBoardUpgrade(const BoardUpgradeIdentifier& identifier) const {
    const auto board = GetOwnedBoard(identifier.Board);
    return board && (identifier.IsDefault() || board->HasUpgrade(identifier.Upgrade));
}

std::vector<std::string> BoardsInventoryModel::GetBoardActiveUpgrades(std::string_view id) const {
    const auto board = GetOwnedBoard(id);
    return board ? board->GetActiveUpgrades() : std::vector<std::string>();
}

int BoardsInventoryModel::NumberOfOwnedBoards() const { return CountPermanent(OwnedBoards); }

// Nothing is taken off here as it is for outfits, because `AddBoard` stores no upgrade for a plain
// board. Upgrades of a borrowed board do not count, even when they are permanent themselves.
int BoardsInventoryModel::NumberOfOwnedBoardUpgrades() const {
    int count = 0;
    for (const auto& [id, entry] : OwnedBoards) {
        if (entry.IsPermanent() && entry.Value) count += CountPermanent(entry.Value->OwnedUpgrades);
    }
    return count;
}

void BoardsInventoryModel::SetSelectedBoard(std::string board) {
    // Compares with the old selection, so it must run before the assignment, and before `board` is
    // moved from. No separate test of ownership is needed: a board that is not owned counts as
    // temporary and is not remembered.
    if (IsTemporaryOwnership(board) && !IsTemporaryOwnership(SelectedBoard)) LastPermanentSelectedBoard = SelectedBoard;
    SelectedBoard = std::move(board);
    NotifyChanges();
}

// Granting just an upgrade makes its board permanent too, which ends a loan of that board. The
// upgrades gained before are kept.
std::shared_ptr<OwnedBoardEntry> BoardsInventoryModel::AddBoard(const BoardUpgradeIdentifier& identifier) {
    auto& entry = OwnedBoards[identifier.Board];
    entry.MakePermanent();
    // True for a new entry, which `operator[]` has just created, and for one that lost its record.
    if (!entry.Value) {
        entry.Value = std::make_shared<OwnedBoardEntry>();
        entry.Value->ID = identifier.Board;
    }
    if (!identifier.IsDefault()) entry.Value->AddUpgrade(identifier.Upgrade, true);
    NotifyChanges();
    return entry.Value;
}

void BoardsInventoryModel::AddStartingBoards(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        const auto identifier = BoardUpgradeIdentifier::FromID(id);
        // Without this test, an upgrade that is present already would make `AddUpgrade` log an
        // error.
        if (!HasBoardUpgrade(identifier)) AddBoard(identifier);
    }
}

// A board that is not owned is passed over silently, while a missing upgrade on an owned board is
// logged by the record.
void BoardsInventoryModel::SetUpgradeState(const BoardUpgradeIdentifier& identifier, bool value) {
    const auto board = GetOwnedBoard(identifier.Board);
    if (!board) return;
    board->SetUpgradeState(identifier.Upgrade, value);
    NotifyChanges();
}

void BoardsInventoryModel::ConsumeBoardUsage() {
    const auto board = GetOwnedBoard(SelectedBoard);
    if (!board) return;
    bool hasChanged = OwnedBoards.at(SelectedBoard).SpendRun();
    for (auto& [id, upgrade] : board->OwnedUpgrades) {
        // An upgrade that is switched off was not used in the run and keeps its remaining runs.
        if (upgrade.Value) hasChanged |= upgrade.SpendRun();
    }
    if (hasChanged) NotifyChanges();
}

void BoardsInventoryModel::CheckExpired(int64_t clientUnixTime) {
    // Goes first for the same reason as with the characters: the loop relies on each remaining
    // board having its record.
    bool hasChanged = RemoveExpired(OwnedBoards, clientUnixTime);
    for (auto& [id, entry] : OwnedBoards) hasChanged |= RemoveExpired(entry.Value->OwnedUpgrades, clientUnixTime);
    if (hasChanged) NotifyChanges();
}

}  // namespace Quarn::Corvane
