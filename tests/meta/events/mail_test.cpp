/*
 * Checks the mailbox against a mock server whose answers the tests change as they go. FetchMail
 * lists local mail beside the server's, ClaimMail pays the attachments, and a claim whose outcome
 * is uncertain waits in the profile for the next fetch. The wallet, the badges and the counted
 * requests show whether a mail paid exactly once. The last tests cover long mailboxes, long texts
 * and tags in a body.
 */
#include "engine/text/utf8.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/mail/mail_box_manager.h"
#include "meta/progress_test.h"
#include "online/services/mail_box_service.h"
#include "profile/models/user_stats_model.h"
#include "serialization/json/json_api.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;

class MailBox : public ProgressTest {
protected:
    // The resolvers go in after the base has set up its managers. They capture the fixture and
    // read its fields when a request comes, so a test can change remoteMail or claimStatus between
    // two requests.
    void InitializeManagers() override {
        ProgressTest::InitializeManagers();
        auto server = std::make_unique<MockRequestResolver>();
        server->RegisterResolver("GET", "mail", [this] {
            ++fetches;
            return Answer<MailResponse>(R"({"mail": [)" + remoteMail + "]}", true);
        });
        server->RegisterResolver("POST", "read", [this] {
            ++reads;
            return Answer<BaseResponse>("{}", true);
        });
        // The attachments are in the body even when the status is a failure, so the tests also
        // show that a failed answer pays nothing.
        server->RegisterResolver("POST", "claim", [this] {
            return Answer<MailClaimResponse>(R"({"attachments": [{"type": "Currency", "id": "Coins", "value": 70}]})",
                                             claimStatus);
        });
        AppServices::Instance().MailBox().SetResolver(std::move(server));
    }

    template <class Response>
    static std::shared_ptr<RestResponse> Answer(const std::string& json, bool succeeds) {
        // A literal true picks this overload and a status the one below. Without it, true would
        // turn into status 1 and count as a failure.
        return Answer<Response>(json, succeeds ? 200 : 500);
    }
    template <class Response>
    static std::shared_ptr<RestResponse> Answer(const std::string& json, int status) {
        const std::shared_ptr<RestResponse> response = JsonApi::Deserialize<Response>(json);
        response->IsSuccess = status == 200;
        response->StatusCode = status;
        return response;
    }

    static MailBoxManager& Manager() { return AppManagers::MailBox(); }
    static size_t BadgeCount() { return AppManagers::InGameNotifications().GetNotifications("inbox", false).size(); }

    std::vector<std::string> Fetch() {
        Await(Manager().FetchMail());
        std::vector<std::string> ids;
        for (const MailPtr& mail : Manager().Mailbox()) ids.push_back(mail->ID);
        return ids;
    }

    std::string remoteMail;
    int claimStatus = 200;
    int fetches = 0;
    int reads = 0;
};

TEST_F(MailBox, ListsBothSourcesInOrderAndFetchesAtMostEveryFiveMinutes) {
    remoteMail =
        R"({"id": "late", "expires": "2025-03-01T00:00:00Z"}, {"id": "soon", "expires": "2025-02-01T00:00:00Z"},
                    {"id": "lasting", "sent": "2025-01-01T00:00:00Z"})";
    // The welcome mail is local. The server's follow with the one that does not expire first, then
    // by the nearest expiry.
    EXPECT_THAT(Fetch(), ElementsAre("welcome", "lasting", "soon", "late"));
    EXPECT_EQ(BadgeCount(), 4u);

    remoteMail = "";
    Profile().Stats().AddTotalRuns(25);
    // After four minutes the old list still stands; after six a fetch drops the server's mail and
    // adds the one that 25 runs have earned. A merged profile fetches without the wait, which
    // makes three requests.
    SetTime({2025, 1, 15, 12, 4});
    EXPECT_EQ(Fetch().size(), 4u);
    SetTime({2025, 1, 15, 12, 6});
    EXPECT_THAT(Fetch(), ElementsAre("welcome", "regular"));

    AppManagers::Profiles().NotifyProfileMerged();
    Step(2);
    EXPECT_EQ(fetches, 3);
}

