/*
 * Tests tournaments, challenges, friends' runs and profile merging end to end, with the app's own
 * network stack talking to a loopback server. The fixture hooks into that server: each answer
 * passes through a handler that notes the bearer token and may apply the damage a test has set
 * with Spoil. A typical test signs in with ConnectFacebook, scores with Play, changes phone with
 * SwitchDevice and compares local state with the server's. Requests outlive the calls that start
 * them, so tests await them or call Settle before they move the clock or leave a device whose
 * uploads matter.
 */
#include <gmock/gmock.h>

#include <future>

#include "app/app_core.h"
#include "app/data_protection.h"
#include "meta/competitions/competition_test.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "meta/events/missions/missions_model.h"
#include "online/connectivity/app_network.h"
#include "online/services/competition_services.h"
#include "online/services/profile_service.h"
#include "online/social/friends_manager.h"
#include "online/social/social_connection_helper.h"
#include "platform/platform.h"
#include "platform/standins/sign_in_sdks.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/user_stats_model.h"
#include "runner/session/goals/milestones.h"
#include "support/game/always_online.h"
#include "support/game/loopback_server.h"

namespace Quarn::Corvane {
namespace {

using Damage = std::function<void(HttpResponse&)>;

/// Two devices that reach one stand-in server through the real network stack. No log message may hold a token.
class OnlineCompetitions : public CompetitionTest {
protected:
    OnlineCompetitions() : CompetitionTest({}, true) {
        server.tamper = [this](const HttpRequest& request, HttpResponse& response) {
            std::unique_lock lock(_mutex);
            if (const auto bearer = request.headers.Get("Authorization")) _tokens.insert(bearer->substr(7));
            // The damage is copied under the lock but run after the unlock, since it may block for
            // as long as a test likes. Held meanwhile, the lock would stop Spoil and each log
            // message. A null damage leaves the answer as it is.
            const Damage damage =
                (request.method + " " + request.url).find(_damaged) != std::string::npos ? _damage : nullptr;
            lock.unlock();
            if (damage) damage(response);
        };
    }
    ~OnlineCompetitions() override {
        // The app restarts here, while the server and the log still exist: members are destroyed
        // after this body but before the base class. What the restart logs is thus searched for
        // tokens too.
        Restart();
        for (const std::string& token : _tokens) EXPECT_EQ(_log.find(token), std::string::npos);
    }

    void InitializeManagers() override {
        CompetitionTest::InitializeManagers();
        Profile().DataConsent().SetAge(30);
        AppCore::Network().Initialize(std::make_unique<AlwaysOnline>());
        // Both addresses are set before the user is initialised, because signing in already needs
        // the server. Awaiting the last two steps means a test begins with a user and sign-in
        // providers in place.
        AppServices::Instance().SetupEndpoint(server.Url());
        Auth().Setup(server.Url());
        Await(Auth().InitializeUser());
        Await(Auth().SocialIntegration().InitializeProviders(true));
    }

    /// Spoils the answers to requests whose method and address hold that text, after the server has acted on them.
    void Spoil(std::string requests, Damage damage = [](HttpResponse& response) { response.statusCode = 503; }) {
        // Text and damage change together under the lock, so the handler never pairs a new text
        // with an old damage. The text may match any part of "METHOD address".
        const std::lock_guard lock(_mutex);
        _damaged = std::move(requests);
        _damage = std::move(damage);
    }
    void Recover() {
        // Await the spoiled request before calling this: an answer that comes later arrives whole,
        // and an error that it raises later is not taken here.
        Spoil("", nullptr);
        TakeErrors();
    }

