/*
 * Holds the game data for player progression as plain records: achievements and trophies,
 * missions, the word, character and season hunts, and mailbox entries. Larger records hold smaller
 * ones through shared pointers, so data is reached from the top down, for example from HuntData to
 * a season hunt, its parts and their rewards. Copying a record copies those pointers, so both
 * copies then share the nested records. A pointer that the data does not set stays null, so code
 * that walks down has to test it.
 */
#pragma once

#include "content/data/requirements.h"
#include "content/data/reward_data.h"
#include "content/data/scheduler_data.h"
#include "engine/core/ordered_map.h"
#include "meta/events/mission_types.h"

namespace Quarn::Corvane {

/// How an achievement is counted.
struct AchievementAttributes {
    // Each flag other than None is a single bit, so they combine with |: 20 is SingleRun (4) plus
    // Trophy (16). A new flag needs an unused power of two, or it would overlap the others.
    static constexpr int None = 0;
    static constexpr int Facebook = 2;
    static constexpr int SingleRun = 4;
    static constexpr int TimeBased = 8;
    static constexpr int Trophy = 16;
    static constexpr int KeepProgress = 32;
    static constexpr int Exact = 64;
};

/// The attributes that an achievement type has unless the game data gives others.
struct AchievementDefinition {
    /// Null for a type without one.
    static const AchievementDefinition* Get(std::string_view id);

    // A view does not own its text, so the characters have to outlive the definition, as a string
    // literal's do.
    std::string_view StringId;
    int Attributes;
};

struct AchievementTierData : Record {
    QUARN_RECORD(AchievementTierData, Record)

    int Goal = 0;
    std::shared_ptr<RewardItemData> Reward;
};

// Inherits the flag constants so that the methods can use them without a qualifier; that base adds
// no data members.
struct AchievementData : Record, AchievementAttributes {
    QUARN_RECORD(AchievementData, Record)

    static constexpr const char* TrophySet1 = "TrophySet1";
    // Type is a std::string, so comparing it with one of these ids compares the text. Comparing
    // two of the ids with == would compare addresses instead.
    static constexpr const char* TrophySet2 = "TrophySet2";
    static constexpr const char* CoinsFromFriends = "CoinsFromFriends";
    static constexpr const char* OwnCharacters = "OwnCharacters";
    static constexpr const char* CompleteMissions = "CompleteMissions";
    static constexpr const char* CompleteDailyInRow = "CompleteDailyInRow";
    static constexpr const char* OwnBoards = "OwnBoards";
    static constexpr const char* TopRunMedal = "TopRunMedal";
    static constexpr const char* PickupPowerups = "PickupPowerups";
    static constexpr const char* OwnOutfits = "OwnOutfits";
    static constexpr const char* ScoreNoCoinsSingleRun = "ScoreNoCoinsSingleRun";
    static constexpr const char* MissionsSingleRun = "MissionsSingleRun";
    static constexpr const char* TopRunRank1 = "TopRunRank1";
    static constexpr const char* SneakersActive = "SneakersActive";
    static constexpr const char* PickupCoinsSingleRun = "PickupCoinsSingleRun";
    static constexpr const char* PickupKeys = "PickupKeys";
    static constexpr const char* OpenMysteryBoxes = "OpenMysteryBoxes";
    static constexpr const char* TopRunBeatFriends = "TopRunBeatFriends";
    static constexpr const char* ScoreNoDodgeSingleRun = "ScoreNoDodgeSingleRun";
    static constexpr const char* GlyphysComplete = "GlyphysComplete";
    static constexpr const char* GlyphysCompleteSingleEvent = "GlyphysCompleteSingleEvent";
    static constexpr const char* Jackpots = "Jackpots";
    static constexpr const char* OpenSuperMysteryBoxes = "OpenSuperMysteryBoxes";
    static constexpr const char* TopRunRank0 = "TopRunRank0";
    static constexpr const char* TopRunChampion = "TopRunChampion";
    static constexpr const char* ScoreSingleLane = "ScoreSingleLane";
    static constexpr const char* WatchAdForKeys = "WatchAdForKeys";
    static constexpr const char* DailyChallengeClaim = "DailyChallengeClaim";
    static constexpr const char* DailyChallengeComplete = "DailyChallengeComplete";

