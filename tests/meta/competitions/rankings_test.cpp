/*
 * Checks how weekly tournament state is ranked, merged and turned into scores to beat.
 * Table-driven cases build a group or a pair of `TopRunModel` objects, run one operation and
 * compare the result. The merge tests pass a fixed `now` and a list of permitted countries, so
 * what counts as a future week or a known country does not depend on the clock or the game data.
 * The last test works on the shared managers instead, and edits the game data and the profile
 * before it asks the leaderboards anything.
 */
#include <gmock/gmock.h>

#include "meta/competitions/competition_test.h"
#include "meta/events/timed_event_limits.h"
#include "profile/models/user_stats_model.h"
#include "runner/session/goals/milestones.h"
#include "serialization/json/json_api.h"

namespace Quarn::Corvane {
namespace {

using Rankings = CompetitionTest;

// Bounds are not score thresholds: in the first case no score reaches 9999, yet one of the three
// players is gold. With the limits of one gold and two silver, four players come out as one, two
// and one, bronze taking the rest. A group without any bounds leaves its player with an empty
// bracket name.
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
        // The doubled braces are literal ones for `fmt`, so the definition `{}` yields
        // `{"brackets": {"current": {}}}`.
        const auto group =
            JsonApi::Deserialize<TopRunGroup>(fmt::format(R"({{"brackets": {{"current": {}}}}})", definition));
        for (const int64_t score : scores) {
            group->players.emplace_back(std::make_shared<TournamentMetaPlayer>())->scores.current = score;
        }
        group->Initialize(GameData().TopRun()->Rules->Brackets);
        group->ReevaluateBrackets();
        std::vector<std::string> reached;
        // Brackets are read in the order the group holds its players after the evaluation.
        for (const auto& player : group->players) reached.push_back(player->CurrentBracket);
        EXPECT_EQ(reached, brackets) << definition;
    }
}

// The first score is 900, late on a Sunday. Six days earlier is Monday of the same week, so 1000
// replaces it and 500 does not; seven days earlier is the week before, and even 1000 is ignored.
// One day later is week 1 of 2025 although the date is still in December 2024, so comparing week
// numbers alone would put it before week 52. A zero in the new week does not displace the 900.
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

// The local side holds 700 points and has collected week 1. A later week wins even with fewer
// points, and within one week the higher score stays. The remote's open reward is not taken over
// when its week is the one already collected. A start in the year 9999, a negative score or one
// above `HighestRecord` discredits the remote's reward flag along with its score.
TEST_F(Rankings, AMergeLosesNoScoreAndOffersNoRewardTwice) {
    const DateTime none, week1(2025, 1, 6), week2(2025, 1, 13), now(2025, 1, 15);
    const TimedEventLimits limits{.TopRunCountries = {"de"}};
    const struct {
        DateTime localStart, remoteStart;
        int64_t remoteScore, score, pending;
        bool unclaimed;  ///< The remote's week is over and neither has collected it.
    } cases[] = {
        {week1, week2, 100, 100, 0, true},
        {week2, week1, 100, 700, 0, false},
        {week2, week2, 100, 700, 0, true},
        {week2, week2, 800, 800, 0, true},
        {week2, none, 800, 700, 0, false},
        {none, week2, 100, 100, 0, true},
        {none, none, 100, 700, 0, true},
        {week2, DateTime(9999, 12, 31), 800, 700, 0, false},
        {week2, week2, -1, 700, 0, false},
        {week2, week2, UserStatsModel::HighestRecord + 1, 700, 0, false},
        {week2, week2, std::numeric_limits<int64_t>::max(), 700, 0, false},
    };
    for (const auto& [localStart, remoteStart, remoteScore, score, pending, unclaimed] : cases) {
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
        EXPECT_EQ(local.HasUnclaimedReward, unclaimed);
        EXPECT_EQ(local.LastClaimedStartDate, week1);
    }

    // Only "de" is in the limits, so the other country leaves the choice empty.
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
    // The unknown key is dropped and the first of the two boards stays. The expected list has the
    // character first, although the remote names the board first.
    remote.CurrentTopScoreMetadata = {{"board", "manta"}, {"junk", "1"}, {"character", "odo"}, {"board", "limbo"}};
    local.MergeFrom(remote, now, limits);
    EXPECT_EQ(local.CurrentTopScoreMetadata, (PlayerMetaDataList{{"character", "odo"}, {"board", "manta"}}));
}

