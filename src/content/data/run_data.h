/*
 * Declares the settings of a run (revive offers, conversion rates, spawning) and the cities of the
 * world map as plain records. The defaults given here are what a record holds before any data is
 * read into it. Nested records are held by shared pointers, which start out null. The JSON keys
 * and limits are declared separately, so a new field needs a line there as well to be read.
 */
#pragma once

#include "content/data/product_data.h"
#include "content/data/scheduler_data.h"
#include "runner/world/spawning/spawn_modes.h"

namespace Quarn::Corvane {

struct ReviveCostsData : Record {
    QUARN_RECORD(ReviveCostsData, Record)

    float ReviveTime = 0.0f;  ///< Seconds for which the offer stands.
    float MinTimeToDismiss = 0.0f;
    int BaseKeyCost = 0;
    int KeyCostMultiplier = 0;
    int KeyCostCap = 0;
    int ReviveWithAdsPerRunCap = 3;
    int ReviveWithBonusPerRunCap = 3;
    // These two defaults are not zero, unlike most around them: ads from 1, keys from 5.
    int FirstAllowedRunForAdsRevive = 1;
    int FirstAllowedRunForKeysRevive = 5;
    int ReviveWithMultipleAdsPerRunCapMain = 0;
    bool ReviveWithMultipleAdsEnabled = false;
    int ReviveWithMultipleAdsDailyCap = 0;
};

// Base of the single and the multiple bonus settings, so a field added here appears in both.
struct ReviveData : Record {
    QUARN_RECORD(ReviveData, Record)

    float ReviveTimeoutOverride = 0.0f;
    float ReviveDelayBeforeInputOverride = 0.0f;
};

struct ReviveWithSingleBonusData : ReviveData {
    QUARN_RECORD(ReviveWithSingleBonusData, ReviveData)

    std::string InitialBonusTable;
    std::string SubsequentBonusTable;
};

struct IllegalBonusCombination : Record {
    QUARN_RECORD(IllegalBonusCombination, Record)

    std::string ValueA;
    std::string ValueB;

    /// Whether the item and one of the ids are this pair, in either order.
    bool IsIllegalCombination(const std::vector<std::string>& dataIDs, std::string_view itemID) const;
};

struct ReviveWithMultipleBonusData : ReviveData {
    QUARN_RECORD(ReviveWithMultipleBonusData, ReviveData)

    std::vector<std::string> MainBonusTables;
    std::vector<std::string> SecondayBonusTables;
    std::string FallbackBonusTable;
    std::vector<std::shared_ptr<IllegalBonusCombination>> IllegalBonusCombinations;

    // Puts the question to each pair in the list, so the order of the pairs does not affect the
    // answer.
    bool IsIllegalCombination(const std::vector<std::string>& dataIDs, std::string_view itemID) const;
};

struct RunConfigurationData : Record {
    QUARN_RECORD(RunConfigurationData, Record)

    static constexpr const char* PointsKey = "Points";

    std::shared_ptr<ReviveCostsData> ReviveCosts;
    OrderedMap<std::string, OrderedMap<std::string, float>> ConversationRate;  ///< By currency, then by target.
    // The field shares its type's name, so the type has to be written with `Corvane::`. Otherwise
    // the name would change its meaning inside the struct.
    std::shared_ptr<Corvane::ReviveWithSingleBonusData> ReviveWithSingleBonusData;
    std::shared_ptr<Corvane::ReviveWithMultipleBonusData> ReviveWithMultipleBonusData;

    /// 1 where no rate is given.
    float GetConvertionRateToPoints(CurrencyType currencyType) const;
};

struct SpawnEntryData : Record {
    QUARN_RECORD(SpawnEntryData, Record)

    std::string SpawnID;
    int Weight = 0;
    int MinDistanceToPrevious = 0;
    Corvane::DistanceModifier DistanceModifier = {};
    std::vector<SpawnLocationGroup> Groups;
};

/// Things that are placed on the track beside what its pieces hold.
struct SpawnSetData : Record {
    QUARN_RECORD(SpawnSetData, Record)

    std::string ID;
    // Sorting by `CompareTo` puts higher numbers first: 5 against 2 gives (5 < 2) - (5 > 2) = -1,
    // and equal priorities give 0. Comparing instead of subtracting cannot overflow.
    int Priority = 0;
    // The default holds for sets built or read by reflection. `FromJsonDict` always overwrites it.
    bool AllowsOtherSpawnSets = true;
    Corvane::ActivationMode ActivationMode = Corvane::ActivationMode::Never;
    Corvane::DistanceModifier DistanceModifier = {};
    float ActivationChance = 0.0f;
    int MinDistanceToPrevious = 0;
    std::vector<std::shared_ptr<SpawnEntryData>> SpawnEntries;

    /// For a mutator's settings. Here other sets are not allowed by default, and distance modifiers are not read.
    static std::shared_ptr<SpawnSetData> FromJsonDict(const JsonDict& json);
    /// Negative when this set goes first, which the higher priority does.
    int CompareTo(const SpawnSetData& other) const { return (Priority < other.Priority) - (Priority > other.Priority); }
};

struct SpawnData : Record {
    QUARN_RECORD(SpawnData, Record)

    std::vector<std::shared_ptr<SpawnSetData>> SpawnSets;
    std::vector<std::shared_ptr<SpawnEntryData>> PogostickSpawnEntries;
};

/// A place on the globe.
struct AngleCoordinatesData : Record {
    QUARN_RECORD(AngleCoordinatesData, Record)

    float X = 0.0f;
    float Y = 0.0f;
};

struct CityData : Record {
    QUARN_RECORD(CityData, Record)

    std::string ID;
    bool IsActive = false;
    std::shared_ptr<AngleCoordinatesData> AngleCoordinates;
    std::shared_ptr<ProductData> UnlockProduct;
};

// Names its city by id only, so reaching the city's record takes a lookup such as
// `CityDataCollection::GetById`.
struct FeatureCityData : Record {
    QUARN_RECORD(FeatureCityData, Record)

    std::string FeaturedCityID;
    std::shared_ptr<TimeSlotData> TimeSlot;
};

struct CityDataCollection : Record {
    QUARN_RECORD(CityDataCollection, Record)

    std::vector<std::shared_ptr<Corvane::CityData>> CityData;
    // Kept apart from the cities: an entry here adds a time slot to a city id and does not replace
    // the city's own record.
    std::vector<std::shared_ptr<FeatureCityData>> FeaturedCityData;
    bool WorldMapActive = false;

    std::shared_ptr<Corvane::CityData> GetById(std::string_view id) const;
};

}  // namespace Quarn::Corvane
