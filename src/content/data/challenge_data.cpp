/*
 * Gives the challenge, top-run and leaderboard records their serialized names and validation
 * rules, and answers which round is on, how far its goals are scaled and which items are resting.
 * A round lookup asks the season sets first and turns to the fallback rounds only when no set is
 * found for the date. Goals take two steps: GetRequirementsMultiplier yields a factor and a
 * rounding step, and ScaledGoal applies them. Item rules all pass through RequirementFor, which
 * reads the participation requirements, so Populate has to run first. The cooldowns themselves
 * live in one map, keyed by item id.
 */
#include "content/data/challenge_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/app_core.h"
#include "content/data/describing.h"
#include "content/data/item_data.h"
#include "foundation/text/strings.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RewardTier) {
    QUARN_FIELD(RequiredScore, SerializedAs("requiredScore"), RequiredAttribute(), MinimumValueAttribute(1));
    QUARN_FIELD(AdRequired, SerializedAs("adRequired"));
    QUARN_FIELD(OptionalMultiplier, SerializedAs("optionalMultiplier"));
    QUARN_FIELD(GroupId, SerializedAs("groupId"));
    QUARN_FIELD(Rewards, SerializedAs("rewards"), RequiredAttribute(), ArrayMinItemsAttribute(1));
}

QUARN_DESCRIBE(ParticipationCost) {
    QUARN_FIELD(Duration, SerializedAs("duration"), IgnoreIfDefault());
    QUARN_FIELD(Cost, SerializedAs("cost"), RequiredAttribute(), IgnoreIfDefault(), ProductCostValidator());
}

