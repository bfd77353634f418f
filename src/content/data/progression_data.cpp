/*
 * Describes the records for achievements, trophies, missions, hunts, seasons, crew bonuses and
 * mail to the reflection layer, and implements the lookups on them. Achievements draw on two
 * sources: the loaded data and a built-in table of attribute bits, which is consulted when the
 * data leaves the bits open. Season hunts count their reward tiers across their parts, and crew
 * bonuses are matched by parsed identifiers instead of raw strings. The stored keys often differ
 * from the member names, so a member can be renamed without touching the data as long as its key
 * stays.
 */
#include "content/data/progression_data.h"

#include "content/data/describing.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AchievementTierData) {
    QUARN_FIELD(Goal, SerializedAs("goal"), RequiredAttribute(), MinimumValueAttribute(0));
    QUARN_FIELD(Reward, SerializedAs("reward"), RequiredAttribute());
}

QUARN_DESCRIBE(AchievementData) {
    // A plain string and not an enum: it is the id that AchievementDefinition::Get looks up, so it
    // has to match an entry there if the built-in attributes are to apply.
    QUARN_FIELD(Type, SerializedAs("type"), RequiredAttribute());
    QUARN_FIELD(Attributes, SerializedAs("attributes"));
    QUARN_FIELD(Tiers, SerializedAs("tiers"), RequiredAttribute());
}

QUARN_DESCRIBE(AchievementDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    // The stored key is "achievementData", unlike the member's name.
    QUARN_FIELD(Achievements, SerializedAs("achievementData"), RequiredAttribute());
}

QUARN_DESCRIBE(TrophyData) {
    QUARN_FIELD(Id, SerializedAs("id"));
    QUARN_FIELD(Targets, SerializedAs("targets"));
}

QUARN_DESCRIBE(TrophyDataCollection) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(Sets, SerializedAs("sets"));
}

