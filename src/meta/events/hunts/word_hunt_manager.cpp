/*
 * Runs the word hunt by keeping one instance in step with the profile, the game data and the
 * scheduler. Refresh takes the word from the time slot's occurrence and the reward from the
 * streak, and runs again when a profile is loaded or merged or the game data is processed. A
 * picked-up letter advances the index in the profile, and the one that completes the word grants
 * the reward, raises the streak and reports it. The instance reads the letter index from the
 * profile at each call, but holds word, reward and end time as of the last Refresh.
 */
#include "meta/events/hunts/word_hunt_manager.h"

#include <algorithm>
#include <limits>

#include "analytics/analytics_helper.h"
#include "analytics/analytics_manager.h"
#include "analytics/events/progress_events.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "content/data/progression_data.h"
#include "engine/text/locale.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

const WordHuntData& Definition() { return *GameDataManager::Instance().Hunts()->WordHunt; }
WordHuntModel& Model() { return CurrentProfile().WordHunt(); }

RewardPtr RewardForStreak(int streak) {
    const RewardList& rewards = Definition().RewardProgression;
    // The empty list is handled first because the clamp would otherwise get an upper bound of -1,
    // below its lower one. With three rewards, streaks of 2 and 5 both give the last.
    return rewards.empty() ? nullptr : rewards[std::clamp(streak, 0, static_cast<int>(rewards.size()) - 1)];
}

}  // namespace

std::optional<char> BaseWordHuntInstanceData::GetCurrentLetter() const {
    if (CurrentWord.empty()) return std::nullopt;
    const int index = CurrentLetterIndex();
    // An index at or past the word's end gives no letter.
    return index >= 0 && index < std::ssize(CurrentWord) ? std::optional(CurrentWord[index]) : std::nullopt;
}

int BaseWordHuntInstanceData::WordHuntTimeLeft() const {
    using Limits = std::numeric_limits<int>;
    const double seconds = (NextWordTime - AppCore::Time().ClientTime()).TotalSeconds();
    // Clamped while still a double, since converting a value outside the int range is undefined.
    // The result is negative once the end time has passed.
    return static_cast<int>(std::clamp<double>(seconds, Limits::min(), Limits::max()));
}

int WordHuntInstanceData::CurrentLetterIndex() const { return Model().CurrentLetterIndex; }

WordHuntManager& AppManagers::WordHunt() { return AppManager<WordHuntManager>(); }

void WordHuntManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &WordHuntManager::Refresh);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &WordHuntManager::Refresh);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &WordHuntManager::Refresh);
}

void WordHuntManager::Refresh() {
    SchedulerManager& scheduler = AppManagers::Scheduler();
    _instance.CurrentWord = GetCurrentWord();
    _instance.CurrentReward = RewardForStreak(Model().CurrentStreak);
    _instance.NextWordTime = scheduler.GetTimeSlotStatus(Definition().TimeSlot).EndTime;
    Model().SetCurrentWord(_instance.CurrentWord, AppCore::Time().ClientTime());
    scheduler.ObserveTimeSlot(Definition().TimeSlot);
}

std::string WordHuntManager::GetCurrentWord() const {
    const std::vector<std::string>& words = Definition().Words;
    // The words repeat in turn: with five words, occurrence 7 gives the word at 2. A negative
    // occurrence is raised to 0, as the unsigned remainder would otherwise pick an unrelated word.
    return words.empty() ? "" : Locale::ToLower(words[std::max(GetCurrentWordIndex(), 0) % words.size()]);
}

int WordHuntManager::GetCurrentWordIndex() const {
    return AppManagers::Scheduler().GetTimeSlotStatus(Definition().TimeSlot).Occurrence;
}

RewardList WordHuntManager::GetWordHuntRewards() const { return Definition().RewardProgression; }

void WordHuntManager::WordHuntLetterPickedUp() {
    if (_instance.HasCompletedHunt()) return;
    Model().IncrementLetterIndex();
    // Kept in a local before the letter update goes out, so whatever that update sets off cannot
    // change the decision below.
    const bool isComplete = _instance.HasCompletedHunt();
    NotifyLetterUpdated();
    if (!isComplete) return;

    // This reward was chosen for the streak before this word; the raised streak counts from the
    // next Refresh.
    AppManagers::Rewards().AddRewardToWallet(_instance.CurrentReward, RewardOrigin::WordHunt);
    Model().IncrementStreak();
    NotifyWordHuntCompleted();
}

void WordHuntManager::NotifyWordHuntCompleted() {
    const AnalyticsHelper* run = AnalyticsHelper::Instance();
    // The streak is read after its increase, so it includes this word. The run number is 0 when
    // there is no helper.
    AppManagers::Analytics().LogEvent(
        WordHuntCompletedDataEvent().Configure(_instance.CurrentWord, Model().CurrentStreak,
                                               CurrentProfile().Stats().TotalRuns, run ? run->RunStats.RunNumber : 0));
    OnWordHuntCompleted.Raise();
}

}  // namespace Quarn::Corvane