TEST_F(MailBox, ALocalMailPaysOnceAndNeverComesBack) {
    Fetch();
    const MailPtr welcome = Manager().Mailbox().at(0);
    const int coins = Coins() + welcome->Attachments[0]->Value;
    // The first claim is still open when the second starts, so the second must come back empty and
    // the first bring all attachments.
    const Task<RewardList> first = Manager().ClaimMail(welcome);
    EXPECT_TRUE(Await(Manager().ClaimMail(welcome)).empty());
    EXPECT_EQ(Await(first).size(), welcome->Attachments.size());
    EXPECT_EQ(BadgeCount(), 0u);
    EXPECT_THAT(TakeEvents("mail_read", {"mail_id", "has_attachment"}), ElementsAre("welcome 1"));

    Step(5);
    KillAndRelaunch();
    EXPECT_THAT(Fetch(), testing::IsEmpty());
    EXPECT_EQ(Coins(), coins);
}

TEST_F(MailBox, AFailedClaimIsKeptAndTheNextFetchSendsItAgainToPayOnce) {
    remoteMail = R"({"id": "gift", "expires": "2025-02-01T00:00:00Z"})";
    Fetch();
    const MailPtr gift = Manager().Mailbox().at(1);
    const int coins = Coins();

    // A 500 leaves open whether the server has paid, so the claim stays pending and the mail
    // unread.
    claimStatus = 500;
    EXPECT_TRUE(Await(Manager().ClaimMail(gift)).empty());
    EXPECT_TRUE(TakeError("Error claiming mail. Status Code: 500"));
    EXPECT_FALSE(gift->IsRead);
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(Profile().UISeen().PendingMailClaims.contains("gift"));

    claimStatus = 200;
    // This lifts the five-minute wait. The fetch then sends the pending claim itself, which pays
    // 70 and marks the mail read without another ClaimMail.
    Manager().NeedsRefresh = true;
    Fetch();
    EXPECT_EQ(Coins(), coins + 70);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(Manager().Mailbox().at(1)->IsRead);
    EXPECT_TRUE(Profile().UISeen().PendingMailClaims.empty());
    // The screen still holds the mail of the fetch before.
    EXPECT_TRUE(Await(Manager().ClaimMail(gift)).empty());
    EXPECT_EQ(Coins(), coins + 70);
}

TEST_F(MailBox, AClaimThatTheServerRefusesForGoodIsDroppedWithoutPay) {
    // Unlike a 500, these answers are final. Every round uses an id of its own, so no earlier
    // claim can affect it.
    for (const int status : {403, 404, 409}) {
        SCOPED_TRACE(status);
        remoteMail = R"({"id": "gift)" + std::to_string(status) + R"("})";
        Manager().NeedsRefresh = true;
        Fetch();
        const MailPtr gift = *std::ranges::find(Manager().Mailbox(), "gift" + std::to_string(status), &Mail::ID);
        const int coins = Coins();
        claimStatus = status;
        EXPECT_TRUE(Await(Manager().ClaimMail(gift)).empty());
        EXPECT_TRUE(TakeError("Error claiming mail. Status Code: " + std::to_string(status)));
        EXPECT_TRUE(Profile().UISeen().PendingMailClaims.empty());

        remoteMail = "";
        // The server would pay now, so a claim that was still kept would show up as 70 coins after
        // this fetch.
        claimStatus = 200;
        Manager().NeedsRefresh = true;
        EXPECT_THAT(Fetch(), ElementsAre("welcome"));
        EXPECT_EQ(Coins(), coins);
    }
}

TEST_F(MailBox, TwoClaimsOfOneServerMailAtOncePayOnce) {
    remoteMail = R"({"id": "gift"})";
    Fetch();
    const MailPtr gift = *std::ranges::find(Manager().Mailbox(), "gift", &Mail::ID);
    const int coins = Coins();
    const Task<RewardList> first = Manager().ClaimMail(gift);
    const Task<RewardList> second = Manager().ClaimMail(gift);
    // Both claims were started before either was awaited. The sum leaves open which one brings the
    // single reward.
    EXPECT_EQ(Await(first).size() + Await(second).size(), 1u);
    EXPECT_TRUE(Await(Manager().ClaimMail(gift)).empty());
    EXPECT_EQ(Coins(), coins + 70);
}

