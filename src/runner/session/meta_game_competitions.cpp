/*
 * Closes a finished run's books and answers questions about challenges and milestones. ReportRun
 * records the run with the challenge manager, waits for the leaderboards and the challenge
 * submission together, then posts two statistics to the friends service. The lookups keep no state
 * of their own; they ask the managers at each call and turn a missing challenge into an empty
 * result.
 */
#include "foundation/text/strings.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/leaderboards_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "online/services/friends_service.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/session/goals/milestones.h"
#include "runner/session/meta_game.h"

namespace Quarn::Corvane::MetaGame {

Task<> ReportRun(std::shared_ptr<const RunSessionData> run) {
    // The run is booked without waiting for the leaderboards, so that closing the game on a slow network loses nothing.
    const Task<> refresh = AppManagers::Leaderboards().RefreshLeaderboards();
    ChallengeManager& challenges = AppManagers::Challenges();
    challenges.SetCurrentChallengeFinish(*run);
    // The shared pointer parameter lives in the coroutine's frame, so the raw pointer handed over
    // here stays valid across the wait.
    co_await WhenAll({refresh, challenges.ProgressTracker.SubmitChallengesProgress(run.get())});

    PostMetricsRequest request;
    // Read after the wait, so these are the profile's values at that moment and not those at the
    // call.
    request.AddMetric(Metric::Highscore, CurrentProfile().Stats().Highscore);
    request.AddMetric(Metric::NumOfRuns, CurrentProfile().Stats().TotalRuns);
    co_await AppServices::Instance().Friends().PostMetrics(request);
}

std::optional<ChallengeSummary> FindChallenge(const std::string& challengeId) {
    const ChallengeManager& challenges = AppManagers::Challenges();
    const ChallengePtr instance = challenges.GetChallenge(challengeId);
    if (!instance) return std::nullopt;
    const auto ui = challenges.GetChallengeUIData(challengeId);
    return ChallengeSummary{.Title = GetChallengeTitle(ui.get(), instance->TargetCity), .IsDefault = instance->Default};
}

std::string CurrentChallengeId() {
    const ChallengePtr& current = AppManagers::Challenges().GetCurrentChallenge();
    return current ? current->ChallengeID : "";
}

std::vector<MilestonePtr> RunMilestones(int64_t currentScore) {
    std::vector<MilestonePtr> milestones;
    // The three sources share one list, and nothing is sorted here.
    AppManagers::TopRun().GetRunMilestone(milestones, currentScore);
    AppManagers::Leaderboards().GetRunMilestones(milestones, currentScore);
    AppManagers::Challenges().GetRunMilestones(milestones);
    return milestones;
}

std::vector<std::shared_ptr<RunHint>> RunHints() {
    std::vector<std::shared_ptr<RunHint>> hints;
    AppManagers::Challenges().GetRunHints(hints);
    return hints;
}

bool CompletesChallengeOf(const RunHint& hint, const Milestone& milestone) {
    // A hint whose context is not a challenge gives null here, and so false below.
    const auto* challenge = dynamic_cast<const ChallengeInstanceData*>(hint.Context.Get());
    // The ids match whatever their casing. With a highest requirement of 500, a milestone at 500
    // or 800 completes the challenge and one at 300 does not.
    return challenge && IsEqualsIgnoreCasing(challenge->ChallengeID, milestone.ChallengeID) &&
           milestone.Target >= challenge->GetHighestRequirement();
}

}  // namespace Quarn::Corvane::MetaGame