// Target and goal have to be given, while the condition may be left out.
QUARN_DESCRIBE(MissionData) {
    QUARN_FIELD(Target, SerializedAs("target"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(Condition, SerializedAs("condition"), EnumAsString());
    QUARN_FIELD(Goal, SerializedAs("goal"), RequiredAttribute(), MinimumValueAttribute(0));
}

QUARN_DESCRIBE(MissionSetData) {
    QUARN_FIELD(Missions, SerializedAs("missionSet"), RequiredAttribute());
    QUARN_FIELD(Reward, SerializedAs("reward"));
}

QUARN_DESCRIBE(MissionsData) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(StorySets, SerializedAs("story"), RequiredAttribute());
    QUARN_FIELD(RepeatableSets, SerializedAs("repeatable"), RequiredAttribute());
    QUARN_FIELD(SkipPriceMin, SerializedAs("skipPriceMin"), MinimumValueAttribute(0));
    QUARN_FIELD(SkipPriceMax, SerializedAs("skipPriceMax"), MinimumValueAttribute(0));
    QUARN_FIELD(SkipInflation, SerializedAs("skipInflation"), MinimumValueAttribute(0));
}

QUARN_DESCRIBE(WordHuntData) {
    // Just the key of the time slot is stored, as it is for season hunts further down.
    QUARN_FIELD(TimeSlot, SerializedAs("timeSlot"), RequiredAttribute(), JsonSerializeKeyOnly());
    QUARN_FIELD(Words, SerializedAs("words"), RequiredAttribute());
    QUARN_FIELD(RewardProgression, SerializedAs("rewardProgression"), RequiredAttribute());
}

QUARN_DESCRIBE(CharacterSetData) {
    QUARN_FIELD(ID, SerializedAs("id"), JsonKey());
    QUARN_FIELD(Characters, SerializedAs("characters"));
}

QUARN_DESCRIBE(CharacterHuntData) {
    QUARN_FIELD(Sets, SerializedAs("characterSets"));
    QUARN_FIELD(FillerSet, SerializedAs("fillerCharacters"));
    QUARN_FIELD(Reward, SerializedAs("reward"), RequiredAttribute());
    QUARN_FIELD(SkipCost, SerializedAs("skipCost"), RequiredAttribute());
}

QUARN_DESCRIBE(SeasonHuntConfigurationData) {
    QUARN_FIELD(SkipPricePerToken, SerializedAs("skipPricePerToken"), RequiredAttribute());
    QUARN_FIELD(EventCoinsToCoins, SerializedAs("eventCoinsToCoins"), RequiredAttribute());
    QUARN_FIELD(KeysToEventCoins, SerializedAs("keysToEventCoins"), RequiredAttribute());
    // Chances are shares from 0 to 1, so a quarter is 0.25 and not 25. The distance modifiers
    // below have a lower limit but no upper one.
    QUARN_FIELD(ThrottledTokenSpawnChance, SerializedAs("throttledTokenSpawnChance"), MinimumValueAttribute(0),
                MaximumValueAttribute(1));
    QUARN_FIELD(NormalTokenSpawnChance, SerializedAs("normalTokenSpawnChance"), MinimumValueAttribute(0),
                MaximumValueAttribute(1));
    QUARN_FIELD(NormalTokenDistanceModifier, SerializedAs("normalTokenDistanceModifier"), MinimumValueAttribute(0));
    QUARN_FIELD(ThrottledTokenDistanceModifier, SerializedAs("throttledTokenDistanceModifier"),
                MinimumValueAttribute(0));
}

QUARN_DESCRIBE(SeasonHuntRewardData) {
    QUARN_FIELD(TierRewards, SerializedAs("tierRewards"), RequiredAttribute());
    // Kept apart from the tier rewards; GetCharacterReward doesn't search them.
    QUARN_FIELD(FallbackRewards, SerializedAs("fallbackRewards"));
    QUARN_FIELD(HasSpecialVisuals, SerializedAs("specialVisuals"));
    QUARN_FIELD(TokensRequired, SerializedAs("tokensRequired"), RequiredAttribute());
}

QUARN_DESCRIBE(SeasonPartData) {
    QUARN_FIELD(TotalTokens, SerializedAs("totalTokens"), RequiredAttribute());
    QUARN_FIELD(Rewards, SerializedAs("rewards"), RequiredAttribute(), ArrayMinItemsAttribute(1));
}

// What CrewId holds depends on the list the entry is in: it is parsed as a character outfit under
// CharacterCrew and as a board upgrade under BoardCrew.
QUARN_DESCRIBE(CrewBonusEntryData) {
    QUARN_FIELD(CrewId, SerializedAs("crewId"));
    QUARN_FIELD(Bonus, SerializedAs("bonus"));
}

QUARN_DESCRIBE(CrewBonusData) {
    QUARN_FIELD(CharacterCrew, SerializedAs("characterCrew"));
    QUARN_FIELD(BoardCrew, SerializedAs("boardCrew"));
}

QUARN_DESCRIBE(SeasonHuntData) {
    QUARN_FIELD(TimeSlot, SerializedAs("timeSlot"), RequiredAttribute(), JsonSerializeKeyOnly());
    QUARN_FIELD(SeasonTokenId, SerializedAs("seasonTokenId"), RequiredAttribute());
    QUARN_FIELD(CrewBonus, SerializedAs("crewBonus"));
    QUARN_FIELD(SeasonParts, SerializedAs("seasonParts"), RequiredAttribute());
    QUARN_FIELD(UIColors, SerializedAs("uiColors"), ArrayMinItemsAttribute(1));
    QUARN_FIELD(CurrencyVisualsId, SerializedAs("currencyVisualsId"));
}

QUARN_DESCRIBE(HuntData) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(WordHunt, SerializedAs("wordHunt"), RequiredAttribute());
    QUARN_FIELD(CharacterHunt, SerializedAs("characterHunt"), RequiredAttribute());
    QUARN_FIELD(SeasonHuntConfiguration, SerializedAs("seasonHuntConfiguration"));
    QUARN_FIELD(SeasonHunts, SerializedAs("seasonHunts"), RequiredAttribute());
}

// The id and the two times are the required fields. Code that shows an entry has to cope with a
// missing body, header, link, image or attachment.
QUARN_DESCRIBE(MailBoxEntry) {
    QUARN_FIELD(ID, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(ReceiverRequirements, SerializedAs("receiverRequirements"));
    QUARN_FIELD(StartTime, SerializedAs("startTime"), RequiredAttribute());
    QUARN_FIELD(EndTime, SerializedAs("endTime"), RequiredAttribute());
    QUARN_FIELD(Body, SerializedAs("body"));
    QUARN_FIELD(Header, SerializedAs("header"));
    QUARN_FIELD(Link, SerializedAs("link"));
    QUARN_FIELD(LinkLabel, SerializedAs("linkLabel"));
    QUARN_FIELD(InboxIcon, SerializedAs("inboxIcon"));
    QUARN_FIELD(MailStrategy, SerializedAs("mailStrategy"), EnumAsString());
    QUARN_FIELD(BodyImageUrl, SerializedAs("bodyImageUrl"));
    QUARN_FIELD(BodyImageKey, SerializedAs("bodyImageKey"));
    QUARN_FIELD(BodyImageWidth, SerializedAs("bodyImageWidth"));
    QUARN_FIELD(BodyImageHeight, SerializedAs("bodyImageHeight"));
    QUARN_FIELD(Attachments, SerializedAs("attachments"));
}

QUARN_DESCRIBE(MailBoxData) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(Entries, SerializedAs("entries"), RequiredAttribute());
}