    // The clock leaps days ahead only while no request is under way: one that is would reach the server days after
    // its token was handed out and be refused, which no real request meets.
    void SetTime(DateTime localTime) {
        Settle();
        CompetitionTest::SetTime(localTime);
    }
    void TravelTo(DateTime localTime) {
        Settle();
        CompetitionTest::TravelTo(localTime);
    }
    /// Lets the requests under way be answered, also those that a refreshed token or a worker's job sends next.
    void Settle() {
        // Ten idle frames in a row are needed, because a finished request may start another a few
        // frames later. Nine idle frames and one busy one put the count back to 0.
        int quietFrames = 0;
        ASSERT_TRUE(StepUntil([&] {
            FinishWorkerJobs();
            quietFrames = Platform::Current().Http().IsBusy() ? 0 : quietFrames + 1;
            return quietFrames >= 10;
        }));
    }

    void ConnectFacebook(const std::string& account) {
        Service<FacebookSdk>().SetAccount(account);
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(Await(SocialProviderConnectionHelper::ConnectToSocialProvider(AuthProvider::Facebook)));
    }
    void Play(int points) {
        Profile().Stats().SetHighscore(points);
        // Waits for the report, so by the return the scores have been answered or have failed.
        Await(MetaGame::ReportRun(RunOf(points)));
    }
    bool Fetch() {
        clock.AdvanceSeconds(10);  // Outlasts the pause between two requests for a group.
        return Await(TopRun().FetchAndSetTournamentAsync(true));
    }
    int64_t ScoreOnServer() {
        // Asks the service directly instead of the manager, so the result is what the server holds
        // and not a local score. The player must already be in the group, as the row found is read
        // at once.
        const TopRunGroupPtr group = Await(AppServices::Instance().TopRun().GetTournamentGroup())->group;
        return (*std::ranges::find(group->players, Auth().GetUserId(), &MetaPlayer::uid))->scores.current;
    }
    static AuthManager& Auth() { return AppManagers::Auth(); }
    static TournamentMetaPlayer& Me() { return *TopRun().ActiveTopRun()->Me; }

