/*
 * Runs the client's account, profile, mail, tournament and promo code services end to end against
 * a loopback server and checks what the player would end up with. A test usually launches the app
 * on a device folder, calls the real services, and then compares their answers with the state of
 * the server or the files on disk. Device folders and server outlive a launch, so launching again
 * on the same folder is a restart, and launching on the other folder is a second device of the
 * same world. Tests bend the server through its tamper hook and time through the shared clock. The
 * tests at the end of each group consume the errors they provoke from the log.
 */
#include <gmock/gmock.h>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "meta/competitions/top_run/top_run_group.h"
#include "online/auth/auth_errors.h"
#include "online/auth/auth_manager.h"
#include "online/auth/auth_service.h"
#include "online/services/competition_services.h"
#include "online/services/friends_service.h"
#include "online/services/mail_box_service.h"
#include "online/services/profile_service.h"
#include "online/services/promo_code_service.h"
#include "online/social/providers.h"
#include "online/social/social_integration.h"
#include "platform/platform.h"
#include "serialization/json/json_document.h"
#include "support/engine_test.h"
#include "support/game/loopback_server.h"

namespace Quarn::Corvane {
namespace {

using testing::HasSubstr;

// Fixture of one server and two devices. Nothing is launched by the constructor, so a test can
// prepare files or server state first and must call Launch before it uses Auth() or the services.
class Accounts : public EngineTest {
protected:
    Accounts() : EngineTest({.inlineWorkers = false}) {}
    // The body of a destructor runs before the members are destroyed, so the restart still finds
    // the server and both folders in place.
    ~Accounts() override { Restart(); }

    // Starts the app on a device, whose folder is its whole identity: the same folder again finds
    // what the last launch stored, a fresh one begins as a new player. The platform has to be
    // provided before anything else, and the user is initialised before the social providers. Both
    // steps are awaited, so a test may ask for the user id as soon as this returns.
    void Launch(const TemporaryFolder& device) {
        Restart();
        ProvideService(std::make_unique<Platform>(PlatformOptions{.dataFolder = device.Path()}));
        AppServices::Instance().SetupEndpoint(server.Url());
        // The auth manager is given the address with its version path, while the services'
        // endpoint above takes the bare address.
        Auth().Setup(server.Url() + "/v1.0");
        Await(Auth().InitializeUser());
        Await(Auth().SocialIntegration().InitializeProviders(true));
    }
    // The account name is what ties devices together: "robin" on the phone and "robin" on the
    // tablet are one social account, which is how the tests provoke a link conflict.
    AuthConnectionResult ConnectPlayGames(const std::string& account) {
        Service<PlayGamesSdk>().SetAccount(account);
        return Await(Auth().ConnectSocialProvider(AuthProvider::Play));
    }
    static AuthManager& Auth() { return AppManagers::Auth(); }
    static AppServices& Services() { return AppServices::Instance(); }
    /// A call of a service, whatever record it answers with.
    using Call = std::function<Task<std::shared_ptr<RestResponse>>()>;
    // Wraps calls with different response types into one type, so that a table can hold them side
    // by side. The coroutine reads the captured function from the lambda object and not from its
    // own frame, so a Call must stay alive until its task has finished. The tables below outlive
    // the awaits in their loops.
    template <class Function>
    static Call As(Function call) {
        return [call]() -> Task<std::shared_ptr<RestResponse>> { co_return co_await call(); };
    }
    static ProfileService& Profiles() { return Services().Profile(); }
    /// What the player answers the stand-in sign-in's notice.
    static Task<bool> Answer(bool goesOn) { co_return goesOn; }

    // Searches the raw bytes of each regular file below the folder, so it finds a secret stored in
    // readable form and not an encoded one. An empty secret would match the first regular file, as
    // find returns 0 for it.
    static bool AnyFileHolds(const std::filesystem::path& folder, const std::string& secret) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && Files::ReadAll(entry).find(secret) != std::string::npos) return true;
        }
        return false;
    }

    // Shared by the launches of a test, whichever device they are on, so accounts and links made
    // from the phone are there for the tablet.
    LoopbackServer server;
    TemporaryFolder phone;
    TemporaryFolder tablet;
};

