#pragma once

#include <cstdint>
#include <limits>

#include "profile/model_base.h"
#include "profile/models/cloud_sync_model.h"

namespace Quarn::Corvane {

/// Lifetime counters of play.
class UserStatsModel : public ModelBase {
    QUARN_RECORD(UserStatsModel, ModelBase)

    /// What a run can score: it runs at most 250 units a second, each a point, under a multiplier that the missions,
    /// the crew, the boosters and the double-score power-up keep below 200. Two hours of that, far beyond any run, stay
    /// below it.
    static constexpr int64_t HighestRecord = 360'000'000;

    std::string_view Identifier() const override { return "stats"; }
    std::string_view FileName() const override { return "user_stats.json"; }

    /// The number of the run being played, from 1. The counts stay at the limit of int.
    int CurrentRun() const;
    void AddTotalIAPs();
    void AddTotalRuns(int value);
    /// Ignores a score that is no higher.
    void SetHighscore(int64_t value);
    void SetNumSessions(int value);
    /// Counts a completed start-up; the count stays at the limit of int.
    void AddSession();

    Event<int64_t> OnHighScoreChanged;

    int TotalRuns = 0;
    int TotalIAPs = 0;
    float TotalTimeInRuns = 0.0f;  ///< Seconds.
    int64_t Highscore = 0;
    DateTime LastStoredDailyLogin = DateTime::Now();
    int NumSessions = 0;  ///< Completed start-ups.
    /// This device's part of the record of the counts above (`SharedCounts`).
    OwnTallyRecord OwnTallies;
};

}  // namespace Quarn::Corvane
