#pragma once

#include "content/data/requirements.h"
#include "content/data/reward_data.h"
#include "content/data/run_hint.h"
#include "content/data/scheduler_data.h"
#include "engine/core/ordered_map.h"

namespace Quarn::Corvane {

class IItemData;

QUARN_ENUM(ChallengeKind, Daily = 1, Meter = 2, City = 4, None = 65536);
QUARN_ENUM(ChallengeDifficulty, Normal, Easy, Hard, Expert, Marathon);
QUARN_ENUM(ChallengeSuccessParameter, Score, Coins, ScoreOnBoard, ScoreRunning, CoinsOnBoard, CoinsRunning);
QUARN_ENUM(ChallengeSuccessBehaviour, SingleRun, Sum);

struct RewardTier : Record {
    QUARN_RECORD(RewardTier, Record)

    int RequiredScore = 0;
    bool AdRequired = false;
    int OptionalMultiplier = 0;
    int GroupId = 0;
    std::vector<std::shared_ptr<RewardWithFallback>> Rewards;
};

struct ParticipationCost : Record {
    QUARN_RECORD(ParticipationCost, Record)

    float Duration = 0.0f;
    std::shared_ptr<Currency> Cost;

    bool IsFreeAccess() const { return !Cost || Cost->CurrencyType == CurrencyType::None || Cost->Value == 0; }
};

/// One round of a challenge.
struct ChallengeSetEntry : Record {
    QUARN_RECORD(ChallengeSetEntry, Record)

    std::string ID;
    std::string RuleSetId;
    ChallengeSuccessParameter SuccessParameter = {};
    ChallengeSuccessBehaviour SuccessBehaviour = {};
    std::vector<std::shared_ptr<RewardTier>> RewardTiers;
    int DurationHours = 24;
    std::shared_ptr<Corvane::ParticipationCost> ParticipationCost;
    std::shared_ptr<RequirementsCollection> ParticipationRequirement;

    TimeSpan Duration() const { return TimeSpan::FromHours(DurationHours); }
};

/// Rounds that follow each other from the start of a time slot.
struct ChallengeSet : Record {
    QUARN_RECORD(ChallengeSet, Record)

    std::string Id;
    std::shared_ptr<TimeSlotData> TimeSlot;
    std::vector<std::shared_ptr<ChallengeSetEntry>> Challenges;
    ChallengeDifficulty Difficulty = {};
    std::shared_ptr<RequirementsCollection> Participation;

    /// Null once the last round is over.
    std::shared_ptr<ChallengeSetEntry> GetChallengeEntry(DateTime date, DateTime& startTime) const;
    /// When the last round ends.
    DateTime GetEndDate() const;
};

/// Raises a challenge's goals for players with a high score multiplier.
struct MultiplierMapping : Record {
    QUARN_RECORD(MultiplierMapping, Record)

    int ScoreMultiplierMinimum = 0;
    float RequirementsMultiplier = 0.0f;
    int MultiplierRounding = 0;
};

struct MilestoneDisplayData : Record {
    QUARN_RECORD(MilestoneDisplayData, Record)

    static constexpr const char* DefaultMilestoneGroupId = "default";

    std::string TitleTextKey;
    std::string ImageId;
    std::string GroupId = DefaultMilestoneGroupId;
    std::string DropdownTextKey;

    // Set by the challenge manager.
    std::string SchemaId;
    const TypeInfo* SchemaType = nullptr;
};

/// One paragraph of a how-to-play text.
struct InfoPopupItemData : Record {
    QUARN_RECORD(InfoPopupItemData, Record)

    std::string TitleKey;
    std::string TextKey;
    std::string Icon;
};

struct ChallengeUIData : Record {
    QUARN_RECORD(ChallengeUIData, Record)

    int Order = 0;
    std::string HeaderColorSchema;
    std::string HeaderTitleKey;
    std::string HeaderSubTitleKey;
    std::string HeaderSprite;
    std::string TabTitleKey;
    std::string Icon;
    std::string AvatarDecorationSprite;
    std::shared_ptr<RunHint> CustomHint;
    std::string LoadingTitleKey;
    std::string LoadingColorSchema;
    std::vector<std::string> TravelingToKeys;
    std::vector<std::string> ReturningToKeys;
    std::vector<std::string> LoadingTips;
    std::vector<std::shared_ptr<InfoPopupItemData>> InfoPopupItems;
    std::string TapToPlayTipKey;
    std::string ObjectiveBannerKey;
    std::string PopupTextKey;
};

struct ChallengeData : Record {
    QUARN_RECORD(ChallengeData, Record)

    std::string Id;
    ChallengeKind Kind = {};
    std::string TargetCity;
    std::string RelatedChallenge;
    std::shared_ptr<Corvane::MilestoneDisplayData> MilestoneDisplayData;
    std::vector<std::shared_ptr<ChallengeSet>> SeasonChallengeSets;
    std::vector<std::shared_ptr<ChallengeSetEntry>> FallbackChallenges;
    std::vector<std::shared_ptr<Corvane::MultiplierMapping>> MultiplierMapping;
    std::string MatchmakingId;
    bool ChallengeEnabled = false;
    bool Default = false;
    std::shared_ptr<RequirementsCollection> AccessRequirement;
    std::shared_ptr<RequirementsCollection> VisibilityRequirement;
    int SunsetPeriodInSeconds = 0;
    std::shared_ptr<ChallengeUIData> UI;
    std::shared_ptr<CurrencyConversionData> CooldownSkipCost;

