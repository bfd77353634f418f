#pragma once

#include "meta/competitions/challenges/challenge_group.h"
#include "meta/competitions/top_run/top_run_group.h"
#include "online/services/app_services.h"

namespace Quarn::Corvane {

struct TournamentRequest {
    QUARN_VALUE(TournamentRequest)

    std::string tournamentId;
    std::string gamedataHash;  ///< Left out when empty.
};

struct TournamentResponse : BaseResponse {
    QUARN_RECORD(TournamentResponse, BaseResponse)

    TopRunGroupPtr group;
};

/// The player's group in the weekly tournament. Its scores go through the `ChallengesService`.
class TopRunService : public AppServiceBase {
public:
    TopRunService() : AppServiceBase("top_run") {}

    /// 409 while the player is in one that has not ended.
    Task<std::shared_ptr<TournamentResponse>> CreateTournamentGroup(const TournamentRequest& data);
    /// 404 without one; 412 while the server is still closing the week.
    Task<std::shared_ptr<TournamentResponse>> GetTournamentGroup();

protected:
    std::string ServiceVersion() const override { return "/v2.0"; }
};

struct CreateChallengeGroupRequest {
    QUARN_VALUE(CreateChallengeGroupRequest)

    int MatchMakingStartValue = 0;
    std::string GamedataHash;  ///< Left out when empty.
    std::string ChallengeID;
    std::string MatchmakingId;
};

struct ChallengeResponse : BaseResponse {
    QUARN_RECORD(ChallengeResponse, BaseResponse)

    ChallengeGroupPtr Group;
};

struct SubmitChallengeScoresRequest {
    QUARN_VALUE(SubmitChallengeScoresRequest)

    ChallengeScores Scores;
};

/// The player's groups in challenges, and all scores.
class ChallengesService : public AppServiceBase {
public:
    ChallengesService() : AppServiceBase("challenge") {}

    Task<std::shared_ptr<ChallengeResponse>> CreateChallengeGroup(const CreateChallengeGroupRequest& request);
    /// 404 without one.
    Task<std::shared_ptr<ChallengeResponse>> GetChallengeGroup(std::string_view challengeID);
    Task<std::shared_ptr<BaseResponse>> SubmitNewHighScores(const SubmitChallengeScoresRequest& request);
};

}  // namespace Quarn::Corvane
