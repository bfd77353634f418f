/*
 * Finds the competitors for a challenge and exchanges the player's scores with the server.
 * `FetchChallengeGroup` is the way in: it serves a fresh cached group, or asks the server for one,
 * or has one created, and gives null when none of these works. Groups that arrive pass through
 * `HandleGroupReceived`, which settles the player's own row before caching them. The submission
 * methods are called by the progress tracker, and their packed scores borrow metadata from the
 * cached groups.
 */
#include "meta/competitions/challenges/challenge_group.h"

#include <algorithm>

#include "app/app_core.h"
#include "content/data/describing.h"
#include "content/data/game_data.h"
#include "engine/core/errors.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "online/services/competition_services.h"
#include "profile/models/identity_model.h"
#include "profile/profile_model.h"

// The server's side of challenges: the competitors that come from it, and the scores that go to it.

namespace Quarn::Corvane {
namespace {

bool IsOnServer(const ChallengeInstanceData& instance) { return !instance.MatchmakingId.empty(); }

}  // namespace

// `Me` and `FetchTime` are not part of the data and are filled in by `HandleGroupReceived`.
QUARN_DESCRIBE(ChallengeGroup) {
    QUARN_FIELD(Start, SerializedAs("start"));
    QUARN_FIELD(End, SerializedAs("end"));
    QUARN_FIELD(Players, SerializedAs("players"));
}

// The end of the round is judged by server time, but the age of the copy by client time, in which
// `FetchTime` was taken.
bool ChallengeGroup::HasCachedUsers() const {
    const AppTime& time = AppCore::Time();
    if (Players.empty() || HasExpired(time.ServerTime()) || NeedsRefresh(time.ClientTime())) return false;
    // After a change of account the group still holds the previous user's row as `Me`, so it must
    // be fetched again.
    return Me && Me->uid == AppManagers::Auth().GetUserId();
}

// The server keeps a challenge apart for each country: `daily` in `NL` becomes `daily_NL`.
// Requests, packed scores and the matching of sent scores must all use this form.
std::string ChallengeManager::GetSubmissionChallengeId(std::string_view challengeId) {
    return fmt::format("{0}_{1}", challengeId, AppManagers::TopRun().CurrentCountry());
}

ChallengeGroupPtr ChallengeManager::GetChallengeGroup(std::string_view challengeId) const {
    return RecordUnder(_challengeGroups, challengeId);
}

// Stands in for the player's row when the server's list has none.
std::shared_ptr<ChallengeMetaPlayer> ChallengeManager::GetDummyMePlayer(const ChallengeInstanceData& instance) const {
    auto me = std::make_shared<ChallengeMetaPlayer>();
    me->IsMe = true;
    me->uid = AppManagers::Auth().GetUserId();
    me->SetScore(instance.CurrentScore);
    return me;
}

Task<ChallengeGroupPtr> ChallengeManager::FetchChallengeGroup(std::string challengeId, CancellationToken cancellation) {
    const ChallengePtr instance = GetChallenge(challengeId);
    // Offline there is no one to ask, and no failure to report: the tiers show no other players.
    if (instance && IsOnServer(*instance) && Access.DoesPlayerQualify(*instance) && AppCore::Network().IsAvailable()) {
        try {
            // Awaited here and not just passed on, so that its exceptions reach the handlers
            // below.
            co_return co_await ShowOrRequestCompetitorsAsync(instance, cancellation);
        } catch (const OperationCanceled&) {
            // The screen that asked has gone; nothing failed.
            _logger.Info("Fetching challenge competitors was cancelled");
        } catch (const std::exception& error) {
            _logger.ErrorFormat("Exception while trying to fetch challenge competitors {0}", error.what());
        }
    }
    // The failures above end here too, since a coroutine may not await inside a handler. The
    // caller gets null and no exception.
    co_await NextFrame();
    co_return nullptr;
}

Task<ChallengeGroupPtr> ChallengeManager::ShowOrRequestCompetitorsAsync(ChallengePtr instance,
                                                                        CancellationToken cancellation) {
    // The reference stays valid across the waits because the coroutine holds `instance` itself.
    const std::string& id = instance->ChallengeID;
    if (const ChallengeGroupPtr cached = GetChallengeGroup(id); cached && cached->HasCachedUsers()) {
        co_await NextFrame();
        co_return cached;
    }
    // Dropped before asking, so that a failed request does not leave an outdated group behind.
    _challengeGroups.erase(id);

    const auto response = co_await AppServices::Instance().Challenges().GetChallengeGroup(GetSubmissionChallengeId(id));
    // The caller may have gone during the wait, so this comes before anything is stored or
    // created.
    cancellation.ThrowIfCancellationRequested();
    const bool hasExpired = response->Group && response->Group->HasExpired(AppCore::Time().ServerTime());
    // A group whose round is over is treated like one that was not found, and a new one is made.
    if (hasExpired || response->StatusCode == InternalHttpStatusCode::NOT_FOUND) {
        co_return co_await CreateChallengeGroupAsync(instance, cancellation);
    }
    if (response->IsSuccess && response->Group) co_return HandleGroupReceived(response->Group, instance);
    // Other client errors, and a success without a group, give null without a log entry.
    if (response->StatusCode >= InternalHttpStatusCode::INTERNAL_SERVER_ERROR) {
        _logger.ErrorFormat(" Get Challenge failed. Status Code: {0} - Error: {1}", response->StatusName(),
                            response->error);
    }
    co_return nullptr;
}

Task<ChallengeGroupPtr> ChallengeManager::CreateChallengeGroupAsync(ChallengePtr instance,
                                                                    CancellationToken cancellation) {
    // The server matches by the scores that it knows.
    co_await ProgressTracker.SubmitLocalChallengeProgress(*this);
    const auto response = co_await AppServices::Instance().Challenges().CreateChallengeGroup({
        .MatchMakingStartValue = instance->MultiplierOnStart,
        .GamedataHash = GameDataManager::Instance().GamedataHash(),
        .ChallengeID = GetSubmissionChallengeId(instance->ChallengeID),
        .MatchmakingId = instance->MatchmakingId,
    });
    // A cancellation during either wait above is noticed here, when the server has already been
    // asked to make the group.
    cancellation.ThrowIfCancellationRequested();
    if (response->IsSuccess) co_return response->Group ? HandleGroupReceived(response->Group, instance) : nullptr;
    _logger.WarningFormat("Create Challenge Group failed. Status Code: {0} - Error: {1}", response->StatusName(),
                          response->error);
    co_return nullptr;
}

// Changes the received group in place and returns that same object. `group->Me` is set from here
// on, which `PackChallengeProgressForSubmission` relies on.
ChallengeGroupPtr ChallengeManager::HandleGroupReceived(const ChallengeGroupPtr& group, const ChallengePtr& instance) {
    const std::string userId = AppManagers::Auth().GetUserId();
    const IdentityModel& identity = CurrentProfile().Identity();
    // An account that the player left for this one on linking is the player, who has one row.
    std::erase_if(group->Players, [&](const auto& player) {
        // The check against `userId` keeps the current row even if that id is also listed as a
        // former one.
        return !player || (player->uid != userId && identity.IsFormerUserId(player->uid));
    });
    for (const auto& player : group->Players) {
        player->CacheScore();
        player->IsMe = player->uid == userId;
        if (player->IsMe) group->Me = player;
    }
    // `Me` and the row in `Players` are one object, so a score raised below shows in both.
    if (!group->Me) group->Me = group->Players.emplace_back(GetDummyMePlayer(*instance));
    // The server may be behind: with 900 there and 1200 here the row shows 1200. A higher score
    // from the server is left as it is.
    if (instance->CurrentScore > group->Me->Score) group->Me->SetScore(instance->CurrentScore);
    NumberFallbackImages(group->Players, group->Me);
    // Starts the period for which `HasCachedUsers` may accept the group.
    group->FetchTime = AppCore::Time().ClientTime();

    // The round may have ended meanwhile, and its score must not be sent for the next.
    if (GetChallenge(instance->ChallengeID) == instance) _challengeGroups[instance->ChallengeID] = group;
    // The caller gets the group even if it was not cached.
    return group;
}

bool ChallengeManager::IsScoreShared() const {
    return AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook);
}

