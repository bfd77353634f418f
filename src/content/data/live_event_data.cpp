/*
 * Describes live events and reward calendars for serialization and implements the lookups on them.
 * An event is found by id in its collection, and its recurring data is then chosen by the number
 * of the occurrence, so a short list can serve an event that repeats without end. The chosen
 * record answers which multipliers apply and whether a product is added to a group. Calendars are
 * kept apart from events and are searched by id in a list. The descriptions also carry the rules
 * for valid data, such as required fields, minimum values and keys that must name an existing
 * record.
 */
#include "content/data/live_event_data.h"

#include "content/data/describing.h"
#include "content/data/progression_data.h"
#include "content/data/shop_data.h"
#include "foundation/text/strings.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(LootTableOverride) {
    QUARN_FIELD(LootTableId, SerializedAs("lootTableId"));
    QUARN_FIELD(ToOverride, SerializedAs("toOverride"));
    QUARN_FIELD(ToOverrideWith, SerializedAs("toOverrideWith"));
}

QUARN_DESCRIBE(AddProductToGroupData) {
    // Both ends are typed references, the first to a product and the second to a product group, so
    // swapping the two ids in the data does not fit the declared types.
    QUARN_FIELD(ProductId, SerializedAs("product"), RequiredAttribute(),
                TypedKeyReferenceAttribute(&ProductData::StaticType));
    QUARN_FIELD(GroupId, SerializedAs("group"), RequiredAttribute(),
                TypedKeyReferenceAttribute(&ProductGroupData::StaticType));
}

