/*
 * Declares the events of a run's life, from game start through revive offers to the end of a run,
 * with the plain structs that carry their values. Gameplay code fills PlayerRunStats and
 * ReviveChoiceInfo, and the Configure methods read them without changing them. Nothing here resets
 * the stats, so their owner must do that between runs.
 */
#pragma once

#include "analytics/analytics_event.h"

namespace Quarn::Corvane {

class HoverboardSystem;
class RunSessionData;

QUARN_ENUM(RunEndedReason, None, Hit, Stumble, Leave, Quit);
QUARN_ENUM(ReviveChoiceType, None, Key, Ad, Ad_With_Bonus, Multiple_Ad_With_Bonus);
QUARN_ENUM(ReviveHintType, None, HighScore, DailyChallenge, CoinMeter, CityChallege);

/// What a revive screen offered, and what the player did.
struct ReviveChoiceInfo {
    ReviveChoiceType Choice = ReviveChoiceType::None;
    bool Revived = false;
    bool KeyReviveOffered = false;
    bool AdReviveOffered = false;
    bool BonusReviveOffered = false;
    std::string BonusReviveId;  ///< The bonus that this report is about.
    // Reported twice, as a count and as one joined text, so the order of the items shows in the
    // report.
    std::vector<std::string> AllBonusItems;
    int ChoiceNumber = 0;
};

/// What happened in one run: the stretch of a game up to a death.
struct PlayerRunStats {
    int HoverboardsUsed = 0;
    int HoverboardHits = 0;
    int HeadstartsUsed = 0;
    int ScoreBoostersUsed = 0;
    int TokensCollected = 0;
    int KeysCollected = 0;
    int BoxesCollected = 0;
    float RunTime = 0.0f;  ///< Seconds.
    int RunNumber = 0;
    // Subtracted from the game's running total to get this run's coins. It must hold the total
    // from before this run, and 0 for the first.
    int CoinsCollectedLastRun = 0;
    // The same baseline for the score.
    int ScoreLastRun = 0;
    int StumbleCount = 0;
    int LettersCollected = 0;
    std::string ChunkBefore;
    std::string ChunkCurrent;
    std::string ChunkAfter;
    int RunSpeed = 0;
    float AvgFps = 0.0f;
    float MaxFrameTimeLastSeconds = 0.0f;
    // Sent when the game starts as well as when a run finishes, so it has to be set before the
    // first of these.
    std::string ChallengeSetsActive;
};

class GameStartedEvent : public AnalyticsDataEvent {
public:
    GameStartedEvent() : AnalyticsDataEvent("game_started") {}
    AnalyticsDataEvent& Configure(const HoverboardSystem& hoverboardSystem, const PlayerRunStats& runStats);
};

class RunFinishedEvent : public AnalyticsDataEvent {
public:
    RunFinishedEvent() : AnalyticsDataEvent("run_finished") {}
    AnalyticsDataEvent& Configure(RunEndedReason endedReason, const RunSessionData& runSessionData,
                                  const PlayerRunStats& runStats);
};

class ReviveOfferedEvent : public AnalyticsDataEvent {
public:
    ReviveOfferedEvent() : AnalyticsDataEvent("revive_offered") {}
    AnalyticsDataEvent& Configure(const ReviveChoiceInfo& choiceInfo, int currentGameNumber, int runNumber,
                                  bool hasReviveHint, std::string_view reviveHintType, int64_t reviveHintValue);
};

}  // namespace Quarn::Corvane
