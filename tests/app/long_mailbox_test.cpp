#include <fmt/format.h>

#include <limits>

#include "app/app_managers.h"
#include "app/launch_test.h"
#include "meta/events/mail/mail_box_manager.h"
#include "online/auth/auth_manager.h"
#include "platform/http_client.h"
#include "support/game/extra_mail.h"
#include "support/game/loopback_server.h"
#include "support/processor_time.h"
#include "support/sanitizers.h"

namespace Quarn::Corvane {
namespace {

/// A hundred times the mail costs more, mostly in reading the list: 10,000 mails take some three times the processor
/// time of 100 in all. A cost that grows with each mail shown, such as a row made for every mail, goes far past this.
constexpr double MostGrowth = 5.0;

/// The mailbox of a player with a great deal of mail, from a server that is reached through a socket.
class LongMailbox : public LaunchTest {
protected:
    void SetUp() override {
        device.serverUrl = server.Url();
        AllowServerErrors();
        server.tamper = [this](const HttpRequest& request, HttpResponse& response) { _mail.AddTo(request, response); };
        StartToHome();
    }
    ~LongMailbox() override { driver.reset(); }

    /// Besides what the server holds, its list carries that many more mails.
    void AddNotices(int count) { _mail.SetNotices(count); }
    /// A gift that sorts first, being the oldest.
    void SendGift(const std::string& id) {
        server.Server().SendMail(AppManagers::Auth().GetUserId(), fmt::format(R"({{"id": "{}", "header": "A gift",
            "body": "For you", "sent": "2026-01-01T00:00:00Z",
            "attachments": [{{"type": "Currency", "id": "Keys", "value": 3}}]}})",
                                                                              id));
    }

    LoopbackServer server;

private:
    ExtraMail _mail;
};

// Weighed by the processor time of the whole game, on frames that come no faster than a display's sixty a second. The
// time that the player waits, which other work on the machine stretches, is the benchmark's.
TEST_F(LongMailbox, TenThousandMailsOpenAndClaimAtAFewTimesTheCostOfAHundred) {
    int sent = 0;
    const auto openAndClaim = [&](int mails) {
        AddNotices(mails - 1);
        SendGift(fmt::format("gift{}", ++sent));
        const int keys = Keys();
        Play("clock +400\nwait 0.5");
        driver->SetPaced(true);
        const double start = ProcessorSeconds();
        Play("tap OpenMailbox\nwait-for \"A gift\"\ntap \"A gift\"\nwait-for 331_Mail\ntap Claim");
        Play("wait-for \"Tap to continue\"\ntap \"Tap to continue\"\nwait-gone 331_Mail\nwait-gone \"A gift\"");
        const double took = ProcessorSeconds() - start;
        driver->SetPaced(false);
        EXPECT_EQ(Keys(), keys + 3);
        EXPECT_GE(std::ssize(AppManagers::MailBox().Mailbox()), mails - 1);
        Play("wait 0.5\nexpect view == 330_Mailbox\nkey escape\nwait-for 020_MainMenu\nwait 0.5");
        return took;
    };
    openAndClaim(100);
    // Other work on the machine may hold up one try, but hardly each of three.
    double hundred = std::numeric_limits<double>::infinity();
    double tenThousand = hundred;
    for (int tries = 0; tries < 3 && !(tenThousand < MostGrowth * hundred); ++tries) {
        hundred = std::min(hundred, openAndClaim(100));
        tenThousand = std::min(tenThousand, openAndClaim(10'000));
    }
    RecordProperty("processor_seconds_for_100", fmt::format("{:.2f}", hundred));
    RecordProperty("processor_seconds_for_10000", fmt::format("{:.2f}", tenThousand));
    // The address sanitizer makes reading the list's JSON, the one part that grows with the mail, several times as
    // slow, and the rest not: there the ratio says more of the sanitizer than of the game, so only the game's own
    // builds hold it to the bound.
    if (!UnderAddressSanitizer) {
        EXPECT_LT(tenThousand, MostGrowth * hundred)
            << fmt::format("{:.2f} s of processor time for 100 mails, {:.2f} s for 10,000", hundred, tenThousand);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