TEST_F(Accounts, TheAnonymousAccountLastsAndNoFileHoldsItsToken) {
    Launch(phone);
    const std::string userId = Auth().GetUserId();
    const std::string token = Await(Auth().ProvideIdentityToken()).Token;
    // An empty token would make the file search below meaningless, so the test stops here instead
    // of going on.
    ASSERT_FALSE(userId.empty() || token.empty());
    EXPECT_FALSE(AnyFileHolds(phone.Path(), token) || AnyFileHolds(server.StateFile().parent_path(), token));

    // Two days pass between the launches, so the second one has to recognise the player from what
    // the folder kept.
    clock.Advance(TimeSpan(48, 0, 0));
    Launch(phone);
    EXPECT_EQ(Auth().GetUserId(), userId);
    HttpRequest request{.url = server.Url() + "/v1.0/profile"};
    // A separate GameServer built from the state file answers here, without the network. It
    // refuses the request without a token and accepts the same request with one, which shows that
    // the saved state is enough to recognise the player's token.
    EXPECT_EQ(GameServer(server.StateFile()).Handle(request).statusCode, 401);
    HttpRequestMessageExtensions::Bearer(request, Await(Auth().ProvideIdentityToken()).Token);
    EXPECT_EQ(GameServer(server.StateFile()).Handle(request).statusCode, 200);
}

TEST_F(Accounts, ARefusedTokenIsRefreshedAndTheCallRepeatedOnce) {
    Launch(phone);
    // The client is not told of the revocation and learns of it from the 401 to its next call.
    server.Server().RevokeIdentityTokens();
    EXPECT_TRUE(Await(Profiles().StoreProfile({"saved", 2}))->IsSuccess);
    EXPECT_EQ(Await(Profiles().GetProfile())->Profile, "saved");

    std::atomic<int> attempts = 0;
    server.tamper = [&](const HttpRequest& request, HttpResponse& response) {
        // Other requests pass untouched, so the token renewal between the two attempts still
        // succeeds and is not counted.
        if (!request.url.ends_with("/profile")) return;
        ++attempts;
        response.statusCode = 401;
    };
    EXPECT_EQ(Await(Profiles().GetProfile())->StatusCode, 401);
    // The first send and one repeat make 2. The second 401 goes to the caller; a client that kept
    // trying would count 3 or more.
    EXPECT_EQ(attempts, 2);
}

TEST_F(Accounts, ATokenThatWentStaleWhileACallWaitedIsRefreshedBeforeItIsSent) {
    // The lambdas look their service up when they are called, so the table can be built before
    // Launch.
    const std::pair<const char*, Call> calls[] = {
        {"profile upload", As([] { return Profiles().StoreProfile({"saved", 2}); })},
        {"profile", As([] { return Profiles().GetProfile(); })},
        {"mail", As([] { return AppServices::Instance().MailBox().GetMail(); })},
        {"top run", As([] { return AppServices::Instance().TopRun().GetTournamentGroup(); })},
    };
    Launch(phone);
    std::atomic<int> refused = 0;
    // The comparison adds 1 for a 401 and 0 for any other status.
    server.tamper = [&](const HttpRequest&, HttpResponse& response) { refused += response.statusCode == 401; };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // The call takes its token, and the device sleeps for a month before the next frame sends it.
        Task<std::shared_ptr<RestResponse>> answer = call();
        clock.Advance(TimeSpan::FromDays(31));
        EXPECT_NE(Await(std::move(answer))->StatusCode, 401);
        // Tells a renewal before sending from one after a refusal: a call that was refused and
        // then repeated would also pass the check above, but would leave 1 here. The exchange
        // resets the count for the next row.
        EXPECT_EQ(refused.exchange(0), 0);
    }
    EXPECT_EQ(Await(Profiles().GetProfile())->Profile, "saved") << "the upload is not lost";
}

