/*
 * Describes how the fields of older models are named in stored data, and converts each such model
 * into its current class. The ModelMigrators constructor ties every old class to its MigrateModel
 * overload, which receives a newly made current model to fill. Values that had no expiry are
 * wrapped with Permanent on the way. Boards and characters have two older versions each, and both
 * go through the same helper, so they differ only in where the key and the last outfit come from.
 */
#include "profile/migration/older_models.h"

#include "content/data/product_data.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "profile/migration/model_migration.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

using ExpirableFactory::Permanent;

/// The first entry of an id counts.
void AddBoard(BoardsInventoryModel& model, const std::string& key, const OwnedBoardEntryV1& old) {
    const auto board = std::make_shared<OwnedBoardEntry>();
    board->ID = old.ID;
    // An upgrade stored as off is carried over as a permanent false, not left out.
    for (const auto& [upgrade, isOn] : old.OwnedUpgrades) board->OwnedUpgrades[upgrade] = Permanent(isOn);
    model.OwnedBoards.emplace(key, Permanent(board));
}

// The last outfit is passed apart from `old`, as the first version of the model hands over an
// empty one. As with boards, emplace keeps the first entry of a key.
void AddCharacter(CharactersInventoryModel& model, const std::string& key, const OwnedCharacterStateV1& old,
                  std::string lastOutfit) {
    const auto character = std::make_shared<OwnedCharacterState>();
    character->ID = old.ID;
    character->LastSelectedOutfit = std::move(lastOutfit);
    // Names are copied unchecked, empty ones included; DropNamelessOutfits removes those from a
    // model at patch level 0.
    for (const std::string& outfit : old.OwnedOutfits) character->OwnedOutfits.push_back(Permanent(outfit));
    model.OwnedCharacters.emplace(key, Permanent(character));
}

}  // namespace

ModelMigrators::ModelMigrators() {
    // The template arguments select the MigrateModel overload. Each version goes straight to the
    // current class, not through the next one, so a change to a current class has to be carried
    // into the overloads of all its older versions.
    Add<CharactersInventoryModelV1, CharactersInventoryModel>(MigrateModel);
    Add<CharactersInventoryModelV2, CharactersInventoryModel>(MigrateModel);
    Add<BoardsInventoryModelV1, BoardsInventoryModel>(MigrateModel);
    Add<BoardsInventoryModelV2, BoardsInventoryModel>(MigrateModel);
    Add<WalletModelV1, WalletModel>(MigrateModel);
    Add<UpgradesModelV1, UpgradesModel>(MigrateModel);
    Add<SeasonHuntModelV1, SeasonHuntModel>(MigrateModel);
}

QUARN_DESCRIBE(OlderModel) {}

// The strings are the keys in stored data, so they must stay as they are even when a member is
// renamed; otherwise old profiles would no longer fill that field.
QUARN_DESCRIBE(UpgradesModelV1) {
    QUARN_FIELD(DoubleCoinsActive, SerializedAs("doubleCoinsActive"));
    QUARN_FIELD(PowerupLevels, SerializedAs("powerupLevels"));
}

void MigrateModel(const UpgradesModelV1& old, UpgradesModel& model) {
    model.PowerupLevels = old.PowerupLevels;
    // Without the doubler, the modifiers stay as the new model has them.
    if (!old.DoubleCoinsActive) return;
    // The old flag becomes a lasting modifier with the factor 2.0, under the same id to which
    // RenameCoinDoubler moves later entries.
    model.ActiveModifiers["doubleCoins"] =
        Permanent(ActiveModifierEntry{"doubleCoins", ModifierType::RunMultiplier, ModifierSubType::Coin, 2.0f});
}

QUARN_DESCRIBE(WalletModelV1) {
    QUARN_FIELD(Currencies, SerializedAs("currencies"));
    QUARN_FIELD(LootboxQueue, SerializedAs("lootboxQueue"));
    QUARN_FIELD(CurrencyAllowedInRun, SerializedAs("currencyAllowedInRun"));
    QUARN_FIELD(LootBoxesOpened, SerializedAs("lootBoxesOpened"));
    QUARN_FIELD(OwnedOnlyBuyOnceProducts, SerializedAs("ownedOnlyBuyOnceProducts"));
}

void MigrateModel(const WalletModelV1& old, WalletModel& model) {
    for (const auto& [currency, amount] : old.Currencies) model.Currencies[currency] = Permanent(amount);
    // The queue has the same type in both versions, so it is copied whole, without a conversion of
    // its boxes.
    model.LootboxQueue = old.LootboxQueue;
    model.CurrencyAllowedInRun = old.CurrencyAllowedInRun;
    model.LootBoxesOpened = old.LootBoxesOpened;
    model.OwnedOnlyBuyOnceProducts = old.OwnedOnlyBuyOnceProducts;

    // One product had an id per store. Both ids are removed and the count tells whether either was
    // there, so owning both still adds a single "coin_doubler": the android id, the ios id and "x"
    // become "x" and "coin_doubler".
    const size_t coinDoublers = std::erase_if(model.OwnedOnlyBuyOnceProducts, [](const std::string& id) {
        return id == "quince_coin_doubler_android" || id == "quince_coin_doubler_ios";
    });
    if (coinDoublers > 0) model.OwnedOnlyBuyOnceProducts.emplace_back("coin_doubler");
}