// Devices merge in no agreed order, so `a` into `b` must equal `b` into `a`. Where both have 900
// points with different characters, the tie therefore can't be settled in favour of the local
// side: "odo" has to win both ways.
TEST_F(Rankings, TwoDevicesSidesOfTheTournamentJoinInEitherOrder) {
    const DateTime week1(2025, 1, 6), week2(2025, 1, 13), now(2025, 1, 15);
    const TimedEventLimits limits{.TopRunCountries = {"de", "fr"}};
    const auto side = [](DateTime start, int64_t score, const char* character, bool unclaimed, DateTime claimed,
                         const char* bracket) {
        TopRunModel model;
        model.StartDate = start;
        model.CurrentScore = score;
        model.CurrentTopScoreMetadata = {{"character", character}};
        model.CurrentCountry = "cz";
        model.HasUnclaimedReward = unclaimed;
        model.LastClaimedStartDate = claimed;
        model.PreviousBracket = bracket;
        return model;
    };
    const struct {
        const char* what;
        TopRunModel a, b;
        int64_t score;
        const char* character;
        bool unclaimed;
        DateTime claimed;
    } cases[] = {
        {"one score run with two characters", side(week2, 900, "odo", false, week1, "gold"),
         side(week2, 900, "bramble", false, week1, "gold"), 900, "odo", false, week1},
        {"the week over on both, collected on one", side(week1, 900, "odo", false, week1, "gold"),
         side(week1, 400, "odo", true, DateTime(), ""), 900, "odo", false, week1},
        {"the week over on one, not yet collected", side(week1, 300, "odo", true, DateTime(), ""),
         side(week1, 400, "bramble", false, DateTime(), ""), 400, "bramble", true, DateTime()},
        {"a later week after collecting", side(week2, 200, "odo", false, week1, "silver"),
         side(week1, 900, "bramble", true, DateTime(), ""), 200, "odo", false, week1},
    };
    for (const auto& [what, a, b, score, character, unclaimed, claimed] : cases) {
        SCOPED_TRACE(what);
        // Both merges start from untouched copies, otherwise the second would see the result of
        // the first.
        TopRunModel ab = a, ba = b;
        ab.MergeFrom(b, now, limits);
        ba.MergeFrom(a, now, limits);
        for (const TopRunModel* joined : {&ab, &ba}) {
            EXPECT_EQ(joined->CurrentScore, score);
            EXPECT_EQ(joined->CurrentTopScoreMetadata, (PlayerMetaDataList{{"character", character}}));
            EXPECT_EQ(joined->HasUnclaimedReward, unclaimed);
            EXPECT_EQ(joined->LastClaimedStartDate, claimed);
            EXPECT_EQ(joined->StartDate, std::max(a.StartDate, b.StartDate));
        }
        EXPECT_EQ(ab.PreviousBracket, ba.PreviousBracket);
        // Merging the same sides in again must change nothing. Comparing the serialized text
        // covers the fields that the table does not list.
        TopRunModel again = ab;
        again.MergeFrom(a, now, limits);
        again.MergeFrom(b, now, limits);
        EXPECT_EQ(JsonApi::Serialize(again), JsonApi::Serialize(ab));
    }

    // The country chosen for the next week on one device holds on both.
    TopRunModel chose = side(week2, 0, "odo", false, week1, ""), other = chose;
    chose.NextCountry = "fr";
    other.MergeFrom(chose, now, limits);
    // The side merged in here has no choice of its own, and that must not erase "fr".
    chose.MergeFrom(side(week2, 0, "odo", false, week1, ""), now, limits);
    EXPECT_EQ(other.NextCountry, "fr");
    EXPECT_EQ(chose.NextCountry, "fr");
}

TEST_F(Rankings, WithoutFriendsTheCrewSetsTheScoresToBeat) {
    const LeaderboardsManager& leaderboards = AppManagers::Leaderboards();
    auto& rows = GameData().Leaderboards()->DefaultLeaderboards;
    // Both rows are written through right after this, so the game data has to supply at least two.
    rows.resize(2);
    rows[0]->Score = 5000;
    rows[1]->Score = 20000;
    Profile().Stats().SetHighscore(12000);

    // With 12000 points the player stands between the rows of 20000 and 5000, hence index 1.
    EXPECT_TRUE(leaderboards.GetLeaderboardsPlayers(true).at(1)->IsMe);
    // The player's own 12000 also lies above 6000 but is skipped as a milestone. At 20000 nothing
    // is left, because a milestone has to be higher than the score given.
    EXPECT_EQ(leaderboards.GetNextMilestone(6000)->Highscore, 20000);
    EXPECT_FALSE(leaderboards.GetNextMilestone(20000));
    std::vector<MilestonePtr> milestones;
    leaderboards.GetRunMilestones(milestones, 0);
    // A run that starts from 0 still gets one milestone: the 5000 row lies below the player's own
    // highscore and is left out.
    ASSERT_EQ(milestones.size(), 1u);
    EXPECT_EQ(Await(milestones[0]->Player->GetName())->Name, rows[1]->Name);
}

}  // namespace
}  // namespace Quarn::Corvane