QUARN_DESCRIBE(ChallengeSetEntry) {
    QUARN_FIELD(ID, SerializedAs("id"), JsonKey());
    QUARN_FIELD(RuleSetId, SerializedAs("ruleSetId"));
    QUARN_FIELD(SuccessParameter, SerializedAs("successParameter"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(SuccessBehaviour, SerializedAs("successBehaviour"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(RewardTiers, SerializedAs("rewardTiers"), RequiredAttribute(), ArrayMinItemsAttribute(1));
    // The minimum of one hour keeps a round from having no length, as Duration is built from this
    // number alone.
    QUARN_FIELD(DurationHours, SerializedAs("durationHours"), MinimumValueAttribute(1));
    QUARN_FIELD(ParticipationCost, SerializedAs("participationCost"));
    QUARN_FIELD(ParticipationRequirement, SerializedAs("participationRequirement"));
}

QUARN_DESCRIBE(ChallengeSet) {
    QUARN_FIELD(Id, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(TimeSlot, SerializedAs("timeSlot"), RequiredAttribute(), JsonSerializeKeyOnly());
    // Only the keys of the rounds are written here, which is what the JsonKey on
    // ChallengeSetEntry's ID is for. The same holds for a challenge's fallback rounds.
    QUARN_FIELD(Challenges, SerializedAs("challenges"), RequiredAttribute(), JsonSerializeKeyOnly(),
                ArrayMinItemsAttribute(1));
    QUARN_FIELD(Difficulty, SerializedAs("difficulty"), EnumAsString());
    QUARN_FIELD(Participation, SerializedAs("participation"));
}

QUARN_DESCRIBE(MultiplierMapping) {
    QUARN_FIELD(ScoreMultiplierMinimum, SerializedAs("scoreMultiplierMinimum"), RequiredAttribute());
    QUARN_FIELD(RequirementsMultiplier, SerializedAs("requirementsMultiplier"), RequiredAttribute());
    // Zero is allowed and means that ScaledGoal does not round at all.
    QUARN_FIELD(MultiplierRounding, SerializedAs("multiplierRounding"), RequiredAttribute(), MinimumValueAttribute(0));
}

// SchemaId and SchemaType are left out on purpose of the format: they are filled in at run time
// and do not belong to the data.
QUARN_DESCRIBE(MilestoneDisplayData) {
    QUARN_FIELD(TitleTextKey, SerializedAs("titleTextKey"));
    QUARN_FIELD(ImageId, SerializedAs("imageId"));
    QUARN_FIELD(GroupId, SerializedAs("groupId"));
    QUARN_FIELD(DropdownTextKey, SerializedAs("dropdownTextKey"));
}

// Unlike the other records here, these fields give no serialized name, so check the data format
// before renaming a member.
QUARN_DESCRIBE(InfoPopupItemData) {
    QUARN_FIELD(TitleKey);
    QUARN_FIELD(TextKey);
    QUARN_FIELD(Icon);
}

QUARN_DESCRIBE(ChallengeUIData) {
    QUARN_FIELD(Order, SerializedAs("order"));
    QUARN_FIELD(HeaderColorSchema, SerializedAs("headerColorSchema"));
    QUARN_FIELD(HeaderTitleKey, SerializedAs("headerTitleKey"));
    QUARN_FIELD(HeaderSubTitleKey, SerializedAs("headerSubTitleKey"));
    QUARN_FIELD(HeaderSprite, SerializedAs("headerSprite"));
    QUARN_FIELD(TabTitleKey, SerializedAs("tabTitleKey"));
    QUARN_FIELD(Icon, SerializedAs("icon"));
    QUARN_FIELD(AvatarDecorationSprite, SerializedAs("avatarDecorationSprite"));
    QUARN_FIELD(CustomHint, SerializedAs("customHint"));
    QUARN_FIELD(LoadingTitleKey, SerializedAs("loadingTitleKey"));
    QUARN_FIELD(LoadingColorSchema, SerializedAs("loadingColorSchema"));
    QUARN_FIELD(TravelingToKeys, SerializedAs("travelingToKeys"));
    QUARN_FIELD(ReturningToKeys, SerializedAs("returningToKeys"));
    QUARN_FIELD(LoadingTips, SerializedAs("loadingTips"));
    QUARN_FIELD(InfoPopupItems, SerializedAs("infoPopupItems"));
    QUARN_FIELD(TapToPlayTipKey, SerializedAs("tapToPlayTipKey"));
    QUARN_FIELD(ObjectiveBannerKey, SerializedAs("objectiveBannerKey"));
    QUARN_FIELD(PopupTextKey, SerializedAs("popupTextKey"));
}

QUARN_DESCRIBE(ChallengeData) {
    QUARN_FIELD(Id, SerializedAs("id"), JsonKey());
    QUARN_FIELD(Kind, SerializedAs("kind"), EnumAsString());
    QUARN_FIELD(TargetCity, SerializedAs("targetCity"));
    QUARN_FIELD(RelatedChallenge, SerializedAs("relatedChallenge"));
    QUARN_FIELD(MilestoneDisplayData, SerializedAs("milestone"));
    QUARN_FIELD(SeasonChallengeSets, SerializedAs("seasonChallengeSets"));
    QUARN_FIELD(FallbackChallenges, SerializedAs("fallbackChallenges"), ArrayMinItemsAttribute(1),
                JsonSerializeKeyOnly());
    QUARN_FIELD(MultiplierMapping, SerializedAs("multiplierMapping"), ArrayMinItemsAttribute(1));
    QUARN_FIELD(MatchmakingId, SerializedAs("matchmakingId"));
    // Being switched on is not enough for a challenge to count as enabled: IsEnabled also
    // validates the visibility requirement.
    QUARN_FIELD(ChallengeEnabled, SerializedAs("challengeEnabled"), RequiredAttribute());
    QUARN_FIELD(Default, SerializedAs("default"));
    QUARN_FIELD(AccessRequirement, SerializedAs("accessRequirement"), IgnoreIfDefault());
    QUARN_FIELD(VisibilityRequirement, SerializedAs("visibilityRequirement"), IgnoreIfDefault());
    // The serialized name drops the unit, but the value is still in seconds.
    QUARN_FIELD(SunsetPeriodInSeconds, SerializedAs("sunsetPeriod"));
    QUARN_FIELD(UI, SerializedAs("ui"));
    QUARN_FIELD(CooldownSkipCost, SerializedAs("cooldownSkipCost"), IgnoreIfDefault());
}

QUARN_DESCRIBE(DefaultChallengeHintData) {
    QUARN_FIELD(HoverboardHint, SerializedAs("hoverboardHint"), RequiredAttribute());
}

QUARN_DESCRIBE(CommonChallengeData) { QUARN_FIELD(DefaultHints, SerializedAs("defaultHints"), RequiredAttribute()); }

QUARN_DESCRIBE(ChallengeDataCollection) {
    QUARN_FIELD(Common, SerializedAs("common"), RequiredAttribute());
    QUARN_FIELD(Challenges, SerializedAs("challenges"), RequiredAttribute());
    // These are records of the same type as the rounds in the sets, but without the key-only mark,
    // so they are not reduced to their keys.
    QUARN_FIELD(ChallengeDefinitions, SerializedAs("challengeDefinitions"));
}

QUARN_DESCRIBE(CooldownItem) {
    // The serialized name ends in a lowercase "time", unlike the member. Profiles keep these
    // records, so a change of spelling would no longer match cooldowns already saved.
    QUARN_FIELD(LastUsedDateTime, SerializedAs("lastUsedDatetime"));
    QUARN_FIELD(CooldownTime, SerializedAs("cooldownTime"));
}

QUARN_DESCRIBE(ChallengeRequirements) {
    QUARN_FIELD(Access, SerializedAs("access"), IgnoreIfDefault());
    QUARN_FIELD(Participation, SerializedAs("participation"), IgnoreIfDefault());
    QUARN_FIELD(Progress, SerializedAs("progress"), IgnoreIfDefault());
    QUARN_FIELD(CooldownItems, SerializedAs("cooldownItems"), IgnoreIfDefault());
    QUARN_FIELD(CooldownSkipCost, SerializedAs("cooldownSkipCost"), IgnoreIfDefault());
}

QUARN_DESCRIBE(TopRunBracketData) {
    QUARN_FIELD(Bracket, SerializedAs("bracket"), RequiredAttribute());
    QUARN_FIELD(Name, SerializedAs("name"), RequiredAttribute());
    QUARN_FIELD(SortingOrder, SerializedAs("sortingOrder"));
    QUARN_FIELD(Rewards, SerializedAs("rewards"), RequiredAttribute());
}

QUARN_DESCRIBE(TopRunRulesData) {
    QUARN_FIELD(Brackets, SerializedAs("brackets"), RequiredAttribute(), ArrayMinItemsAttribute(2));
}

QUARN_DESCRIBE(TopRunData) {
    QUARN_FIELD(UpdateFrequency, SerializedAs("updateFrequency"), RequiredAttribute(), MinimumValueAttribute(1));
    QUARN_FIELD(Countries, SerializedAs("countries"), RequiredAttribute(), ArrayMinItemsAttribute(1));
    QUARN_FIELD(Rules, SerializedAs("rules"), RequiredAttribute());
}

QUARN_DESCRIBE(LeaderboardEntryData) {
    QUARN_FIELD(Name, SerializedAs("name"));
    QUARN_FIELD(Score, SerializedAs("score"), MinimumValueAttribute(0));
}

QUARN_DESCRIBE(LeaderboardsData) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(UpdateFrequency, SerializedAs("updateFrequency"), RequiredAttribute(), MinimumValueAttribute(1));
    QUARN_FIELD(FriendRunsNeeded, SerializedAs("friendRunsNeeded"), RequiredAttribute(), MinimumValueAttribute(1));
    QUARN_FIELD(DefaultLeaderboards, SerializedAs("defaultLeaderboards"), RequiredAttribute(),
                ArrayMinItemsAttribute(1));
}

// Scans the whole list, so the mappings may stand in any order. With minimums of 0, 10 and 30, a
// score multiplier of 25 skips 30 and settles on 10, while exactly 30 reaches the last one.
void ChallengeData::GetRequirementsMultiplier(int scoreMultiplier, float& multiplier, int& rounding) const {
    const Corvane::MultiplierMapping* best = nullptr;
    for (const auto& mapping : MultiplierMapping) {
        if (mapping->ScoreMultiplierMinimum > scoreMultiplier) continue;
        // The strict comparison means that of two mappings with the same minimum the first listed
        // wins.
        if (!best || mapping->ScoreMultiplierMinimum > best->ScoreMultiplierMinimum) best = mapping.get();
    }
    // A factor of 1 with a step of 0 makes ScaledGoal return the goal unscaled and unrounded.
    multiplier = best ? best->RequirementsMultiplier : 1.0f;
    rounding = best ? best->MultiplierRounding : 0;
}

int ChallengeData::ScaledGoal(int requiredScore, float multiplier, int rounding) {
    float scaled = static_cast<float>(requiredScore) * multiplier;
    // Rounds to the nearest multiple of the step: 1500 at 1.25 is 1875, and a step of 100 turns
    // 18.75 into 19 and so gives 1900. In the default rounding mode a tie goes to the even
    // multiple, so 1000 at 1.25 is 1250, or 12.5 steps, and becomes 1200. The check also keeps a
    // step of 0 from dividing.
    if (const auto step = static_cast<float>(rounding); step > 0) scaled = std::nearbyint(scaled / step) * step;
    // The comparison is made in double because float cannot hold the largest int: it would round
    // up to one more, and the cast back to int would then overflow.
    return static_cast<int>(std::min<double>(scaled, std::numeric_limits<int>::max()));
}

std::shared_ptr<ChallengeSetEntry> ChallengeData::GetChallengeEntryForDate(
    DateTime date, DateTime& startTime, std::shared_ptr<ChallengeSet>& challengeSet) const {
    // Stays null for a fallback round, which is how a caller can tell the two sources apart.
    challengeSet = GetChallengeSetForDate(date);
    // A set that was found decides alone. If it has no round for the date, the result is null and
    // the fallback rounds are not tried.
    return challengeSet ? challengeSet->GetChallengeEntry(date, startTime) : GetFallBackChallenge(date, startTime);
}

// Takes the set listed last and does not compare dates, so the season sets must be listed in order
// of time.
DateTime ChallengeData::GetLatestChallengeSetEndDate() const {
    return SeasonChallengeSets.empty() ? DateTime::MinValue() : SeasonChallengeSets.back()->GetEndDate();
}

std::shared_ptr<ChallengeSetEntry> ChallengeData::GetFallBackChallenge(DateTime date, DateTime& startTime) const {
    // Reset before the early returns, so a caller that gets null does not read a start time left
    // from an earlier call.
    startTime = {};
    // An empty fallback list would make the modulo below divide by zero. Without season sets there
    // is no end date to count the days from.
    if (FallbackChallenges.empty() || SeasonChallengeSets.empty()) return nullptr;
    const DateTime latestEnd = GetLatestChallengeSetEndDate();
    // Also keeps the day count from going negative, which the unsigned modulo below would turn
    // into an unrelated index.
    if (date < latestEnd) return nullptr;
    // Counts whole days since the last set ended, so rounds change at that set's time of day, not
    // at midnight. With three rounds, a date 50 hours after the end gives 2 days, a start 48 hours
    // after the end and the round at index 2. After 75 hours the count is 3, and the turn returns
    // to index 0.
    const int days = (date - latestEnd).Days();
    startTime = latestEnd.AddDays(days);
    return FallbackChallenges[days % FallbackChallenges.size()];
}

// Returns the first match in list order and passes over null entries.
std::shared_ptr<ChallengeData> ChallengeDataCollection::GetById(std::string_view id) const {
    return FindRecord(Challenges,
                      [&](const ChallengeData& challenge) { return IsEqualsIgnoreCasing(challenge.Id, id); });
}

// The comparison is strict, so an item is free again at the very moment its cooldown ends. The
// client's time decides.
bool CooldownItem::IsActive() const { return EndTime() > AppCore::Time().ClientTime(); }

void ChallengeRequirements::Populate() {
    // The list copies the pointers, not the collections, so each one is populated in place. Any of
    // the three may be absent.
    for (const auto& collection : {Access, Participation, Progress}) {
        if (collection) RequirementsFactory::Populate(*collection);
    }
}

// Reads the access requirements, while the character and hoverboard queries read the participation
// ones. Zero stands for no such requirement.
int ChallengeRequirements::GetRequiredMultiplier() const {
    const auto* requirement = Access ? Access->Get<RequirementBaseMultiplier>() : nullptr;
    return requirement ? requirement->Target() : 0;
}

// An empty list means that no character is asked for, which is what HasRequiredCharacters relies
// on.
std::vector<std::string> ChallengeRequirements::GetRequiredCharacters() const {
    const auto* requirement = RequirementFor(RewardType::Character);
    return requirement ? requirement->Target() : std::vector<std::string>();
}

std::vector<std::string> ChallengeRequirements::GetRequiredHoverboards() const {
    const auto* requirement = RequirementFor(RewardType::Hoverboard);
    return requirement ? requirement->Target() : std::vector<std::string>();
}

// Items other than characters and hoverboards are never required, since RequirementFor has no
// requirement for them.
bool ChallengeRequirements::IsItemRequired(const IItemData& item) const {
    const auto* requirement = RequirementFor(item.ItemType());
    return requirement && requirement->Contains(item.ItemId());
}

int ChallengeRequirements::GetCharactersCooldownTime(std::string_view itemId) const {
    return GetCooldownTime(RewardType::Character, itemId);
}

int ChallengeRequirements::GetBoardCooldownTime(std::string_view itemId) const {
    return GetCooldownTime(RewardType::Hoverboard, itemId);
}

std::shared_ptr<Currency> ChallengeRequirements::GetCharacterSkipCost(std::string_view itemId) const {
    return GetSkipCost(RewardType::Character, itemId);
}

std::shared_ptr<Currency> ChallengeRequirements::GetBoardSkipCost(std::string_view itemId) const {
    return GetSkipCost(RewardType::Hoverboard, itemId);
}

// Does nothing for an item without a cooldown. For one of 3600 seconds, it stores the start and
// the length, and the end is worked out from both when asked for.
void ChallengeRequirements::SetCooldownItem(RewardType itemType, std::string_view itemId, DateTime startTime) {
    const int seconds = GetCooldownTime(itemType, itemId);
    if (seconds == -1) return;
    auto item = std::make_shared<CooldownItem>();
    item->LastUsedDateTime = startTime;
    item->CooldownTime = seconds;
    // Replaces a running cooldown under the same id instead of extending it. A record handed out
    // earlier keeps its old times.
    CooldownItems[itemId] = item;
}

// An expired record is hidden here but stays in the map until RemoveCooldownItem erases it or a
// new cooldown replaces it. Read the map through this method, not directly, to learn whether an
// item is resting.
std::shared_ptr<CooldownItem> ChallengeRequirements::GetCooldownItem(std::string_view itemId) const {
    const auto item = RecordUnder(CooldownItems, itemId);
    return item && item->IsActive() ? item : nullptr;
}

DateTime ChallengeRequirements::GetCoolDownEndTime(std::string_view itemId) const {
    const auto item = GetCooldownItem(itemId);
    return item ? item->EndTime() : DateTime::MinValue();
}

// The one place that ties an item type to its requirement, so a new type of required item needs a
// branch here. The pointer does not own the requirement: use it while Participation is still in
// place and do not store it.
const RequirementSelectedItem* ChallengeRequirements::RequirementFor(RewardType itemType) const {
    if (!Participation) return nullptr;
    if (itemType == RewardType::Character) return Participation->Get<RequirementSelectedCharacter>();
    if (itemType == RewardType::Hoverboard) return Participation->Get<RequirementSelectedHoverboard>();
    return nullptr;
}

int ChallengeRequirements::GetCooldownTime(RewardType itemType, std::string_view itemId) const {
    const auto* requirement = RequirementFor(itemType);
    // SetCooldownItem tests for this -1, so the two must stay in step.
    return requirement ? requirement->GetItemCooldown(itemId) : -1;
}

std::shared_ptr<Currency> ChallengeRequirements::GetSkipCost(RewardType itemType, std::string_view itemId) const {
    const auto* requirement = RequirementFor(itemType);
    const auto price = requirement ? requirement->GetItemSkipCost(itemId) : nullptr;
    // Null means that the item has no skip price. Without a conversion the price is handed out as
    // configured, shared with the requirement, so callers must not change it.
    if (!price || !CooldownSkipCost) return price;
    // Builds a new record because the price belongs to the requirement: converting it in place
    // would convert it again on the next call. The currency type stays the same and only the
    // amount changes.
    return std::make_shared<Currency>(price->CurrencyType, CooldownSkipCost->Convert(price->Value));
}

}  // namespace Quarn::Corvane
