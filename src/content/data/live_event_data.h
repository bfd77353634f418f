/*
 * Declares the records that configure live events and reward calendars. A collection keeps the
 * events by id; an event names its time slot and group by string and holds loot table overrides,
 * mutators and a list of recurring data, from which GetRecurringData picks the entry for one
 * occurrence. Calendars stand apart from the events: they carry their own start time, duration and
 * rewards, and sit in a list that GetById searches. Parts held through shared_ptr are null until
 * they are filled, so readers have to check them first.
 */
#pragma once

#include "content/data/loot_data.h"
#include "content/data/requirements.h"
#include "content/data/reward_data.h"
#include "content/data/run_data.h"
#include "content/data/scheduler_data.h"

namespace Quarn::Corvane {

QUARN_ENUM(TemporaryMultiplierType, Default, Character, Hoverboard);

/// Replaces entries of a loot table, pair by pair.
struct LootTableOverride : Record {
    QUARN_RECORD(LootTableOverride, Record)

    std::string LootTableId;
    // Entry i here is replaced by entry i of ToOverrideWith, so the two lists have to be changed
    // together and kept in the same order.
    std::vector<std::shared_ptr<LootTableEntryData>> ToOverride;
    std::vector<std::shared_ptr<LootTableEntryData>> ToOverrideWith;
};

struct AddProductToGroupData : Record {
    QUARN_RECORD(AddProductToGroupData, Record)

    std::string ProductId;
    std::string GroupId;
};

struct TemporaryMultiplierData : Record {
    QUARN_RECORD(TemporaryMultiplierData, Record)

    TemporaryMultiplierType Type = {};
    std::string Id;
    int Value = 0;
};

struct CharacterSetSelectionData : Record {
    QUARN_RECORD(CharacterSetSelectionData, Record)

    std::string Set;
    int Index = 0;
};

struct MutatorData : Record {
    QUARN_RECORD(MutatorData, Record)

    std::string ID;
    // The type is qualified because the member bears the same name, which would otherwise hide it
    // inside the struct.
    Corvane::MutatorKind MutatorKind = {};
    JsonDictPtr MutatorSettings;  ///< Read by the mutator.
};

/// What one occurrence of a live event changes.
struct RecurringLiveEventData : Record {
    QUARN_RECORD(RecurringLiveEventData, Record)

    std::vector<std::shared_ptr<AddProductToGroupData>> ProductToGroups;
    std::vector<std::shared_ptr<TemporaryMultiplierData>> Multipliers;
    // Null until set, whereas the two lists above are merely empty when nothing was given.
    std::shared_ptr<CharacterSetSelectionData> CharacterSetSelection;

    std::shared_ptr<TemporaryMultiplierData> FindMultiplier(TemporaryMultiplierType type, std::string_view id) const;
    bool IsAddingProduct(std::string_view productId) const;
};

struct LiveEventData : Record {
    QUARN_RECORD(LiveEventData, Record)

    std::string TimeSlot;
    std::string EventGroupId;
    std::string NotificationText;
    std::string DisplayNameKey;
    std::string DescriptionKey;
    std::shared_ptr<Corvane::SpawnSetData> SpawnSetData;
    std::vector<std::shared_ptr<LootTableOverride>> LootTableOverrides;
    // With three entries, occurrences 0 to 4 get entries 0, 1, 2, 0 and 1. Adding or removing an
    // entry therefore shifts what later occurrences receive.
    std::vector<std::shared_ptr<RecurringLiveEventData>> RecurringData;
    std::vector<std::shared_ptr<MutatorData>> Mutators;

    /// Occurrences take the entries in turn. Null without entries or for a negative index.
    std::shared_ptr<RecurringLiveEventData> GetRecurringData(int occurrenceIndex) const;
};

struct DefaultEventsConfigurationData : Record {
    QUARN_RECORD(DefaultEventsConfigurationData, Record)

    std::string DailyEventsGroupId;
    std::string CharacterThursdayEventId;
};

struct LiveEventDataCollection : Record {
    QUARN_RECORD(LiveEventDataCollection, Record)

    std::shared_ptr<DefaultEventsConfigurationData> DefaultEvents;
    // The key is the event's id. LiveEventData declares no id member, so code that passes an event
    // on has to carry the key along if it needs it later.
    OrderedMap<std::string, std::shared_ptr<LiveEventData>> Events;

    std::shared_ptr<LiveEventData> GetLiveEventData(std::string_view id) const;
};

QUARN_ENUM(CalendarType, Static, Rolling);
QUARN_ENUM(CalendarClaimBehaviour, FreeClaim, StreakClaim);

struct MegaReward : Record {
    QUARN_RECORD(MegaReward, Record)

    int TotalClaimsToUnlock = 0;
    bool ExpirationUnlock = false;
    std::vector<std::shared_ptr<RewardItemData>> MainRewardPool;
    std::shared_ptr<RewardItemData> FallbackReward;
};

struct CalendarUI : Record {
    QUARN_RECORD(CalendarUI, Record)

    std::string AccesPointIcon;
    std::string HeaderImage;
    std::string HeaderTitleKey;
    std::string SubtitleKey;
    std::string MegaRewardKey;
    std::string DailyGiftTitleKey;
    std::string ColorSchemaId;
};

struct CalendarData : Record {
    QUARN_RECORD(CalendarData, Record)

    std::string ID;
    bool Enabled = true;
    DateTime StartTime;
    int DurationDays = 0;
    int SunsetPeriodInSeconds = 0;
    DateTime CutoffDate;
    CalendarType Type = {};
    CalendarClaimBehaviour ClaimBehaviour = {};
    // Starts at -1 and not at 0, so a calendar whose cap was never set can be told from one with a
    // cap of 0.
    int AdsClaimCap = -1;
    bool ShowRealDate = false;
    std::shared_ptr<RequirementsCollection> VisibilityRequirement;
    std::string LootTableId;
    std::vector<std::vector<std::shared_ptr<RewardWithFallback>>> Rewards;  ///< One list for each day.
    std::shared_ptr<Corvane::MegaReward> MegaReward;
    std::shared_ptr<CalendarUI> UIData;
    std::shared_ptr<Currency> PastRewardClaimCost;
    std::shared_ptr<Currency> PastRewardAdsCost;
};

// The calendars form a list, unlike the events above, and GetById matches their ID. Two IDs that
// differ in case alone count as the same one there.
struct CalendarDataCollection : Record {
    QUARN_RECORD(CalendarDataCollection, Record)

    std::vector<std::shared_ptr<CalendarData>> Calendars;

    /// Ignores case.
    std::shared_ptr<CalendarData> GetById(std::string_view id) const;
};

}  // namespace Quarn::Corvane
