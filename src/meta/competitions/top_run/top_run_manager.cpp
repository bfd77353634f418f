/*
 * Keeps the player's weekly tournament group in step with the server and with the profile's
 * TopRunModel, and pays out the week's reward. A refresh asks for the group, settles what its
 * status means for the stored score and reward, and hands it to SetActiveTopRunGroup, which
 * prepares it and makes it the active one. A finished run raises the player's row and the model
 * together, or parks the score until a week can take it. Refreshes and collections exclude each
 * other through `_isUnderway`, because both may create the next group and reset the model. The
 * challenge tracker reaches the submission methods at the end through the provider interface.
 */
#include "meta/competitions/top_run/top_run_manager.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "analytics/events/progress_events.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/describing.h"
#include "content/data/game_data.h"
#include "foundation/time/date_time_utils.h"
#include "localization/localization_helper.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "online/services/competition_services.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/profile_manager.h"
#include "runner/session/goals/milestones.h"
#include "runner/session/run_session_data.h"

namespace Quarn::Corvane {
namespace {

/// The server's answer while it is still closing the week.
constexpr int PreconditionFailed = 412;
constexpr int WeeksPerYear = 52;

TopRunModel& Model() { return CurrentProfile().TopRun(); }
DateTime Now() { return AppCore::Time().ClientTime(); }

bool HasTournament(const std::string& country) {
    return std::ranges::count(TopRunManager::TopRunData()->Countries, country) > 0;
}

/// A group without dates would pass for a week that is over, and one without a country would erase the player's.
bool CarriesGroup(const TournamentResponse& response) {
    const TopRunGroupPtr& group = response.group;
    return response.IsSuccess && group && group->start < group->end && !group->tournamentId.empty();
}

/// Marks a refresh or a collection as under way for as long as it lasts, also when it ends with an exception.
class Underway {
public:
    explicit Underway(bool& flag) : _flag(flag) { _flag = true; }
    ~Underway() { _flag = false; }
    Underway(const Underway&) = delete;
    Underway& operator=(const Underway&) = delete;

private:
    // Refers to the manager's own flag from inside a coroutine frame, so the manager has to
    // outlive a refresh or collection that is suspended.
    bool& _flag;
};

}  // namespace

TopRunManager& AppManagers::TopRun() { return AppManager<TopRunManager>(); }

// From here on the tracker can ask this object whether there is progress to send, and report how
// the sending went.
void TopRunManager::Initialize() { AppManagers::Challenges().ProgressTracker.RegisterProgressProvider(*this); }

std::shared_ptr<TopRunData> TopRunManager::TopRunData() { return GameDataManager::Instance().TopRun(); }

void TopRunManager::SetStatus(TopRunStatus status) {
    // The new value is stored before the event goes out, so a listener that reads Status() sees
    // it. Setting the same status again raises nothing.
    if (std::exchange(_status, status) != status) OnTopRunStatusChanged.Raise();
}

// The order of the tests matters. A running week is Active even if an old unclaimed flag is still
// set, and the flag outranks the claimed date. Expired therefore means a week that is over, not
// yet offered for collection and not the one collected last.
TopRunGroupStatus TopRunManager::GetGroupStatus(const TopRunGroupPtr& group) const {
    if (!group) return TopRunGroupStatus::Default;
    if (!group->HasExpired()) return TopRunGroupStatus::Active;
    if (Model().HasUnclaimedReward) return TopRunGroupStatus::Unclaimed;
    return Model().LastClaimedStartDate == group->start ? TopRunGroupStatus::Claimed : TopRunGroupStatus::Expired;
}

std::string TopRunManager::GetBracketName(std::string_view bracketId) const {
    const auto bracket = FindRecord(TopRunData()->Rules->Brackets, &TopRunBracketData::Bracket, bracketId);
    return bracket ? bracket->Name : "";
}

// Despite being const, this writes to the profile: the first call with an empty country stores the
// region or the fallback through the reference. Later calls return that stored country even if the
// region has changed since.
std::string TopRunManager::CurrentCountry() const {
    std::string& country = Model().CurrentCountry;
    if (country.empty()) {
        const std::string& region = CurrentProfile().DataConsent().Region;
        country = HasTournament(region) ? region : FallbackCountry;
    }
    return country;
}

void TopRunManager::SetWantedCountry(const std::string& country) {
    if (HasTournament(country)) {
        // SetNextCountry works as a toggle, so passing the country that is already chosen
        // withdraws the choice.
        Model().SetNextCountry(country);
    } else {
        _logger.Warning("Trying to set invalid top run country: " + country);
    }
}

bool TopRunManager::ShouldUpdateTopRun() const {
    if (_isUnderway) return false;
    // Without a group the update time does not count, so a failed first fetch can be repeated at
    // once.
    if (!_activeTopRun || Now() >= _nextUpdateTime) return true;
    // A week that is over need not wait for the regular update. Once its reward is no longer
    // pending, the next group is sought as often as the retry interval lets a creation through.
    return _activeTopRun->HasExpired() && !Model().HasUnclaimedReward && MayCreateTournament();
}

// The comparison is strict: after an answer at 12:00:00, a request at exactly 12:00:05 is still
// refused.
bool TopRunManager::MayCreateTournament() const { return Now() > _lastCreateAttempt + RequestRetryMinTime; }

Task<bool> TopRunManager::FetchAndSetTournamentAsync(bool forceUpdate) {
    if (!AppCore::Network().IsAvailable()) co_return false;
    // The result tells whether a group is held, not whether one was fetched. An unforced call
    // during a refresh or collection also ends here, since ShouldUpdateTopRun is then false;
    // forced calls go on to wait below.
    if (!forceUpdate && !ShouldUpdateTopRun()) co_return _activeTopRun != nullptr;
    // Two at once would each find the week over and claimed, each ask for the next, and the server would refuse one.
    while (_isUnderway) co_await NextFrame();
    const Underway underway(_isUnderway);

    SetStatus(TopRunStatus::Refreshing);
    // Set before the request, so that a failed refresh also uses up the interval while a group is
    // held.
    _nextUpdateTime = Now().AddSeconds(TopRunData()->UpdateFrequency);
    const bool isSet = co_await SetTournamentAsync(co_await AppServices::Instance().TopRun().GetTournamentGroup());
    // Ready means that the refresh has ended. It is set after a failed one too, so ActiveTopRun()
    // can still be null.
    SetStatus(TopRunStatus::Ready);
    co_return isSet;
}

Task<bool> TopRunManager::SetTournamentAsync(std::shared_ptr<TournamentResponse> response) {
    if (response->StatusCode >= InternalHttpStatusCode::INTERNAL_SERVER_ERROR) {
        _logger.ErrorFormat(" Tournament response failed. Status Code: {0} - Error: {1}", response->StatusName(),
                            response->error);
    }
    if (response->StatusCode == PreconditionFailed) {
        // Each such answer moves the held week's end another 30 seconds on, which gives the server
        // time to finish before the week counts as over here.
        if (_activeTopRun) _activeTopRun->end = _activeTopRun->end.AddSeconds(ExpirationBufferSeconds);
        co_return _activeTopRun != nullptr;
    }

    TopRunGroupPtr group = response->group;
    if (response->StatusCode == InternalHttpStatusCode::NOT_FOUND) {
        // If creation fails as well, the group is null: its status is Default, no branch below
        // applies, and the active group is cleared.
        group = co_await CreateTournamentAsync();
    } else if (!CarriesGroup(*response)) {
        _logger.ErrorFormat(" Unexpected top run error. Status Code: {0} - Error: {1}", response->StatusName(),
                            response->error);
        co_return false;
    } else if (Model().HasStartDate() && Model().StartDate < group->start) {
        // Another device joined this week, or the answer to our own request was lost. The old score must not compete.
        Model().Reset();
    }

    const TopRunGroupStatus status = GetGroupStatus(group);
    _logger.InfoFormat("Group status is {0}", status);
    if (status == TopRunGroupStatus::Active) {
        // A flag still set while a week is running belongs to an earlier week, whose reward can no
        // longer be collected through this group.
        if (Model().HasUnclaimedReward) Model().SetHasUnclaimedReward(false);
        // For a group that CreateTournamentAsync has just made, this is the second check. The
        // pending score is 0 by then, so it is merely discarded again, and a
        // ShouldUpdateRemoteScore set by the first check stays set.
        CheckUnsubmittedScore(*group);
    } else if (status == TopRunGroupStatus::Expired) {
        Model().SetHasUnclaimedReward(true);
    } else if (status == TopRunGroupStatus::Claimed) {
        // When no next group can be had, the collected week stays active, and ShouldUpdateTopRun
        // lets a later refresh try again.
        if (TopRunGroupPtr next = co_await CreateTournamentAsync()) group = std::move(next);
    }
    SetActiveTopRunGroup(group);
    co_return group != nullptr;
}

// Asks for a group in the chosen country, or else the current one, and moves the model into the
// new week. Gives null when asked too soon, refused or answered without a usable group, and then
// leaves the model's score alone. The caller still has to pass the group to SetActiveTopRunGroup.
Task<TopRunGroupPtr> TopRunManager::CreateTournamentAsync() {
    if (!MayCreateTournament()) {
        co_await NextFrame();
        co_return nullptr;
    }

    const auto response = co_await AppServices::Instance().TopRun().CreateTournamentGroup({
        .tournamentId = Model().NextCountry.empty() ? CurrentCountry() : Model().NextCountry,
        .gamedataHash = GameDataManager::Instance().GamedataHash(),
    });
    // Taken once the answer is in and before it is judged, so refusals and errors hold back the
    // next attempt too.
    _lastCreateAttempt = Now();
    if (response->StatusCode == InternalHttpStatusCode::CONFLICT) {
        // The server's week is still running, as when the device's clock was set back after the week was
        // collected. No group is kept, so the next refresh fetches the week again and asks anew once it has ended.
        _logger.Warning("Client thought that there was no active tournament and server disagreed");
        co_return nullptr;
    }
    if (!CarriesGroup(*response)) {
        _logger.ErrorFormat(
            " Tournament response failed while creating a tournament group. Status Code: {0} - Error: {1}",
            response->StatusName(), response->error);
        co_return nullptr;
    }
    // Has to come before the pending score is checked, which must beat CurrentScore. With 900 from
    // last week and 400 pending for this one, 400 would be discarded; after the reset it is
    // compared with 0 and counts.
    Model().Reset();
    Model().SwapCountry();
    CheckUnsubmittedScore(*response->group);
    co_return response->group;
}

// Settles the pending score either way: it becomes the current score if it is better and dated
// within this group's week, and is dropped otherwise. The player's row is not touched here;
// ProcessTopRunGroup raises it from the model afterwards.
void TopRunManager::CheckUnsubmittedScore(TopRunGroup& group) {
    const UnsubmittedScore& pending = Model().UnsubmittedScore;
    const bool counts = pending.Score > Model().CurrentScore && group.IsDateWithinTournament(pending.ScoreDate);
    // Logged before the model changes, because `pending` refers to the entry that both branches
    // empty.
    _logger.InfoFormat("{0} unsubmitted score. Value: {1}. Date: {2}. Group from: {3} to {4}",
                       counts ? "Applying" : "Discarding", pending.Score, pending.ScoreDate.ToString(),
                       group.start.ToString(), group.end.ToString());
    if (counts) {
        Model().ApplyUnsubmittedScore();
        group.ShouldUpdateRemoteScore = true;
    } else {
        Model().DiscardUnsubmittedScore();
    }
}

void TopRunManager::FindMe(TopRunGroup& group) {
    const std::string userId = AppManagers::Auth().GetUserId();
    group.Me = FindRecord(group.players, &MetaPlayer::uid, userId);
    if (!group.Me) {
        _logger.WarningFormat("No player with my UID present in top run group. Uid {0}", userId);
        // The row and `Me` share one object, so later changes through `Me` show in the list, and
        // sorting the list does not detach it.
        group.Me = group.players.emplace_back(std::make_shared<TournamentMetaPlayer>());
        group.Me->uid = userId;
        group.Me->scores.current = Model().CurrentScore;
    }
    group.Me->IsMe = true;
}

// Turns a group as the server sent it into one the game can show. It must run once per received
// group, since it moves the end each time.
void TopRunManager::ProcessTopRunGroup(TopRunGroup& group) {
    const auto brackets = TopRunData()->Rules->Brackets;
    group.Initialize(brackets);
    // An end of 12:00:00 becomes 12:00:30 with the buffer and is then rounded up to 12:01:00.
    group.end = DateTimeExtensions::RoundUp(group.end.AddSeconds(ExpirationBufferSeconds), TimeSpan(0, 1, 0));
    // Week 10 gives 9; week 1, or anything lower, gives 52.
    group.pastWeek = group.week <= 1 ? WeeksPerYear : group.week - 1;
    group.rewards.clear();
    for (const auto& bracket : brackets) {
        group.rewards[bracket->Bracket] = AppManagers::Rewards().ResolveFallbacks(bracket->Rewards);
    }

    const std::string userId = AppManagers::Auth().GetUserId();
    const IdentityModel& identity = CurrentProfile().Identity();
    // An account that the player left for this one on linking is the player, who has one row.
    std::erase_if(group.players, [&](const auto& player) {
        // Null rows must go before FindMe reads each row's uid. The row with the present id stays
        // even if the identity also lists that id as a former one.
        return !player || (player->uid != userId && identity.IsFormerUserId(player->uid));
    });
    FindMe(group);
    group.SortPlayersByUid();
    NumberFallbackImages(group.players, group.Me);

    const TopRunModel& model = Model();
    TournamentMetaPlayer& me = *group.Me;
    // The device may know a better score than the server, as when a submission failed. With 500 in
    // the row and 700 in the model, the row becomes 700 and is marked for sending.
    if (me.scores.current < model.CurrentScore) {
        me.scores.current = model.CurrentScore;
        if (!model.CurrentTopScoreMetadata.empty()) me.Metadata = model.CurrentTopScoreMetadata;
        group.ShouldUpdateRemoteScore = true;
    }
    me.scores.past = std::max(me.scores.past, model.PreviousScore);
    group.ReevaluateBrackets();
    group.EvaluatePastBrackets();
    // Comes after the evaluation so that the bracket actually rewarded at the last collection
    // prevails over the calculated one.
    if (!model.PreviousBracket.empty()) me.PastBracket = model.PreviousBracket;
}

void TopRunManager::SetActiveTopRunGroup(TopRunGroupPtr group) {
    if (group) {
        ProcessTopRunGroup(*group);
        if (!_activeTopRun || Model().StartDate < group->start) Model().SetStartDate(group->start);
        // The server's country wins over the stored one. ReplaceCountry also drops a choice made
        // for the next tournament.
        if (Model().CurrentCountry != group->tournamentId) Model().ReplaceCountry(group->tournamentId);
    }
    _activeTopRun = std::move(group);
}

Task<std::shared_ptr<TopRunResult>> TopRunManager::CollectTopRunReward() {
    while (_isUnderway) co_await NextFrame();
    const Underway underway(_isUnderway);
    // This copy keeps the group alive, and with it the list that `rewards` points into, across the
    // waits and after the active group has been replaced.
    const TopRunGroupPtr group = _activeTopRun;
    if (!group) co_return nullptr;
    const std::string bracket = group->Me->CurrentBracket;
    const RewardList* rewards = group->TryGetBracketRewards(bracket);
    if (!Model().HasUnclaimedReward || !rewards) {
        if (Model().HasUnclaimedReward) {
            AppLegacyLoggers::Instance().Meta.Error(
                "TopRun: Trying to claim reward for a bracket which isn't defined.");
        }
        co_await NextFrame();
        co_return nullptr;
    }

    // No wait lies between the check of this flag and the grant, and a second call waiting for
    // this one finds the flag cleared and collects nothing.
    Model().SetHasUnclaimedReward(false);
    // If the server still returns this week, GetGroupStatus recognises it by this date as Claimed
    // and does not offer the reward again.
    Model().SetLastClaimedTournamentStartDate(group->start);
    Model().SetPreviousBracket(bracket);
    AppManagers::Rewards().AddRewardsToWallet(*rewards, RewardOrigin::TopRun);
    OnCollectTopRunReward.Raise(bracket);
    AppManagers::InGameNotifications().RemoveNotification(InGameNotificationsHelper::TopRunUnclaimedReward(),
                                                          UINotificationType::Generic);

    // Built before the next group is requested, because creating one may change CurrentCountry.
    // The rank is the row's place in the list plus one, so the first row has rank 1.
    const auto result = std::make_shared<TopRunResult>(TopRunResult{
        .Week = group->week,
        .CountryID = Model().CurrentCountry,
        .Score = group->Me->scores.current,
        .Rank = static_cast<int>(std::ranges::find(group->players, group->Me) - group->players.begin()) + 1,
        .BracketId = bracket,
        .Rewards = *rewards,
    });
    AppManagers::Analytics().LogEvent(TopRunClaimedEvent().Configure(*result, *group->Me));
    _unshownResult = result;
    // Once the server has moved on, the week cannot be collected again: the reward must be on disk by then.
    co_await AppManagers::Profiles().WaitForLocalSaves();
    // Calls the creation directly: FetchAndSetTournamentAsync would wait for the flag that this
    // method itself holds and never go on. A null result clears the active group, which makes
    // ShouldUpdateTopRun true as soon as this has ended.
    SetActiveTopRunGroup(co_await CreateTournamentAsync());
    co_return result;
}

void TopRunManager::GetRunMilestone(std::vector<MilestonePtr>& milestones, int64_t currentScore) const {
    if (!_activeTopRun || _activeTopRun->HasExpired()) return;
    // The threshold is at least the player's own best, so the player's own row is skipped without
    // a separate test. With a best of 800 and a run at 1000, a rival at 900 is left out and one at
    // 1200 is added.
    const int64_t threshold = std::max(_activeTopRun->Me->scores.current, currentScore);
    for (const auto& player : _activeTopRun->players) {
        if (player->scores.current <= threshold) continue;
        milestones.push_back(Milestone::ForRival(player, player->scores.current, MilestoneType::TopRun,
                                                 LocalizationHelper::GetMilestoneTopRunKey()));
    }
}

bool TopRunManager::IsScoreShared() const { return AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook); }

