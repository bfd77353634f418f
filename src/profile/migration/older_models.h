/*
 * Holds the shapes into which old stored profiles are read before they are converted. Each model
 * class derives from OlderModel and reports an identifier, which two versions of the same model
 * share, so the identifier alone does not tell them apart. The smaller value structs are the
 * entries inside those models. The MigrateModel overloads at the end take one old model each and
 * write into the current class, without changing the old one.
 */
#pragma once

#include "meta/economy/currency.h"
#include "meta/economy/item_identifiers.h"
#include "meta/economy/models/pending_lootboxes.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "profile/model_base.h"

// The models as earlier builds stored them. They are only ever read.

namespace Quarn::Corvane {

// Declarations are enough here, as the functions below only take references to these classes.
class BoardsInventoryModel;
class CharactersInventoryModel;
class UpgradesModel;
class WalletModel;

// Answers FileName with an empty name for all older versions, so that each of them adds just its
// identifier and fields.
class OlderModel : public ModelBase {
    QUARN_RECORD(OlderModel, ModelBase)

    std::string_view FileName() const override { return {}; }
};

class UpgradesModelV1 : public OlderModel {
    QUARN_RECORD(UpgradesModelV1, OlderModel)

    std::string_view Identifier() const override { return "upgrades"; }

    // A plain switch, which the migration turns into an entry of the active modifiers.
    bool DoubleCoinsActive = false;
    OrderedMap<std::string, int> PowerupLevels;
};

class WalletModelV1 : public OlderModel {
    QUARN_RECORD(WalletModelV1, OlderModel)

    std::string_view Identifier() const override { return "wallet"; }

    OrderedMap<CurrencyType, int> Currencies;
    // This is the current type, not a frozen copy: a change to how PendingLootboxes is stored also
    // changes how old wallets are read.
    PendingLootboxes LootboxQueue;
    OrderedMap<CurrencyType, bool> CurrencyAllowedInRun;
    OrderedMap<std::string, int> LootBoxesOpened;
    // May hold the coin doubler under an id per store, which the migration merges into one.
    std::vector<std::string> OwnedOnlyBuyOnceProducts;
};

// Shared by both older versions of the boards model, so a change here affects how either is read.
struct OwnedBoardEntryV1 {
    QUARN_VALUE(OwnedBoardEntryV1)

    std::string ID;
    OrderedMap<std::string, bool> OwnedUpgrades;
};

class BoardsInventoryModelV1 : public OlderModel {
    QUARN_RECORD(BoardsInventoryModelV1, OlderModel)

    std::string_view Identifier() const override { return "boards"; }

    std::string SelectedBoard;
    // A list can hold the same ID twice; the migration keeps the first.
    std::vector<OwnedBoardEntryV1> OwnedBoards;
};

class BoardsInventoryModelV2 : public OlderModel {
    QUARN_RECORD(BoardsInventoryModelV2, OlderModel)

    std::string_view Identifier() const override { return "boards"; }

    std::string SelectedBoard;
    // The key, not the ID in the entry, is what the migrated board is stored under.
    OrderedMap<std::string, OwnedBoardEntryV1> OwnedBoards;
};

struct OwnedCharacterStateV1 {
    QUARN_VALUE(OwnedCharacterStateV1)

    std::string ID;
    std::vector<std::string> OwnedOutfits;
    // Carried over from the second version of the model only; the migration of the first ignores
    // it.
    std::string LastSelectedOutfit;
};

class CharactersInventoryModelV1 : public OlderModel {
    QUARN_RECORD(CharactersInventoryModelV1, OlderModel)

    std::string_view Identifier() const override { return "characters"; }

    CharacterOutfitIdentifier SelectedCharacter;
    std::vector<OwnedCharacterStateV1> OwnedCharacters;
};

class CharactersInventoryModelV2 : public OlderModel {
    QUARN_RECORD(CharactersInventoryModelV2, OlderModel)

    std::string_view Identifier() const override { return "characters"; }

    CharacterOutfitIdentifier SelectedCharacter;
    OrderedMap<std::string, OwnedCharacterStateV1> OwnedCharacters;
};

struct SeasonHuntRewardStateV1 {
    QUARN_VALUE(SeasonHuntRewardStateV1)

    int TierIndex = 0;
    SeasonRewardStatus MainRewardsStatus = {};
};

class SeasonHuntModelV1 : public OlderModel {
    QUARN_RECORD(SeasonHuntModelV1, OlderModel)

    std::string_view Identifier() const override { return "seasonHunt"; }

    int CollectedTokens = 0;
    std::string CurrentTimeSlotId;
    // The order is kept, as the migration appends one new state for each entry.
    std::vector<SeasonHuntRewardStateV1> Rewards;
    bool ShownNewSeasonPopup = false;
    int LastUnlockedTierSeen = 0;
    bool HasClaimedFirstSeasonHuntReward = false;
};

// Each fills a model that is in its default state. What was owned is owned for good.
void MigrateModel(const UpgradesModelV1& old, UpgradesModel& model);
void MigrateModel(const WalletModelV1& old, WalletModel& model);
// The default state matters because boards are added with emplace: one already in `model` under
// the same key would win over the stored one.
void MigrateModel(const BoardsInventoryModelV1& old, BoardsInventoryModel& model);
void MigrateModel(const BoardsInventoryModelV2& old, BoardsInventoryModel& model);
void MigrateModel(const CharactersInventoryModelV1& old, CharactersInventoryModel& model);
void MigrateModel(const CharactersInventoryModelV2& old, CharactersInventoryModel& model);
// Rewards are appended, so any already in `model` would stay in front of the migrated ones.
void MigrateModel(const SeasonHuntModelV1& old, SeasonHuntModel& model);

}  // namespace Quarn::Corvane
