/*
 * Plays the whole game against a server on a loopback socket and spoils chosen answers, to check
 * that rewards and mail attachments are paid once, that a failure can be retried and that the
 * thinking overlay does not stay up. The server's tamper callback applies the damage that Spoil
 * has chosen, until Recover turns it off. Since the server has already acted by then, a spoilt
 * answer leaves it knowing more than the game does. A mutex guards the choice, which the test
 * changes while requests may be under way.
 */
#include <thread>

#include "app/app_managers.h"
#include "app/launch_test.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/events/mail/mail_box_manager.h"
#include "online/auth/auth_manager.h"
#include "platform/http_client.h"
#include "platform/platform.h"
#include "profile/profile_model.h"
#include "support/game/loopback_server.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/framework/widgets/thinking_overlay.h"

namespace Quarn::Corvane {
namespace {

using Damage = std::function<void(HttpResponse&)>;

/// The game on a server that is reached through a socket, and that can be made to fail.
class CompetitionScreensOnline : public LaunchTest {
protected:
    void SetUp() override {
        // The address and the allowed errors have to be in place before StartToHome, because Start
        // hands them to the driver it makes.
        device.serverUrl = server.Url();
        AllowServerErrors();
        allowed.insert(allowed.end(), {"[UI]", "[Json]"});
        server.tamper = [this](const HttpRequest& request, HttpResponse& response) {
            std::unique_lock lock(_mutex);
            // The damage is copied under the lock and run after its release, so that a slow one
            // does not hold up Spoil or other requests.
            const Damage damage = request.url.find(_damaged) != std::string::npos ? _damage : nullptr;
            lock.unlock();
            if (damage) damage(response);
        };
        StartToHome();
    }
    // The driver belongs to the base class and would outlive the server, a member of this one.
    // Resetting it here ends the game while the server still exists.
    ~CompetitionScreensOnline() override { driver.reset(); }

    /// Spoils the answers to requests whose address holds that text, after the server has acted on them.
    void Spoil(std::string requests, Damage damage) {
        const std::lock_guard lock(_mutex);
        _damaged = std::move(requests);
        _damage = std::move(damage);
    }
    // No request's address contains a line break, so this text matches none. An empty text would
    // be found in every address.
    void Recover() { Spoil("\n", nullptr); }

    // Three ways in which an answer is useless: an error status, a body that is not JSON under an
    // unchanged status, and a body cut short, where 101 bytes become 50.
    static std::vector<std::pair<const char*, Damage>> Damages() {
        return {
            {"an error", [](HttpResponse& response) { response = HttpResponse::WithStatus(500, "oops"); }},
            {"junk", [](HttpResponse& response) { response.body = "<html>Sign in to the hotel's network</html>"; }},
            {"half an answer", [](HttpResponse& response) { response.body.resize(response.body.size() / 2); }},
        };
    }

private:
    std::mutex _mutex;
    std::string _damaged = "\n";
    Damage _damage;

protected:
    // Declared last in this class, so that it is destroyed before the mutex and the damage that
    // its callback uses.
    LoopbackServer server;
};

TEST_F(CompetitionScreensOnline, AWeeksRewardIsPaidOnceWhateverTheServerAnswersAndNothingStaysCovered) {
    // The first visit joins a week, without which there would be no result to collect later.
    Play("tap OpenTopRun\nwait-for 320_TopRun\nwait 2\nkey escape\nwait-for 020_MainMenu\nwait 0.5");
    int week = 0;
    for (const auto& [name, damage] : Damages()) {
        SCOPED_TRACE(name);
        // Seven days and a minute, 604860 seconds, carry the clock just past the end of the week.
        Play("clock +" + std::to_string(7 * 86400 + 60) + "\nwait 0.5");
        Play("tap OpenTopRun\nwait-for 320_TopRun\nwait-for GetResults\nwait 1");
        ASSERT_TRUE(CurrentProfile().TopRun().HasUnclaimedReward) << week;
        const int coins = Coins();
        // From here the tournament's answers are spoilt, yet the tap below must still pay the
        // hundred coins and clear the unclaimed reward.
        Spoil("/tournament", damage);
        Play("tap GetResults\nwait-for 321_TopRunResult\nwait 1");
        EXPECT_FALSE(ThinkingOverlay::IsShowing());
        EXPECT_EQ(Coins(), coins + 100);
        EXPECT_FALSE(CurrentProfile().TopRun().HasUnclaimedReward);
        Play("tap TapToStart\nwait 5.5\ntap TapToClose\nwait-gone 321_TopRunResult\nwait 1");
        Play("key escape\nwait 1\nkey escape\nwait-for 020_MainMenu\nwait 0.5");

        // The tournament says that it cannot be reached, and comes back once the server does.
        Play("tap OpenTopRun\nwait-for 320_TopRun\nwait 2");
        Recover();
        Play("wait-for Retry\ntap Retry\nwait-for Champion\nwait 1\nexpect view == 320_TopRun");
        // The retry reaches a working server, and must not pay the same week a second time.
        EXPECT_EQ(Coins(), coins + 100);
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
        ++week;
    }
}

TEST_F(CompetitionScreensOnline, AMailWhoseClaimDoesNotReachTheServerCanBeClaimedAgain) {
    const std::string user = AppManagers::Auth().GetUserId();
    server.Server().SendMail(user, R"({"id": "gift", "header": "A gift", "body": "For you",
                                       "attachments": [{"type": "Currency", "id": "Keys", "value": 3}]})");
    // A damaged list leaves the mailbox as it was.
    for (const auto& [name, damage] : Damages()) {
        SCOPED_TRACE(name);
        Spoil("/mail", damage);
        // Moving the clock on by 400 seconds has the mailbox ask for its list again, so that the
        // damage really meets a request.
        Play("clock +400\nwait 0.5\ntap OpenMailbox\nwait-for 330_Mailbox\nwait 1\nexpect view == 330_Mailbox");
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    }
    Recover();
    Play("clock +400\nwait 0.5\ntap OpenMailbox\nwait-for 330_Mailbox\nwait-for \"A gift\"\nwait 0.5");

