#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Quarn::Corvane {

enum class CurrencyType : int32_t;
enum class ModifierSubType : int32_t;
enum class ModifierType : int32_t;

/// The items of the game data: all that a copy of the profile from elsewhere may bring into the wallet, the
/// inventories and the upgrades.
struct KnownItems {
    /// What the game gives of one modifier.
    struct Modifier {
        ModifierType Type = {};
        ModifierSubType SubType = {};
        float Value = 0;  ///< The largest.
        bool CanBePermanent = false;
        int64_t LatestEnd = 0;  ///< Client unix milliseconds.
    };

    /// The most boxes that play leaves waiting in one queue of the wallet. The end of every run opens those of the
    /// run and of the hunts, and between two syncs a whole season's tiers give six boxes, a mission set one, a calendar
    /// or a mail a few and a run what lies on its track: a hundred is out of reach.
    static constexpr size_t MaxQueuedLootBoxes = 100;

    /// Read from the game data that is loaded, at that client time, with the end of the season's event coins (both
    /// client unix milliseconds; the end is 0 without a season).
    static KnownItems FromGameData(int64_t now, int64_t eventCoinsExpiration);

    std::unordered_map<std::string, std::unordered_set<std::string>> Outfits;   ///< By character.
    std::unordered_map<std::string, std::unordered_set<std::string>> Upgrades;  ///< By board.
    std::unordered_set<CurrencyType> Currencies;                                ///< Those a wallet holds.
    std::unordered_set<std::string> Powerups;
    std::unordered_map<std::string, Modifier> Modifiers;
    std::unordered_set<std::string> Products;
    std::unordered_set<std::string> LootBoxes;
    /// The longest loans that the game gives of a character or an outfit: in runs, and an end in client unix
    /// milliseconds (0 when it lends for neither).
    int64_t LongestLoanRuns = 0;
    int64_t LatestLoanEnd = 0;
    /// The latest end that the game gives event coins now (client unix milliseconds), 0 while it gives none.
    int64_t EventCoinsExpiration = 0;
};

}  // namespace Quarn::Corvane