QUARN_DESCRIBE_VALUE(OwnedBoardEntryV1) {
    QUARN_FIELD(ID, SerializedAs("id"));
    QUARN_FIELD(OwnedUpgrades, SerializedAs("ownedUpgrades"));
}

// Uses the same keys as the second version; what differs is the shape of "owned", a list here and
// a map there.
QUARN_DESCRIBE(BoardsInventoryModelV1) {
    QUARN_FIELD(SelectedBoard, SerializedAs("selected"));
    QUARN_FIELD(OwnedBoards, SerializedAs("owned"));
}

void MigrateModel(const BoardsInventoryModelV1& old, BoardsInventoryModel& model) {
    model.SelectedBoard = old.SelectedBoard;
    // The list has no keys, so the ID of the entry serves as one, and of two entries with the same
    // ID the first is kept.
    for (const OwnedBoardEntryV1& board : old.OwnedBoards) AddBoard(model, board.ID, board);
}

QUARN_DESCRIBE(BoardsInventoryModelV2) {
    QUARN_FIELD(SelectedBoard, SerializedAs("selected"));
    QUARN_FIELD(OwnedBoards, SerializedAs("owned"));
}

void MigrateModel(const BoardsInventoryModelV2& old, BoardsInventoryModel& model) {
    model.SelectedBoard = old.SelectedBoard;
    // The key of the map decides here, even if the ID inside the entry differs; that ID is copied
    // as it stands.
    for (const auto& [id, board] : old.OwnedBoards) AddBoard(model, id, board);
}

QUARN_DESCRIBE_VALUE(OwnedCharacterStateV1) {
    QUARN_FIELD(ID, SerializedAs("id"));
    QUARN_FIELD(OwnedOutfits, SerializedAs("ownedOutfits"));
    QUARN_FIELD(LastSelectedOutfit, SerializedAs("lastOutfit"));
}

QUARN_DESCRIBE(CharactersInventoryModelV1) {
    QUARN_FIELD(SelectedCharacter, SerializedAs("selected"));
    QUARN_FIELD(OwnedCharacters, SerializedAs("owned"));
}

void MigrateModel(const CharactersInventoryModelV1& old, CharactersInventoryModel& model) {
    model.SelectedCharacter = old.SelectedCharacter;
    // The last outfit is left empty whatever the entry holds. On a model below patch level 2,
    // DropUnknownCharacters then sets it to the character's default outfit.
    for (const OwnedCharacterStateV1& character : old.OwnedCharacters) AddCharacter(model, character.ID, character, {});
}

QUARN_DESCRIBE(CharactersInventoryModelV2) {
    QUARN_FIELD(SelectedCharacter, SerializedAs("selected"));
    QUARN_FIELD(OwnedCharacters, SerializedAs("owned"));
}

void MigrateModel(const CharactersInventoryModelV2& old, CharactersInventoryModel& model) {
    model.SelectedCharacter = old.SelectedCharacter;
    for (const auto& [id, character] : old.OwnedCharacters) {
        AddCharacter(model, id, character, character.LastSelectedOutfit);
    }
}

QUARN_DESCRIBE_VALUE(SeasonHuntRewardStateV1) {
    QUARN_FIELD(TierIndex, SerializedAs("tierIndex"));
    QUARN_FIELD(MainRewardsStatus, SerializedAs("mainRewardStatus"));
}

// Some keys differ from their members, such as "rewardsThisSeason" for Rewards, so they can't be
// derived from the names in the class.
QUARN_DESCRIBE(SeasonHuntModelV1) {
    QUARN_FIELD(CollectedTokens, SerializedAs("collectedTokens"));
    QUARN_FIELD(CurrentTimeSlotId, SerializedAs("currentTimeSlotId"));
    QUARN_FIELD(Rewards, SerializedAs("rewardsThisSeason"));
    QUARN_FIELD(ShownNewSeasonPopup, SerializedAs("shownNewSeasonPopup"));
    QUARN_FIELD(LastUnlockedTierSeen, SerializedAs("lastUnlockedTierSeen"));
    QUARN_FIELD(HasClaimedFirstSeasonHuntReward, SerializedAs("hasClaimedSeasonHuntReward"));
}

void MigrateModel(const SeasonHuntModelV1& old, SeasonHuntModel& model) {
    model.CollectedTokens = old.CollectedTokens;
    model.CurrentTimeSlotId = old.CurrentTimeSlotId;
    model.ShownNewSeasonPopup = old.ShownNewSeasonPopup;
    model.LastUnlockedTierSeen = old.LastUnlockedTierSeen;
    model.HasClaimedFirstSeasonHuntReward = old.HasClaimedFirstSeasonHuntReward;
    for (const SeasonHuntRewardStateV1& reward : old.Rewards) {
        // `state` is a second pointer to the object just added to the list, so the lines below
        // fill the reward inside the model.
        const auto state = model.Rewards.emplace_back(std::make_shared<SeasonHuntRewardState>());
        state->TierIndex = reward.TierIndex;
        // An old tier had one status for its main rewards; the braces make it the sole initial
        // content of the new field.
        state->MainRewardsStatus = {reward.MainRewardsStatus};
    }
}

}  // namespace Quarn::Corvane