TEST_F(Accounts, ARefusedCallIsRepeatedWithAFreshTokenEvenIfTheClockMovedOnWhileItWasRenewed) {
    // The last row captures this by reference, so it is declared ahead of the table and outlives
    // it.
    const SubmitChallengeScoresRequest scores;
    const std::pair<const char*, Call> calls[] = {
        {"profile upload", As([] { return Profiles().StoreProfile({"saved", 2}); })},
        {"profile", As([] { return Profiles().GetProfile(); })},
        {"mail", As([] { return Services().MailBox().GetMail(); })},
        {"mail read", As([] { return Services().MailBox().ReadMail({}); })},
        {"mail claim", As([] { return Services().MailBox().ClaimMail({}); })},
        {"promo code", As([] { return Services().PromoCodes().RedeemPromoCode("WINTER"); })},
        {"top run", As([] { return Services().TopRun().GetTournamentGroup(); })},
        {"top run join", As([] { return Services().TopRun().CreateTournamentGroup({"week"}); })},
        {"friends", As([] { return Services().Friends().GetFriends(); })},
        {"friends link", As([] { return Services().Friends().LinkToFriends("robin", AuthProvider::Facebook); })},
        {"friends' metrics", As([] { return Services().Friends().GetFriendMetrics({}); })},
        {"metrics", As([] { return Services().Friends().PostMetrics({}); })},
        {"challenge", As([] { return Services().Challenges().GetChallengeGroup("c1"); })},
        {"challenge join", As([] { return Services().Challenges().CreateChallengeGroup({}); })},
        {"challenge scores", As([&scores] { return Services().Challenges().SubmitNewHighScores(scores); })},
    };
    Launch(phone);
    std::atomic<int> refused = 0;
    // Armed once per row and cleared by the first renewal that sees it. Later renewals in the same
    // row therefore arrive without delay.
    std::atomic<bool> sleepThroughNextRenewal = false;
    server.tamper = [&](const HttpRequest& request, HttpResponse& response) {
        refused += response.statusCode == 401;
        // The device sleeps for longer than a token lives, between the server's answer and its arrival.
        if (request.url.ends_with("/auth/refresh") && sleepThroughNextRenewal.exchange(false)) {
            // The server has already made its answer when the hook runs. A token issued at time T
            // with lifetime L thus reaches the client at T + 2L, past its end by the client's
            // clock.
            clock.SetUtcNow(clock.UtcNow().AddSeconds(GameServer::IdentityTokenSeconds * 2));
        }
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // Revoking for each row matters because the row before it left the client with a fresh,
        // accepted token.
        server.Server().RevokeIdentityTokens();
        sleepThroughNextRenewal = true;
        const int status = Await(call())->StatusCode;
        EXPECT_NE(status, 401);
        // Other failures are allowed, since many rows send empty or unknown data. "WINTER", for
        // example, is no code on this server and is answered with 404, which still proves that the
        // token was accepted.
        EXPECT_NE(status, 503);
        // One 401 is the revoked token's. A count of 0 would mean that the revocation was not
        // felt, and 2 that the repeat was refused as well.
        EXPECT_EQ(refused.exchange(0), 1) << "the call is repeated once";
    }
    EXPECT_EQ(Await(Profiles().GetProfile())->Profile, "saved") << "the upload is not lost";
}

TEST_F(Accounts, LinkingAndUnlinkingOnARefusedTokenRefreshItAndAskOnceMore) {
    Launch(phone);
    server.Server().RevokeIdentityTokens();
    EXPECT_EQ(ConnectPlayGames("robin"), AuthConnectionResult::Success);
    EXPECT_TRUE(Auth().IsConnectedToProvider(AuthProvider::Play));

    // Linking has renewed the token by now, so it is revoked again to put unlinking through the
    // same refusal.
    server.Server().RevokeIdentityTokens();
    Await(Auth().DisconnectProvider(AuthProvider::Play));
    EXPECT_TRUE(Auth().GetLinks().empty());
}

