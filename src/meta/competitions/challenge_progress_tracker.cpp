/*
 * Counts a finished run with the registered providers and sends their pending scores to the server
 * in one request. Both public submit methods choose the providers and pass them to `Submit`, which
 * packs, sends and tells each sender how it went.
 */
#include "meta/competitions/challenge_progress_tracker.h"

#include <algorithm>

#include "app/app_managers.h"
#include "online/auth/auth_manager.h"
#include "online/services/competition_services.h"

namespace Quarn::Corvane {

void ChallengeProgressTracker::RegisterProgressProvider(IChallengeProgressProvider& provider) {
    // A provider that registers twice would otherwise count each run twice.
    if (std::ranges::count(_progressProviders, &provider) == 0) _progressProviders.push_back(&provider);
}

// This is no coroutine itself, so the run is read before it returns and need not live until the
// task ends.
Task<> ChallengeProgressTracker::SubmitChallengesProgress(const RunSessionData* runSessionData) {
    std::vector<IChallengeProgressProvider*> changed;
    for (IChallengeProgressProvider* provider : _progressProviders) {
        // Without a run all providers go on, and `Submit` drops those with nothing to send.
        if (!runSessionData || provider->UpdateLocalChallengeProgress(*runSessionData)) changed.push_back(provider);
    }
    return Submit(std::move(changed));
}

Task<> ChallengeProgressTracker::SubmitLocalChallengeProgress(IChallengeProgressProvider& provider) {
    return Submit({&provider});
}

Task<> ChallengeProgressTracker::Submit(std::vector<IChallengeProgressProvider*> providers) {
    const AuthSocialIntegration& social = AppManagers::Auth().SocialIntegration();
    SubmitChallengeScoresRequest request;
    // Keeps each provider's own scores, to hand back after the wait exactly what was sent for it.
    std::vector<std::pair<IChallengeProgressProvider*, ChallengeScores>> senders;
    for (IChallengeProgressProvider* provider : providers) {
        if (!provider->ShouldSubmitProgress()) continue;
        const ChallengeScores scores = provider->PackChallengeProgressForSubmission();
        for (const auto& score : scores) {
            score->SocialIds = social.PackSocialIds();
            score->SetNameInMetaData(social.GetLocalProviderName(AuthProvider::Facebook));
            request.Scores.push_back(score);
        }
        if (!scores.empty()) senders.emplace_back(provider, scores);
    }
    if (senders.empty()) {
        co_await NextFrame();
        co_return;
    }

    const auto response = co_await AppServices::Instance().Challenges().SubmitNewHighScores(request);
    for (const auto& [provider, sent] : senders) {
        // One response decides for all the senders.
        if (response->IsSuccess) {
            provider->OnProgressSubmitSuccess(sent);
        } else {
            provider->OnProgressSubmitFailed();
        }
    }
}

}  // namespace Quarn::Corvane