    const int keys = Keys();
    // SetHttp returns the transport it replaces, which is kept to restore the connection for the
    // second claim. Here the claim never reaches the server, unlike one whose answer is spoilt.
    const auto network = Platform::Current().SetHttp(HttpTransport::Offline());
    Play("tap \"A gift\"\nwait-for 331_Mail\nwait 0.5\ntap Claim\nwait-gone 331_Mail\nwait 0.5");
    EXPECT_FALSE(ThinkingOverlay::IsShowing());
    EXPECT_EQ(Keys(), keys);
    Platform::Current().SetHttp(network);
    Play(
        "expect view == 330_Mailbox\ntap \"A gift\"\nwait-for 331_Mail\nwait 0.5\ntap Claim\nwait-for \"Tap to "
        "continue\"\nwait 1");
    EXPECT_EQ(Keys(), keys + 3);
}

TEST_F(CompetitionScreensOnline, AMailClaimWhoseAnswerIsLostPaysOnceWhenClaimedAgain) {
    const std::string user = AppManagers::Auth().GetUserId();
    server.Server().SendMail(user, R"({"id": "gift", "header": "A gift", "body": "For you",
                                       "attachments": [{"type": "Currency", "id": "Keys", "value": 3}]})");
    Play("clock +400\nwait 0.5\ntap OpenMailbox\nwait-for 330_Mailbox\nwait-for \"A gift\"\nwait 0.5");
    const int keys = Keys();
    // The same gift is claimed once for each damage, and keys stays fixed throughout: the three
    // failed claims pay nothing in the game, and the one after Recover pays 3 in all.
    for (const auto& [name, damage] : Damages()) {
        SCOPED_TRACE(name);
        // The server takes the claim, and its answer is spoilt on the way back.
        Spoil("/mail/claim", damage);
        Play("tap \"A gift\"\nwait-for 331_Mail\nwait 0.5\ntap Claim\nwait-gone 331_Mail\nwait 0.5");
        EXPECT_FALSE(ThinkingOverlay::IsShowing());
        EXPECT_EQ(Keys(), keys);
        // A fresh list from the server, which counts the mail as claimed, still holds it.
        Play("key escape\nwait-for 020_MainMenu\nclock +400\nwait 0.5\ntap OpenMailbox\nwait-for \"A gift\"\nwait 0.5");
    }
    Recover();
    Play("tap \"A gift\"\nwait-for 331_Mail\nwait 0.5\ntap Claim\nwait-for \"Tap to continue\"\nwait 1");
    EXPECT_EQ(Keys(), keys + 3);
    Play("tap \"Tap to continue\"\nwait 1.5\nwait-gone \"A gift\" 3\nexpect view == 330_Mailbox");
    // Closing the notice must not grant the keys again.
    EXPECT_EQ(Keys(), keys + 3);
}

