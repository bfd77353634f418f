#pragma once

#include <vector>

#include "meta/competitions/meta_player.h"

namespace Quarn::Corvane {

class RunSessionData;

/// A competition that counts runs and has scores for the game server.
class IChallengeProgressProvider {
public:
    virtual ~IChallengeProgressProvider() = default;

    /// Whether the run changed anything.
    virtual bool UpdateLocalChallengeProgress(const RunSessionData& runSessionData) = 0;
    virtual bool ShouldSubmitProgress() const = 0;
    virtual ChallengeScores PackChallengeProgressForSubmission() = 0;
    /// `sent` is what was packed: another run may have ended since.
    virtual void OnProgressSubmitSuccess(const ChallengeScores& sent) = 0;
    virtual void OnProgressSubmitFailed() = 0;
};

/// Counts a finished run for every competition, and sends their new scores in one request.
class ChallengeProgressTracker : public Tracked {
public:
    /// For the life of the game. Providers are served in this order.
    void RegisterProgressProvider(IChallengeProgressProvider& provider);

    /// Without a run, it only sends what is pending. The run is counted before this returns.
    Task<> SubmitChallengesProgress(const RunSessionData* runSessionData = nullptr);
    Task<> SubmitLocalChallengeProgress(IChallengeProgressProvider& provider);

private:
    Task<> Submit(std::vector<IChallengeProgressProvider*> providers);

    std::vector<IChallengeProgressProvider*> _progressProviders;
};

}  // namespace Quarn::Corvane