    // Noon on a Tuesday, after the first tournament's end at 00:01 on Monday 20 January.
    static inline const DateTime NextWeek{2025, 1, 21, 12};

private:
    // Guards the four fields below, which the server's handler, the log hook and the test share.
    // The hook comes after them, so they are built before it and destroyed after it.
    std::mutex _mutex;
    std::string _damaged;
    Damage _damage;
    std::set<std::string> _tokens;
    std::string _log;
    LogHook _logHook{[this](const LogEntry& entry) {
        const std::lock_guard lock(_mutex);
        _log += entry.message;
    }};

protected:
    // Declared last and so destroyed first: its handler uses the fields above and must not outlive
    // them.
    LoopbackServer server;
};

TEST_F(OnlineCompetitions, TwoPlayersAreRankedInOneTournamentAndEachIsPaidOnce) {
    clock.SetUtcOffset(TimeSpan(9, 0, 0));
    ConnectFacebook("ada");
    Play(50'000);
    SwitchDevice();
    Play(15'000);
    ConnectFacebook("ben");
    std::vector<MilestonePtr> rivals;
    TopRun().GetRunMilestone(rivals, 0);
    ASSERT_EQ(rivals.size(), 1u);
    EXPECT_EQ(rivals[0]->Target, 50'000);
    EXPECT_EQ(ScoreOnServer(), 15'000) << "a run from before the sign-in counts";
    // The week is still running, so there is nothing to collect yet.
    EXPECT_FALSE(Await(TopRun().CollectTopRunReward()));

    SetTime(NextWeek);
    // In the order in which the devices come up: the second phone is active first, with Ben's
    // 15,000 points and rank 2, then SwitchDevice brings back Ada's with 50,000 and rank 1.
    const struct {
        int rank;
        const char* bracket;
        int coins;
    } players[] = {{2, "bronze", 500}, {1, "silver", 1000}};
    for (const auto& [rank, bracket, coins] : players) {
        ASSERT_TRUE(Fetch());
        // Set before collecting, since collecting also joins the next tournament, which should be
        // the one for this country.
        TopRun().SetWantedCountry("de");
        const int before = Coins();
        // Not awaited yet, so the second call arrives while the first is under way. It must yield
        // nothing, and the balance may grow by one reward only.
        const auto collection = TopRun().CollectTopRunReward();
        EXPECT_FALSE(Await(TopRun().CollectTopRunReward()));
        const auto result = Await(collection);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Rank, rank);
        EXPECT_EQ(result->BracketId, bracket);
        EXPECT_EQ(Coins(), before + coins);
        EXPECT_EQ(TopRun().ActiveTopRun()->tournamentId, "de");
        EXPECT_EQ(Me().scores.current, 0);
        EXPECT_EQ(Me().scores.past, result->Score);
        SwitchDevice();
    }
}

TEST_F(OnlineCompetitions, ABrokenServerLosesNothingAndPaysNothingTwice) {
    // An error status, a page that is not JSON, JSON cut off halfway, and valid JSON with a null
    // where a player belongs: each fails at a different stage of reading the answer.
    const Damage damages[] = {
        [](HttpResponse& response) { response = HttpResponse::WithStatus(500, "oops"); },
        [](HttpResponse& response) { response.body = "<html>Sign in to the hotel's network</html>"; },
        [](HttpResponse& response) { response.body.resize(response.body.size() / 2); },
        [](HttpResponse& response) { response.body = R"({"group": {"players": [null]}})"; },
    };
    ConnectFacebook("ada");
    DateTime nextWeek = NextWeek;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(nextWeek.ToString());
        Spoil("/tournament/", damage);
        QuitAndRelaunch();
        // An answer that can't be read must neither pass for a tournament nor leave a reward to
        // claim.
        EXPECT_FALSE(Fetch());
        EXPECT_FALSE(Profile().TopRun().HasUnclaimedReward);
        Play(15'000);
        // The day's round that the run reached pays now, rather than when it goes in the week below.
        Challenges().GetFreeClaimableRewards(Daily());
        // The relaunch after the kill starts from what has been saved, so the run has to be
        // written first.
        Await(AppManagers::Profiles().WaitForLocalSaves());
        Recover();
        KillAndRelaunch();
        ASSERT_TRUE(Fetch());
        EXPECT_EQ(Me().CurrentBracket, "bronze");

        // The server opens the next week, but its answer never makes it.
        SetTime(nextWeek);
        // Each damage gets a week of its own: the passes collect on 21 and 28 January and on 4 and
        // 11 February.
        nextWeek = nextWeek.AddDays(7);
        ASSERT_TRUE(Fetch());
        const int before = Coins();
        Spoil("/tournament/", damage);
        // The collection succeeds although its answer is spoiled. After the kill a second attempt
        // finds nothing to pay, so the balance has grown by 500 once, not by 1,000.
        ASSERT_TRUE(Await(TopRun().CollectTopRunReward()));
        Recover();
        KillAndRelaunch();
        ASSERT_TRUE(Fetch());
        EXPECT_FALSE(Await(TopRun().CollectTopRunReward()));
        EXPECT_EQ(Coins(), before + 500);
        EXPECT_EQ(Me().scores.current, 0) << "last week's score must not compete again";
    }
}

// The tournament screen asks for a refresh when it comes back into view, and signing in forces one: while the
// reward is being collected, either would find the week over and claimed and ask for the next week a second time.
TEST_F(OnlineCompetitions, ARefreshDuringTheCollectionJoinsTheNextWeekOnce) {
    ConnectFacebook("ada");
    Play(15'000);
    // No run is played between the passes, so the second collects for the week that the first one
    // joined, with 0 points.
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "from the screen");
        SetTime(forced ? NextWeek.AddDays(7) : NextWeek);
        ASSERT_TRUE(Fetch());
        ASSERT_TRUE(Profile().TopRun().HasUnclaimedReward);
        const auto collection = TopRun().CollectTopRunReward();
        // Started before the collection is awaited, so the two overlap. Both must succeed and end
        // on the same running week.
        const auto refresh = TopRun().FetchAndSetTournamentAsync(forced);
        ASSERT_TRUE(Await(collection));
        EXPECT_TRUE(Await(refresh));
        ASSERT_TRUE(TopRun().ActiveTopRun());
        EXPECT_FALSE(TopRun().ActiveTopRun()->HasExpired()) << "the week that was collected came back";
        EXPECT_EQ(Me().scores.current, 0);
        EXPECT_FALSE(Profile().TopRun().HasUnclaimedReward);
    }
}

TEST_F(OnlineCompetitions, ScoresMadeWhileTheServerIsDownGoOutLater) {
    ConnectFacebook("ada");
    // SetHttp hands back the transport it replaces, which is kept to restore the connection below.
    const auto network = Platform::Current().SetHttp(HttpTransport::Offline());
    Play(3000);
    EXPECT_TRUE(TakeError("Failed"));
    // Still 0 after the failure: only a score that the server has answered counts as submitted,
    // and this gap is what marks the 3,000 points as owed.
    EXPECT_EQ(Daily()->LastSubmittedScore, 0);

    Platform::Current().SetHttp(network);
    // One call through the challenges' tracker delivers the tournament score as well.
    Await(Challenges().ProgressTracker.SubmitChallengesProgress());
    EXPECT_EQ(Daily()->LastSubmittedScore, 3000);
    EXPECT_EQ(ScoreOnServer(), 3000);
    EXPECT_FALSE(TopRun().ShouldSubmitProgress() || Challenges().ShouldSubmitProgress());
}

TEST_F(OnlineCompetitions, ASlowAnswerAcknowledgesOnlyWhatWasSent) {
    ConnectFacebook("ada");
    std::promise<void> release;
    // Holds back the answer on the server's side until the promise is kept. The future is shared
    // because std::function needs a callable that can be copied, which a plain future is not.
    Spoil("/challenge/score", [held = release.get_future().share()](HttpResponse&) { held.wait(); });
    const Task<> report = MetaGame::ReportRun(RunOf(3000));
    EXPECT_EQ(Daily()->CurrentScore, 3000);
    Step(30);
    EXPECT_FALSE(report.IsCompleted());
    // These 4,000 points arrive while the 3,000 are still unanswered. The late answer may
    // acknowledge 3,000 only, or the difference would never be sent.
    TopRun().UpdateLocalChallengeProgress(*RunOf(4000));
    Challenges().UpdateLocalChallengeProgress(*RunOf(4000));
    // The spoiling stays on, but once released the future no longer blocks, so later answers
    // aren't held up.
    release.set_value();
    Await(report);
    EXPECT_EQ(Daily()->LastSubmittedScore, 3000);
    EXPECT_TRUE(TopRun().ShouldSubmitProgress());

    // This run beats only the tournament's score, so the challenges send nothing.
    Challenges().SetCurrentChallenge(std::make_shared<ChallengeInstanceData>());
    Play(5000);
    EXPECT_EQ(ScoreOnServer(), 5000);
    EXPECT_TRUE(Challenges().ShouldSubmitProgress());
}

TEST_F(OnlineCompetitions, TheServersHigherScoreStands) {
    ConnectFacebook("ada");
    Play(50'000);
    // Lowers only the local score. The fetch must still place the player by the server's 50,000
    // points, which earn silver, where 15,000 earn bronze in the tests above.
    Profile().TopRun().CurrentScore = 100;
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Me().CurrentBracket, "silver");

    const DateTime end = TopRun().ActiveTopRun()->end;
    EXPECT_EQ(end, DateTime(2025, 1, 20, 0, 1));
    // Status 412 is no failure to the client: the fetch succeeds, keeps the tournament and moves
    // its end by 30 seconds, from 00:01:00 to 00:01:30.
    Spoil("/tournament/", [](HttpResponse& response) { response.statusCode = 412; });
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(TopRun().ActiveTopRun()->end, end.AddSeconds(30));
}

TEST_F(OnlineCompetitions, ChallengeGroupsAreJoinedCachedAndLeftWithTheirRound) {
    const auto fetchGroup = [this] { return Await(Challenges().FetchChallengeGroup("dailyChallenge")); };
    const auto arrive = [&](const std::string& account, int points) {
        Play(points);
        ConnectFacebook(account);
        // A country with characters that have a meaning in an address, to show that it is escaped
        // before it becomes part of a path.
        Profile().TopRun().CurrentCountry = "../odd?#";
        // With nothing marked as submitted, the score counts as unsent again and can go to the
        // group of the country just set.
        Daily()->LastSubmittedScore = 0;
        return fetchGroup();
    };
    ASSERT_TRUE(arrive("ada", 700));
    SwitchDevice();
    const ChallengeGroupPtr group = arrive("ben", 300);
    ASSERT_TRUE(group && group->Players.size() == 2);
    // With two rows, the rival is whichever of them is not the player's own.
    const auto rival = group->Players[group->Players[0]->IsMe ? 1 : 0];
    EXPECT_EQ(rival->Score, 700);
    EXPECT_EQ(Await(rival->GetName())->Name, "Player");

    // The escaped form of the country: the slash becomes %2F, the question mark %3F and the hash
    // %23. The spoiling takes hold only if the client sends exactly this, which the failed fetch
    // below confirms.
    Spoil("/challenge/dailyChallenge_..%2Fodd%3F%23/group");
    Play(900);
    // The same object comes back although the address is spoiled, so it was served from the cache,
    // with the player's own row raised to 900.
    EXPECT_EQ(fetchGroup(), group);
    EXPECT_EQ(group->Me->Score, 900);
    // Six minutes outlast the cached group, so the next fetch has to ask the server and fails.
    clock.Advance(TimeSpan(0, 6, 0));
    EXPECT_FALSE(fetchGroup());
    EXPECT_TRUE(TakeError(" Get Challenge failed. Status Code: ServiceUnavailable"));

    Recover();
    ASSERT_TRUE(fetchGroup());
    // A new day brings a new round: its score starts at 0, and Ada's row stays behind with the old
    // group.
    TravelTo({2025, 1, 16, 12});
    EXPECT_EQ(Challenges().PackChallengeProgressForSubmission().at(0)->GetScore(), 0);
    EXPECT_EQ(fetchGroup()->Players.size(), 1u);
}

// A second phone that links the account of the first leaves the account it played under until then: the week's
// tournament and the day's challenge then hold the player once, on either phone.
TEST_F(OnlineCompetitions, ThePlayerHasOneRowOnEitherPhoneOnceASecondPhoneLinks) {
    const auto rows = [this] {
        // EXPECT and not ASSERT, which can't be used in a function that returns a value. A group
        // that could not be fetched counts as 0 rows.
        EXPECT_TRUE(Fetch());
        const ChallengeGroupPtr group = Await(Challenges().FetchChallengeGroup("dailyChallenge"));
        return std::pair(TopRun().ActiveTopRun()->players.size(), group ? group->Players.size() : 0);
    };
    using Rows = std::pair<size_t, size_t>;
    ConnectFacebook("ada");
    Play(50'000);
    EXPECT_EQ(rows(), Rows(1, 1));
    SwitchDevice();
    Play(15'000);
    EXPECT_EQ(rows(), Rows(2, 2)) << "Two accounts, as far as anyone can tell before the link";
    ConnectFacebook("ada");
    EXPECT_EQ(rows(), Rows(1, 1));
    EXPECT_EQ(Me().scores.current, 50'000);
    // Lets the merged profile reach the server before the first phone loads it below.
    Settle();
    SwitchDevice();
    ASSERT_TRUE(Await(AppManagers::Profiles().LoadRemoteMigrateAndMerge()));
    EXPECT_EQ(rows(), Rows(1, 1));
}

TEST_F(OnlineCompetitions, FriendsRunsAreCollectedOnceEvenWhenTheirMetricsFail) {
    ConnectFacebook("ada");
    // Matches the 60 that IsReadyToCollect is asked about below: Ben has collected none of Ada's
    // runs, so all of them count.
    Profile().Stats().AddTotalRuns(60);
    Play(8000);
    SwitchDevice();
    ConnectFacebook("ben");
    // Answers the friends query with Ada alone, under the id with which she signed in on the first
    // device.
    Service<FacebookSdk>().graphOverride = [](const std::string&) {
        return GraphResult{.rawResult = R"({"data": [{"id": "ada", "first_name": "Ada"}]})"};
    };
    FriendsManager& friends = AppManagers::Friends();
    ASSERT_TRUE(Await(friends.BefriendAllFriendsAsync()));
    const auto ada = friends.GetFriendsForLeaderboards().at(0);
    EXPECT_EQ(Await(ada->GetName())->Name, "Ada");
    EXPECT_EQ(AppManagers::Leaderboards().GetNextMilestone(0), ada);
    ASSERT_TRUE(ada->IsReadyToCollect(60));
    const int before = Coins();
    AppManagers::Leaderboards().CollectFriendRun(*ada);
    // The reward is not a fixed sum, so a range is checked: 250 up to 349 coins.
    EXPECT_THAT(Coins() - before, testing::AllOf(testing::Ge(250), testing::Lt(350)));

    Spoil("/metrics/friends");
    // The friends' metrics fail here. That must not undo the collection, or Ada's 60 runs could be
    // paid a second time.
    Await(friends.FetchAndCacheFriendsAsync());
    Recover();
    // Two fetches at once must not list Ada twice.
    Await(WhenAll(std::vector{friends.FetchAndCacheFriendsAsync(), friends.FetchAndCacheFriendsAsync()}));
    ASSERT_EQ(friends.GetFriendsForLeaderboards().size(), 1u);
    EXPECT_EQ(friends.GetFriendsForLeaderboards()[0]->RunsSinceLastCollect(), 0);

    Await(SocialProviderConnectionHelper::DisconnectFromSocialProvider(AuthProvider::Facebook));
    EXPECT_TRUE(friends.GetFriendsForLeaderboards().empty());
    EXPECT_FALSE(TopRun().IsScoreShared());
}

TEST_F(OnlineCompetitions, ASecondDeviceNeverOverwritesACopyThatItCouldNotRead) {
    const auto serverCopy = [this] {
        // A save that should not happen raises nothing to wait for, so it is given the time of many round trips.
        for (int request = 0; request < 20; ++request) Await(AppServices::Instance().TopRun().GetTournamentGroup());
        return Await(AppServices::Instance().Profile().GetProfile())->Profile;
    };
    Play(123'456);
    ConnectFacebook("ada");
    const std::string saved = serverCopy();
    // Makes sure that the copy holds the score, as comparing with an empty one later would prove
    // nothing.
    ASSERT_THAT(saved, testing::HasSubstr("123456"));

    SwitchDevice();
    Await(AppManagers::Profiles().LoadRemoteMigrateAndMerge());
    // Only reading the profile fails, while saving would still work. That is the dangerous case: a
    // device that takes the failure for "no copy yet" would upload its own empty profile.
    Spoil("GET " + server.Url() + "/v1.0/profile");
    ConnectFacebook("ada");
    // Has to come before serverCopy, which reads the profile with the very request that is
    // spoiled.
    Recover();
    EXPECT_EQ(serverCopy(), saved);

    SocialProvider* facebook = Auth().SocialIntegration().GetSocialProvider(AuthProvider::Facebook);
    // Now that the copy can be read, resolving the conflict brings the first device's scores over.
    Await(SocialProviderConnectionHelper::LinkToSocialProvider(facebook, AuthConnectionResult::ConflictResolved));
    EXPECT_EQ(Profile().Stats().Highscore, 123'456);
    EXPECT_EQ(Profile().TopRun().CurrentScore, 123'456);
    EXPECT_GT(Daily()->CurrentScore, 0);
}

// The first device's round, of the day before, was begun further in the missions and so with a higher multiplier.
TEST_F(OnlineCompetitions, ASecondDeviceKeepsTheScoreOfItsOwnDaysChallengeWhenItSignsIn) {
    Play(4'527);
    Daily()->MultiplierOnStart = 3;
    ConnectFacebook("ada");
    Settle();

    SwitchDevice();
    TravelTo(AppCore::Time().ClientTime().AddDays(1));
    Play(2'179);
    ConnectFacebook("ada");
    // The highscore merges to the higher value, but the daily scores belong to different days:
    // yesterday's 4,527 must not replace today's 2,179, even with its higher multiplier.
    EXPECT_EQ(Profile().Stats().Highscore, 4'527);
    EXPECT_EQ(Daily()->CurrentScore, 2'179);
}

// What a hostile server could serve as the first device's copy: a season tier at the end of int, a mission set there
// too, and today's round begun with a higher multiplier and no score.
TEST_F(OnlineCompetitions, ASpoiledCopyOfTheTimedEventsLeavesASecondDeviceItsProgressAndItsStart) {
    const int most = std::numeric_limits<int>::max();
    auto tier = std::make_shared<SeasonHuntRewardState>();
    // At the top of int, adding even 1 would overflow, and filling the list up to this index would
    // exhaust the memory.
    tier->TierIndex = most;
    tier->MainRewardsStatus = {SeasonRewardStatus::None};
    SeasonHuntModel& hunt = Profile().SeasonHunt();
    const std::string season = hunt.CurrentTimeSlotId;
    ASSERT_FALSE(season.empty());
    Profile().Stats().SetHighscore(99'999);
    hunt.CollectedTokens = 1000;
    hunt.Rewards = {tier};
    Profile().Missions().CurrentMissionSet = most;
    Daily()->MultiplierOnStart += 5;
    ConnectFacebook("ada");
    Settle();

    SwitchDevice();
    Play(4'527);
    ConnectFacebook("ada");
    // Shows that the copy was really merged, so the checks below don't pass merely because it was
    // ignored.
    EXPECT_EQ(Profile().Stats().Highscore, 99'999);
    // Checks the state after a relaunch, so the spoiled values must not come back from the save
    // either.
    QuitAndRelaunch();
    EXPECT_EQ(Profile().SeasonHunt().CurrentTimeSlotId, season);
    EXPECT_LE(Profile().SeasonHunt().RewardCount(), std::ssize(AppManagers::SeasonHunt().CurrentSeasonHunt()->Tiers()));
    EXPECT_EQ(Profile().Missions().CurrentMissionSet, 0);
    EXPECT_EQ(Daily()->CurrentScore, 4'527);
}

// The first device's round is further on and was begun with another multiplier, so its copy would replace the
// second device's round whole.
TEST_F(OnlineCompetitions, ACopyOfARoundWithTiersThatPayMoreThanTheGameGivesLeavesASecondDeviceItsOwn) {
    Play(4'527);
    Daily()->MultiplierOnStart += 1;
    for (const auto& tier : Daily()->RewardTiers) {
        // Still fits into a 32-bit int, but two such rewards added together would not.
        for (const auto& reward : tier->Rewards) reward->Reward->Value = 2'000'000'000;
    }
    ConnectFacebook("ada");
    Settle();

    SwitchDevice();
    Play(2'179);
    ConnectFacebook("ada");
    QuitAndRelaunch();
    EXPECT_EQ(Daily()->CurrentScore, 2'179);
    // Without tiers the loop below would check nothing and pass.
    ASSERT_FALSE(Daily()->RewardTiers.empty());
    for (const auto& tier : Daily()->RewardTiers) {
        for (const auto& reward : tier->Rewards) EXPECT_LT(reward->Reward->Value, 1'000'000);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
