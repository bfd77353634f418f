/*
 * Repairs stored inventories and upgrades so that they agree with the current ids and game data.
 * Each function edits one model in place, and the constructor at the end registers them in the
 * order in which they run. Characters get two repairs, where the second relies on the game data,
 * as the one for boards does.
 */
#include "content/data/game_data.h"
#include "content/data/item_data.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "profile/migration/model_migration.h"

namespace Quarn::Corvane {
namespace {

void RenameCoinDoubler(UpgradesModel& model) {
    const auto* old = model.ActiveModifiers.TryGet("coin_doubler");
    if (!old) return;
    // A copy, since `old` points into the map that the next lines erase from.
    ExpirableValue<ActiveModifierEntry> renamed = *old;
    renamed.Value.Id = "doubleCoins";
    model.ActiveModifiers.erase("coin_doubler");
    // The renamed entry replaces one already stored as "doubleCoins", which emplace would
    // otherwise leave in place.
    model.ActiveModifiers.erase("doubleCoins");
    model.ActiveModifiers.emplace("doubleCoins", renamed);
}

void DropNamelessOutfits(CharactersInventoryModel& model) {
    for (const auto& [id, owned] : model.OwnedCharacters) {
        // Entries without a value are skipped here; DropUnknownCharacters erases them.
        if (owned.Value)
            std::erase_if(owned.Value->OwnedOutfits, [](const auto& outfit) { return outfit.Value.empty(); });
    }
}

void DropUnknownCharacters(CharactersInventoryModel& model) {
    const auto characters = GameDataManager::Instance().Characters();
    for (const std::string& id : model.OwnedCharacters.Keys()) {
        const auto data = characters->GetCharacter(id);
        const auto owned = model.OwnedCharacters.at(id).Value;
        if (!data || !owned) {
            model.OwnedCharacters.erase(id);
            continue;
        }
        // The order matters: unknown outfits go first, then the default is ensured, and only then
        // is the last selection checked against what is left. With "a" and an unknown "x" owned
        // and "x" last selected, "x" goes, the default is added if missing, and it becomes the
        // last selection.
        std::erase_if(owned->OwnedOutfits, [&](const auto& outfit) { return !data->GetOutfit(outfit.Value); });
        if (!owned->HasOutfit(data->GetDefaultOutfitId())) owned->AddOutfit(data->GetDefaultOutfitId());
        if (!owned->HasOutfit(owned->LastSelectedOutfit)) owned->LastSelectedOutfit = data->GetDefaultOutfitId();
    }

    const auto starter = CharacterOutfitIdentifier::DefaultFromCharacter(model.StarterCharacter);
    CharacterOutfitIdentifier& selected = model.SelectedCharacter;
    if (!characters->GetOutfit(selected.Character, selected.Outfit)) selected = starter;
    // Runs after the selection was corrected, so a selection that fell back to the starter is also
    // owned, and a player whose characters were all dropped gets one again.
    if (model.OwnedCharacters.empty() || (selected == starter && !model.OwnsSelectedOutfit())) {
        model.AddCharacter(starter);
    }
}

void DropUnknownBoards(BoardsInventoryModel& model) {
    const auto boards = GameDataManager::Instance().Boards();
    for (const std::string& id : model.OwnedBoards.Keys()) {
        const auto data = boards->GetBoard(id);
        const auto owned = model.OwnedBoards.at(id).Value;
        if (!data || !owned) {
            model.OwnedBoards.erase(id);
            continue;
        }
        for (const std::string& upgrade : owned->OwnedUpgrades.Keys()) {
            if (!data->GetUpgrade(upgrade)) owned->OwnedUpgrades.erase(upgrade);
        }
    }

    const std::vector<std::string>& startingBoards = boards->DefaultBoards->StartingBoardIDs;
    model.AddStartingBoards(startingBoards);
    // The list of starting boards must not be empty when the selection is unknown, as at(0) throws
    // then.
    if (!boards->BoardExists(model.SelectedBoard)) model.SelectedBoard = startingBoards.at(0);
}

}  // namespace

// A model's stored patch level counts these, so a new one goes last among those of its class.
ModelPatchers::ModelPatchers() {
    // Levels count per class: a characters model stored at level 1 has had DropNamelessOutfits and
    // runs only DropUnknownCharacters.
    Add(RenameCoinDoubler);
    Add(DropNamelessOutfits);
    Add(DropUnknownCharacters);
    Add(DropUnknownBoards);
}

}  // namespace Quarn::Corvane
