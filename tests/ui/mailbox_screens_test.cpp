/*
 * Opens mails built in memory in the mail popup and binds them to the mail list entry, then checks
 * what the player sees and gets. A test makes a mail with Letter, shows it through OpenMail and
 * plays taps as script lines. It then reads the mail's read flag, the coin balance or the
 * addresses recorded by the platform's system UI. The mail is held by a shared pointer, so a test
 * that keeps its own copy sees the popup mark it as read.
 */
#include "ui/events/mail/mailbox_screens.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/text/utf8.h"
#include "meta/events/mail/mail_box_manager.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "profile/models/identity_model.h"
#include "profile/profile_model.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class MailboxScreensTest : public PageTest {
protected:
    static MailPtr Letter(std::string link = {}) {
        auto mail = std::make_shared<Mail>();
        mail->ID = "letter";
        mail->Header = "Hello";
        mail->Body = "Read me";
        mail->Link = std::move(link);
        // The label is chosen from mail->Link because link has already been moved from.
        mail->LinkLabel = mail->Link.empty() ? "" : "More";
        mail->MailSourceType = MailSourceType::Local;
        return mail;
    }
    void OpenMail(MailPtr mail) {
        // Queuing only asks for the popup, so the script below waits for it before a test taps
        // anything.
        Navigator().QueueNavigation(
            MailboxPopupSlice::GetContext(Resources::Load<ViewConfig>("ui/views/331_Mail"), std::move(mail)));
        Play("wait-for 331_Mail\nwait 0.5");
    }
    static std::vector<std::string>& OpenedUrls() {
        // The cast is to a reference, so it throws if another system UI is installed. The list
        // returned is the recorder's own and keeps growing through a test.
        return dynamic_cast<RecordingSystemUi&>(Platform::Current().Ui()).openedUrls;
    }
};

TEST_F(MailboxScreensTest, APictureFitsItsBoxAndOnlyWebAddressesAreOpened) {
    const struct {
        int width, height;
        // A small picture is doubled if it still fits: 512 x 256 becomes 1024 x 512, but 600 x 300
        // would be 1200 wide and keeps its size. A large one shrinks in proportion: 3000 x 1000 at
        // 1024 wide is 341.3 high, cut to 341. A zero side gives an empty size.
        Vector2 shown;
    } pictures[] = {
        {512, 256, {1024, 512}},   {600, 300, {600, 300}},    {100, 400, {200, 800}},
        {2048, 1024, {1024, 512}}, {3000, 1000, {1024, 341}}, {0, 300, {0, 0}},
    };
    for (const auto& [width, height, shown] : pictures) {
        EXPECT_EQ(MailboxPopupSlice::PictureSize(width, height), shown) << width << " x " << height;
    }
    for (const char* address : {"https://corvane.example/news", "HTTP://corvane.example"}) {
        EXPECT_TRUE(IsWebAddress(address)) << address;
    }
    // Refused are other schemes, white space inside the address, a bare path, a scheme with no
    // host and the empty string.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.example", "https://a b",
                                "https://a\nb", "/usr/bin/xterm", "https://", ""}) {
        EXPECT_FALSE(IsWebAddress(address)) << address;
    }
}

TEST_F(MailboxScreensTest, ALinkLeavesOnlyForTheWebAndStayingKeepsTheMailUnread) {
    const MailPtr local = Letter("file:///home/player/.ssh/id_rsa");
    OpenMail(local);
    Play("tap OpenLink\nwait-for 90_Dialog\nwait 0.5\ntap Stay\nwait 0.5\nexpect view == 331_Mail");
    EXPECT_FALSE(local->IsRead);
    Play("tap OpenLink\nwait-for 90_Dialog\nwait 0.5\ntap Leave\nwait-gone 331_Mail\nwait 0.5");
    // Leave closes the mail and marks it read even though its link is refused.
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_TRUE(local->IsRead);

    OpenMail(Letter("https://corvane.example/news"));
    Play("tap OpenLink\nwait-for 90_Dialog\nwait 0.5\ntap Leave\nwait-gone 331_Mail\nwait 0.5");
    // Comparing the whole list also shows that the earlier file link added nothing to it.
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://corvane.example/news"});
}

