/*
 * Describes the loot records to the reflection layer, with the key each field is stored under and
 * the limits its value has to meet, and implements the lookups on them. Tables are found by
 * scanning a list, boxes through a map, and a box or a reward override then leads on to its table
 * by pointer.
 */
#include "content/data/loot_data.h"

#include "content/data/describing.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(LootTableEntryData) {
    QUARN_FIELD(Type, SerializedAs("type"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(ID, SerializedAs("id"));
    QUARN_FIELD(Weight, SerializedAs("weight"), RequiredAttribute(), MinimumValueAttribute(0));
    QUARN_FIELD(Min, SerializedAs("min"), RequiredAttribute(), MinimumValueAttribute(1));
    QUARN_FIELD(Max, SerializedAs("max"), RequiredAttribute(), MinimumValueAttribute(1));
    QUARN_FIELD(Multiplier, SerializedAs("multiplier"));
}

QUARN_DESCRIBE(LootTableRewardOverrideData) {
    QUARN_FIELD(LootBoxIndex, SerializedAs("index"), RequiredAttribute(), MinimumValueAttribute(0));
    // Stored as a key alone, namely the member that LootTableData marks with JsonKey. The table's
    // content stays in one place, the lootTables list of the collection.
    QUARN_FIELD(LootTable, SerializedAs("lootTable"), RequiredAttribute(), JsonSerializeKeyOnly());
}

QUARN_DESCRIBE(RollFallbackData) {
    QUARN_FIELD(Behaviour, SerializedAs("behaviour"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(Reward, SerializedAs("reward"));
}

QUARN_DESCRIBE(LootTableData) {
    QUARN_FIELD(ID, SerializedAs("id"), JsonKey());
    QUARN_FIELD(Entries, SerializedAs("entries"), RequiredAttribute(), ArrayMinItemsAttribute(1));
    QUARN_FIELD(RewardOverrides, SerializedAs("rewardOverrides"));
    QUARN_FIELD(FallbackBehaviours, SerializedAs("fallbackBehaviours"));
}

QUARN_DESCRIBE(LootTableDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(TokenWeights, SerializedAs("tokenWeights"), RequiredAttribute(), DictionaryMinItemsAttribute(1));
    QUARN_FIELD(LootTables, SerializedAs("lootTables"), RequiredAttribute(), ArrayMinItemsAttribute(1));
}

QUARN_DESCRIBE(LootBoxData) {
    QUARN_FIELD(ID, SerializedAs("id"), JsonKey());
    QUARN_FIELD(Name, SerializedAs("name"), RequiredAttribute());
    QUARN_FIELD(VisualId, SerializedAs("visuals"), RequiredAttribute());
    QUARN_FIELD(LootTable, SerializedAs("lootTable"), RequiredAttribute(), JsonSerializeKeyOnly());
}

QUARN_DESCRIBE(LootBoxDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(LootBoxes, SerializedAs("lootboxes"));
}

bool LootTableEntryData::Equals(const LootTableEntryData& other) const {
    return Type == other.Type && ID == other.ID && Min == other.Min && Max == other.Max &&
           Multiplier == other.Multiplier;
}

std::shared_ptr<LootTableEntryData> LootTableData::GetEntryAt(int index) const { return RecordAt(Entries, index); }

// The index is compared with LootBoxIndex and is not a position in the list, as it is for
// GetEntryAt. A sole override with LootBoxIndex 4 is found by 4, not by 0.
std::shared_ptr<LootTableRewardOverrideData> LootTableData::GetRewardOverrideAt(int index) const {
    return FindRecord(RewardOverrides, &LootTableRewardOverrideData::LootBoxIndex, index);
}

std::shared_ptr<LootTableData> LootTableDataCollection::GetLootTableData(std::string_view id) const {
    return FindRecord(LootTables, &LootTableData::ID, id);
}

std::vector<WeightedToken> LootTableDataCollection::GetWeightedTokens() const {
    std::vector<WeightedToken> tokens;
    // The cast drops the fraction: 2.9 becomes 2, and 0.5 becomes 0, though that token stays in
    // the result.
    for (const auto& [id, weight] : TokenWeights) tokens.push_back({id, static_cast<int>(weight)});
    return tokens;
}

// Goes by the map key, not by the ID member of the box, in contrast to GetLootTableData, which
// compares the ID of the records.
std::shared_ptr<LootBoxData> LootBoxDataCollection::GetLootBoxData(std::string_view id) const {
    return RecordUnder(LootBoxes, id);
}

}  // namespace Quarn::Corvane
