#include <gmock/gmock.h>

#include "meta/competitions/competition_test.h"
#include "meta/events/timed_event_limits.h"
#include "profile/models/user_stats_model.h"
#include "runner/session/goals/milestones.h"
#include "serialization/json/json_api.h"

namespace Quarn::Corvane {
namespace {

using Rankings = CompetitionTest;

TEST_F(Rankings, BracketsFillFromTheTop) {
    const struct {
        const char* definition;
        std::vector<int64_t> scores;
        std::vector<std::string> brackets;
    } cases[] = {
        {R"({"bounds": {"bronze": 1000, "silver": 5000, "gold": 9999}})",
         {999, 5000, 1000},
         {"gold", "silver", "bronze"}},
        {R"({"bounds": {"bronze": 0}, "matchmaking": {"bracketMaxUsers": {"gold": 1, "silver": 2}}})",
         {10, 20, 30, 40},
         {"gold", "silver", "silver", "bronze"}},
        {R"({"bounds": {"bronze": 1000, "silver": 5000, "gold": 0}})", {0, 1}, {"gold", "bronze"}},
        {"{}", {7}, {""}},
    };
    for (const auto& [definition, scores, brackets] : cases) {
        const auto group =
            JsonApi::Deserialize<TopRunGroup>(fmt::format(R"({{"brackets": {{"current": {}}}}})", definition));
        for (const int64_t score : scores) {
            group->players.emplace_back(std::make_shared<TournamentMetaPlayer>())->scores.current = score;
        }
        group->Initialize(GameData().TopRun()->Rules->Brackets);
        group->ReevaluateBrackets();
        std::vector<std::string> reached;
        for (const auto& player : group->players) reached.push_back(player->CurrentBracket);
        EXPECT_EQ(reached, brackets) << definition;
    }
}

TEST_F(Rankings, ThePendingScoreIsTheBestOfTheLatestWeek) {
    const DateTime sundayOfWeek52(2024, 12, 29, 23);
    const struct {
        int daysLater;
        int64_t score, kept;
    } cases[] = {{-6, 1000, 1000}, {-6, 500, 900}, {-7, 1000, 900}, {1, 500, 500}, {1, 0, 900}};
    for (const auto& [daysLater, score, kept] : cases) {
        TopRunModel model;
        model.TrySetUnsubmittedScore(900, sundayOfWeek52, {});
        model.TrySetUnsubmittedScore(score, sundayOfWeek52.AddDays(daysLater), {});
        EXPECT_EQ(model.UnsubmittedScore.Score, kept) << daysLater << " days later, " << score;
    }
}

TEST_F(Rankings, AMergeLosesNoScoreAndOffersNoRewardTwice) {
    const DateTime none, week1(2025, 1, 6), week2(2025, 1, 13), now(2025, 1, 15);
    const TimedEventLimits limits{.TopRunCountries = {"de"}};
    const struct {
        DateTime localStart, remoteStart;
        int64_t remoteScore, score, pending;
    } cases[] = {
        {week1, week2, 100, 100, 0},
        {week2, week1, 100, 100, 700},
        {week2, week2, 100, 700, 0},
        {week2, week2, 800, 800, 0},
        {week2, none, 800, 700, 0},
        {none, week2, 100, 100, 0},
        {none, none, 100, 700, 0},
        {week2, DateTime(9999, 12, 31), 800, 700, 0},
        {week2, week2, -1, 700, 0},
        {week2, week2, UserStatsModel::HighestRecord + 1, 700, 0},
        {week2, week2, std::numeric_limits<int64_t>::max(), 700, 0},
    };
    for (const auto& [localStart, remoteStart, remoteScore, score, pending] : cases) {
        SCOPED_TRACE(localStart.ToString() + " with " + remoteStart.ToString());
        TopRunModel local, remote;
        local.StartDate = localStart;
        local.CurrentScore = 700;
        local.LastClaimedStartDate = week1;
        remote.StartDate = remoteStart;
        remote.CurrentScore = remoteScore;
        remote.HasUnclaimedReward = true;
        local.MergeFrom(remote, now, limits);
        EXPECT_EQ(local.CurrentScore, score);
        EXPECT_EQ(local.UnsubmittedScore.Score, pending);
        EXPECT_FALSE(local.HasUnclaimedReward);
        EXPECT_EQ(local.LastClaimedStartDate, week1);
    }

    for (const std::string country : {"de", "atlantis"}) {
        TopRunModel local, remote;
        remote.NextCountry = country;
        local.MergeFrom(remote, now, limits);
        EXPECT_EQ(local.NextCountry, country == "de" ? "de" : "");
    }

    // What the week's score was run with goes to the tournament with it: only what a run sends is taken.
    TopRunModel local, remote;
    remote.StartDate = week2;
    remote.CurrentScore = 800;
    remote.CurrentTopScoreMetadata = {{"board", "manta"}, {"junk", "1"}, {"character", "odo"}, {"board", "limbo"}};
    local.MergeFrom(remote, now, limits);
    EXPECT_EQ(local.CurrentTopScoreMetadata, (PlayerMetaDataList{{"character", "odo"}, {"board", "manta"}}));
}

TEST_F(Rankings, WithoutFriendsTheCrewSetsTheScoresToBeat) {
    const LeaderboardsManager& leaderboards = AppManagers::Leaderboards();
    auto& rows = GameData().Leaderboards()->DefaultLeaderboards;
    rows.resize(2);
    rows[0]->Score = 5000;
    rows[1]->Score = 20000;
    Profile().Stats().SetHighscore(12000);

    EXPECT_TRUE(leaderboards.GetLeaderboardsPlayers(true).at(1)->IsMe);
    EXPECT_EQ(leaderboards.GetNextMilestone(6000)->Highscore, 20000);
    EXPECT_FALSE(leaderboards.GetNextMilestone(20000));
    std::vector<MilestonePtr> milestones;
    leaderboards.GetRunMilestones(milestones, 0);
    ASSERT_EQ(milestones.size(), 1u);
    EXPECT_EQ(Await(milestones[0]->Player->GetName())->Name, rows[1]->Name);
}

}  // namespace
}  // namespace Quarn::Corvane
