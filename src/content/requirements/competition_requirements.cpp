/*
 * Builds the rules about the top run and the challenges. AboutCompetitions picks a check by the
 * requirement's type and wraps it, so the managers and the profile are read at each validation,
 * not when the rule is made. A type it does not know gives null, which lets the factory ask the
 * next area.
 */
#include <algorithm>

#include "content/requirements/rules.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

bool HasTopRunRewards() {
    const TopRunModel& model = CurrentProfile().TopRun();
    return model.HasUnclaimedReward && model.UnsubmittedScore.Score > 0;
}

// HoursSince is negative for a time to come, so the sign is turned: an end 5 hours ahead gives 5.
// Without an active top run there is no value and the comparison fails.
std::optional<double> HoursToTopRunEnd() {
    const TopRunGroupPtr& group = AppManagers::TopRun().ActiveTopRun();
    return group ? std::optional(-RequirementRules::HoursSince(group->end)) : std::nullopt;
}

bool HasUnclaimedChallenge() {
    const ChallengeManager& challenges = AppManagers::Challenges();
    return std::ranges::any_of(challenges.GetAllChallenges(), [&](const ChallengePtr& instance) {
        return challenges.NeedsToClaimPreviousChallenge(*instance);
    });
}

// An unknown id counts as not new.
bool IsNewChallenge(const std::string& id) {
    const ChallengePtr instance = AppManagers::Challenges().GetChallenge(id);
    return instance && !instance->MarkAsSeen && AppManagers::Challenges().Access.DoesPlayerQualify(*instance);
}

}  // namespace

RequirementRules::Rule RequirementRules::AboutCompetitions(const RequirementData& data) {
    switch (data.Type) {
        case RequirementType::HasTopRunRewards:
            return When(HasTopRunRewards);
        case RequirementType::HoursFromTopRunEnd:
            return ComparingHours(data, HoursToTopRunEnd);
        case RequirementType::HasUnclaimedChallenge:
            return When(HasUnclaimedChallenge);
        case RequirementType::ShouldShowChallengeOnBoarding:
            // The id is copied into the lambda because the rule may outlive the data.
            return When([id = data.Value] { return IsNewChallenge(id); });
        default:
            return nullptr;
    }
}

}  // namespace Quarn::Corvane
