#include <fmt/format.h>

#include <chrono>
#include <mutex>

#include "app/app_managers.h"
#include "app/launch_test.h"
#include "meta/events/mail/mail_box_manager.h"
#include "online/auth/auth_manager.h"
#include "platform/http_client.h"
#include "support/game/loopback_server.h"
#include "support/sanitizers.h"

namespace Quarn::Corvane {
namespace {

/// The mailbox of a player with a great deal of mail, from a server that is reached through a socket.
class LongMailbox : public LaunchTest {
protected:
    void SetUp() override {
        device.serverUrl = server.Url();
        AllowServerErrors();
        server.tamper = [this](const HttpRequest& request, HttpResponse& response) {
            if (request.method != "GET" || !request.url.ends_with("/v1.0/mail") || response.statusCode != 200) return;
            const std::lock_guard lock(_mutex);
            const size_t end = response.body.rfind(']');
            if (_notices.empty() || end == std::string::npos) return;
            const bool none = response.body.find_last_not_of(" \n", end - 1) == response.body.rfind('[', end);
            response.body.insert(end, none ? _notices.substr(1) : _notices);
        };
        StartToHome();
    }
    ~LongMailbox() override { driver.reset(); }

    /// Besides what the server holds, its list carries that many more mails.
    void AddNotices(int count) {
        std::string notices;
        for (int i = 0; i < count; ++i) {
            notices += fmt::format(
                R"(, {{"id": "notice{0}", "sent": "2026-06-{1:02}T10:00:00Z", "header": "Notice {0}",
                    "body": "The trains run late this week."}})",
                i, 1 + i % 28);
        }
        const std::lock_guard lock(_mutex);
        _notices = std::move(notices);
    }
    /// A gift that sorts first, being the oldest.
    void SendGift(const std::string& id) {
        server.Server().SendMail(AppManagers::Auth().GetUserId(), fmt::format(R"({{"id": "{}", "header": "A gift",
            "body": "For you", "sent": "2026-01-01T00:00:00Z",
            "attachments": [{{"type": "Currency", "id": "Keys", "value": 3}}]}})",
                                                                              id));
    }

    LoopbackServer server;

private:
    std::mutex _mutex;
    std::string _notices;  ///< Each after a comma.
};

// Timed as on a display, whose frames come no faster than sixty a second: a freeze adds to what the player waits for.
TEST_F(LongMailbox, TenThousandMailsOpenAndClaimWithinTwiceTheTimeOfAHundred) {
    int sent = 0;
    const auto openAndClaim = [&](int mails) {
        AddNotices(mails - 1);
        SendGift(fmt::format("gift{}", ++sent));
        const int keys = Keys();
        Play("clock +400\nwait 0.5");
        driver->SetPaced(true);
        const auto start = std::chrono::steady_clock::now();
        Play("tap OpenMailbox\nwait-for \"A gift\"\ntap \"A gift\"\nwait-for 331_Mail\ntap Claim");
        Play("wait-for \"Tap to continue\"\ntap \"Tap to continue\"\nwait-gone 331_Mail\nwait-gone \"A gift\"");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        driver->SetPaced(false);
        EXPECT_EQ(Keys(), keys + 3);
        EXPECT_GE(std::ssize(AppManagers::MailBox().Mailbox()), mails - 1);
        Play("wait 0.5\nexpect view == 330_Mailbox\nkey escape\nwait-for 020_MainMenu\nwait 0.5");
        return took.count();
    };
    openAndClaim(100);
    const double hundred = openAndClaim(100);
    const double tenThousand = openAndClaim(10'000);
    RecordProperty("seconds_for_100", fmt::format("{:.2f}", hundred));
    RecordProperty("seconds_for_10000", fmt::format("{:.2f}", tenThousand));
    // The address sanitizer makes reading the list's JSON, the one part that grows with the mail, several times as
    // slow, and the rest not: there the ratio says more of the sanitizer than of the game, so only the game's own
    // builds hold it to the bound.
    if (!UnderAddressSanitizer) {
        EXPECT_LT(tenThousand, 2.0 * hundred)
            << fmt::format("{:.2f} s for 100 mails, {:.2f} s for 10,000", hundred, tenThousand);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
