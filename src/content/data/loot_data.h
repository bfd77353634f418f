/*
 * Declares loot tables, the boxes that are opened with them and the weights of tokens. A box
 * points to its table, and a table holds its weighted entries, fallbacks for a roll and overrides
 * that swap in another table for a given box index.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

QUARN_ENUM(LootTableEntryType, None, Currency, Token, Trophy, LootBox, Powerup, SeasonHuntToken);
QUARN_ENUM(RollFallbackBehaviour, None, Reroll, Reward);

// Declared early because tables and reward overrides refer to each other. The pointers share
// ownership, so a table that reached itself through its overrides would never be released.
struct LootTableData;

struct LootTableEntryData : Record {
    QUARN_RECORD(LootTableEntryData, Record)

    LootTableEntryType Type = {};
    std::string ID;
    int Weight = 0;
    // Min and Max start at 0, but the description asks for at least 1, so an entry built in code
    // needs its range set.
    int Min = 0;
    int Max = 0;
    int Multiplier = 0;

    /// Compares all but the weight.
    bool Equals(const LootTableEntryData& other) const;
};

/// Another table for the box with that index.
struct LootTableRewardOverrideData : Record {
    QUARN_RECORD(LootTableRewardOverrideData, Record)

    int LootBoxIndex = 0;
    std::shared_ptr<LootTableData> LootTable;
};

struct RollFallbackData : Record {
    QUARN_RECORD(RollFallbackData, Record)

    RollFallbackBehaviour Behaviour = {};
    std::shared_ptr<LootTableEntryData> Reward;
};

struct LootTableData : Record {
    QUARN_RECORD(LootTableData, Record)

    std::string ID;
    std::vector<std::shared_ptr<LootTableEntryData>> Entries;
    std::vector<std::shared_ptr<LootTableRewardOverrideData>> RewardOverrides;
    std::vector<std::shared_ptr<RollFallbackData>> FallbackBehaviours;

    std::shared_ptr<LootTableEntryData> GetEntryAt(int index) const;
    std::shared_ptr<LootTableRewardOverrideData> GetRewardOverrideAt(int index) const;
};

// A plain value without reflection, filled by GetWeightedTokens from the float weights of the
// collection. Changing one has no effect on the stored weights.
struct WeightedToken {
    std::string ID;
    int Weight = 0;
};

struct LootTableDataCollection : Record {
    QUARN_RECORD(LootTableDataCollection, Record)

    OrderedMap<std::string, float> TokenWeights;
    std::vector<std::shared_ptr<LootTableData>> LootTables;

    std::shared_ptr<LootTableData> GetLootTableData(std::string_view id) const;
    /// The weights are cut to whole numbers.
    std::vector<WeightedToken> GetWeightedTokens() const;
};

struct LootBoxData : Record {
    QUARN_RECORD(LootBoxData, Record)

    std::string ID;
    std::string Name;
    std::string VisualId;
    std::shared_ptr<LootTableData> LootTable;
};

struct LootBoxDataCollection : Record {
    QUARN_RECORD(LootBoxDataCollection, Record)

    OrderedMap<std::string, std::shared_ptr<LootBoxData>> LootBoxes;

    std::shared_ptr<LootBoxData> GetLootBoxData(std::string_view id) const;
};

}  // namespace Quarn::Corvane