bool TopRunManager::UpdateLocalChallengeProgress(const RunSessionData& runSessionData) {
    const int64_t score = ChallengeManager::ScoreForRun(ChallengeSuccessParameter::Score, runSessionData);
    const TopRunScoreMetadata metadata{.Multiplier = runSessionData.MultiplierUsed,
                                       .Board = AppManagers::Boards().SelectedBoard(),
                                       .Character = AppManagers::Characters().SelectedCharacter().Character};
    if (!_activeTopRun || _activeTopRun->HasExpired()) {
        // With no running week to compete in, the score waits in the profile with its date, and
        // CheckUnsubmittedScore later decides whether a group's week covers it.
        Model().TrySetUnsubmittedScore(score, Now(), TournamentMetaPlayer::ConvertToMetadataArray(metadata));
        return false;
    }

    TournamentMetaPlayer& me = *_activeTopRun->Me;
    if (score <= me.scores.current) return false;
    me.scores.current = score;
    me.SetScoreMetadata(metadata);
    // Set even when scores are not shared. ShouldSubmitProgress holds the sending back until the
    // player is connected.
    _activeTopRun->ShouldUpdateRemoteScore = true;
    _activeTopRun->ReevaluateBrackets();
    Model().SetScore(score);
    Model().SetCurrentTopScoreMetadata(me.Metadata);
    return true;
}

