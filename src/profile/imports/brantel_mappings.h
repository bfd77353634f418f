/*
 * Holds the fixed tables that translate ids of the imported save into current ones, and the lookup
 * they share. Some tables are searched with Find for an id met in the save, while others are
 * walked row by row and the save is asked for each old id. Achievements take two steps: the old id
 * leads to a current type, and that type leads to the statistic its progress is computed from.
 * Keys are compared exactly, so their spelling and case have to stay as the save has them.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "meta/economy/currency.h"
#include "profile/imports/brantel_save.h"

/// The older publisher's ids, and what they are called now.
namespace Quarn::Corvane::BrantelDataMappings {

// Key and Value can themselves be rows, which is how a table gets a key made of two ids.
template <class Key, class Value = std::string_view>
using Row = std::pair<Key, Value>;
using IdRow = Row<std::string_view>;

// Searches from the front, so the first of two equal keys wins, and gives nullopt when there is
// none. The type_identity_t takes the key out of template deduction: the table alone fixes the
// types, and a std::string or a braced pair such as {oldId, theme} converts to them.
template <class Key, class Value, size_t Size>
std::optional<Value> Find(const Row<Key, Value> (&table)[Size], const std::type_identity_t<Key>& key) {
    const auto row = std::ranges::find(table, key, &Row<Key, Value>::first);
    return row == std::end(table) ? std::nullopt : std::optional(row->second);
}

// Named because it is used twice: as a key in the table below, and by MigrateCharacters, which
// adds it to the unlocked characters of a player who has purchased something. Without its row
// there, the bonus would be skipped with a warning.
constexpr std::string_view PurchaseBonusCharacter = "firstPurchaseBonusCharacter01";

// The right side is looked up in the game data afterwards, so a row whose character is not there
// still brings nothing over.
constexpr IdRow CharacterIDMapping[] = {
    {"courier", "kestin"}, {"gardener", "bramble"}, {"marlo", "odo"},         {"dancer", "marisol"},
    {"windUp", "tock"},    {"scout", "juniper"},    {"conjurer", "dashiell"}, {PurchaseBonusCharacter, "nova"}};

// Serves both the unlocked boards and the selected one. The purchase check for the starter pack
// compares the old id, not the one on the right.
constexpr IdRow BoardIDMapping[] = {
    {"plank", "default"}, {"spring", "springtail"}, {"ray", "manta"},    {"starterPackBoard01", "comet"},
    {"lowBar", "limbo"},  {"spark", "volt"},        {"lark", "skylark"}, {"slice", "melon"}};

constexpr IdRow BoardThemeMapping[] = {{"stripes", "racer"},   {"shine", "glow"},  {"coral", "reef"},
                                       {"stardust", "nebula"}, {"fire", "flames"}, {"thunder", "storm"},
                                       {"soda", "fizz"}};

/// By old board and theme; these come before the table above.
constexpr Row<IdRow> BoardThemeSpecialMappings[] = {{{"lark", "fire"}, "phoenix"}};

// Keyed by the old character ids, so tokens of "windUp" are found here although that character is
// now "tock".
constexpr Row<std::string_view, CurrencyType> CharacterTokenMapping[] = {{"windUp", CurrencyType::SprayCan},
                                                                         {"dancer", CurrencyType::Boombox},
                                                                         {"scout", CurrencyType::Hat},
                                                                         {"courier", CurrencyType::Guitar},
                                                                         {"conjurer", CurrencyType::UFO}};

// Walked as a whole: a consumable that the save lacks counts as 0, and one that is not listed here
// is passed over without a warning.
constexpr Row<std::string_view, CurrencyType> ConsumableMapping[] = {{"hoverboard", CurrencyType::Hoverboards},
                                                                     {"headstart2000", CurrencyType::HeadStarts},
                                                                     {"scorebooster", CurrencyType::ScoreBoosters}};

// The left side is the key in the save's upgrades, the right side the id handed to
// UpgradePowerupLevel. Both are needed even where they are equal.
constexpr IdRow PowerupMapping[] = {{"jetpack", "jetpack"},
                                    {"supersneakers", "superSneakers"},
                                    {"coinmagnet", "magnet"},
                                    {"doubleMultiplier", "doubleScore"}};

/// Counted from 1 through all sets of three. These ask for something else now.
constexpr int MissionsNotMigrated[] = {7,   25,  30,  48,  54,  57,  68,  75,  79,  84,  88,  91,  100,
                                       101, 103, 118, 137, 139, 145, 152, 157, 162, 168, 175, 197, 200};

// The right side has to match the achievement types in the game data, or the entry is skipped.
// TrophySet1 and TrophySet2 also lead to the single trophies further down.
constexpr IdRow AchievementIdMapping[] = {
    {"COLLECT_OLD_TROPHY_ITEMS_MB", "TrophySet1"},
    {"COLLECT_OLD_TROPHY_ITEMS_SMB", "TrophySet2"},
    {"COLLECT_X_COINS_FROM_FRIENDS", "CoinsFromFriends"},
    {"OWN_X_CHARACTERS", "OwnCharacters"},
    {"COMPLETE_X_MISSIONS", "CompleteMissions"},
    {"COMPLETE_DAILY_CHALLANGES_INROW", "CompleteDailyInRow"},
    {"OWN_X_BOARDS", "OwnBoards"},
    {"TOPRUN_RANK5_OR_BETTER", "TopRunMedal"},
    {"PICKUP_POWERUPS", "PickupPowerups"},
    {"OWN_CHARACTER_OUTFITS", "OwnOutfits"},
    {"SCORE_POINTS_SINGLE_RUN_NO_COINS", "ScoreNoCoinsSingleRun"},
    {"COMPLETE_MISSIONS_SINGLE_RUN", "MissionsSingleRun"},
    {"TOPRUN_RANK_1", "TopRunRank1"},
    {"HAVE_SNEAKERS_ACTIVE_X_MIN_IN_A_ROW", "SneakersActive"},
    {"COLLECT_COINS_SINGLE_RUN", "PickupCoinsSingleRun"},
    {"PICK_X_KEYS_INGAME", "PickupKeys"},
    {"OPEN_X_MYSTERY_BOXES", "OpenMysteryBoxes"},
    {"SCORE_POINTS_SINGLE_RUN_NO_JUMP_OR_ROLL", "ScoreNoDodgeSingleRun"},
    {"COMPLETE_X_GLYPHY_WEEKEND_CHALLENGES", "GlyphysComplete"},
    {"WIN_X_JACKPOTS", "Jackpots"},
    {"COMPLETE_X_GLYPHY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND", "GlyphysCompleteSingleEvent"},
    {"OPEN_X_SUPER_MYSTERY_BOXES", "OpenSuperMysteryBoxes"},
    {"TOPRUN_RANK_0", "TopRunRank0"},
    {"SCORE_POINTS_SINGLE_LANE", "ScoreSingleLane"},
    {"WATCH_VIDEO_FOR_KEYS", "WatchAdForKeys"},
};

// A type without a row starts its current tier at 0, unless the award is already collectible or
// finished, or is the daily streak, which has a field of its own in the save.
constexpr Row<std::string_view, BrantelStat> StatMapping[] = {
    {"CoinsFromFriends", BrantelStat::CoinsFriends},
    {"CompleteMissions", BrantelStat::MissionCompleted},
    {"GlyphysComplete", BrantelStat::GlyphyWeekendChallengesCompleted},
    {"OpenMysteryBoxes", BrantelStat::MysteryBoxesOpened},
    {"OpenSuperMysteryBoxes", BrantelStat::SuperMysteryBoxesOpened},
    {"PickupPowerups", BrantelStat::PickupPowerup},
    {"PickupKeys", BrantelStat::KeysCollected},
    {"TopRunMedal", BrantelStat::TopRunRank5orBetter},
    {"TopRunRank0", BrantelStat::TopRunRank0},
    {"TopRunRank1", BrantelStat::TopRunRank1},
    {"WatchAdForKeys", BrantelStat::VideoAdsWatchedForKeys},
    {"Jackpots", BrantelStat::JackpotsWon},
};

// Keyed by statistic, because an award's statOffset names its trophies that way. A statistic that
// is not listed is passed over.
constexpr Row<BrantelStat> TrophyMapping[] = {
    {BrantelStat::GoldChainClock, "trophy.microphone"},     {BrantelStat::Headphones, "trophy.headphones"},
    {BrantelStat::TapeBlack, "trophy.tapeblack"},           {BrantelStat::LpBlack, "trophy.lpblack"},
    {BrantelStat::GoldChainDollar, "trophy.diamond_green"}, {BrantelStat::GoldSkull, "trophy.diamond_yellow"},
    {BrantelStat::Goldbar, "trophy.diamond_red"},           {BrantelStat::Diamond, "trophy.diamond_purple"},
};

/// By position in `mysteryBoxesOpened`.
constexpr std::string_view MysteryBoxMapping[] = {"mystery_box", "super_mystery_box", "mini_mystery_box", "token_box"};

/// From bundle tier 1 on.
constexpr std::string_view ValuePacks[] = {"quince_value_pack_01", "quince_value_pack_02", "quince_value_pack_03",
                                           "quince_value_pack_04", "quince_value_pack_05"};

}  // namespace Quarn::Corvane::BrantelDataMappings