TEST_F(MailboxScreensTest, AReadMailClosesWithoutRewardsAndTheIconFollowsTheMail) {
    const MailPtr gift = Letter();
    gift->Attachments.push_back(Coins(50));
    MailBoxEntryWidget& entry = *Ref(Instantiate(Resources::Load<MailBoxEntryWidget>("ui/events/mail/entry"),
                                                 Navigator().SliceManager()->GetTopMostSlice()->GetNode()));
    entry.InitializeButton(gift);
    EXPECT_EQ(entry.GetIcon(), "default_inbox_gift_icon");
    // The entry is not initialized again, so GetIcon has to read the mail's present state.
    gift->MarkAsRead();
    EXPECT_EQ(entry.GetIcon(), "default_inbox_gift_icon_read");

    const int coins = Balance(CurrencyType::Coins);
    OpenMail(gift);
    EXPECT_TRUE(Find("Accept").ActiveSelf());
    Play("expect view == 331_Mail");
    // Calls the claim handler without a tap, so the unchanged balance below rests on the handler
    // and not on which button is shown.
    Ref(Scenes::FindFirst<MailboxPopupSlice>())->HandleClaimClick();
    Play("wait 0.5\nexpect view == 020_MainMenu");
    EXPECT_EQ(Balance(CurrencyType::Coins), coins);
}

TEST_F(MailboxScreensTest, AMailSaysHowLongAgoItCameAndOneSentBeforeThePlayerBeganCountsFromTheirStart) {
    const DateTime now = AppCore::Time().ClientTime();
    // The player began three hours ago, which is the longest age that a mail can show here.
    CurrentProfile().Identity().CreationDate = now - TimeSpan::FromHours(3);
    MailBoxEntryWidget& entry = *Ref(Instantiate(Resources::Load<MailBoxEntryWidget>("ui/events/mail/entry"),
                                                 Navigator().SliceManager()->GetTopMostSlice()->GetNode()));
    const auto sentText = [&entry](TimeSpan before) {
        const MailPtr mail = Letter();
        mail->Sent = AppCore::Time().ClientTime() - before;
        mail->Expires = DateTime::MaxValue();
        entry.InitializeButton(mail);
        return Ref(entry.GetNode()->FindDescendant("Sent")->GetComponent<Text>())->GetText();
    };
    // 900 days is cut to the three hours since the player began, while the one hour below is
    // shorter and stays as it is.
    EXPECT_EQ(sentText(TimeSpan::FromDays(900)), sentText(TimeSpan::FromHours(3)));
    EXPECT_NE(sentText(TimeSpan::FromHours(1)), sentText(TimeSpan::FromHours(3)));
    EXPECT_EQ(sentText(TimeSpan::FromHours(3)), "3h ago");
    EXPECT_EQ(sentText(TimeSpan::FromSeconds(12)), "12s ago");
    // A mail that has only just come has no unit of time to name.
    EXPECT_EQ(sentText(TimeSpan::Zero()), "Just now");
}

// The window of a long mail is no taller than the screen's room: its text scrolls, and Claim is reached by a tap.
TEST_F(MailboxScreensTest, ALongMailScrollsInItsWindowAndItsButtonsStayOnTheScreen) {
    const MailPtr gift = Letter();
    // The sentence has 51 characters, so the loop stops after 30 of them, at 1530.
    gift->Body.clear();
    while (Utf8::Length(gift->Body) < 1500) gift->Body += "The night train leaves from the old depot at nine. ";
    gift->Attachments.push_back(Coins(50));
    OpenMail(gift);
    for (const Vector2Int& size : {Vector2Int(432, 960), {540, 960}, {720, 960}, {960, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        // The popup stays open while the size changes, so the same window has to lay itself out
        // again each time.
        Screen::SetSize(size);
        Play("wait 0.5");
        const Rect screen(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y));
        for (const char* button : {"Claim", "Close"}) {
            // With both opposite corners on the screen, the whole button is.
            const Rect shown = OnScreen(Find(button));
            EXPECT_TRUE(screen.Contains(shown.Min()) && screen.Contains(shown.Max())) << button;
        }
        EXPECT_GT(OnScreen(Find("Rows")).height, OnScreen(Find("Message")).height * 1.5f) << "it scrolls";
    }
    Screen::SetSize({540, 960});
    Play("wait 0.5\ndrag Message 0 800\nwait 1");
    // The position falls from 1 at the top as the text scrolls down.
    EXPECT_LT(Find("Message").GetComponent<ScrollRect>()->VerticalNormalizedPosition(), 0.9f);

    const int coins = Balance(CurrencyType::Coins);
    Play("tap Claim\nwait-for \"Tap to continue\"\nwait 1");
    EXPECT_EQ(Balance(CurrencyType::Coins), coins + 50);
}

}  // namespace
}  // namespace Quarn::Corvane
