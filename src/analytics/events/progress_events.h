/*
 * Declares the analytics events for a player's progress outside and around runs: rewards,
 * missions, mail, city travel and results. Each class fixes its event name in the constructor and
 * takes the values of one occurrence through its own Configure. Configure returns the base
 * AnalyticsDataEvent, so a caller can pass the result on without knowing which event it holds. The
 * larger types are only named here, which keeps this header light but leaves their includes to the
 * code that fills an event.
 */
#pragma once

#include "analytics/analytics_event.h"

namespace Quarn::Corvane {

// Names are enough for these types, because the signatures below use them by reference or inside a
// shared_ptr.
struct RewardItemData;
struct TopRunResult;
class TournamentMetaPlayer;
// The fixed int32_t makes these enums usable by value before their enumerators are known. The
// definitions must keep the same underlying type, or the redeclaration will not compile.
enum class CalendarClaimMethod : int32_t;
enum class MissionCompletion : int32_t;
enum class MissionCondition : int32_t;
enum class MissionTarget : int32_t;

// Powers of two, so states combine: an ad that was offered and watched is 1 | 4 = 5, and one that
// was required and watched is 2 | 4 = 6. The next flag has to be 8.
QUARN_FLAGS(ChallengeEventAdState, None = 0, Offered = 1, Required = 2, Watched = 4);
QUARN_ENUM(ClaimType, Default, AdRequired, AdOptional_Accepted, AdOptional_Declined);

class MissionCompletedEvent : public AnalyticsDataEvent {
public:
    MissionCompletedEvent() : AnalyticsDataEvent("mission_completed") {}
    AnalyticsDataEvent& Configure(MissionTarget target, MissionCondition condition, int goal, int currentSet,
                                  MissionCompletion completionType);
};

class SeasonHuntRewardUnlockedEvent : public AnalyticsDataEvent {
public:
    SeasonHuntRewardUnlockedEvent() : AnalyticsDataEvent("seasonhunt_reward_unlocked") {}
    AnalyticsDataEvent& Configure(int currentGameNumber, int runNumber, std::string_view seasonHuntId, int rewardNumber,
                                  int tokensRequired, int totalTokens, bool isNextRewardTimegated, bool isPremiumTrack);
};

class SeasonHuntRewardClaimedEvent : public AnalyticsDataEvent {
public:
    SeasonHuntRewardClaimedEvent() : AnalyticsDataEvent("seasonhunt_reward_claimed") {}
    // Unlike the unlocked event, this takes no run number.
    AnalyticsDataEvent& Configure(int currentGameNumber, std::string_view seasonHuntId, int rewardNumber,
                                  int tokensRequired, int totalTokens, bool isNextRewardTimegated, bool isPremiumTrack);
};

class ChallengeRewardUnlockedEvent : public AnalyticsDataEvent {
public:
    ChallengeRewardUnlockedEvent() : AnalyticsDataEvent("daily_challenge_reward_unlocked") {}
    // The requirement and the score are 64-bit, since a score can pass the int limit of
    // 2,147,483,647.
    AnalyticsDataEvent& Configure(int currentGameNumber, int runNumber, int rewardNumber, int64_t requirementForTier,
                                  std::string_view requirementType, std::string_view challengeId,
                                  std::string_view subtypeId, int64_t score, int multiplierOnStart);
};

class ChallengeRewardClaimedEvent : public AnalyticsDataEvent {
public:
    ChallengeRewardClaimedEvent() : AnalyticsDataEvent("daily_challenge_reward_claimed") {}
    // Shares its first seven arguments with the unlocked event, in the same order, and ends with
    // the ad state in place of score and multiplier.
    AnalyticsDataEvent& Configure(int currentGameNumber, int runNumber, int rewardNumber, int64_t requirementForTier,
                                  std::string_view requirementType, std::string_view challengeId,
                                  std::string_view subtypeId, ChallengeEventAdState adState);
};

class AchievementCollectedEvent : public AnalyticsDataEvent {
public:
    // The reported name says claimed while the class says collected. The string is what identifies
    // the event, so renaming the class leaves the reports unchanged.
    AchievementCollectedEvent() : AnalyticsDataEvent("achievement_claimed") {}
    /// `nextValue` is the amount of the reward.
    AnalyticsDataEvent& Configure(std::string_view type, int goal, int currentTier, int nextValue);
};

class CalendarRewardClaimedEvent : public AnalyticsDataEvent {
public:
    CalendarRewardClaimedEvent() : AnalyticsDataEvent("calendar_reward_claimed") {}
    AnalyticsDataEvent& Configure(std::string_view calendarId, int index, CalendarClaimMethod claimMethod,
                                  const std::vector<std::shared_ptr<RewardItemData>>& rewards, bool isMegaReward);
};

class MailReadEvent : public AnalyticsDataEvent {
public:
    MailReadEvent() : AnalyticsDataEvent("mail_read") {}
    // The views must stay valid until Configure returns, so a temporary string in the call itself
    // is fine.
    AnalyticsDataEvent& Configure(std::string_view id, std::string_view header, bool hasAttachment);
};

class WordHuntCompletedDataEvent : public AnalyticsDataEvent {
public:
    WordHuntCompletedDataEvent() : AnalyticsDataEvent("wordhunt_completed") {}
    /// `currentRun` is the profile's total of runs.
    AnalyticsDataEvent& Configure(std::string_view currentWord, int currentStreak, int currentRun, int runNumber);
};

class CityTravelDataEvent : public AnalyticsDataEvent {
public:
    CityTravelDataEvent() : AnalyticsDataEvent("city_travel") {}
    AnalyticsDataEvent& Configure(std::string_view city, std::string_view previousCity, int64_t loadingTimeMs,
                                  bool loadSuccess);
};

class TopRunClaimedEvent : public AnalyticsDataEvent {
public:
    TopRunClaimedEvent() : AnalyticsDataEvent("toprun_claimed") {}
    // Takes whole objects instead of single values, so the choice of what to report lies in the
    // definition and not with the caller.
    AnalyticsDataEvent& Configure(const TopRunResult& result, const TournamentMetaPlayer& myPlayerData);
};

}  // namespace Quarn::Corvane