bool TopRunManager::ShouldSubmitProgress() const {
    return IsScoreShared() && _activeTopRun && _activeTopRun->ShouldUpdateRemoteScore;
}

// Needs an active group, which ShouldSubmitProgress checks, so call it only after that has
// returned true.
ChallengeScores TopRunManager::PackChallengeProgressForSubmission() {
    const auto score = std::make_shared<ChallengeScore>();
    score->TournamentId = CurrentCountry();
    score->MatchmakingValue = Model().CurrentScore;
    score->Metadata = _activeTopRun->Me->Metadata;
    return {score};
}

void TopRunManager::OnProgressSubmitSuccess(const ChallengeScores& sent) {
    // A better run may finish while a score is being sent. If 700 was sent and the score is now
    // 900, the mark stays and 900 is sent next.
    if (_activeTopRun && sent.front()->MatchmakingValue == Model().CurrentScore) {
        _activeTopRun->ShouldUpdateRemoteScore = false;
    }
}

void TopRunManager::OnProgressSubmitFailed() {
    // Dated now, the score of a week that is over would compete again in the next.
    if (!_activeTopRun || _activeTopRun->HasExpired()) return;
    // A score of 0 is ignored, and a pending one from the same week that is at least as good is
    // kept.
    Model().TrySetUnsubmittedScore(Model().CurrentScore, Now(), Model().CurrentTopScoreMetadata);
}

}  // namespace Quarn::Corvane
