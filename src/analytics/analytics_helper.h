#pragma once

#include "analytics/events/run_events.h"
#include "engine/scene/object.h"

namespace Quarn::Corvane {

/// Counts the statistics of the run that is being played. A revive starts the next run of the same game.
class AnalyticsHelper : public Asset {
    QUARN_OBJECT(AnalyticsHelper, Asset)

public:
    /// The one that was loaded last, or null.
    static AnalyticsHelper* Instance();

    void StartNewGame() { ResetRunStats(false); }
    void HandlePlayerRevived() { ResetRunStats(true); }
    /// After a revive the run number grows, and the coins and score of the runs before are kept.
    void ResetRunStats(bool revived);

    void HandleHoverboardUsed() { ++RunStats.HoverboardsUsed; }
    void HandleHoverboardHit() { ++RunStats.HoverboardHits; }
    void HandleHeadstartUsed() { ++RunStats.HeadstartsUsed; }
    void HandleScoreBoosterUsed() { ++RunStats.ScoreBoostersUsed; }
    void HandleTokenCollected() { ++RunStats.TokensCollected; }
    void HandleKeyCollected() { ++RunStats.KeysCollected; }
    void HandleBoxCollected() { ++RunStats.BoxesCollected; }
    void HandleLetterCollected() { ++RunStats.LettersCollected; }
    void HandleStumble() { ++RunStats.StumbleCount; }
    /// Each frame of a run, with the unscaled frame time.
    void UpdateRunTime(float deltaTime) { RunStats.RunTime += deltaTime; }
    /// Notes the runner's speed and place, and the frame rate. Does nothing without a runner on a track.
    void UpdateRunEndStats();
    /// The challenges of the current city as "id.set,id.set".
    std::string SetChallengesSetMapping();

    PlayerRunStats RunStats;
    bool HasSentRunFinishedEvent = false;

protected:
    void OnLoaded() override;
};

}  // namespace Quarn::Corvane