    bool IsEnabled() const { return ChallengeEnabled && VisibilityRequirementValidate(); }
    bool VisibilityRequirementValidate() const { return RequirementsFactory::Validate(VisibilityRequirement, true); }
    /// From the highest mapping that the score multiplier reaches; 1 and 0 without one.
    void GetRequirementsMultiplier(int scoreMultiplier, float& multiplier, int& rounding) const;
    /// A goal of a round, scaled by a requirements multiplier and rounded to a step, as a player's round sets it.
    static int ScaledGoal(int requiredScore, float multiplier, int rounding);
    /// The round of that date's season set, or without a set the fallback round.
    std::shared_ptr<ChallengeSetEntry> GetChallengeEntryForDate(DateTime date, DateTime& startTime,
                                                                std::shared_ptr<ChallengeSet>& challengeSet) const;
    std::shared_ptr<ChallengeSet> GetChallengeSetForDate(DateTime date) const;
    /// The minimum date without season sets.
    DateTime GetLatestChallengeSetEndDate() const;
    /// The fallback rounds take turns, a day each, from the end of the last set. Null without sets or before that.
    std::shared_ptr<ChallengeSetEntry> GetFallBackChallenge(DateTime date, DateTime& startTime) const;
};

struct DefaultChallengeHintData : Record {
    QUARN_RECORD(DefaultChallengeHintData, Record)

    std::shared_ptr<RunHint> HoverboardHint;
};

struct CommonChallengeData : Record {
    QUARN_RECORD(CommonChallengeData, Record)

    std::shared_ptr<DefaultChallengeHintData> DefaultHints;
};

struct ChallengeDataCollection : Record {
    QUARN_RECORD(ChallengeDataCollection, Record)

    std::shared_ptr<CommonChallengeData> Common;
    std::vector<std::shared_ptr<ChallengeData>> Challenges;
    std::vector<std::shared_ptr<ChallengeSetEntry>> ChallengeDefinitions;

    /// Ignores case.
    std::shared_ptr<ChallengeData> GetById(std::string_view id) const;
};

struct ChallengeKindSetsMapping {
    std::string ID;
    std::string SetsID;
};

struct CooldownItem : Record {
    QUARN_RECORD(CooldownItem, Record)

    DateTime LastUsedDateTime;
    int CooldownTime = 0;  ///< Seconds.

    DateTime EndTime() const { return LastUsedDateTime.AddSeconds(CooldownTime); }
    bool IsActive() const;
};

/// What a running challenge asks of the player, and which of its items are resting. The profile keeps these.
struct ChallengeRequirements : Record {
    QUARN_RECORD(ChallengeRequirements, Record)

    std::shared_ptr<RequirementsCollection> Access;
    std::shared_ptr<RequirementsCollection> Participation;
    std::shared_ptr<RequirementsCollection> Progress;
    OrderedMap<std::string, std::shared_ptr<CooldownItem>> CooldownItems;
    std::shared_ptr<CurrencyConversionData> CooldownSkipCost;

    /// Must come before the queries below.
    void Populate();
    int GetRequiredMultiplier() const;
    std::vector<std::string> GetRequiredCharacters() const;
    std::vector<std::string> GetRequiredHoverboards() const;
    bool HasRequiredCharacters() const { return !GetRequiredCharacters().empty(); }
    bool HasRequiredHoverboards() const { return !GetRequiredHoverboards().empty(); }
    bool HasRequiredItems() const { return HasRequiredCharacters() || HasRequiredHoverboards(); }
    bool IsItemRequired(const IItemData& item) const;

    /// Seconds, or -1 for none.
    int GetCharactersCooldownTime(std::string_view itemId) const;
    int GetBoardCooldownTime(std::string_view itemId) const;
    std::shared_ptr<Currency> GetCharacterSkipCost(std::string_view itemId) const;
    std::shared_ptr<Currency> GetBoardSkipCost(std::string_view itemId) const;
    /// Starts the cooldown of a character or a hoverboard, if it has one.
    void SetCooldownItem(RewardType itemType, std::string_view itemId, DateTime startTime);
    bool IsInCooldown(std::string_view itemId) const { return GetCooldownItem(itemId) != nullptr; }
    /// Null unless the item is in cooldown.
    std::shared_ptr<CooldownItem> GetCooldownItem(std::string_view itemId) const;
    /// The minimum date unless the item is in cooldown.
    DateTime GetCoolDownEndTime(std::string_view itemId) const;
    bool RemoveCooldownItem(std::string_view itemId) { return CooldownItems.erase(itemId) > 0; }

private:
    const RequirementSelectedItem* RequirementFor(RewardType itemType) const;
    int GetCooldownTime(RewardType itemType, std::string_view itemId) const;
    std::shared_ptr<Currency> GetSkipCost(RewardType itemType, std::string_view itemId) const;
};

struct TopRunBracketData : Record {
    QUARN_RECORD(TopRunBracketData, Record)

    std::string Bracket;
    std::string Name;
    int SortingOrder = 0;
    std::vector<std::shared_ptr<RewardWithFallback>> Rewards;
};

struct TopRunRulesData : Record {
    QUARN_RECORD(TopRunRulesData, Record)

    std::vector<std::shared_ptr<TopRunBracketData>> Brackets;
};

struct TopRunData : Record {
    QUARN_RECORD(TopRunData, Record)

    int UpdateFrequency = 900;  ///< Seconds.
    std::vector<std::string> Countries;
    std::shared_ptr<TopRunRulesData> Rules;
};

struct LeaderboardEntryData : Record {
    QUARN_RECORD(LeaderboardEntryData, Record)

    std::string Name;
    int64_t Score = 0;
};

struct LeaderboardsData : Record {
    QUARN_RECORD(LeaderboardsData, Record)

    int UpdateFrequency = 0;  ///< Seconds.
    int FriendRunsNeeded = 0;
    std::vector<std::shared_ptr<LeaderboardEntryData>> DefaultLeaderboards;
};

}  // namespace Quarn::Corvane
