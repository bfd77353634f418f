#pragma once

#include "meta/competitions/meta_player.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

struct TimedEventLimits;

/// A best score that waits for a tournament to take it.
struct UnsubmittedScore {
    QUARN_VALUE(UnsubmittedScore)

    int64_t Score = 0;
    DateTime ScoreDate;
    PlayerMetaDataList Metadata;
};

/// The player's side of the weekly tournament, and what has been collected from friends' runs.
class TopRunModel : public ModelBase {
    QUARN_RECORD(TopRunModel, ModelBase)

    static constexpr std::string_view FilePath = "top_run.json";

    std::string_view Identifier() const override { return "topRun"; }
    std::string_view FileName() const override { return FilePath; }

    /// For a new week: the score becomes the previous one.
    void Reset();
    /// Moves to the chosen country, if any.
    void SwapCountry();
    /// Choosing the same country again clears the choice.
    void SetNextCountry(const std::string& country);
    void ReplaceCountry(std::string country);
    /// Ignores a score that is no higher.
    void SetScore(int64_t score);
    /// A date that was never set may come back from the file shifted by the time zone, so its year decides.
    bool HasStartDate() const { return StartDate.Year() > 1; }
    void SetStartDate(DateTime date);
    void SetLastClaimedTournamentStartDate(DateTime date);
    void SetPreviousBracket(std::string bracket);
    void SetCurrentTopScoreMetadata(PlayerMetaDataList metadata);
    void SetHasUnclaimedReward(bool value);

    /// Keeps the score of the later week, and within a week the better one.
    void TrySetUnsubmittedScore(int64_t score, DateTime date, PlayerMetaDataList metadata);
    void SetUnsubmittedScore(int64_t score, DateTime date, PlayerMetaDataList metadata);
    void ApplyUnsubmittedScore();
    void DiscardUnsubmittedScore();

    int GetFriendRuns(std::string_view userId) const;
    void SetFriendRun(const FriendMetaPlayer& player);

    /// Joins the two devices' sides of the tournament, the same whichever merges first: the later week, and within
    /// one week the better score with what it was run with, the later collection, and no reward offered again that
    /// either has collected. A copy of a week after `now`, or with a score below 0 or above what a run can score, is
    /// not taken, nor a choice of a country that has no tournament, nor metadata that a run does not send.
    void MergeFrom(const TopRunModel& other, DateTime now, const TimedEventLimits& limits);

    bool HasUnclaimedReward = false;
    std::string CurrentCountry;
    std::string NextCountry;
    int64_t CurrentScore = 0;
    Corvane::UnsubmittedScore UnsubmittedScore;
    int64_t PreviousScore = 0;
    std::string PreviousBracket;  ///< The one whose reward was collected last.
    DateTime StartDate;           ///< Of the tournament that `CurrentScore` belongs to.
    DateTime LastClaimedStartDate;
    OrderedMap<std::string, int> FriendRuns;  ///< By user id: the friend's runs at the last collection.
    PlayerMetaDataList CurrentTopScoreMetadata;
};

}  // namespace Quarn::Corvane
