/*
 * Binds the records for revives, spawning and cities to their JSON keys and limits, and holds the
 * few lookups made on them. Most records are only described here, field by field, through the
 * reflection macros. Spawn sets have a second way in: `SpawnSetData::FromJsonDict` reads a
 * dictionary by hand and uses `ReadSpawnEntry` for each entry. The remaining methods search data
 * that is already loaded and change nothing.
 */
#include "content/data/run_data.h"

#include "content/data/describing.h"
#include "serialization/json/json_document.h"

namespace Quarn::Corvane {
namespace {

// Repeats the keys given in the description of `SpawnEntryData`, so a renamed key has to change in
// both places. `DistanceModifier` is not set here and keeps its default.
std::shared_ptr<SpawnEntryData> ReadSpawnEntry(const JsonDict& json) {
    auto entry = std::make_shared<SpawnEntryData>();
    entry->SpawnID = json.GetString("spawnId");
    entry->Weight = json.GetInt("weight");
    entry->MinDistanceToPrevious = json.GetInt("minDistanceToPrevious");
    // Held in a local so that the list outlives the loop: a temporary pointer dereferenced in the
    // loop header could be gone before the first pass.
    const JsonListPtr groups = json.GetList("groups");
    for (const JsonValue& name : *groups) {
        // A name that is no `SpawnLocationGroup` is dropped, and the rest of the entry is kept.
        if (const auto group = ParseEnum<SpawnLocationGroup>(name.ToString())) entry->Groups.push_back(*group);
    }
    return entry;
}

}  // namespace

QUARN_DESCRIBE(ReviveCostsData) {
    // The minimum is 0.1, not 0 as for the fields below. The struct's own default of 0 lies under
    // it, so a usable time has to come from the data.
    QUARN_FIELD(ReviveTime, SerializedAs("reviveTime"), RequiredAttribute(), MinimumValueAttribute(0.1));
    QUARN_FIELD(MinTimeToDismiss, SerializedAs("minTimeToDismiss"), RequiredAttribute(), MinimumValueAttribute(0));
    QUARN_FIELD(BaseKeyCost, SerializedAs("baseKeyCost"), RequiredAttribute(), MinimumValueAttribute(0));
    QUARN_FIELD(KeyCostMultiplier, SerializedAs("keyCostMultiplier"), RequiredAttribute(), MinimumValueAttribute(0));
    QUARN_FIELD(KeyCostCap, SerializedAs("keyCostCap"), RequiredAttribute(), MinimumValueAttribute(0));
    QUARN_FIELD(ReviveWithAdsPerRunCap, SerializedAs("reviveWithAdsPerRunCap"), RequiredAttribute(),
                MinimumValueAttribute(0));
    QUARN_FIELD(ReviveWithBonusPerRunCap, SerializedAs("reviveWithBonusPerRunCap"), RequiredAttribute(),
                MinimumValueAttribute(0));
    QUARN_FIELD(FirstAllowedRunForAdsRevive, SerializedAs("firstAllowedRunForAdsRevive"), RequiredAttribute(),
                MinimumValueAttribute(0));
    QUARN_FIELD(FirstAllowedRunForKeysRevive, SerializedAs("firstAllowedRunForKeysRevive"), RequiredAttribute(),
                MinimumValueAttribute(0));
    // These last three are not marked as required. Their defaults in the struct are 0, false and
    // 0.
    QUARN_FIELD(ReviveWithMultipleAdsPerRunCapMain, SerializedAs("reviveWithMultipleAdsPerRunCapMain"));
    QUARN_FIELD(ReviveWithMultipleAdsEnabled, SerializedAs("reviveWithMultipleAdsEnabled"));
    QUARN_FIELD(ReviveWithMultipleAdsDailyCap, SerializedAs("reviveWithMultipleAdsDailyCap"));
}

QUARN_DESCRIBE(ReviveData) {
    QUARN_FIELD(ReviveTimeoutOverride, SerializedAs("reviveTimeoutOverride"));
    QUARN_FIELD(ReviveDelayBeforeInputOverride, SerializedAs("reviveDelayBeforeInputOverride"));
}

QUARN_DESCRIBE(ReviveWithSingleBonusData) {
    QUARN_FIELD(InitialBonusTable, SerializedAs("initialBonusTable"));
    QUARN_FIELD(SubsequentBonusTable, SerializedAs("subsequentBonusTable"));
}

QUARN_DESCRIBE(IllegalBonusCombination) {
    QUARN_FIELD(ValueA, SerializedAs("valueA"), RequiredAttribute());
    QUARN_FIELD(ValueB, SerializedAs("valueB"), RequiredAttribute());
}

QUARN_DESCRIBE(ReviveWithMultipleBonusData) {
    QUARN_FIELD(MainBonusTables, SerializedAs("mainBonusTables"), RequiredAttribute(), ArrayMinItemsAttribute(1));
    // The spelling of the key is part of the data format, so changing it here would stop it from
    // matching data written with it.
    QUARN_FIELD(SecondayBonusTables, SerializedAs("secondayBonusTables"), RequiredAttribute(),
                ArrayMinItemsAttribute(1));
    QUARN_FIELD(FallbackBonusTable, SerializedAs("fallbackBonusTable"), RequiredAttribute());
    QUARN_FIELD(IllegalBonusCombinations, SerializedAs("illegalBonusCombinations"), RequiredAttribute());
}

QUARN_DESCRIBE(RunConfigurationData) {
    QUARN_FIELD(ReviveCosts, SerializedAs("reviveCosts"), RequiredAttribute());
    // The key differs from the field's name, so search for both when tracing this value.
    QUARN_FIELD(ConversationRate, SerializedAs("conversionRates"));
    QUARN_FIELD(ReviveWithSingleBonusData, SerializedAs("reviveWithSingleBonusData"));
    QUARN_FIELD(ReviveWithMultipleBonusData, SerializedAs("reviveWithMultipleBonusData"));
}

QUARN_DESCRIBE(SpawnEntryData) {
    QUARN_FIELD(SpawnID, SerializedAs("spawnId"), RequiredAttribute());
    QUARN_FIELD(Weight, SerializedAs("weight"), MinimumValueAttribute(0));
    QUARN_FIELD(MinDistanceToPrevious, SerializedAs("minDistanceToPrevious"), MinimumValueAttribute(0));
    QUARN_FIELD(DistanceModifier, SerializedAs("distanceModifier"), EnumAsString());
    QUARN_FIELD(Groups, SerializedAs("groups"), EnumAsString());
}

QUARN_DESCRIBE(SpawnSetData) {
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(Priority, SerializedAs("priority"));
    QUARN_FIELD(AllowsOtherSpawnSets, SerializedAs("allowsOtherSpawnSets"));
    QUARN_FIELD(ActivationMode, SerializedAs("activationMode"), EnumAsString());
    QUARN_FIELD(DistanceModifier, SerializedAs("distanceModifier"), EnumAsString());
    QUARN_FIELD(ActivationChance, SerializedAs("activationChance"));
    QUARN_FIELD(MinDistanceToPrevious, SerializedAs("minDistanceToPrevious"), MinimumValueAttribute(0));
    QUARN_FIELD(SpawnEntries, SerializedAs("spawnEntries"));
}

QUARN_DESCRIBE(SpawnData) {
    QUARN_FIELD(SpawnSets, SerializedAs("spawnSets"), RequiredAttribute());
    QUARN_FIELD(PogostickSpawnEntries, SerializedAs("pogostickSpawnEntries"), RequiredAttribute());
}

QUARN_DESCRIBE(AngleCoordinatesData) {
    QUARN_FIELD(X, SerializedAs("xCoordinate"), RequiredAttribute());
    QUARN_FIELD(Y, SerializedAs("yCoordinate"), RequiredAttribute());
}

QUARN_DESCRIBE(CityData) {
    QUARN_FIELD(ID, SerializedAs("id"), JsonKey());
    QUARN_FIELD(IsActive, SerializedAs("isActive"), RequiredAttribute());
    QUARN_FIELD(AngleCoordinates, SerializedAs("angleCoordinates"), RequiredAttribute());
    QUARN_FIELD(UnlockProduct, SerializedAs("unlockProduct"), JsonSerializeKeyOnly());
}

QUARN_DESCRIBE(FeatureCityData) {
    QUARN_FIELD(FeaturedCityID, SerializedAs("featuredCityID"), RequiredAttribute());
    QUARN_FIELD(TimeSlot, SerializedAs("timeSlot"), RequiredAttribute(), JsonSerializeKeyOnly());
}

QUARN_DESCRIBE(CityDataCollection) {
    // This attribute goes on the record as a whole, not on one of its fields.
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(CityData, SerializedAs("mapCityData"), RequiredAttribute());
    QUARN_FIELD(FeaturedCityData, SerializedAs("featuredCityData"), RequiredAttribute());
    QUARN_FIELD(WorldMapActive, SerializedAs("worldMapActive"), RequiredAttribute());
}

// With the pair x and y, item x is refused when the ids hold y, and item y when they hold x. An
// empty list refuses nothing. If both values are the same id, the pair forbids that id twice.
bool IllegalBonusCombination::IsIllegalCombination(const std::vector<std::string>& dataIDs,
                                                   std::string_view itemID) const {
    return std::ranges::any_of(dataIDs, [&](const std::string& id) {
        return (id == ValueA && itemID == ValueB) || (id == ValueB && itemID == ValueA);
    });
}

// One matching pair is enough, and the search stops there. Without pairs, every combination is
// allowed.
bool ReviveWithMultipleBonusData::IsIllegalCombination(const std::vector<std::string>& dataIDs,
                                                       std::string_view itemID) const {
    return std::ranges::any_of(IllegalBonusCombinations,
                               [&](const auto& pair) { return pair->IsIllegalCombination(dataIDs, itemID); });
}

// Looks up the currency by its enum name, then `PointsKey` within its rates, and a miss at either
// step gives 1. The pointer is tested, not the number, so a rate of 0 in the data is returned as
// 0. Renaming an enum value would break the match with the data's key.
float RunConfigurationData::GetConvertionRateToPoints(CurrencyType currencyType) const {
    const auto* rates = ConversationRate.TryGet(EnumName(currencyType));
    const float* rate = rates ? rates->TryGet(PointsKey) : nullptr;
    return rate ? *rate : 1.0f;
}

// Starts from a default set and overwrites the fields one by one, so the result for a missing key
// comes from the getter and not from the struct's default. The entries keep the order of the list.
std::shared_ptr<SpawnSetData> SpawnSetData::FromJsonDict(const JsonDict& json) {
    auto set = std::make_shared<SpawnSetData>();
    set->ID = json.GetString("id");
    set->Priority = json.GetInt("priority");
    set->AllowsOtherSpawnSets = json.GetBool("allowsOtherSpawnSets");
    set->ActivationChance = json.GetFloat("activationChance");
    set->MinDistanceToPrevious = json.GetInt("minDistanceToPrevious");
    // A missing or unknown mode becomes `Never`. The template argument needs `Corvane::` because
    // the bare name finds the field of this struct. Before `::` only types and namespaces are
    // considered, so `ActivationMode::Never` works without it.
    set->ActivationMode =
        ParseEnum<Corvane::ActivationMode>(json.GetString("activationMode")).value_or(ActivationMode::Never);
    const JsonListPtr entries = json.GetList("spawnEntries");
    for (size_t index = 0; index < entries->size(); ++index) {
        set->SpawnEntries.push_back(ReadSpawnEntry(*entries->GetDict(index)));
    }
    return set;
}

// Searches the cities themselves, not the featured ones. `Corvane::` tells the record type from
// the list of the same name.
std::shared_ptr<CityData> CityDataCollection::GetById(std::string_view id) const {
    return FindRecord(CityData, &Corvane::CityData::ID, id);
}

}  // namespace Quarn::Corvane
