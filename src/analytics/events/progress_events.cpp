/*
 * Builds the events about a player's progress: missions, season hunts, challenges, tournaments,
 * achievements, calendars, mail, travel and word hunts. Each Configure clears the event, adds its
 * parameters and returns it for logging. Unlocking and claiming a reward are separate events that
 * share most of their keys, so the two can be matched. Most values come from the caller, but the
 * challenge events also read the current season and city when they are configured. The calendar
 * event alone has a varying number of parameters, as it adds two for each reward.
 */
#include "analytics/events/progress_events.h"

#include "content/data/reward_data.h"
#include "engine/text/parsing.h"
#include "foundation/text/strings.h"
#include "meta/competitions/top_run/top_run_group.h"
#include "meta/events/calendar_claim_method.h"
#include "meta/events/mission_types.h"

namespace Quarn::Corvane {
namespace {

// Turns the advert flags of a challenge reward into one claim type. The whole set of flags is
// compared, not single ones: Offered with Watched means the player accepted an optional advert,
// and Offered alone means it was declined. A combination that is not listed, or no flag, gives
// Default.
ClaimType ClaimTypeOf(ChallengeEventAdState adState) {
    using enum ChallengeEventAdState;
    if (adState == (Offered | Required)) return ClaimType::AdRequired;
    if (adState == (Offered | Watched)) return ClaimType::AdOptional_Accepted;
    return adState == Offered ? ClaimType::AdOptional_Declined : ClaimType::Default;
}

}  // namespace

// The goal and the set number are neighbouring integers, so the compiler would not notice if a
// caller swapped them.
AnalyticsDataEvent& MissionCompletedEvent::Configure(MissionTarget target, MissionCondition condition, int goal,
                                                     int currentSet, MissionCompletion completionType) {
    return Clear()
        .AddParameter("target", target)
        .AddParameter("condition", condition)
        .AddParameter("goal", goal)
        .AddParameter("mission_set_no", currentSet)
        .AddParameter("completion", completionType);
}

// Several integers stand side by side, so the order matters: game, run, then after the id the
// reward's number, its own token requirement and the total. The last one is sent as
// total_tokens_required, a requirement and not what the player has collected.
AnalyticsDataEvent& SeasonHuntRewardUnlockedEvent::Configure(int currentGameNumber, int runNumber,
                                                             std::string_view seasonHuntId, int rewardNumber,
                                                             int tokensRequired, int totalTokens,
                                                             bool isNextRewardTimegated, bool isPremiumTrack) {
    return Clear()
        .AddParameter("game_no", currentGameNumber)
        .AddParameter("run_no", runNumber)
        .AddParameter("season_hunt_id", seasonHuntId)
        .AddParameter("reward_no", rewardNumber)
        .AddParameter("tokens_required", tokensRequired)
        .AddParameter("total_tokens_required", totalTokens)
        .AddParameter("next_reward_is_timegated", isNextRewardTimegated)
        .AddParameter("is_premium_track", isPremiumTrack);
}

// Takes no run number, unlike the unlocked event; the remaining keys are the same, so a claim is
// matched to its unlocking by hunt, reward number and track.
AnalyticsDataEvent& SeasonHuntRewardClaimedEvent::Configure(int currentGameNumber, std::string_view seasonHuntId,
                                                            int rewardNumber, int tokensRequired, int totalTokens,
                                                            bool isNextRewardTimegated, bool isPremiumTrack) {
    return Clear()
        .AddParameter("game_no", currentGameNumber)
        .AddParameter("season_hunt_id", seasonHuntId)
        .AddParameter("reward_no", rewardNumber)
        .AddParameter("tokens_required", tokensRequired)
        .AddParameter("total_tokens_required", totalTokens)
        .AddParameter("next_reward_is_timegated", isNextRewardTimegated)
        .AddParameter("is_premium_track", isPremiumTrack);
}

// The requirement and the score are 64-bit and are sent as requirement_value and reached_value, so
// the data shows how far past the tier the player got. A tier at 1000 reached with 1250 sends both
// numbers.
AnalyticsDataEvent& ChallengeRewardUnlockedEvent::Configure(int currentGameNumber, int runNumber, int rewardNumber,
                                                            int64_t requirementForTier,
                                                            std::string_view requirementType,
                                                            std::string_view challengeId, std::string_view subtypeId,
                                                            int64_t score, int multiplierOnStart) {
    // The season and city are read now and not passed in, so the event should be configured when
    // the reward is unlocked.
    return Clear()
        .AddParameter("reward_no", rewardNumber)
        .AddParameter("game_no", currentGameNumber)
        .AddParameter("run_no", runNumber)
        .AddParameter("requirement_type", requirementType)
        .AddParameter("challenge_type_id", challengeId)
        .AddParameter("challenge_subtype_id", subtypeId)
        .AddParameter("start_score_multiplier", multiplierOnStart)
        .AddParameter("requirement_value", requirementForTier)
        .AddParameter("reached_value", score)
        .AddParameter("season_id", CurrentSeasonId())
        .AddParameter("selected_city", SelectedCity());
}

// Carries the claim type in place of the score and starting multiplier of the unlocked event.
// Season and city are those at the time of claiming, which may differ from those sent at
// unlocking.
AnalyticsDataEvent& ChallengeRewardClaimedEvent::Configure(int currentGameNumber, int runNumber, int rewardNumber,
                                                           int64_t requirementForTier, std::string_view requirementType,
                                                           std::string_view challengeId, std::string_view subtypeId,
                                                           ChallengeEventAdState adState) {
    // The claim type goes out as a number, so the order of the ClaimType values matters to the
    // data. Its key begins with a capital letter, unlike the others, and has to be searched for in
    // that form.
    return Clear()
        .AddParameter("reward_no", rewardNumber)
        .AddParameter("game_no", currentGameNumber)
        .AddParameter("run_no", runNumber)
        .AddParameter("challenge_type_id", challengeId)
        .AddParameter("challenge_subtype_id", subtypeId)
        .AddParameter("requirement_type", requirementType)
        .AddParameter("requirement_value", requirementForTier)
        .AddParameter("Claim_type", static_cast<int>(ClaimTypeOf(adState)))
        .AddParameter("season_id", CurrentSeasonId())
        .AddParameter("selected_city", SelectedCity());
}

// Joins two sources: the result gives the week, country, bracket, rank and score, and the player's
// record gives the multiplier, character and board. They must belong to the same player and
// tournament, which is not checked here.
AnalyticsDataEvent& TopRunClaimedEvent::Configure(const TopRunResult& result,
                                                  const TournamentMetaPlayer& myPlayerData) {
    return Clear()
        .AddParameter("week_no", result.Week)
        .AddParameter("tournament_country", result.CountryID)
        .AddParameter("medal", StringExtensions::ToPascalCase(result.BracketId))
        .AddParameter("rank", result.Rank)
        .AddParameter("score", result.Score)
        .AddParameter("score_multiplier", myPlayerData.GetMultiplier())
        .AddParameter("character", myPlayerData.GetCharacterId())
        .AddParameter("board", myPlayerData.GetBoardId());
}

// The last argument is sent as keys_collected, whatever its own name suggests.
AnalyticsDataEvent& AchievementCollectedEvent::Configure(std::string_view type, int goal, int currentTier,
                                                         int nextValue) {
    return Clear()
        .AddParameter("type", type)
        .AddParameter("goal", goal)
        .AddParameter("tier", currentTier)
        .AddParameter("keys_collected", nextValue);
}

// The rewards are written as numbered pairs of keys after the fixed parameters. No entry may be
// null, since each is dereferenced without a check.
AnalyticsDataEvent& CalendarRewardClaimedEvent::Configure(std::string_view calendarId, int index,
                                                          CalendarClaimMethod claimMethod,
                                                          const std::vector<std::shared_ptr<RewardItemData>>& rewards,
                                                          bool isMegaReward) {
    Clear()
        .AddParameter("calendar_id", calendarId)
        .AddParameter("is_mega_reward", TextFlag(isMegaReward))
        .AddParameter("entry_index", index)
        .AddParameter("claim_method", claimMethod);
    // Counts from 0: two rewards give reward_0, reward_amount_0, reward_1 and reward_amount_1, and
    // an empty list adds nothing. Their order in the list decides the numbers.
    for (size_t i = 0; i < rewards.size(); ++i) {
        AddParameter(fmt::format("reward_{0}", i), rewards[i]->ID);
        AddParameter(fmt::format("reward_amount_{0}", i), rewards[i]->Value);
    }
    return *this;
}

// The attachment flag is sent as a plain bool, while the calendar and travel events pass theirs
// through TextFlag.
AnalyticsDataEvent& MailReadEvent::Configure(std::string_view id, std::string_view header, bool hasAttachment) {
    return Clear()
        .AddParameter("mail_id", id)
        .AddParameter("header", header)
        .AddParameter("has_attachment", hasAttachment);
}

// Only the previous city is lower-cased here; the new one is sent as passed, so comparing the two
// depends on the case the caller uses.
AnalyticsDataEvent& CityTravelDataEvent::Configure(std::string_view city, std::string_view previousCity,
                                                   int64_t loadingTimeMs, bool loadSuccess) {
    return Clear()
        .AddParameter("city", city)
        .AddParameter("previous_city", AsciiLower(previousCity))
        .AddParameter("loading_time_elapsed", loadingTimeMs)
        .AddParameter("load_state", TextFlag(loadSuccess));
}

// currentRun is sent as game_no and runNumber as run_no. Both are integers, so the names of the
// keys, not the arguments, show which is which.
AnalyticsDataEvent& WordHuntCompletedDataEvent::Configure(std::string_view currentWord, int currentStreak,
                                                          int currentRun, int runNumber) {
    return Clear()
        .AddParameter("game_no", currentRun)
        .AddParameter("run_no", runNumber)
        .AddParameter("word", currentWord)
        .AddParameter("consecutive_days", currentStreak);
}

}  // namespace Quarn::Corvane