// Gives the built-in attributes for an achievement id, or null for an id that is not in the table.
// The caller doesn't own the result.
const AchievementDefinition* AchievementDefinition::Get(std::string_view id) {
    using A = AchievementData;
    // Static, so the table outlives the call and a pointer into it stays valid. Each row pairs an
    // id with its attribute bits, joined by "or". The order of rows has no meaning, but an id
    // should appear once, since the search stops at the first match.
    static constexpr AchievementDefinition definitions[] = {
        {A::TrophySet1, A::Trophy},
        {A::TrophySet2, A::Trophy},
        {A::CoinsFromFriends, A::Facebook | A::KeepProgress},
        {A::OwnCharacters, A::KeepProgress},
        {A::CompleteMissions, A::KeepProgress},
        {A::CompleteDailyInRow, A::KeepProgress},
        {A::OwnBoards, A::KeepProgress},
        {A::TopRunMedal, A::KeepProgress},
        {A::PickupPowerups, A::None},
        {A::OwnOutfits, A::KeepProgress},
        {A::ScoreNoCoinsSingleRun, A::SingleRun},
        {A::MissionsSingleRun, A::SingleRun | A::KeepProgress},
        {A::TopRunRank1, A::KeepProgress},
        {A::SneakersActive, A::SingleRun | A::TimeBased},
        {A::PickupCoinsSingleRun, A::SingleRun | A::Exact},
        {A::PickupKeys, A::None},
        {A::OpenMysteryBoxes, A::None},
        {A::TopRunBeatFriends, A::Facebook},
        {A::ScoreNoDodgeSingleRun, A::SingleRun},
        {A::GlyphysComplete, A::None},
        {A::GlyphysCompleteSingleEvent, A::None},
        {A::Jackpots, A::KeepProgress},
        {A::OpenSuperMysteryBoxes, A::None},
        {A::TopRunRank0, A::KeepProgress},
        {A::TopRunChampion, A::KeepProgress},
        {A::ScoreSingleLane, A::SingleRun},
        {A::WatchAdForKeys, A::None},
    };
    // The projection compares each row's StringId with the id, exactly and with case.
    const auto found = std::ranges::find(definitions, id, &AchievementDefinition::StringId);
    // On a miss the search yields the end of the array, which must not be read, so it is turned
    // into null.
    return found == std::end(definitions) ? nullptr : found;
}

// Tells whether at least one of the given bits is set; passing two bits joined by "or" doesn't
// require both.
bool AchievementData::Has(int bits) const {
    // The value -1 means that the data leaves the choice to the built-in table. Any other value
    // replaces the table's bits entirely: with 0, every query gives false, even if the definition
    // has bits set.
    if (Attributes != -1) return (Attributes & bits) != 0;
    const AchievementDefinition* definition = AchievementDefinition::Get(Type);
    // For PickupCoinsSingleRun the definition holds SingleRun and Exact, so asking for SingleRun
    // gives true and for KeepProgress false. A type without a definition has no attributes.
    return definition && (definition->Attributes & bits) != 0;
}

std::shared_ptr<AchievementData> AchievementDataCollection::GetData(std::string_view type) const {
    return FindRecord(Achievements, &AchievementData::Type, type);
}

std::shared_ptr<TrophyData> TrophyDataCollection::GetDataById(std::string_view id) const {
    return FindRecord(Sets, &TrophyData::Id, id);
}

std::shared_ptr<RewardItemData> SeasonHuntRewardData::GetCharacterReward() const {
    // Yields the first character among the tier rewards, or null if there is none; later ones are
    // ignored.
    return FindRecord(TierRewards, &RewardItemData::IsCharacter);
}

// Sums the rewards of the parts, since each reward is one tier. Parts with 3 and 5 rewards make 8
// tiers.
int SeasonHuntData::TierCount() const {
    size_t count = 0;
    // A null part adds 0 and doesn't end the count.
    for (const auto& part : SeasonParts) count += part ? part->Rewards.size() : 0;
    return static_cast<int>(count);
}

std::shared_ptr<CrewBonusEntryData> CrewBonusData::BonusEntryForCharacter(std::string_view id) const {
    // Parsed once, ahead of the search, because it is the same for every entry.
    const auto wanted = CharacterOutfitIdentifier::FromID(id);
    return FindRecord(CharacterCrew, [&](const CrewBonusEntryData& entry) {
        // Both sides go through the same parser, so the parsed identifiers decide and not the
        // spelling of the strings. The first equal entry is returned, and null if none fits.
        return CharacterOutfitIdentifier::FromID(entry.CrewId) == wanted;
    });
}

std::shared_ptr<CrewBonusEntryData> CrewBonusData::BonusEntryForBoard(std::string_view id) const {
    // Boards have their own identifier type, so an id must be passed to the method of its kind: a
    // character id is not looked for in BoardCrew.
    const auto wanted = BoardUpgradeIdentifier::FromID(id);
    return FindRecord(BoardCrew, [&](const CrewBonusEntryData& entry) {
        return BoardUpgradeIdentifier::FromID(entry.CrewId) == wanted;
    });
}

}  // namespace Quarn::Corvane
