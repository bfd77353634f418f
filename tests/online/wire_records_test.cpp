/*
 * Pins the JSON that the online services exchange: how requests are written, how friends are split
 * into batches and how metrics are read back. The expected texts are compared exactly, so a
 * renamed field, another field order or a default left out fails here.
 */
#include <gmock/gmock.h>

#include "online/services/competition_services.h"
#include "online/services/friends_service.h"
#include "serialization/json/json_api.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using WireRecords = EngineTest;

TEST_F(WireRecords, RequestsHaveTheShapeThatARealServerTakes) {
    PostMetricsRequest metrics;
    metrics.AddMetric(Metric::NumOfRuns, 16);
    // A second value for the same metric replaces the first, so 16 is gone and a single entry
    // holds 17.
    metrics.AddMetric(Metric::NumOfRuns, 17);
    EXPECT_EQ(JsonApi::Serialize(metrics), R"({"metrics":{"1":{"id":1,"value":17}}})");
    EXPECT_EQ(JsonApi::Serialize(BefriendPlayersRequest{.provider = SocialProviderID::Facebook}),
              R"({"ids":[],"provider":1})");
    EXPECT_EQ(JsonApi::Serialize(TournamentRequest{.tournamentId = "cz"}), R"({"tournamentId":"cz"})");
    EXPECT_EQ(JsonApi::Serialize(CreateChallengeGroupRequest{}),
              R"({"matchmakingStartValue":0,"challengeID":"","matchmakingId":""})");
}

TEST_F(WireRecords, MetricsAreAskedForInBatchesAndReadByNameOrNumber) {
    // The batch count is rounded up: 150 friends fit one request, 151 need two, and an empty list
    // makes none.
    for (const auto& [friends, requests] : {std::pair(0u, 0u), {150u, 1u}, {151u, 2u}}) {
        EXPECT_EQ(GetFriendMetricsRequest::GenerateRequests(std::vector<std::string>(friends), 150).size(), requests);
    }
    // The first record keys one metric by name and the other by number; the second has no entries
    // at all, and its metric reads as 0.
    const auto response = JsonApi::Deserialize<GetFriendMetricsResponse>(
        R"({"metrics": [{"entries": {"highscore": {"value": 520}, "1": {"value": 17}}}, {"uid": "new"}]})");
    EXPECT_EQ(response->metrics.at(0).TryGetMetric(Metric::Highscore), 520);
    EXPECT_EQ(response->metrics.at(0).TryGetMetric(Metric::NumOfRuns), 17);
    EXPECT_EQ(response->metrics.at(1).TryGetMetric(Metric::Highscore), 0);
}

}  // namespace
}  // namespace Quarn::Corvane