TEST_F(Accounts, ADamagedAnswerIsNoSuccess) {
    Launch(phone);
    Await(Profiles().StoreProfile({"saved", 2}));
    for (const char* body : {R"({"hash": "1", "profile": "sav)", "<html>Sign in to the hotel's network</html>"}) {
        // Just the body is replaced and the status stays as the server set it, so success has to
        // depend on the body being readable too. The first body breaks off inside a string, the
        // second is no JSON at all.
        server.tamper = [body](const HttpRequest&, HttpResponse& response) { response.body = body; };
        EXPECT_FALSE(Await(Profiles().GetProfile())->IsSuccess) << body;
    }
    TakeErrors();
}

TEST_F(Accounts, ASecondDeviceSwitchesToTheAccountThatOwnsTheLink) {
    Launch(phone);
    const std::string userId = Auth().GetUserId();
    ASSERT_EQ(ConnectPlayGames("robin"), AuthConnectionResult::Success);
    Await(Profiles().StoreProfile({"from the phone", 2}));

    Launch(tablet);
    // The tablet has its own anonymous account at this point, but "robin" belongs to the phone's.
    // The conflict is settled in favour of the account that owns the link, and the relaunch that
    // follows shows that the tablet kept the switch.
    ASSERT_EQ(ConnectPlayGames("robin"), AuthConnectionResult::ConflictResolved);
    Launch(tablet);
    EXPECT_EQ(Auth().GetUserId(), userId);
    EXPECT_EQ(Await(Profiles().GetProfile())->Profile, "from the phone");

    Await(Auth().DisconnectProvider(AuthProvider::Play));
    EXPECT_TRUE(Auth().GetLinks().empty());
    Service<PlayGamesSdk>().SetNextStatus(SignInStatus::Failed);
    EXPECT_EQ(ConnectPlayGames("robin"), AuthConnectionResult::Failed);
    EXPECT_TRUE(TakeError("Login has failed"));
    // The result is ignored on purpose of the check: this entry is taken out of the log if
    // present, and the test does not depend on it.
    TakeError("ConnectToProvider");
}

TEST_F(Accounts, ASecondDeviceLinksTheSocialNetworkThatTheAccountAlreadyHas) {
    Launch(phone);
    ASSERT_EQ(ConnectPlayGames("robin"), AuthConnectionResult::Success);
    Service<FacebookSdk>().SetAccount("ada");
    ASSERT_EQ(Await(Auth().ConnectSocialProvider(AuthProvider::Facebook)), AuthConnectionResult::Success);

    Launch(tablet);
    ASSERT_EQ(ConnectPlayGames("robin"), AuthConnectionResult::ConflictResolved);
    EXPECT_FALSE(Auth().IsConnectedToProvider(AuthProvider::Facebook)) << "Signed in to the network on the phone only";
    Service<FacebookSdk>().SetAccount("ada");
    // Plain success and not a resolved conflict, because the link already belongs to the account
    // that the tablet has switched to.
    EXPECT_EQ(Await(Auth().ConnectSocialProvider(AuthProvider::Facebook)), AuthConnectionResult::Success);
    EXPECT_TRUE(Auth().IsConnectedToProvider(AuthProvider::Facebook));
    // Unlinked on the phone and linked there again, Play Games links here at once too.
    Launch(phone);
    Await(Auth().DisconnectProvider(AuthProvider::Play));
    ASSERT_EQ(ConnectPlayGames("robin"), AuthConnectionResult::Success);
    Launch(tablet);
    EXPECT_EQ(ConnectPlayGames("robin"), AuthConnectionResult::Success);
    EXPECT_TRUE(Auth().IsConnectedToProvider(AuthProvider::Play));
}

