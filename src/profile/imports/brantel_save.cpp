/*
 * Builds a new profile from the imported save. FromFile turns the bytes into a JSON tree and lets
 * reflection fill a BrantelCloudSave; ToProfileModel then creates the profile, sets the simple
 * fields and passes the save on to one Migrate function for each area. Those functions only read
 * the save and write into the model they are given, translating ids through the mapping tables and
 * checking most results against the game data. An id that cannot be translated costs that entry
 * alone, and the rest of the import goes on.
 */
#include "profile/imports/brantel_save.h"

#include "app/app_core.h"
#include "content/data/game_data.h"
#include "content/data/item_data.h"
#include "content/data/progression_data.h"
#include "engine/core/guid.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "meta/events/missions/missions_model.h"
#include "profile/imports/brantel_bson.h"
#include "profile/imports/brantel_mappings.h"
#include "profile/imports/legacy_profile.h"
#include "profile/models/identity_model.h"
#include "profile/models/rate_app_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "serialization/json/json_api.h"

namespace Quarn::Corvane {
namespace {

using namespace BrantelDataMappings;
using ExpirableFactory::Permanent;

constexpr std::string_view LogTag = "BrantelProfileMigrator";
constexpr int MissionsInSet = 3;

// Callers add in 64 bits and narrow here, so 2,000,000,000 + 500,000,000 becomes 2,147,483,647
// instead of overflowing.
int Saturated(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// A missing key gives 0, an empty list or an empty map, depending on the map. The result is a
// copy, so callers may change it or loop over it directly.
template <class Map>
typename Map::mapped_type ValueOrDefault(const Map& map, std::string_view key) {
    const auto* value = map.TryGet(key);
    return value ? *value : typename Map::mapped_type{};
}

// Keeps the order of first insertion. The search is linear, which suits these short lists.
void AddOnce(std::vector<std::string>& ids, std::string_view id) {
    if (std::ranges::find(ids, id) == ids.end()) ids.emplace_back(id);
}

// A save with a shorter list reads as 0 for the statistics it lacks. A negative position turns
// into a huge index and gives 0 too.
int64_t StatValue(const BrantelCloudSave& save, BrantelStat stat) {
    const auto index = static_cast<size_t>(stat);
    return index < save.statValues.size() ? save.statValues[index] : 0;
}

void MigrateCurrency(const BrantelCloudSave& save, WalletModel& wallet) {
    const auto add = [&](CurrencyType type, int amount) { wallet.AddCurrency(type, amount, RewardOrigin::Default); };
    // One operand is widened before the addition; widening the sum would come too late.
    add(CurrencyType::Coins, Saturated(int64_t{save.obfuscatedCoins} + save.obfuscatedUnrewardedCoins));
    add(CurrencyType::Keys, save.obfuscatedKeys);
    for (const auto& [id, type] : ConsumableMapping) add(type, ValueOrDefault(save.powerups, id));
    // Here the save is walked instead of the table, so that tokens without a mapping are noticed
    // and logged.
    for (const auto& [id, amount] : save.collectedCharacterTokens) {
        if (const auto type = Find(CharacterTokenMapping, id)) {
            add(*type, amount);
        } else {
            EngineLog::Warning(LogTag, "Failed to find currency type mapping for '{}'", id);
        }
    }
}

void MigratePowerupUpgrades(const BrantelCloudSave& save, UpgradesModel& upgrades) {
    for (const auto& [oldId, id] : PowerupMapping) {
        // A powerup that the save does not mention keeps the level the new model starts with.
        if (const int* level = save.upgrades.TryGet(oldId)) {
            upgrades.UpgradePowerupLevel(std::string(id), *level, RewardOrigin::Default);
        }
    }
}

// Translates the id, finds the character in the game data, then fills the inventory entry. Both
// lookups come before the inventory is touched, so a failed one leaves no half-filled entry
// behind.
void MigrateCharacter(const BrantelCloudSave& save, const std::string& oldId, CharactersInventoryModel& characters) {
    const auto id = Find(CharacterIDMapping, oldId);
    if (!id) return EngineLog::Warning(LogTag, "Failed to find character id mapping for '{}'", oldId);
    const auto data = GameDataManager::Instance().Characters()->GetCharacter(*id);
    if (!data) return EngineLog::Warning(LogTag, "Failed to find character data for '{}'", oldId);

    // An id that is already owned keeps its entry. `owned` is a copy of the shared pointer, so
    // what is set below reaches the record in the inventory.
    const auto owned = characters.OwnedCharacters.emplace(data->ID, Permanent(std::make_shared<OwnedCharacterState>()))
                           .first->second.Value;
    owned->ID = data->ID;
    // Without a saved choice the index is 0. If the character has no outfit at the saved index,
    // the default outfit is selected.
    const auto selected = data->GetOutfit(ValueOrDefault(save.selectedOutfits, oldId));
    owned->LastSelectedOutfit = selected ? selected->ID : data->GetDefaultOutfitId();
    owned->KeepOutfit(data->GetDefaultOutfitId());

    std::vector<int> indices = ValueOrDefault(save.unlockedOutfits, oldId);
    // A lone index for this character is replaced by 1 whatever it was, so {4} becomes {1}, while
    // {0, 2} stays as it is. This works on the local copy and has to come before the loop that
    // reads it.
    if (oldId == "marlo" && indices.size() == 1) indices[0] = 1;
    for (const int index : indices) {
        if (const auto outfit = data->GetOutfit(index)) owned->KeepOutfit(outfit->ID);
    }
    // Both sides are old ids. LastSelectedOutfit must be set by now, since it becomes part of the
    // selection.
    if (oldId == save.currentCharacterId) {
        characters.SelectedCharacter = CharacterOutfitIdentifier(owned->ID, owned->LastSelectedOutfit);
    }
}

void MigrateCharacters(const BrantelCloudSave& save, CharactersInventoryModel& characters) {
    // A copy, because the save is const and the bonus character may have to join the list. AddOnce
    // leaves the list alone if it is there already.
    std::vector<std::string> unlocked = save.unlockedCharacters;
    if (save.HasDoneIAPPurchase()) AddOnce(unlocked, PurchaseBonusCharacter);
    for (const std::string& oldId : unlocked) MigrateCharacter(save, oldId, characters);
}

void MigrateBoard(const BrantelCloudSave& save, const std::string& oldId, BoardsInventoryModel& boards) {
    const auto id = Find(BoardIDMapping, oldId);
    if (!id) return EngineLog::Warning(LogTag, "Failed to find board id mapping for {}", oldId);
    const auto data = GameDataManager::Instance().Boards()->GetBoard(*id);
    if (!data) return EngineLog::Warning(LogTag, "Failed to find board data for '{}'", oldId);

    const auto owned =
        boards.OwnedBoards.emplace(data->ID, Permanent(std::make_shared<OwnedBoardEntry>())).first->second.Value;
    owned->ID = data->ID;
    for (const auto& [theme, level] : ValueOrDefault(save.boardThemeData, oldId)) {
        // Skipped before the lookup, so an unknown theme that was never owned causes no warning.
        if (!level.isOwned) continue;
        // The pair of board and theme is tried first: "fire" on "lark" gives "phoenix", while on
        // any other board it gives "flames". In the reverse order the special row would never be
        // reached.
        auto upgrade = Find(BoardThemeSpecialMappings, {oldId, theme});
        if (!upgrade) upgrade = Find(BoardThemeMapping, theme);
        if (upgrade) {
            // The entry's presence means that the upgrade is owned; the stored bool tells whether
            // it is switched on.
            owned->OwnedUpgrades[*upgrade] = Permanent(level.isActive);
        } else {
            EngineLog::Warning(LogTag, "Failed to find board theme id mapping for {}", theme);
        }
    }
}

void MigrateBoards(const BrantelCloudSave& save, BoardsInventoryModel& boards) {
    // A selected board without a mapping leaves the model's own default in place.
    if (const auto selected = Find(BoardIDMapping, save.currentBoardId)) boards.SelectedBoard = *selected;
    for (const std::string& oldId : save.unlockedBoards) MigrateBoard(save, oldId, boards);
}

/// The entries get only their progress; the missions manager fills in the rest from the game data.
void MigrateMissions(const BrantelCloudSave& save, MissionsModel& missions) {
    // Turns a count from 1 into an index from 0. Counts of 0 and 1 both give set 0, and 5 gives
    // set 4.
    missions.CurrentMissionSet = std::max(save.missionSetCompletedCount, 1) - 1;
    const auto data = GameDataManager::Instance().Missions();
    int64_t index = missions.CurrentMissionSet;
    if (index > std::ssize(data->StorySets) && !data->RepeatableSets.empty()) {
        index = (index - std::ssize(data->StorySets)) % std::ssize(data->RepeatableSets);
    }
    int64_t number = index * MissionsInSet;
    for (const int progress : save.currentMissionProgress) {
        // The number is raised before the comparison because the table counts from 1. For story
        // set 2 it starts at 2 * 3 = 6, so the first mission is 7, which is listed and restarts at
        // 0, while 8 and 9 keep their progress. A listed mission still gets an entry, so the later
        // ones keep their positions.
        const bool isKept = std::ranges::count(MissionsNotMigrated, ++number) == 0;
        missions.ActiveMissions.emplace_back(std::make_shared<MissionEntry>())->Progress = isKept ? progress : 0;
    }
}

// The caller must have checked that the tier exists in data.Tiers. A tier that is collectible or
// finished counts as exactly full, whatever the statistic says.
int GetAchievementProgress(const BrantelCloudSave& save, const AchievementData& data, const AwardProgress& award) {
    const auto tier = static_cast<size_t>(award.activeTierType);
    if (award.IsCollectible() || award.IsFinished()) return data.Tiers[tier]->Goal;
    const auto stat = Find(StatMapping, data.Type);
    if (!stat) return 0;

    int64_t value = StatValue(save, *stat);
    // Take goals of 10, 50 and 200 with tier 2 active. Where progress is kept, a total of 90 stays
    // 90, and a total of 40 is raised to 50, the goal already passed.
    if (data.KeepsProgressBetweenTiers()) return std::max(Saturated(value), tier > 0 ? data.Tiers[tier - 1]->Goal : 0);
    // Where each tier starts anew, the earlier goals are taken off: 90 - 10 - 50 leaves 30. A
    // total of 40 would leave -20, which becomes 0.
    for (size_t earlier = 0; earlier < tier; ++earlier) value -= data.Tiers[earlier]->Goal;
    return std::max(Saturated(value), 0);
}

void MigrateTrophies(const BrantelCloudSave& save, const AwardProgress& award, TrophiesModel& trophies) {
    for (const auto& [stat, offset] : award.statOffset) {
        const auto trophy = Find(TrophyMapping, stat);
        // The offset is the total that the statistic has to exceed: with an offset of 3, a total
        // of 4 earns the trophy and 3 does not. A collectible award earns all its mapped trophies
        // regardless of totals.
        if (trophy && (StatValue(save, stat) > offset || award.IsCollectible()))
            AddOnce(trophies.TrophiesEarned, *trophy);
    }
}

void MigrateAchievements(const BrantelCloudSave& save, ProfileModel& profile) {
    for (const auto& [oldId, award] : save.awardsProgress) {
        const auto id = Find(AchievementIdMapping, oldId);
        const auto data = id ? GameDataManager::Instance().Achievements()->GetData(*id) : nullptr;
        // This has to stay ahead of the rest, because GetAchievementProgress indexes Tiers with
        // the active tier unchecked. The cast makes a negative tier fail the comparison as well.
        if (!data || static_cast<size_t>(award.activeTierType) >= data->Tiers.size()) continue;
        if (id == AchievementData::TrophySet1 || id == AchievementData::TrophySet2) {
            MigrateTrophies(save, award, profile.Trophies());
        }
        const auto state = profile.Achievements().Achievements.emplace_back(std::make_shared<AchievementState>());
        state->Type = *id;
        // A finished award moves one past its active tier: Gold is 2, so a finished Gold is stored
        // as 3.
        state->Tier = static_cast<int>(award.activeTierType) + (award.IsFinished() ? 1 : 0);
        const bool isStreak = id == AchievementData::CompleteDailyInRow;
        // The daily streak is taken from its own field, even when the award is collectible or
        // finished. Negative values become 0.
        state->Progress = std::max(0, isStreak ? save.wordHuntWordsInRow : GetAchievementProgress(save, *data, award));
    }
}

void MigrateMysteryBoxesOpened(const BrantelCloudSave& save, WalletModel& wallet) {
    // The shorter of the two lengths decides, so extra counts in the save are ignored and missing
    // ones leave no entry.
    const size_t count = std::min(save.mysteryBoxesOpened.size(), std::size(MysteryBoxMapping));
    for (size_t box = 0; box < count; ++box)
        wallet.LootBoxesOpened[MysteryBoxMapping[box]] = save.mysteryBoxesOpened[box];
}

void MigratePurhasedBundles(const BrantelCloudSave& save, WalletModel& wallet) {
    // The starter pack is recognised by the board it brought, under its old id.
    if (std::ranges::count(save.unlockedBoards, "starterPackBoard01") > 0) {
        AddOnce(wallet.OwnedOnlyBuyOnceProducts, "quince_welcomepack_01");
    }
    // A tier stands for itself and all lower ones: tier 3 adds packs 03, 02 and 01. Tier 0 adds
    // nothing, and a tier above the table is cut to its size so that the index stays in range.
    for (int tier = std::min<int>(static_cast<int>(save.lastPurchasedBundle), std::size(ValuePacks)); tier >= 1;
         --tier) {
        AddOnce(wallet.OwnedOnlyBuyOnceProducts, ValuePacks[tier - 1]);
    }
}

}  // namespace

QUARN_DESCRIBE_VALUE(AwardProgress) {
    QUARN_FIELD(activeTierType);
    QUARN_FIELD(currentActiveAwardState);
    QUARN_FIELD(statOffset);
}

QUARN_DESCRIBE_VALUE(BoardThemeLevel) {
    QUARN_FIELD(isOwned);
    QUARN_FIELD(isActive);
}

// No other serialized names are given, so the members' own spelling has to match the save's keys,
// odd spellings included.
QUARN_DESCRIBE_VALUE(BrantelCloudSave) {
    QUARN_FIELD(obfuscatedCoins);
    QUARN_FIELD(obfuscatedKeys);
    QUARN_FIELD(obfuscatedUnrewardedCoins);
    QUARN_FIELD(powerups);
    QUARN_FIELD(upgrades);
    QUARN_FIELD(boardThemeData);
    QUARN_FIELD(unlockedCharacters);
    QUARN_FIELD(collectedCharacterTokens);
    QUARN_FIELD(selectedOutfits);
    QUARN_FIELD(unlockedOutfits);
    QUARN_FIELD(unlockedBoards);
    QUARN_FIELD(missionSetCompletedCount);
    QUARN_FIELD(currentMissionProgress);
    QUARN_FIELD(highScore);
    QUARN_FIELD(awardsProgress);
    QUARN_FIELD(statValues);
    QUARN_FIELD(mysteryBoxesOpened);
    QUARN_FIELD(completedRunCount);
    QUARN_FIELD(currentCharacterId);
    QUARN_FIELD(currentBoardId);
    QUARN_FIELD(wordHuntWordsInRow);
    QUARN_FIELD(lastPurchasedBundle);
    QUARN_FIELD(hasDoubleCoinsUpgrade);
    QUARN_FIELD(inAppConsumablePurchaseCount);
    QUARN_FIELD(inAppNonConsumablePurchaseCount);
    QUARN_FIELD(inAppRestoredPurchaseCount);
    QUARN_FIELD(inAppLegacyPurchaseCount);
    QUARN_FIELD(hasUserRecievedFreeTokenMysteryBox);
    QUARN_FIELD(isTutorialCompleted);
    QUARN_FIELD(soundEffectsEnabled);
    QUARN_FIELD(musicEnabled);
}

BrantelCloudSave BrantelCloudSave::FromFile(std::string_view bytes) {
    return JsonApi::ReflectionDeserializeDom<BrantelCloudSave>(BrantelBsonApi::DeserializeFile(bytes));
}

// Besides the game data, this needs the client clock from AppCore to be running. Each call makes a
// new profile with a new id, so importing one save twice gives two distinct profiles.
ProfilePtr BrantelProfileMigrator::ToProfileModel(const BrantelCloudSave& save) {
    const auto profile = std::make_shared<ProfileModel>();
    profile->Identity().HasBeenMigratedFromBrantel = true;
    profile->Identity().ProfileID = Guid::NewGuid().ToString();
    profile->Settings().MusicEnabled = save.musicEnabled;
    profile->Settings().SoundEnabled = save.soundEffectsEnabled;
    profile->Stats().Highscore = save.highScore;
    profile->Stats().TotalRuns = save.completedRunCount;
    // Records only whether there was a purchase, not how many: three purchases still give 1.
    profile->Stats().TotalIAPs = save.HasDoneIAPPurchase() ? 1 : 0;
    if (save.hasDoubleCoinsUpgrade) {
        GiveDoubleCoins(*profile);
        profile->Wallet().OwnedOnlyBuyOnceProducts.emplace_back("coin_doubler");
    }
    profile->Shop().FreeTokenBoxClaimed = save.hasUserRecievedFreeTokenMysteryBox;
    // Counting starts at the runs already played, so the first rating prompt is postponed by the
    // usual delay instead of being due at once.
    profile->RateApp().AskAfterRunNumber =
        Saturated(int64_t{save.completedRunCount} + RateAppModel::RunsDelayWhenPostponing);
    if (save.isTutorialCompleted) profile->Tutorial().SkipTutorialOverride(AppCore::Time().ClientTime());
    profile->WordHunt().CurrentStreak = save.wordHuntWordsInRow;
    // Dating the last check to yesterday goes with the streak carried over above: today still
    // counts as unchecked.
    profile->WordHunt().LastCheckedDate = AppCore::Time().ClientToday().AddDays(-1);

    MigrateCurrency(save, profile->Wallet());
    MigratePowerupUpgrades(save, profile->Upgrades());
    MigrateCharacters(save, profile->Characters());
    MigrateBoards(save, profile->Boards());
    MigrateMissions(save, profile->Missions());
    MigrateAchievements(save, *profile);
    MigrateMysteryBoxesOpened(save, profile->Wallet());
    MigratePurhasedBundles(save, profile->Wallet());
    return profile;
}

}  // namespace Quarn::Corvane