    std::string Type;     ///< One of the ids above.
    // -1 has every bit set, so testing a flag directly against this field would find it even where
    // the type's definition lacks it; ask through Has. 0 is a different case: it gives the
    // achievement no flags.
    int Attributes = -1;  ///< -1 for those of the type's definition.
    std::vector<std::shared_ptr<AchievementTierData>> Tiers;

    /// Whether any of the bits is set.
    bool Has(int bits) const;
    // Each of these wrappers tests one bit. Attributes of 36, SingleRun (4) plus KeepProgress
    // (32), makes IsSingleRun and KeepsProgressBetweenTiers true and the others false.
    bool RequiresFacebook() const { return Has(Facebook); }
    bool IsSingleRun() const { return Has(SingleRun); }
    bool IsTimeBased() const { return Has(TimeBased); }
    bool IsTrophy() const { return Has(Trophy); }
    bool KeepsProgressBetweenTiers() const { return Has(KeepProgress); }
    bool IsTrackedExactly() const { return Has(Exact); }
};

struct AchievementDataCollection : Record {
    QUARN_RECORD(AchievementDataCollection, Record)

    std::vector<std::shared_ptr<AchievementData>> Achievements;

    std::shared_ptr<AchievementData> GetData(std::string_view type) const;
};

struct TrophyData : Record {
    QUARN_RECORD(TrophyData, Record)

    std::string Id;
    std::vector<std::string> Targets;
};

struct TrophyDataCollection : Record {
    QUARN_RECORD(TrophyDataCollection, Record)

    std::vector<std::shared_ptr<TrophyData>> Sets;

    std::shared_ptr<TrophyData> GetDataById(std::string_view id) const;
};

struct MissionData : Record {
    QUARN_RECORD(MissionData, Record)

    MissionTarget Target = {};
    // The {} gives the member a defined zero value; an enum member without an initialiser could
    // start out indeterminate.
    MissionCondition Condition = {};
    int Goal = 0;
};

struct MissionSetData : Record {
    QUARN_RECORD(MissionSetData, Record)

    std::vector<std::shared_ptr<MissionData>> Missions;
    // Belongs to the set as a whole; the single missions carry no reward.
    std::shared_ptr<RewardItemData> Reward;
};

struct MissionsData : Record {
    QUARN_RECORD(MissionsData, Record)

    std::vector<std::shared_ptr<MissionSetData>> StorySets;
    // Uses the same record type as the story sets, so the list that a set sits in is what tells
    // the two kinds apart.
    std::vector<std::shared_ptr<MissionSetData>> RepeatableSets;
    int SkipPriceMin = 0;
    int SkipPriceMax = 0;
    int SkipInflation = 0;
};

struct WordHuntData : Record {
    QUARN_RECORD(WordHuntData, Record)

    std::shared_ptr<TimeSlotData> TimeSlot;
    std::vector<std::string> Words;
    // The types do not pair this list with Words, and the two can differ in length, so check an
    // index against the list it is used on.
    std::vector<std::shared_ptr<RewardItemData>> RewardProgression;
};

struct CharacterSetData : Record {
    QUARN_RECORD(CharacterSetData, Record)

    std::string ID;
    std::vector<std::string> Characters;
};

struct CharacterHuntData : Record {
    QUARN_RECORD(CharacterHuntData, Record)

    std::vector<std::shared_ptr<CharacterSetData>> Sets;
    // Kept apart from Sets, so a loop over Sets does not reach it unless it is listed there too.
    std::shared_ptr<CharacterSetData> FillerSet;
    std::shared_ptr<RewardItemData> Reward;
    std::shared_ptr<Currency> SkipCost;
};

struct SeasonHuntConfigurationData : Record {
    QUARN_RECORD(SeasonHuntConfigurationData, Record)

    std::shared_ptr<Currency> SkipPricePerToken;
    std::shared_ptr<CurrencyConversionData> EventCoinsToCoins;
    std::shared_ptr<CurrencyConversionData> KeysToEventCoins;
    // The chances start at 0 but the distance modifiers below start at 1, the neutral value for a
    // factor.
    float ThrottledTokenSpawnChance = 0.0f;
    float NormalTokenSpawnChance = 0.0f;
    float NormalTokenDistanceModifier = 1.0f;
    float ThrottledTokenDistanceModifier = 1.0f;
};

struct SeasonHuntRewardData : Record {
    QUARN_RECORD(SeasonHuntRewardData, Record)