// A sign-in declined at the stand-in's notice answers as a phone's cancelled one: nothing is signed in or linked, the
// cancellation is logged as such, and a sign-in that the player lets go on afterwards links the account.
TEST_F(Accounts, ASignInDeclinedAtTheStandInsNoticeIsCancelled) {
    Launch(phone);
    // The pointers are taken after Launch and stay in use for the whole loop, so no further launch
    // may come in between.
    const std::tuple<AuthProvider, SignInSdk*, const char*> cases[] = {
        {AuthProvider::Play, &Service<PlayGamesSdk>(), "User has cancelled the login flow."},
        {AuthProvider::Facebook, &Service<FacebookSdk>(), "Facebook Login Canceled"}};
    for (const auto& [provider, sdk, logged] : cases) {
        SCOPED_TRACE(logged);
        bool goesOn = false;
        std::vector<std::string> told;
        // Links add up over the cases: the first goes from 0 to 1, and the second starts with that
        // link still there and goes from 1 to 2.
        const size_t links = Auth().GetLinks().size();
        // Reads goesOn at the moment of the notice, so changing the variable later changes the
        // answer without installing a new hook.
        sdk->notice = [&](std::string name) {
            told.push_back(name);
            return Answer(goesOn);
        };
        EXPECT_EQ(Await(Auth().ConnectSocialProvider(provider)), AuthConnectionResult::Failed);
        EXPECT_EQ(told.size(), 1u);
        EXPECT_FALSE(sdk->IsSignedIn());
        EXPECT_FALSE(Auth().IsConnectedToProvider(provider));
        EXPECT_EQ(Auth().GetLinks().size(), links);
        EXPECT_TRUE(TakeError(logged));
        // The expected entry was removed just above, so an empty rest means that the cancellation
        // logged nothing else.
        EXPECT_TRUE(TakeErrors().empty());

        goesOn = true;
        EXPECT_EQ(Await(Auth().ConnectSocialProvider(provider)), AuthConnectionResult::Success);
        EXPECT_TRUE(sdk->IsSignedIn());
        EXPECT_TRUE(Auth().IsConnectedToProvider(provider));
        EXPECT_EQ(Auth().GetLinks().size(), links + 1);
        // The hook refers to told and goesOn, which end with this round of the loop, so it must
        // not stay installed.
        sdk->notice = nullptr;
    }
}

TEST_F(Accounts, AnOlderInstallationsIdentityIsImportedAndItsFileDeleted) {
    // Registers straight on the server, without the client, to get an identity that the server
    // knows but no device folder holds yet.
    const auto registered = JsonDict::Deserialize(
        server.Server().Handle({.method = "POST", .url = server.Url() + "/v1.0/auth/register"}).body);
    const std::string userId = (*(*registered)["user"].AsDict())["id"].ToString();
    const std::string refreshToken = (*registered)["refreshToken"].ToString();
    // The doubled braces are fmt's escape for single ones; the id and the refresh token fill the
    // two remaining pairs.
    Files::WriteAtomically(
        phone.Path() / "Quince" / "auth_storage.json",
        fmt::format(R"({{"User": {{"id": "{}"}}, "RefreshToken": {{"Data": "{}"}}}})", userId, refreshToken));

    // With each answer turned into a 503 the import cannot complete. The old file has to survive
    // that launch, as it holds the one copy of the refresh token on the device.
    server.tamper = [](const HttpRequest&, HttpResponse& response) { response.statusCode = 503; };
    Launch(phone);
    EXPECT_TRUE(TakeError("ProvideIdentityToken"));
    EXPECT_TRUE(AnyFileHolds(phone.Path(), refreshToken));

    server.tamper = nullptr;
    Launch(phone);
    EXPECT_FALSE(AnyFileHolds(phone.Path(), refreshToken));
    // The old file is gone by now, so this launch has to find the player in what the import
    // stored.
    Launch(phone);
    EXPECT_EQ(Auth().GetUserId(), userId);
}

TEST_F(Accounts, ARefreshThatWasOvertakenByADeleteChangesNothing) {
    // Builds a service on the same backend each time; the second one, below, plays the next start
    // of the app.
    const auto build = [this] {
        return DefaultAuthServiceBuilder::Build({}, [this](auto& builder) { builder.WithHttpBackend(server.Url()); });
    };
    const auto service = build();
    Await(service->Register({}));
    // Both refreshes are requested before the delete and awaited after it. Neither may bring the
    // deleted identity back: each throws, the state stays None, and a newly built service finds
    // nothing to load.
    const Task<AuthIdentityToken> refresh = service->RefreshIdentityToken({});
    const Task<AuthIdentityToken> sharing = service->RefreshIdentityToken({});
    Await(service->Delete({}));
    EXPECT_THROW(Await(refresh), IdentityNotAvailableException);
    EXPECT_THROW(Await(sharing), IdentityNotAvailableException);
    EXPECT_EQ(service->State(), AuthState::None);
    const auto nextLaunch = build();
    EXPECT_THROW(Await(nextLaunch->Load({})), IdentityNotAvailableException);
}