TEST_F(CompetitionScreensOnline, AMailClaimWhoseAnswerIsLostPaysOnceAfterTheGameIsClosed) {
    const std::string user = AppManagers::Auth().GetUserId();
    // Grows with each round, because each sends a mail of its own, with the damage's name as its
    // id: three rounds take K keys to K + 9.
    int keys = Keys();
    for (const auto& [name, damage] : Damages()) {
        SCOPED_TRACE(name);
        server.Server().SendMail(user, fmt::format(R"({{"id": "{}", "header": "A gift", "body": "For you",
                                           "attachments": [{{"type": "Currency", "id": "Keys", "value": 3}}]}})",
                                                   name));
        Play("clock +400\nwait 0.5\ntap OpenMailbox\nwait-for 330_Mailbox\nwait-for \"A gift\"\nwait 0.5");
        // The server takes the claim, its answer is spoilt on the way back, and the player closes the game.
        Spoil("/mail/claim", damage);
        Play("tap \"A gift\"\nwait-for 331_Mail\nwait 0.5\ntap Claim\nwait-gone 331_Mail\nwait 0.5");
        EXPECT_EQ(Keys(), keys);
        Recover();

        // The next start sends the claim again, and the server, which lists the mail no more, answers it again.
        StartToHome();
        Play("wait 1\ntap OpenMailbox\nwait-for 330_Mailbox\nwait 1.5\nwait-gone \"A gift\" 3");
        EXPECT_EQ(Keys(), keys + 3);
        // An entry left here would mean that the claim is not settled, although its keys have
        // arrived.
        EXPECT_TRUE(CurrentProfile().UISeen().PendingMailClaims.empty());
        // Another start, now with no claim pending, must neither pay again nor bring the mail
        // back.
        StartToHome();
        Play("clock +400\nwait 0.5\ntap OpenMailbox\nwait-for 330_Mailbox\nwait 1.5\nwait-gone \"A gift\" 3");
        EXPECT_EQ(Keys(), keys + 3);
        Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
        keys += 3;
    }
}

TEST_F(CompetitionScreensOnline, ATournamentThatDoesNotAnswerKeepsWhatItShowed) {
    // The answer itself is left intact and only held back for eleven real seconds, so the game
    // meets silence and not an error.
    Spoil("/tournament", [](HttpResponse&) { std::this_thread::sleep_for(std::chrono::seconds(11)); });
    Play("clock +1000\nwait 0.5\ntap OpenTopRun\nwait-for 320_TopRun\nwait 0.5");
    EXPECT_EQ(AppManagers::TopRun().Status(), TopRunStatus::Refreshing);
    Play("expect view == 320_TopRun");
    EXPECT_FALSE(ThinkingOverlay::IsShowing());
    // The answer never comes; the client gives up on its own time, which is real.
    ASSERT_TRUE(driver->WaitUntil([] { return AppManagers::TopRun().Status() == TopRunStatus::Ready; }, 100'000));
    Recover();
    Play("wait-for Champion\nexpect view == 320_TopRun");
    EXPECT_FALSE(ThinkingOverlay::IsShowing());
}

TEST_F(CompetitionScreensOnline, AMailThatAsksToBeShownOpensByItselfOnceAtHome) {
    server.Server().SendMail(AppManagers::Auth().GetUserId(),
                             R"({"id": "news", "header": "Big news", "body": "Read all about it", "mailStrategy": 1})");
    // The mail was sent while the game ran, so a new launch is needed to see it open on arrival at
    // the home screen.
    Close();
    StartToHome();
    Play("wait-for 331_Mail\nwait 0.5\nexpect view == 331_Mail\ntap Close\nwait-gone 331_Mail\nwait 1");
    Close();
    StartToHome();
    // Three seconds give the mail time to open; staying on the main menu shows that it opens by
    // itself only once.
    Play("wait 3\nexpect view == 020_MainMenu");
}

}  // namespace
}  // namespace Quarn::Corvane
