#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/task.h"

namespace Quarn::Corvane {

class RunSessionData;
enum class LetterType : int32_t;
struct CrewBonusData;
struct Milestone;
struct RewardItemData;
struct RunHint;

/// All that a run asks of the timed events, the competitions and the ads, and all that it tells them.
namespace MetaGame {

// The course of a run
void InitializeAchievementTracking();
void GatherNotifications();
void RefreshSeasonHunt();
void FetchMail();
void RefreshWordHunt();
/// For the screens after the run, which show what it has added.
void TakeProgressSnapshots();
void ResetEndRunVideoViews();
void CountMissionRunTime(float seconds);
void CountAnalyticsRunTime(float seconds);
void SaveAchievements();
/// Refreshes the leaderboards, books the run on the challenges and tells the friends service.
Task<> ReportRun(std::shared_ptr<const RunSessionData> run);
void TrackTutorialStart();
void TrackTutorialEnd();

// Hunts
void SeasonTokenPickedUp();
void AddOutOfTokensListener(const Delegate<>& listener);
void RemoveOutOfTokensListener(const Delegate<>& listener);
void LetterPickedUp(LetterType hunt);
void AddHuntProgressListener(LetterType hunt, const Delegate<>& listener);
void RemoveHuntProgressListener(LetterType hunt, const Delegate<>& listener);
/// Null unless a season hunt with crew bonuses is running.
std::shared_ptr<CrewBonusData> CrewBonuses();

// Missions and live events
int MissionSetIndex();
int LastSeenScoreMultiplier();
void AddMissionSetUpdatedListener(const Delegate<>& listener);
/// The listener gets the set's reward, which may be null.
void AddMissionSetCompletedListener(const Tracked* owner,
                                    std::function<void(std::shared_ptr<RewardItemData>)> listener);
std::string EventName(const std::string& eventId);
DateTime EventEndTime(const std::string& eventId);

// Competitions
struct ChallengeSummary {
    std::string Title;  ///< Localized.
    bool IsDefault = false;
};
/// Nothing when the player has no such challenge.
std::optional<ChallengeSummary> FindChallenge(const std::string& challengeId);
/// Empty when the player is in none.
std::string CurrentChallengeId();
/// Those of the tournament, the friends and the challenges, in that order.
std::vector<std::shared_ptr<Milestone>> RunMilestones(int64_t currentScore);
std::vector<std::shared_ptr<RunHint>> RunHints();
/// Whether the hint is about a challenge, and this is the last goal of that challenge.
bool CompletesChallengeOf(const RunHint& hint, const Milestone& milestone);

// Ads
bool IsAdActive();
bool IsReviveVideoAvailable();
/// Today's revives with several videos.
int MultipleReviveCount();

}  // namespace MetaGame

}  // namespace Quarn::Corvane