TEST_F(Accounts, AFailedRequestIsClassifiedAndKeepsItsSecret) {
    Platform::Current().SetHttp(HttpTransport::Offline());
    HttpRequester requester(Log(), HttpClient(), {.Concurrency = 1});
    requester.MaskSecret("hush");
    // The second round shows that a failure leaves the requester usable, even with a concurrency
    // of 1.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(
            [&] { Await(requester.Request({.url = "https://host.example/hush/manifest.json"}, {})); },
            testing::ThrowsMessage<OfflineException>(AllOf(HasSubstr("ConnectFailure"), Not(HasSubstr("hush")))));
    }
}

using Providers = EngineTest;

// Uses the engine fixture directly, without a server or a launch, and drives the provider by hand
// in the order initialise, connect, query.
TEST_F(Providers, FacebookFollowsFriendPagesAndKeepsWhatItGotBeforeAnError) {
    FacebookSocialProvider facebook({}, HttpClient());
    Await(facebook.InitializeProviderAsync(false));
    EXPECT_THAT(Service<FacebookSdk>().dataProcessing.options, testing::ElementsAre("LDU"));
    ASSERT_TRUE(Await(facebook.ConnectToProvider()));

    // Set after connecting, so the sign-in is not affected. Any query but "page2" gets a first
    // page with one friend and a pointer to "page2", which then fails.
    Service<FacebookSdk>().graphOverride = [](const std::string& query) {
        if (query == "page2") return GraphResult{.error = "Too many calls"};
        return GraphResult{.rawResult = R"({"data": [{"id": "7", "first_name": "Ada"}], "paging": {"next": "page2"}})"};
    };
    // One friend from the first page, none from the failed second: the error ends the paging and
    // is logged, but does not discard the result.
    EXPECT_EQ(Await(facebook.GetFriendsAsync()).size(), 1u);
    EXPECT_TRUE(TakeError("Too many calls"));
    EXPECT_EQ(Await(facebook.GetNameAsync("7")), "Ada");
}

TEST_F(Providers, ThoseOfOtherPlatformsDeclineHere) {
    GameCenterSocialProvider gameCenter{Log()};
    SignInWithAppleSocialProvider apple{Log()};
    AmazonSocialProvider amazon{Log()};
    // Planted before the providers initialise, so that its absence at the end shows that the
    // stored token was removed.
    Platform::Current().KeyValues().SetString(apple.TokenKey, "left in the clear");
    // The list type is spelled out because pointers to three different classes have no common type
    // to deduce.
    for (SocialProvider* provider : std::initializer_list<SocialProvider*>{&gameCenter, &apple, &amazon}) {
        EXPECT_TRUE(Await(provider->InitializeProviderAsync(true)));
        EXPECT_FALSE(Await(provider->ConnectToProvider()));
    }
    // One declined connection counts as one cancellation.
    EXPECT_EQ(Platform::Current().KeyValues().GetInt(gameCenter.TimesCancelledKey), 1);
    EXPECT_FALSE(Platform::Current().KeyValues().HasKey(apple.TokenKey));
}