// The badges are saved with the profile, and a long mailbox must not make every save and rebuild of them slow.
TEST_F(MailBox, UnreadMailBeyondTheMostThatBadgesCountHasNone) {
    for (int i = 0; i < 150; ++i) remoteMail += fmt::format(R"({}{{"id": "notice{}"}})", i ? ", " : "", i);
    Fetch();
    // The 150 notices and the welcome mail make 151.
    EXPECT_EQ(Manager().GetUnreadCount(), 151);
    EXPECT_EQ(BadgeCount(), static_cast<size_t>(InGameNotificationsManager::MaxMailNotifications));
    // Another unread mail takes the place of the one just read, so the count stays at its limit.
    Await(Manager().MarkRead(Manager().Mailbox().at(3)));
    EXPECT_EQ(BadgeCount(), static_cast<size_t>(InGameNotificationsManager::MaxMailNotifications));
}

// A screen shows a few thousand characters at most, and drawing millions would take all of the memory.
TEST_F(MailBox, TextsFromTheServerAreCutToWhatAScreenShows) {
    const auto repeated = [](std::string_view piece, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i) text += piece;
        return text;
    };
    const std::string fits = repeated("a", Mail::MaxTextLength);
    // The pieces hold letters of two bytes, so a cut by bytes could split one. The limit counts
    // characters and includes the closing ellipsis, and a text of exactly that length stays whole.
    remoteMail =
        fmt::format(R"({{"id": "long", "header": "{}", "body": "{}", "linkLabel": "{}", "link": "https://a.example"}},
                                {{"id": "fits", "header": "{}", "body": "{}"}})",
                    repeated("Hé ", 2000), repeated("día ", 2'000'000), repeated("x", 5000), fits, fits);
    Fetch();
    const MailPtr cut = *std::ranges::find(Manager().Mailbox(), "long", &Mail::ID);
    for (const std::string* text : {&cut->Header, &cut->Body, &cut->LinkLabel}) {
        EXPECT_EQ(Utf8::Length(*text), Mail::MaxTextLength);
        EXPECT_TRUE(text->ends_with("…"));
    }
    EXPECT_TRUE(cut->Body.starts_with("día día "));
    const MailPtr kept = *std::ranges::find(Manager().Mailbox(), "fits", &Mail::ID);
    EXPECT_EQ(kept->Header, fits);
    EXPECT_EQ(kept->Body, fits);
}

TEST_F(MailBox, TagsInABodyBecomeFieldsUnlessTheyAreMalformed) {
    // The expected text is body, link, label and image. A good tag leaves the body, and an empty
    // label becomes Open. A value may contain an equals sign itself, as in p.png?v=2. An image
    // without a height or with a width that is no number stays in the text, as does a tag that is
    // not closed.
    const std::pair<std::string, std::string> cases[] = {
        {"See <link=https://a.example/?b=c>this</link>!", "See !|https://a.example/?b=c|this|"},
        {"<link=x></link>", "|x|Open|"},
        {"<img src=p.png?v=2 width=30 height=20></img>Hi", "Hi|||p.png?v=2 30x20"},
        {"<img src=p.png width=30></img>", "<img src=p.png width=30></img>|||"},
        {"<img src=p.png width=wide height=20></img>", "<img src=p.png width=wide height=20></img>|||"},
        {"a > b <link=x", "a > b <link=x|||"},
    };
    for (const auto& [body, expected] : cases) {
        Mail mail;
        mail.Body = body;
        mail.Process();
        const auto& image = mail.BodyImageReference;
        EXPECT_EQ(fmt::format("{}|{}|{}|{}", mail.Body, mail.Link, mail.LinkLabel,
                              image ? fmt::format("{} {}x{}", image->URL, image->Width, image->Height) : ""),
                  expected);
        // A mail is shown immediately exactly when an image was read from its body.
        EXPECT_EQ(mail.MailStrategy == MailStrategy::ImmediatelyShown, image != nullptr) << body;
    }
}

}  // namespace
}  // namespace Quarn::Corvane