    std::vector<std::shared_ptr<RewardItemData>> TierRewards;
    std::vector<std::shared_ptr<RewardItemData>> FallbackRewards;
    bool HasSpecialVisuals = false;
    int TokensRequired = 0;
    // This is run-time state inside a game-data record: a value written here is seen by every
    // holder of the same reward.
    int AvailableOnDay = 0;  ///< Set by the running season hunt.

    std::shared_ptr<RewardItemData> GetCharacterReward() const;
};

struct SeasonPartData : Record {
    QUARN_RECORD(SeasonPartData, Record)

    int TotalTokens = 0;
    std::vector<std::shared_ptr<SeasonHuntRewardData>> Rewards;
};

struct CrewBonusEntryData : Record {
    QUARN_RECORD(CrewBonusEntryData, Record)

    std::string CrewId;  ///< "character.outfit" or "board.upgrade".
    int Bonus = 0;
};

struct CrewBonusData : Record {
    QUARN_RECORD(CrewBonusData, Record)

    std::vector<std::shared_ptr<CrewBonusEntryData>> CharacterCrew;
    // The entries of both lists have the same type, and the form of the key, two ids joined by a
    // dot, does not say whether it names a character or a board. The list does.
    std::vector<std::shared_ptr<CrewBonusEntryData>> BoardCrew;

    std::shared_ptr<CrewBonusEntryData> BonusEntryForCharacter(std::string_view id) const;
    std::shared_ptr<CrewBonusEntryData> BonusEntryForBoard(std::string_view id) const;
};

struct SeasonHuntData : Record {
    QUARN_RECORD(SeasonHuntData, Record)

    std::shared_ptr<TimeSlotData> TimeSlot;
    std::string SeasonTokenId;
    std::shared_ptr<CrewBonusData> CrewBonus;
    std::vector<std::shared_ptr<SeasonPartData>> SeasonParts;
    std::vector<std::string> UIColors;
    std::string CurrencyVisualsId;

    // Calling back() on an empty vector is undefined behaviour, so that case gives null, which the
    // caller has to test for.
    std::shared_ptr<SeasonPartData> GetLastPart() const { return SeasonParts.empty() ? nullptr : SeasonParts.back(); }
    /// The tiers of all parts.
    int TierCount() const;
};

struct HuntData : Record {
    QUARN_RECORD(HuntData, Record)

    std::shared_ptr<WordHuntData> WordHunt;
    std::shared_ptr<CharacterHuntData> CharacterHunt;
    std::shared_ptr<SeasonHuntConfigurationData> SeasonHuntConfiguration;
    // The data can hold several season hunts, each with its own time slot, but they share the one
    // configuration above.
    std::vector<std::shared_ptr<SeasonHuntData>> SeasonHunts;
};

QUARN_ENUM(MailStrategy, Default, ImmediatelyShown);

struct MailBoxEntry : Record {
    QUARN_RECORD(MailBoxEntry, Record)

    std::string ID;
    std::shared_ptr<RequirementsCollection> ReceiverRequirements;
    DateTime StartTime;
    // An entry without an end time gets the largest date, so a comparison with the current time
    // needs no special case for it.
    DateTime EndTime = DateTime::MaxValue();
    std::string Body;
    std::string Header;
    std::string Link;
    std::string LinkLabel;
    std::string InboxIcon;
    // The type is written with its namespace because the member has the same name and hides it
    // inside the struct.
    Corvane::MailStrategy MailStrategy = {};
    std::string BodyImageUrl;
    std::string BodyImageKey;
    // Both sizes are 0 when the data gives none, so test the height before dividing by it.
    int BodyImageWidth = 0;
    int BodyImageHeight = 0;
    std::vector<std::shared_ptr<RewardItemData>> Attachments;
};

struct MailBoxData : Record {
    QUARN_RECORD(MailBoxData, Record)

    OrderedMap<std::string, std::shared_ptr<MailBoxEntry>> Entries;
};

}  // namespace Quarn::Corvane