TEST_F(Accounts, AMailIsDeliveredUntilItIsReadOrClaimedAndPaysOnce) {
    Launch(phone);
    server.Server().SendMail(Auth().GetUserId(), R"({"id": "news", "body": "<link=https://a.example>More</link>"})");
    server.Server().SendMail(Auth().GetUserId(),
                             R"({"id": "gift", "attachments": [{"type": "Currency", "id": "Keys", "value": 3}]})");
    MailBoxService& service = AppServices::Instance().MailBox();
    // Copies the list out of the response, which is a temporary and may be gone after this line.
    const std::vector<MailPtr> mail = Await(service.GetMail())->Mailbox.value();
    ASSERT_EQ(mail.size(), 2u);
    EXPECT_EQ(mail[0]->Link, "https://a.example");

    EXPECT_TRUE(Await(service.ReadMail(*mail[0]))->IsSuccess);
    // A claim sent again with its key is answered again; any other claim of a claimed mail is refused.
    EXPECT_EQ(Await(service.ClaimMail({"gift", "first"}))->Attachments.at(0)->Value, 3);
    EXPECT_EQ(Await(service.ClaimMail({"gift", "first"}))->Attachments.at(0)->Value, 3);
    EXPECT_EQ(Await(service.ClaimMail({"gift", "second"}))->StatusCode, 409);
    EXPECT_EQ(Await(service.ClaimMail({"gift", ""}))->StatusCode, 409);
    // Having been read does not stop a mail from being claimed. This one has no attachments, so
    // the claim succeeds and pays nothing.
    EXPECT_EQ(Await(service.ClaimMail({"news", ""}))->Attachments.size(), 0u);
    // An empty key does not identify a repeat: the same claim sent twice with "" is refused, where
    // "first" was answered again.
    EXPECT_EQ(Await(service.ClaimMail({"news", ""}))->StatusCode, 409);
    EXPECT_TRUE(Await(service.GetMail())->Mailbox.value().empty());
}

TEST_F(Accounts, RivalsFillATournamentAlikeForEveryoneInItAndGainAsTheWeekGoesBy) {
    // Launches the device, joins the tournament and returns the scores of everybody but the
    // device's own player. The launch changes who Auth() speaks for, so ids of the previous player
    // must be read before the next call.
    const auto rivalsOf = [this](const TemporaryFolder& device) {
        Launch(device);
        TopRunService& topRun = AppServices::Instance().TopRun();
        const auto created = Await(topRun.CreateTournamentGroup({"de"}));
        // Falls back to fetching the group when the answer to joining carries none.
        const TopRunGroupPtr group = created->group ? created->group : Await(topRun.GetTournamentGroup())->group;
        std::map<std::string, int64_t> scores;
        for (const auto& player : group->players) {
            if (player->uid != Auth().GetUserId()) scores[player->uid] = player->scores.current;
        }
        return scores;
    };
    EXPECT_TRUE(rivalsOf(phone).empty()) << "a server that is not told to invents no one";

    server.Server().SetInventsRivals(true);
    const auto monday = rivalsOf(phone);
    const std::string first = Auth().GetUserId();
    ASSERT_EQ(monday.size(), 9u);
    // The three days must stay within one tournament week, or the tablet would not meet the
    // phone's group.
    clock.Advance(TimeSpan::FromDays(3));
    const auto thursday = rivalsOf(tablet);
    // The phone saw 9 others. The tablet sees those 9 and the phone's player, which makes 10.
    ASSERT_EQ(thursday.size(), 10u);
    EXPECT_TRUE(thursday.contains(first)) << "a real player of the same week is there too";
    int64_t gained = 0;
    for (const auto& [uid, score] : monday) {
        ASSERT_TRUE(thursday.contains(uid)) << "the same rivals for a second player of the week";
        EXPECT_GE(thursday.at(uid), score);
        gained += thursday.at(uid) - score;
    }
    // A single rival may stand still, as the loop demands just that no score drops; the sum shows
    // that at least one has risen.
    EXPECT_GT(gained, 0);
}

TEST_F(Accounts, APromoCodePaysEachPlayerOnce) {
    server.Server().AddPromoCode("SPRING", R"([{"type": "Currency", "id": "Keys", "value": 3}])");
    const auto redeem = [this](std::string code) {
        return Await(AppServices::Instance().PromoCodes().RedeemPromoCode(std::move(code)));
    };
    // Each folder is new and so brings its own player. The code is added once for both, and the
    // second player is still paid after the first has used it up for himself.
    for (const TemporaryFolder* device : {&phone, &tablet}) {
        Launch(*device);
        EXPECT_EQ(redeem("WINTER")->StatusCode, 404);
        EXPECT_EQ(redeem("SPRING")->Attachments.value().at(0)->Value, 3);
        EXPECT_EQ(redeem("SPRING")->StatusCode, 409);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