QUARN_DESCRIBE(TemporaryMultiplierData) {
    QUARN_FIELD(Type, SerializedAs("type"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(Id, SerializedAs("id"), RequiredAttribute());
    // A minimum of 1 rules out multipliers that would shrink an amount or turn it to zero.
    QUARN_FIELD(Value, SerializedAs("value"), RequiredAttribute(), MinimumValueAttribute(1));
}

QUARN_DESCRIBE(CharacterSetSelectionData) {
    QUARN_FIELD(Set, SerializedAs("set"), RequiredAttribute(),
                TypedKeyReferenceAttribute(&CharacterSetData::StaticType));
    // The key in the data is "fillerIndex", not the member name, so search for that when tracing
    // this value.
    QUARN_FIELD(Index, SerializedAs("fillerIndex"));
}

QUARN_DESCRIBE(MutatorData) {
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(MutatorKind, SerializedAs("mutatorKind"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(MutatorSettings, SerializedAs("mutatorSettings"));
}

QUARN_DESCRIBE(RecurringLiveEventData) {
    QUARN_FIELD(ProductToGroups, SerializedAs("addProductToGroup"));
    QUARN_FIELD(Multipliers, SerializedAs("multipliers"));
    QUARN_FIELD(CharacterSetSelection, SerializedAs("characterSetSelection"));
}

QUARN_DESCRIBE(LiveEventData) {
    QUARN_FIELD(TimeSlot, SerializedAs("timeSlot"), RequiredAttribute(),
                TypedKeyReferenceAttribute(&Corvane::TimeSlotData::StaticType));
    QUARN_FIELD(EventGroupId, SerializedAs("groupId"));
    QUARN_FIELD(NotificationText, SerializedAs("notificationText"));
    QUARN_FIELD(DisplayNameKey, SerializedAs("displayName"));
    QUARN_FIELD(DescriptionKey, SerializedAs("description"));
    QUARN_FIELD(SpawnSetData, SerializedAs("spawnSet"));
    QUARN_FIELD(LootTableOverrides, SerializedAs("lootTableOverrides"));
    // The list is not marked as required, so an event may do without it; GetRecurringData answers
    // null in that case.
    QUARN_FIELD(RecurringData, SerializedAs("recurringData"), ArrayMinItemsAttribute(1));
    QUARN_FIELD(Mutators, SerializedAs("mutators"));
}

QUARN_DESCRIBE(DefaultEventsConfigurationData) {
    QUARN_FIELD(DailyEventsGroupId, SerializedAs("dailyEventsGroup"));
    QUARN_FIELD(CharacterThursdayEventId, SerializedAs("characterThursdayEvent"));
}

QUARN_DESCRIBE(LiveEventDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(DefaultEvents, SerializedAs("defaultEventsConfiguration"));
    QUARN_FIELD(Events, SerializedAs("liveEvents"), ReferenceableDictionaryAttribute());
}

QUARN_DESCRIBE(MegaReward) {
    QUARN_FIELD(TotalClaimsToUnlock, SerializedAs("totalClaimsToUnlock"), MinimumValueAttribute(1));
    QUARN_FIELD(ExpirationUnlock, SerializedAs("expirationUnlock"));
    QUARN_FIELD(MainRewardPool, SerializedAs("mainRewardPool"), ArrayMinItemsAttribute(1));
    // Required while MainRewardPool is not, so a mega reward has something to give even without a
    // main pool.
    QUARN_FIELD(FallbackReward, SerializedAs("fallbackReward"), RequiredAttribute());
}

QUARN_DESCRIBE(CalendarUI) {
    QUARN_FIELD(AccesPointIcon, SerializedAs("accesPointIcon"));
    QUARN_FIELD(HeaderImage, SerializedAs("headerImage"));
    QUARN_FIELD(HeaderTitleKey, SerializedAs("headerTitleKey"));
    QUARN_FIELD(SubtitleKey, SerializedAs("subtitleKey"));
    QUARN_FIELD(MegaRewardKey, SerializedAs("megaRewardKey"));
    QUARN_FIELD(DailyGiftTitleKey, SerializedAs("dailyGiftTitleKey"));
    QUARN_FIELD(ColorSchemaId, SerializedAs("colorSchema"));
}

QUARN_DESCRIBE(CalendarData) {
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(Enabled, SerializedAs("enabled"), IgnoreIfDefault());
    QUARN_FIELD(StartTime, SerializedAs("startTime"), RequiredAttribute());
    QUARN_FIELD(DurationDays, SerializedAs("durationDays"), RequiredAttribute(), MinimumValueAttribute(1));
    QUARN_FIELD(SunsetPeriodInSeconds, SerializedAs("sunsetPeriodInSeconds"), IgnoreIfDefault());
    // Needed just for rolling calendars. The condition refers to the Type member by a string,
    // which the compiler does not check, so renaming that member means changing this text as well.
    QUARN_FIELD(CutoffDate, SerializedAs("cutoffDate"), RequiredIfAttribute("Type", CalendarType::Rolling));
    QUARN_FIELD(Type, SerializedAs("type"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(ClaimBehaviour, SerializedAs("claimBehaviour"), EnumAsString());
    QUARN_FIELD(AdsClaimCap, SerializedAs("adsClaimCap"));
    QUARN_FIELD(ShowRealDate, SerializedAs("showRealDate"));
    QUARN_FIELD(VisibilityRequirement, SerializedAs("visibilityRequirement"));
    QUARN_FIELD(LootTableId, SerializedAs("lootTableId"));
    QUARN_FIELD(Rewards, SerializedAs("rewards"));
    QUARN_FIELD(MegaReward, SerializedAs("megaReward"));
    QUARN_FIELD(UIData, SerializedAs("ui"));
    QUARN_FIELD(PastRewardClaimCost, SerializedAs("pastRewardClaimCost"), RequiredAttribute());
    QUARN_FIELD(PastRewardAdsCost, SerializedAs("pastRewardAdsCost"), RequiredAttribute());
}

QUARN_DESCRIBE(CalendarDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(Calendars, SerializedAs("calendars"));
}

// Type and id together identify a multiplier, so one id may occur under several types. The id
// comparison is exact, including case, and the result is null when nothing matches.
std::shared_ptr<TemporaryMultiplierData> RecurringLiveEventData::FindMultiplier(TemporaryMultiplierType type,
                                                                                std::string_view id) const {
    return FindRecord(Multipliers,
                      [&](const TemporaryMultiplierData& entry) { return entry.Type == type && entry.Id == id; });
}

bool RecurringLiveEventData::IsAddingProduct(std::string_view productId) const {
    // Tells whether the product is added to some group, but not to which; read ProductToGroups for
    // that.
    return FindRecord(ProductToGroups, &AddProductToGroupData::ProductId, productId) != nullptr;
}

std::shared_ptr<RecurringLiveEventData> LiveEventData::GetRecurringData(int occurrenceIndex) const {
    // The empty test must come before the remainder below, which would otherwise divide by zero. A
    // negative index is turned away because it would convert to a huge unsigned number and pick an
    // unrelated entry.
    if (RecurringData.empty() || occurrenceIndex < 0) return nullptr;
    // The entries repeat in a cycle: with three entries, occurrences 0, 1 and 2 take them in
    // order, occurrence 3 starts again at entry 0, and occurrence 7 takes entry 1.
    return RecurringData[occurrenceIndex % RecurringData.size()];
}

std::shared_ptr<LiveEventData> LiveEventDataCollection::GetLiveEventData(std::string_view id) const {
    // Events are keyed by id in a map, so no scan with a predicate is needed, unlike for the
    // calendars below.
    return RecordUnder(Events, id);
}

std::shared_ptr<CalendarData> CalendarDataCollection::GetById(std::string_view id) const {
    // Ignores case, so "Winter" finds a calendar with the id "winter". Ids that differ in case
    // alone would therefore be ambiguous and should not be used side by side.
    return FindRecord(Calendars, [&](const CalendarData& calendar) { return IsEqualsIgnoreCasing(calendar.ID, id); });
}

}  // namespace Quarn::Corvane