// One challenge with an unsent score is enough, and the packing then includes all those on the
// server.
bool ChallengeManager::ShouldSubmitProgress() const {
    return IsScoreShared() && std::ranges::any_of(ChallengesWhere(IsOnServer), [](const ChallengePtr& instance) {
               return instance->CurrentScore != instance->LastSubmittedScore;
           });
}

ChallengeScores ChallengeManager::PackChallengeProgressForSubmission() {
    ChallengeScores scores;
    for (const ChallengePtr& instance : ChallengesWhere(IsOnServer)) {
        ChallengeScore& score = *scores.emplace_back(std::make_shared<ChallengeScore>());
        score.TournamentId = GetSubmissionChallengeId(instance->ChallengeID);
        score.MatchmakingValue = instance->MultiplierOnStart;
        // There may be no group yet, and the score then goes without this metadata.
        if (const ChallengeGroupPtr group = GetChallengeGroup(instance->ChallengeID)) {
            score.Metadata = group->Me->Metadata;
        }
        // Comes after the metadata is taken over, so that a higher score already held by the entry
        // is not lowered.
        score.SetScore(std::max(score.GetScore(), instance->CurrentScore));
    }
    return scores;
}

void ChallengeManager::OnProgressSubmitSuccess(const ChallengeScores& sent) {
    for (const ChallengePtr& instance : GetAllChallenges()) {
        const std::string serverId = GetSubmissionChallengeId(instance->ChallengeID);
        if (const auto score = FindRecord(sent, &ChallengeScore::TournamentId, serverId)) {
            // If 900 was sent and a later run reached 1200, 900 is stored and the rest remains to
            // be sent. If 1500 was sent while the local score is 1200, 1200 is stored.
            // `ShouldSubmitProgress` tests for inequality, so 1500 would make it submit again and
            // again.
            instance->LastSubmittedScore = std::min(score->GetScore(), instance->CurrentScore);
        }
    }
}

}  // namespace Quarn::Corvane
