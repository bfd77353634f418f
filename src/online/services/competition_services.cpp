/*
 * Gives the tournament and challenge messages their JSON form and sends them for two services that
 * share one pattern. A method turns its request, if it has one, into JSON and passes a relative
 * path to the base class's `Post` or `Get`, whose task it returns unchanged. Failures therefore
 * reach the caller as the base class reports them.
 */
#include "online/services/competition_services.h"

#include "platform/codecs.h"
#include "serialization/json/json_api.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(TournamentRequest) {
    QUARN_FIELD(tournamentId);
    QUARN_FIELD(gamedataHash, IgnoreIfDefault());
}

QUARN_DESCRIBE(TournamentResponse) { QUARN_FIELD(group); }

QUARN_DESCRIBE_VALUE(CreateChallengeGroupRequest) {
    // The names on the wire are spelled out because they differ from the members, here by a small
    // "m" in "making". Renaming a member leaves the protocol as it is.
    QUARN_FIELD(MatchMakingStartValue, SerializedAs("matchmakingStartValue"));
    QUARN_FIELD(GamedataHash, SerializedAs("gamedataHash"), IgnoreIfDefault());
    QUARN_FIELD(ChallengeID, SerializedAs("challengeID"));
    QUARN_FIELD(MatchmakingId, SerializedAs("matchmakingId"));
}

QUARN_DESCRIBE(ChallengeResponse) { QUARN_FIELD(Group, SerializedAs("group")); }

QUARN_DESCRIBE_VALUE(SubmitChallengeScoresRequest) { QUARN_FIELD(Scores, SerializedAs("scores")); }

TopRunService& AppServices::TopRun() { return Client<TopRunService>(); }
ChallengesService& AppServices::Challenges() { return Client<ChallengesService>(); }

Task<std::shared_ptr<TournamentResponse>> TopRunService::CreateTournamentGroup(const TournamentRequest& data) {
    // This is no coroutine: `data` is serialized before the task is returned, so it need not
    // outlive the call.
    return Post<TournamentResponse>("tournament/group", JsonApi::Serialize(data));
}

Task<std::shared_ptr<TournamentResponse>> TopRunService::GetTournamentGroup() {
    return Get<TournamentResponse>("tournament/group");
}

Task<std::shared_ptr<ChallengeResponse>> ChallengesService::CreateChallengeGroup(
    const CreateChallengeGroupRequest& request) {
    return Post<ChallengeResponse>("challenge/group", JsonApi::Serialize(request));
}

Task<std::shared_ptr<ChallengeResponse>> ChallengesService::GetChallengeGroup(std::string_view challengeID) {
    // The id becomes one segment of the path, so it is encoded: "a/b" goes out as "a%2Fb" and adds
    // no segment.
    return Get<ChallengeResponse>("challenge/" + PercentEncoding::Encode(challengeID) + "/group");
}

Task<std::shared_ptr<BaseResponse>> ChallengesService::SubmitNewHighScores(
    const SubmitChallengeScoresRequest& request) {
    return Post<BaseResponse>("challenge/score", JsonApi::Serialize(request));
}

}  // namespace Quarn::Corvane
