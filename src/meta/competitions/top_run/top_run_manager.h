#pragma once

#include "app/app_managers.h"
#include "engine/core/event.h"
#include "foundation/diagnostics/logging.h"
#include "meta/competitions/challenge_progress_tracker.h"
#include "meta/competitions/top_run/top_run_group.h"

namespace Quarn::Corvane {

struct Milestone;
struct TopRunData;
struct TournamentResponse;

QUARN_ENUM(TopRunStatus, Default, Refreshing, Ready);

/// The weekly tournament: the player's best run competes in a group of one country, and the bracket that it reaches
/// is rewarded when the week is over. What must last is in the profile's `TopRunModel`.
class TopRunManager : public Tracked, public IChallengeProgressProvider {
public:
    static constexpr const char* FallbackCountry = "cz";
    /// The week ends this much later here than on the server, so that the server is done with it by then.
    static constexpr int ExpirationBufferSeconds = 30;
    /// Between two requests for a new group.
    static constexpr TimeSpan RequestRetryMinTime{0, 0, 5};

    /// Before the challenge manager's.
    void Initialize();

    /// Null until a fetch has succeeded.
    const TopRunGroupPtr& ActiveTopRun() const { return _activeTopRun; }
    TopRunStatus Status() const { return _status; }
    void SetStatus(TopRunStatus status);
    TopRunGroupStatus GetGroupStatus(const TopRunGroupPtr& group) const;
    static std::shared_ptr<Corvane::TopRunData> TopRunData();
    /// A text key; empty for an unknown bracket.
    std::string GetBracketName(std::string_view bracketId) const;

    /// For a new player the device's region, if that has a tournament.
    std::string CurrentCountry() const;
    /// For the next tournament.
    void SetWantedCountry(const std::string& country);

    /// False while a refresh or a collection is under way.
    bool ShouldUpdateTopRun() const;
    /// Joins a group when the player has none, or has collected the reward of the last. A failure is logged, gives
    /// false and leaves the active group as it is.
    Task<bool> FetchAndSetTournamentAsync(bool forceUpdate);
    /// Grants the reward at once, then joins the next week. Null when there is nothing to collect. A refresh that is
    /// under way is let finish first, and a forced refresh waits for this.
    Task<std::shared_ptr<TopRunResult>> CollectTopRunReward();
    /// The result of the last collected week until the result screen takes it, so that a week collected while its
    /// screen went away is shown at the next visit.
    bool HasUnshownResult() const { return _unshownResult != nullptr; }
    std::shared_ptr<TopRunResult> TakeUnshownResult() { return std::exchange(_unshownResult, nullptr); }
    /// Appends the competitors who are ahead of both that score and the player's best.
    void GetRunMilestone(std::vector<std::shared_ptr<Milestone>>& milestones, int64_t currentScore) const;

    /// Scores leave the device only while the player is connected to Facebook.
    bool IsScoreShared() const;
    bool UpdateLocalChallengeProgress(const RunSessionData& runSessionData) override;
    bool ShouldSubmitProgress() const override;
    ChallengeScores PackChallengeProgressForSubmission() override;
    void OnProgressSubmitSuccess(const ChallengeScores& sent) override;
    void OnProgressSubmitFailed() override;

    Event<> OnTopRunStatusChanged;
    /// With the bracket's id.
    Event<std::string> OnCollectTopRunReward;

private:
    Task<bool> SetTournamentAsync(std::shared_ptr<TournamentResponse> response);
    Task<TopRunGroupPtr> CreateTournamentAsync();
    bool MayCreateTournament() const;
    void CheckUnsubmittedScore(TopRunGroup& group);
    void ProcessTopRunGroup(TopRunGroup& group);
    void FindMe(TopRunGroup& group);
    void SetActiveTopRunGroup(TopRunGroupPtr group);

    TopRunGroupPtr _activeTopRun;
    TopRunStatus _status = TopRunStatus::Default;
    DateTime _nextUpdateTime;     ///< Client time.
    DateTime _lastCreateAttempt;  ///< When its answer arrived.
    /// A refresh or a collection, either of which may ask for the next week's group, is waiting for the server.
    bool _isUnderway = false;
    std::shared_ptr<TopRunResult> _unshownResult;
    Log _logger{LogChannels::Engine("TopRunManager", LogLevel::Error)};
};

}  // namespace Quarn::Corvane
